// The screen a window is on, for placing it there.
#pragma once

#include <QRect>
#include <QSize>

class QWidget;

// The screen the window is on, or the primary one before it is on any; empty without a screen.
// Its place on the desktop: a screen beside another need not start at (0,0).
QRect screenGeometryOf(const QWidget& form);

// The size of that screen.
QSize screenSizeOf(const QWidget& form);
