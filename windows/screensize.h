// The size of the screen a window is on, for placing it there.
#pragma once

#include <QSize>

class QWidget;

// The screen the window is on, or the primary one before it is on any; empty without a screen.
QSize screenSizeOf(const QWidget& form);
