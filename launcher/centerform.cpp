// The Executive's own way of centring a window, kept beside CenterOnScreen's for callers that
// want the position unrounded.
#include "core/twips.h"
#include "launcher/executive.h"
#include "windows/screensize.h"

#include <QWidget>

// Unlike CenterOnScreen, the position keeps its half twip; the pixels drop the fraction.
void Executive::CenterForm(QWidget& rForm) const {
    const QSize screenSize = screenSizeOf(rForm);
    const QSize formSize = rForm.frameGeometry().size();
    const float left = twips::centredSingle(screenSize.width() * twips::kPerPixel,
                                            formSize.width() * twips::kPerPixel);
    const float top = twips::centredSingle(screenSize.height() * twips::kPerPixel,
                                           formSize.height() * twips::kPerPixel);
    rForm.move(static_cast<int>(left / twips::kPerPixel), static_cast<int>(top / twips::kPerPixel));
}
