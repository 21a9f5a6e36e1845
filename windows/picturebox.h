// A picture box: shows a picture at its top-left corner inside an optional sunken 2-pixel border,
// can size itself to the picture, and reports a click (press and release over the box; a
// double-click is one click). A box that takes keyboard focus counts Return, Enter and Space as a
// click and passes the focus on with the arrow keys; while it has the focus and the keyboard was
// the program's last input, it shows a focus ring.
//
// Screen readers see a box that takes keyboard focus as a button whose one action, press, is a
// click; any other box as a picture. Either way its accessible name is what the reader says.
#pragma once

#include <QFrame>
#include <QPixmap>

class PictureBox : public QFrame {
    Q_OBJECT

public:
    enum BorderStyle { NoBorder, FixedSingle };

    explicit PictureBox(QWidget* parent = nullptr);

    // Shows the picture in `fileName` at the ratio of the screen the box is on, and reads it again
    // when the window moves to a screen of another ratio.
    void setPictureFile(const QString& fileName);

    void setPicture(const QPixmap& picture);

    void setAutoSize(bool on);

    void setBorderStyle(BorderStyle style);

    // Reports a click: the one path of the mouse, the keys and a screen reader's press.
    void click();

signals:
    void clicked();

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // Whether the box draws its focus ring: it has the focus, and the keyboard was the last input.
    bool focusRingShown() const;
    // With auto-size on and a picture present, the box is exactly the picture plus its border;
    // without a picture it keeps the size it was given.
    void fitToPicture();
    // Reads the picture file again when the screen's device-pixel ratio differs from the shown one.
    void matchScreen();

    QPixmap mPicture;
    QString mPictureFile;
    bool mAutoSize = false;
    BorderStyle mBorderStyle = FixedSingle;
    bool mPressed = false;
};
