// The configuration file: where it is looked for, how it is read and written, and the platform
// classification the first-run wizard pre-selects.
#include "executive.h"

#include "confignumber.h"
#include "fileerror.h"
#include "platform.h"
#include "services.h"

#include <QSaveFile>

namespace {

const QString kCrLf = QStringLiteral("\r\n");

} // namespace

QString Executive::GetWindowsDir() const {
    return mServices.windowsDirectory();
}

QString Executive::GetSystemDir() const {
    return mServices.systemDirectory();
}

QStringList Executive::configurationCandidates() const {
    const QString sep = separator();
    const QString fileName = mServices.executableBaseName() + QStringLiteral(".ini");
    const StringSection strings(mPathStyle);
    return {
        mHyperPagePath + sep + QStringLiteral("data") + sep + fileName,
        mHyperPagePath + sep + fileName,
        strings.GetContainingDirectory(mHyperPagePath) + sep + QStringLiteral("data") + sep +
            fileName,
        GetWindowsDir() + fileName,
        GetSystemDir() + fileName,
    };
}

void Executive::InitializeServers() {
    // Each lookup opens, scans and closes the file by itself; labels match case-sensitively
    // anywhere in a line, so the first line containing a label answers for it.
    const StringSection strings(mPathStyle);
    const QString delimiter = QStringLiteral("=");
    mPlatformIndex = parseConfigurationNumber(
        strings.GetIniValue(mInitDataPath, QStringLiteral("platform"), delimiter));
    mBrowserPath = strings.GetIniValue(mInitDataPath, QStringLiteral("browserpath"), delimiter);
    mScreenWidth = parseConfigurationNumber(
        strings.GetIniValue(mInitDataPath, QStringLiteral("screenwidth"), delimiter));
}

void Executive::WriteInitFile(qint32 platform, const QString& browserPath, qint32 screenWidth) {
    const QString path =
        mHyperPagePath + separator() + mServices.executableBaseName() + QStringLiteral(".ini");
    const QString text = QStringLiteral("platform=") + QString::number(platform) + kCrLf +
                         QStringLiteral("browserpath=") + browserPath + kCrLf +
                         QStringLiteral("screenwidth=") + QString::number(screenWidth) + kCrLf;

    // Written to a temporary file and renamed over the old one only when complete, so a failure
    // or a crash midway leaves the previous configuration (or none) rather than half a file.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw fileError(file);
    // A full disk shows as a short write without an error, which commit() would not notice:
    // everything must have been written before the file may replace the old one.
    const QByteArray bytes = (text + kCrLf).toLocal8Bit();
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        throw fileError(file);
    }
    if (!file.commit())
        throw fileError(file);
    mInitDataPath = path;
}

qint32 Executive::learnplatformversion() const {
    const PlatformVersion version = mServices.platformVersion();
    // An unanswered request leaves the record zeroed: family 0, which classifies as unknown.
    if (!version.answered)
        return platform::classifyPlatform(0, 0, 0);
    return platform::classifyPlatform(version.platformId, version.majorVersion,
                                      version.minorVersion);
}
