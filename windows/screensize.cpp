#include "windows/screensize.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

QSize screenSizeOf(const QWidget& form) {
    const QScreen* screen = form.screen() ? form.screen() : QGuiApplication::primaryScreen();
    return screen ? screen->geometry().size() : QSize();
}
