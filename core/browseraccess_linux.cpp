// A Flatpak browser reads only what its sandbox is given: the launcher's folder is shared with it
// through the document portal, and its own exported program is started on the shared folder, even
// where the player configured xdg-open (which would forward the start page alone, without the
// pictures and pages beside it). Every other browser reads the folder where it is.
#include "core/browseraccess.h"

#include "core/documentportal.h"
#include "platform/platform.h"

#include <QtDebug>

BrowserAccess browserAccess(const QString& browser, const QString& folder) {
    const std::optional<platform::SandboxedBrowser> sandboxed =
        platform::sandboxedBrowser(browser.toStdString());
    if (!sandboxed)
        return {browser, folder};
    const QString appId = QString::fromStdString(sandboxed->appId);
    QString reason;
    const QString shared = documentportal::shareFolder(folder, appId, &reason);
    if (shared.isEmpty()) {
        // Started as before; whoever wonders why the page did not open learns it here.
        qWarning().noquote() << "The document portal could not share the launcher folder with the"
                             << "Flatpak browser" << appId + ":" << reason
                             << "- the browser is given the folder's own address.";
        return {browser, folder};
    }
    return {QString::fromStdString(sandboxed->program), shared};
}
