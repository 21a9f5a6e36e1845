// The entry module.
#include "menu.h"

#include "executive.h"
#include "twips.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <cmath>
#include <memory>

namespace menu {

namespace {
// Owns the single Executive for the life of the program; gExecutive is its public face.
std::unique_ptr<Executive> theExecutive;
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
    const QScreen* screen = form.screen() ? form.screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return 0;
    const QSize screenSize = screen->geometry().size();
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
