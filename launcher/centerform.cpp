// The Executive's own way of centring a window, kept beside CenterOnScreen's for callers that
// want the position unrounded.
#include "core/twips.h"
#include "launcher/executive.h"
#include "windows/screensize.h"

#include <QWidget>

// Unlike CenterOnScreen, the position keeps its half twip; the pixels drop the fraction.
void Executive::CenterForm(QWidget& rForm) const {
    const QRect screen = screenGeometryOf(rForm);
    const QSize formSize = rForm.frameGeometry().size();
    const float left = twips::centredSingle(screen.width() * twips::kPerPixel,
                                            formSize.width() * twips::kPerPixel);
    const float top = twips::centredSingle(screen.height() * twips::kPerPixel,
                                           formSize.height() * twips::kPerPixel);
    // From the corner of the window's own screen, which need not be the desktop's.
    rForm.move(screen.left() + static_cast<int>(left / twips::kPerPixel),
               screen.top() + static_cast<int>(top / twips::kPerPixel));
}
