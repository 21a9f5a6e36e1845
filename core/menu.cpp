// The entry module: Main, which starts the launcher, and CenterOnScreen, which places a window in
// the middle of its screen.
#include "core/menu.h"

#include "core/eventedge.h"
#include "core/executive.h"
#include "core/screensize.h"
#include "core/twips.h"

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
    runAtEventEdge([] { gExecutive->InitializeExecutive(); });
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
