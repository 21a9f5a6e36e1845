// On a Wayland desktop the windows go through Xwayland when it is there, natively otherwise: as
// X11 windows they keep their places, the window manager's frames with the whole caption and no
// minimise or maximise buttons, the product icon and the console's absence from the task bar,
// all of which a Wayland compositor may ignore. A choice the user made (QT_QPA_PLATFORM) stands,
// and without an X display Qt chooses as it always does.
#include "launcher/platformplugin.h"

#include <QByteArray>
#include <QtGlobal>

PlatformPluginChoice::PlatformPluginChoice()
    : mSet(qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") &&
           !qEnvironmentVariableIsEmpty("DISPLAY")) {
    if (mSet)
        qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("xcb;wayland"));
}

void PlatformPluginChoice::done() {
    if (mSet)
        qunsetenv("QT_QPA_PLATFORM");
    mSet = false;
}
