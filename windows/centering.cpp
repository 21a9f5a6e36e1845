#include "windows/centering.h"

#include "core/twips.h"
#include "windows/screensize.h"

#include <QWidget>
#include <cmath>

void centerOnScreen(QWidget& form) {
    const QSize screenSize = screenSizeOf(form);
    if (screenSize.isEmpty())
        return;
    const QSize formSize = form.frameGeometry().size();
    const int left = twips::centredFloor(screenSize.width() * twips::kPerPixel,
                                         formSize.width() * twips::kPerPixel);
    const int top = twips::centredFloor(screenSize.height() * twips::kPerPixel,
                                        formSize.height() * twips::kPerPixel);
    // Whole twips to pixels, again towards minus infinity.
    form.move(static_cast<int>(std::floor(left / double(twips::kPerPixel))),
              static_cast<int>(std::floor(top / double(twips::kPerPixel))));
}
