/*
 * Derives a window's screen size from its screen geometry, so both share one fallback.
 */
#include "windows/screensize.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

QRect screenGeometryOf(const QWidget& form) {
    const QScreen* screen = form.screen() ? form.screen() : QGuiApplication::primaryScreen();
    // The primary screen can be null too.
    return screen ? screen->geometry() : QRect();
}

QSize screenSizeOf(const QWidget& form) {
    return screenGeometryOf(form).size();
}
