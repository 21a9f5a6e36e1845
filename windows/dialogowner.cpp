#include "windows/dialogowner.h"

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

void showAsDialogOf(QWidget& dialog, const QWidget& owner) {
    // "wayland", or "wayland-egl" and the like when the plug-in is asked for by another name.
    if (!QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
        return;
    QWindow* const ownerWindow = owner.windowHandle();
    if (ownerWindow == nullptr)
        return;
    // The shell surface takes its parent when the window is first shown: the window exists
    // before that, so that it can be given one.
    dialog.winId();
    dialog.windowHandle()->setTransientParent(ownerWindow);
}
