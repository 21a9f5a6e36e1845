#include "picturebox.h"

#include <QImageReader>
#include <QMouseEvent>
#include <QPainter>

PictureBox::PictureBox(QWidget* parent) : QFrame(parent) {
    setBorderStyle(FixedSingle);
}

QPixmap PictureBox::pngPicture(const QString& fileName) {
    QImageReader reader(fileName, "png");
    reader.setAutoDetectImageFormat(false);
    return QPixmap::fromImage(reader.read());
}

void PictureBox::setPicture(const QPixmap& picture) {
    mPicture = picture;
    fitToPicture();
    update();
}

void PictureBox::setAutoSize(bool on) {
    mAutoSize = on;
    fitToPicture();
}

void PictureBox::setBorderStyle(BorderStyle style) {
    mBorderStyle = style;
    // WinPanel is always two pixels wide, the classic sunken 3D edge.
    if (style == FixedSingle)
        setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
    else
        setFrameStyle(QFrame::NoFrame);
    fitToPicture();
}

void PictureBox::fitToPicture() {
    if (!mAutoSize || mPicture.isNull())
        return;
    const int border = 2 * frameWidth();
    const QSize pictureSize = mPicture.deviceIndependentSize().toSize();
    resize(pictureSize.width() + border, pictureSize.height() + border);
}

void PictureBox::paintEvent(QPaintEvent* event) {
    QFrame::paintEvent(event);
    if (mPicture.isNull())
        return;
    // Unscaled and clipped to the inside of the border, as a picture larger than a fixed-size box
    // is cut off rather than shrunk.
    QPainter painter(this);
    const QRect inside = contentsRect();
    painter.setClipRect(inside);
    painter.drawPixmap(inside.topLeft(), mPicture);
}

void PictureBox::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        mPressed = true;
        event->accept();
        return;
    }
    QFrame::mousePressEvent(event);
}

void PictureBox::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QFrame::mouseReleaseEvent(event);
        return;
    }
    const bool wasPressed = mPressed;
    mPressed = false;
    event->accept();
    // Dragging off the box before releasing cancels the click.
    if (wasPressed && rect().contains(event->position().toPoint()))
        emit clicked();
}
