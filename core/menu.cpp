// The entry module, and the two ways a window is centred on its screen: CenterOnScreen here and
// the Executive's CenterForm beside it.
#include "core/menu.h"

#include "core/executive.h"
#include "core/twips.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <cmath>
#include <memory>

namespace menu {

namespace {
// Owns the single Executive for the life of the program; gExecutive is its public face.
std::unique_ptr<Executive> theExecutive;

// The screen the window is on, or the primary one before it is on any; empty without a screen.
QSize screenSizeOf(const QWidget& form) {
    const QScreen* screen = form.screen() ? form.screen() : QGuiApplication::primaryScreen();
    return screen ? screen->geometry().size() : QSize();
}
} // namespace

void Main(SystemServices& services) {
    theExecutive = std::make_unique<Executive>(services);
    gExecutive = theExecutive.get();
    try {
        gExecutive->InitializeExecutive();
    } catch (const RuntimeError& error) {
        gExecutive->ReportRuntimeError(error);
    } catch (const std::bad_alloc&) {
        gExecutive->ReportRuntimeError(RuntimeError(7, QStringLiteral("Out of memory")));
    }
}

void Release() {
    gExecutive = nullptr;
    theExecutive.reset();
}

int CenterOnScreen(QWidget& form) {
    const QSize screenSize = screenSizeOf(form);
    if (screenSize.isEmpty())
        return 0;
    const QSize formSize = form.frameGeometry().size();
    const int left = twips::centredFloor(screenSize.width() * twips::kPerPixel,
                                         formSize.width() * twips::kPerPixel);
    const int top = twips::centredFloor(screenSize.height() * twips::kPerPixel,
                                        formSize.height() * twips::kPerPixel);
    // Whole twips to pixels, again towards minus infinity.
    form.move(static_cast<int>(std::floor(left / double(twips::kPerPixel))),
              static_cast<int>(std::floor(top / double(twips::kPerPixel))));
    return 0;
}

} // namespace menu

// Unlike CenterOnScreen, the position keeps its half twip; the pixels drop the fraction.
void Executive::CenterForm(QWidget& rForm) const {
    const QSize screenSize = menu::screenSizeOf(rForm);
    const QSize formSize = rForm.frameGeometry().size();
    const float left = twips::centredSingle(screenSize.width() * twips::kPerPixel,
                                            formSize.width() * twips::kPerPixel);
    const float top = twips::centredSingle(screenSize.height() * twips::kPerPixel,
                                           formSize.height() * twips::kPerPixel);
    rForm.move(static_cast<int>(left / twips::kPerPixel), static_cast<int>(top / twips::kPerPixel));
}
