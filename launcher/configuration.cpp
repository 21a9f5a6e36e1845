// The Executive's side of the configuration: which places it searches, reading the file in use
// into the configuration it holds, writing the wizard's choices beside the executable, and the
// platform classification the first-run wizard pre-selects.
#include "launcher/executive.h"

#include "core/configurationfile.h"
#include "core/platformindex.h"
#include "core/systemservices.h"

QString Executive::GetWindowsDir() const {
    return mServices.windowsDirectory();
}

QString Executive::GetSystemDir() const {
    return mServices.systemDirectory();
}

QString Executive::configurationFileName() const {
    return mServices.executableBaseName() + QStringLiteral(".ini");
}

QStringList Executive::configurationCandidates() const {
    return configurationfile::candidates(mHyperPagePath, configurationFileName(), GetWindowsDir(),
                                         GetSystemDir(), mPathStyle);
}

void Executive::findConfiguration(const QStringList& candidates) {
    mInitDataPath = configurationfile::findFirst(
        candidates, [this](const QString& path) { return mServices.isOrdinaryFile(path); });
}

void Executive::InitializeServers() {
    mSettings = configurationfile::read(mInitDataPath, mPathStyle);
}

void Executive::WriteInitFile(const Settings& settings) {
    const QString path = mHyperPagePath + separator() + configurationFileName();
    configurationfile::write(path, settings);
    mInitDataPath = path;
}

qint32 Executive::learnplatformversion() const {
    return platformindex::classify(mServices.platformVersion());
}
