// The program: a Qt application around the launcher's entry procedure.
#include "core/systemservices.h"
#include "launcher/menu.h"
#include "launcher/ownqt.h"
#include "launcher/platformplugin.h"
#include "windows/inputwatch.h"
#include "windows/userdialogs.h"

#include <QApplication>

int main(int argc, char** argv) {
    SystemServices& services = realSystemServices();
    PlatformPluginChoice platform;
    OwnQt ownQt(services.executableDirectory());
    QApplication app(argc, argv);
    platform.done();
    ownQt.started();
    app.setApplicationName(QStringLiteral("orvanemenu"));
    inputwatch::install(app);
    // The program ends when the menu is unloaded, not when some window happens to be the last one
    // open (the console closes while the menu opens).
    app.setQuitOnLastWindowClosed(false);

    menu::Main(services, realUserDialogs());
    const int status = app.exec();
    menu::Release();
    return status;
}
