// The volumes from the menu's side: which covers show, where a volume's start page is, and the
// start of its page in the configured browser when its cover is clicked.
#include "launcher/executive.h"

#include "core/eventedge.h"
#include "core/launcherpaths.h"
#include "core/systemservices.h"
#include "core/volumes.h"
#include "strings/lineend.h"
#include "windows/orvanemenuform.h"
#include "windows/userdialogs.h"

#include <QtDebug>

void Executive::checkvolumes(orvanemenuform& rForm) const {
    for (std::size_t volume = 0; volume < volumes::kVolumes.size(); ++volume) {
        const QString folder = QString::fromLatin1(volumes::kVolumes[volume].folder);
        // A folder counts, and so does a plain file of that name.
        if (!folder.isEmpty() && mServices.exists(mHyperPagePath + separator() + folder))
            rForm.showInstalled(static_cast<int>(volume));
    }
}

QString Executive::gamepathurl() const {
    return launcherpaths::fileUrlPath(mHyperPagePath, mPathStyle);
}

QString Executive::startPageUrl(int volume) const {
    return startPageUrl(volume, mHyperPagePath);
}

QString Executive::startPageUrl(int volume, const QString& launcherFolder) const {
    const volumes::Volume& entry = volumes::kVolumes.at(static_cast<std::size_t>(volume));
    const QString sep = separator();
    return launcherpaths::fileUrlScheme(mPathStyle) +
           launcherpaths::fileUrlPath(launcherFolder, mPathStyle) + sep +
           QString::fromLatin1(entry.folder) + sep + QString::fromLatin1(entry.startPage);
}

void Executive::attach(orvanemenuform& menu) {
    QObject::connect(&menu, &orvanemenuform::loading, &menu,
                     [this, &menu] { runAtEventEdge([&] { checkvolumes(menu); }); });
    menu.setVolumeStarter([this, &menu](int volume) {
        bool started = false;
        runAtEventEdge([&] { started = startVolume(volume, menu); });
        return started;
    });
}

bool Executive::startVolume(int volume, orvanemenuform& menu) {
    // Program and argument stay apart: the browser path may contain spaces, and no shell should
    // ever re-split it. Only a browser that could not be started is the player's to fix; anything
    // else (memory running out, say) leaves through the event edge like every other failure.
    // A sandboxed browser reads the launcher folder where it is shared with it, and is started
    // as its sandbox has it.
    const BrowserAccess access = mServices.browserAccess(mSettings.browserPath, mHyperPagePath);
    QString error;
    if (mServices.startProgram(access.program, startPageUrl(volume, access.folder), &error))
        return true;
    // The user gets the pointer to the README, and the menu stays open without a countdown for
    // another try. The reason goes to the program's message log, for whoever looks into it.
    qWarning().noquote() << "The browser" << access.program << "could not be started:" << error;
    mDialogs.showInformation(
        &menu, applicationTitle(),
        QStringLiteral("The game cannot find the browser, or the begin page for the "
                       "selected volume") +
            kCrLf + QStringLiteral("Please see the README file under 'Configuration errors'"));
    return false;
}
