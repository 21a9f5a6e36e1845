#include "windows/windowplace.h"

#include <QRect>
#include <QWidget>

// The point was computed for what the window measured as it was placed: its frame where the frame
// was known, the window alone where it was not. On X11 it is not known before the window is mapped,
// and the windows are placed as they load, before that: the window's own corner goes there then.
// An X11 window manager takes a program's position in one of two ways, as the program asks: with
// the corner of the frame it adds at the point (north-west gravity), or with the window's own
// corner there (static gravity). Qt asks for the first when the position was given before the
// native window was made (QWidget::move), for the second once it is made or when a whole geometry
// is given. Placed by move() alone, the console (placed as it is shown, its native window made) was
// centred under mutter and KWin, while the wizard and the menu (placed before) sat one title bar,
// 37 pixels, lower. Wayland does not use a client's positions.
void placeWindowAt(QWidget& form, const QPoint& at) {
    const bool frameKnown = form.frameGeometry() != form.geometry();
    if (frameKnown)
        form.move(at);
    else
        form.setGeometry(QRect(at, form.size()));
}
