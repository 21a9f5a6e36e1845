// Sharing a folder with a sandboxed (Flatpak) app through the desktop's document portal
// (org.freedesktop.portal.Documents on the session bus), which a sandbox can read from even while
// the app is already running. Linux only.
#pragma once

#include <QString>

namespace documentportal {

// Shares `folder` whole, read-only, with the app `appId`, for good: the same folder keeps the same
// document, across launches and restarts. Returns where the app reads the folder inside its
// sandbox (/run/user/<uid>/doc/<document>/<folder's name>), or the empty text with why in `reason`
// when there is no portal to ask, it cannot share folders, or it refused.
QString shareFolder(const QString& folder, const QString& appId, QString* reason);

} // namespace documentportal
