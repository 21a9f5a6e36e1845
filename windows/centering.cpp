#include "windows/centering.h"

#include "core/twips.h"
#include "windows/screensize.h"
#include "windows/windowplace.h"

#include <QWidget>
#include <cmath>

namespace {

// Moves `form` to the middle of its screen, each axis placed by `position`, which turns the
// screen's and the window's extent in twips into the window's offset in pixels; counted from the
// corner of the window's own screen, which on a desktop of several screens need not be the
// desktop's. A window with no screen stays put.
void centre(QWidget& form, int (*position)(int screenTwips, int formTwips)) {
    const QRect screen = screenGeometryOf(form);
    if (screen.isEmpty())
        return;
    const QSize formSize = form.frameGeometry().size();
    placeWindowAt(form, QPoint(screen.left() + position(screen.width() * twips::kPerPixel,
                                                        formSize.width() * twips::kPerPixel),
                               screen.top() + position(screen.height() * twips::kPerPixel,
                                                       formSize.height() * twips::kPerPixel)));
}

} // namespace

void centerOnScreen(QWidget& form) {
    // Whole twips, then whole pixels, each towards minus infinity.
    centre(form, [](int screen, int window) {
        return static_cast<int>(
            std::floor(twips::centredFloor(screen, window) / double(twips::kPerPixel)));
    });
}

void centerKeepingHalfTwip(QWidget& form) {
    // The half twip of an odd difference kept; the pixels drop the fraction.
    centre(form, [](int screen, int window) {
        return static_cast<int>(twips::centredSingle(screen, window) / twips::kPerPixel);
    });
}
