// The volume operations the menu window uses: which covers show, and where volume 1 starts.
#include "core/executive.h"

#include "core/launcherpaths.h"
#include "windows/orvanemenuform.h"

#include <QFileInfo>

namespace {
// Volume 1, the first on the menu, and its folder beside the launcher.
constexpr int kFirstVolume = 0;
const QString kVolumeFolder = QStringLiteral("ambertides");
const QString kStartPage = QStringLiteral("start.html");
} // namespace

void Executive::checkvolumes(orvanemenuform& rForm) const {
    // A folder counts, and so does a plain file of that name.
    if (QFileInfo::exists(mHyperPagePath + separator() + kVolumeFolder))
        rForm.showInstalled(kFirstVolume);
}

QString Executive::gamepathurl() const {
    return launcherpaths::fileUrlPath(mHyperPagePath, mPathStyle);
}

QString Executive::volumeStartPageUrl() const {
    const QString sep = separator();
    return launcherpaths::fileUrlScheme(mPathStyle) + gamepathurl() + sep + kVolumeFolder + sep +
           kStartPage;
}
