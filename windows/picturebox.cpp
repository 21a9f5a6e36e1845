#include "windows/picturebox.h"

#include "windows/artwork.h"
#include "windows/inputwatch.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPen>
#include <QWindow>

namespace {

// A picture box as screen readers see it. Without this, Qt reports the QFrame underneath: a
// "frame" with only a set-focus action, which a reader neither announces as a button nor can
// press.
class PictureBoxAccessible : public QAccessibleWidget {
public:
    explicit PictureBoxAccessible(PictureBox* box) : QAccessibleWidget(box) {}

    // Settled on each query rather than at construction: the focus policy may be set after the
    // reader first asked.
    QAccessible::Role role() const override {
        return operable() ? QAccessible::Button : QAccessible::Graphic;
    }

    QStringList actionNames() const override {
        return operable() ? QStringList{pressAction()} : QStringList{};
    }

    // A hidden box can be neither seen nor reached with the mouse or the keys; a reader holding on
    // to it from before cannot press it either.
    void doAction(const QString& actionName) override {
        if (operable() && widget()->isVisible() && actionName == pressAction())
            static_cast<PictureBox*>(widget())->click();
    }

    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    bool operable() const { return widget()->focusPolicy() & Qt::TabFocus; }
};

QAccessibleInterface* pictureBoxAccessible(const QString& className, QObject* object) {
    if (className == QLatin1String("PictureBox"))
        return new PictureBoxAccessible(static_cast<PictureBox*>(object));
    return nullptr;
}

} // namespace

PictureBox::PictureBox(QWidget* parent) : QFrame(parent) {
    // Installed with the first box, before any reader can ask for one or any key is pressed.
    static const bool accessibleInstalled = [] {
        QAccessible::installFactory(pictureBoxAccessible);
        return true;
    }();
    Q_UNUSED(accessibleInstalled);
    setBorderStyle(FixedSingle);
}

bool PictureBox::focusRingShown() const {
    return hasFocus() && inputwatch::keyboardLast();
}

void PictureBox::click() {
    emit clicked();
}

void PictureBox::setPictureFile(const QString& fileName) {
    mPictureFile = fileName;
    setPicture(artwork::png(fileName, devicePixelRatioF()));
}

void PictureBox::showEvent(QShowEvent* event) {
    QFrame::showEvent(event);
    // The native window exists by now; it tells when it moves to another screen.
    if (QWindow* native = window()->windowHandle())
        connect(native, &QWindow::screenChanged, this, &PictureBox::matchScreen,
                Qt::UniqueConnection);
}

void PictureBox::matchScreen() {
    if (mPictureFile.isEmpty())
        return;
    const QPixmap picture = artwork::png(mPictureFile, devicePixelRatioF());
    if (picture.devicePixelRatio() != mPicture.devicePixelRatio())
        setPicture(picture);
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
    if (focusRingShown()) {
        // Drawn over the border, not the picture: a solid ring in the highlight colour that reads
        // clearly against both the colour and the grey covers.
        painter.setClipping(false);
        QPen ring(palette().color(QPalette::Highlight));
        ring.setWidth(2);
        ring.setJoinStyle(Qt::MiterJoin);
        painter.setPen(ring);
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
    }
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
        click();
}

void PictureBox::mouseDoubleClickEvent(QMouseEvent* event) {
    // The second press of a double-click arrives as this event. The first press and release were
    // the click already; handing this one to mousePressEvent (Qt's default) would make a second.
    if (event->button() == Qt::LeftButton) {
        event->accept();
        return;
    }
    QFrame::mouseDoubleClickEvent(event);
}

void PictureBox::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        event->accept();
        // Holding the key down is one click, as holding the mouse button is.
        if (!event->isAutoRepeat())
            click();
        return;
    case Qt::Key_Right:
    case Qt::Key_Down:
        event->accept();
        focusNextChild();
        return;
    case Qt::Key_Left:
    case Qt::Key_Up:
        event->accept();
        focusPreviousChild();
        return;
    default:
        QFrame::keyPressEvent(event);
    }
}
