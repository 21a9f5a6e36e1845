// The program: a Qt application around the launcher's entry procedure.
#include "executive.h"
#include "menu.h"
#include "services.h"

#include <QApplication>
#include <QByteArray>

namespace {

// On a Wayland desktop the windows go through Xwayland when it is there, natively otherwise: as
// X11 windows they keep their places, the window manager's frames with the whole caption and no
// minimise or maximise buttons, the product icon and the console's absence from the task bar,
// all of which a Wayland compositor may ignore. A choice the user made (QT_QPA_PLATFORM) stands,
// and without an X display Qt chooses as it always does. The variable is set only while Qt picks
// its plug-in, so the browser never inherits it.
class PreferX11 {
public:
    PreferX11()
        : mSet(kHasX11 && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") &&
               !qEnvironmentVariableIsEmpty("DISPLAY")) {
        if (mSet)
            qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("xcb;wayland"));
    }
    void done() {
        if (mSet)
            qunsetenv("QT_QPA_PLATFORM");
        mSet = false;
    }

private:
    // Windows has only its own platform plug-in, and a DISPLAY there (Wine passes its X server's
    // on, an X server for Windows sets one) says nothing about it.
#ifdef Q_OS_WIN
    static constexpr bool kHasX11 = false;
#else
    static constexpr bool kHasX11 = true;
#endif
    bool mSet;
};

} // namespace

int main(int argc, char** argv) {
    PreferX11 platform;
    QApplication app(argc, argv);
    platform.done();
    app.setApplicationName(QStringLiteral("orvanemenu"));
    // The program ends when the menu is unloaded, not when some window happens to be the last one
    // open (the console closes while the menu opens).
    app.setQuitOnLastWindowClosed(false);

    menu::Main(realSystemServices());
    const int status = app.exec();
    menu::Release();
    return status;
}
