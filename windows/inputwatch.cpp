/*
 * Records the kind of the latest input in one flag shared by the whole program, set by an event
 * filter on the application and read through keyboardLast. The flag is false until install has run
 * and a key is pressed.
 */
#include "windows/inputwatch.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

namespace inputwatch {

namespace {

bool sKeyboardLast = false;

class Watch : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
        case QEvent::KeyPress:
            setKeyboardLast(true);
            break;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::TouchBegin:
            setKeyboardLast(false);
            break;
        default:
            break;
        }
        // The base class returns false, so the event still reaches its receiver.
        return QObject::eventFilter(watched, event);
    }

private:
    static void setKeyboardLast(bool keyboard) {
        // Held keys and repeated clicks leave the flag as it is and cause no repaint.
        if (keyboard == sKeyboardLast)
            return;
        sKeyboardLast = keyboard;
        // The focused control, if it shows a ring, shows or drops it at once.
        if (QWidget* focused = QApplication::focusWidget())
            focused->update();
    }
};

} // namespace

void install(QCoreApplication& application) {
    application.installEventFilter(new Watch(&application));
}

bool keyboardLast() {
    return sKeyboardLast;
}

} // namespace inputwatch
