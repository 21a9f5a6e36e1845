// Putting a top-level window at a point, as the window system of the host takes a point for it.
#pragma once

class QPoint;
class QWidget;

// Puts `form`'s top-left corner at `at`, in screen coordinates, whether or not its native window
// exists yet.
void placeWindowAt(QWidget& form, const QPoint& at);
