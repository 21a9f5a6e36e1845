#include "windows/windowplace.h"

#include <QPoint>
#include <QWidget>

// Windows puts the window's outer corner, its frame's, at the point, as the window's left and top
// have always been counted there.
void placeWindowAt(QWidget& form, const QPoint& at) {
    form.move(at);
}
