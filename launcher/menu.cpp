// The entry module: Main, which starts the launcher, and CenterOnScreen, which places a window in
// the middle of its screen.
#include "launcher/menu.h"

#include "core/eventedge.h"
#include "launcher/executive.h"
#include "windows/centering.h"

#include <memory>

namespace menu {

namespace {
// Owns the single Executive for the life of the program; gExecutive is its public face.
std::unique_ptr<Executive> theExecutive;
} // namespace

void Main(SystemServices& services, UserDialogs& dialogs) {
    theExecutive = std::make_unique<Executive>(services, dialogs);
    gExecutive = theExecutive.get();
    runAtEventEdge([] { gExecutive->InitializeExecutive(); });
}

void Release() {
    gExecutive = nullptr;
    theExecutive.reset();
}

int CenterOnScreen(QWidget& form) {
    centerOnScreen(form);
    return 0;
}

} // namespace menu
