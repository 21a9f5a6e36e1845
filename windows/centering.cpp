#include "windows/centering.h"

#include "core/twips.h"
#include "windows/screensize.h"
#include "windows/windowplace.h"

#include <QWidget>
#include <cmath>

void centerOnScreen(QWidget& form) {
    const QRect screen = screenGeometryOf(form);
    if (screen.isEmpty())
        return;
    const QSize formSize = form.frameGeometry().size();
    const int left =
        twips::centredFloor(screen.width() * twips::kPerPixel, formSize.width() * twips::kPerPixel);
    const int top = twips::centredFloor(screen.height() * twips::kPerPixel,
                                        formSize.height() * twips::kPerPixel);
    // Whole twips to pixels, again towards minus infinity; then from the screen's corner, which
    // on a desktop of several screens need not be the desktop's.
    placeWindowAt(
        form, QPoint(screen.left() + static_cast<int>(std::floor(left / double(twips::kPerPixel))),
                     screen.top() + static_cast<int>(std::floor(top / double(twips::kPerPixel)))));
}
