#include "core/configurationfile.h"

#include "core/confignumber.h"
#include "core/launcherpaths.h"
#include "strings/fileerror.h"
#include "strings/lineend.h"
#include "strings/runtimeerror.h"

#include <QSaveFile>

namespace configurationfile {

namespace {

const QString kPlatformLabel = QLatin1String(kLabels[0]);
const QString kBrowserLabel = QLatin1String(kLabels[1]);
const QString kWidthLabel = QLatin1String(kLabels[2]);

// Whether `value`, written after its label, reads back as itself: the reader ends a line at
// every CR or LF byte, and decodes each line from the system's 8-bit encoding, which may lack a
// character of the value (or a lone surrogate stands for none).
bool readsBack(const QString& value) {
    const QByteArray bytes = value.toLocal8Bit();
    return !bytes.contains('\r') && !bytes.contains('\n') && QString::fromLocal8Bit(bytes) == value;
}

} // namespace

QStringList candidates(const QString& launcherDirectory, const QString& fileName,
                       const QString& windowsDirectory, const QString& systemDirectory,
                       StringSection::PathStyle style) {
    const QString sep = launcherpaths::separator(style);
    const QString data = QStringLiteral("data");
    const StringSection strings(style);
    return {
        launcherDirectory + sep + data + sep + fileName,
        launcherDirectory + sep + fileName,
        strings.GetContainingDirectory(launcherDirectory) + sep + data + sep + fileName,
        windowsDirectory + fileName,
        systemDirectory + fileName,
    };
}

QString findFirst(const QStringList& candidates,
                  const std::function<bool(const QString&)>& isOrdinaryFile) {
    for (const QString& candidate : candidates) {
        if (isOrdinaryFile(candidate))
            return candidate;
    }
    return {};
}

Settings read(const QString& path, StringSection::PathStyle style) {
    // Labels match case-sensitively anywhere in a line, so the first line containing a label
    // answers for it.
    const StringSection strings(style);
    const QString delimiter = QStringLiteral("=");
    Settings settings;
    settings.platform =
        parseConfigurationNumber(strings.GetIniValue(path, kPlatformLabel, delimiter));
    settings.browserPath = strings.GetIniValue(path, kBrowserLabel, delimiter);
    try {
        settings.screenWidth =
            parseConfigurationNumber(strings.GetIniValue(path, kWidthLabel, delimiter));
    } catch (const RuntimeError& error) {
        // The browser path is written on the line before the screen width, so a path holding the
        // width's name (/opt/screenwidth/firefox) answers for the width with no number. Only then
        // is the browser's line passed over: a file that read before reads the same, and every
        // file written here reads back. The platform comes first in a written file, so no path
        // can answer for it.
        if (error.number() != RuntimeError::TypeMismatch)
            throw;
        settings.screenWidth = parseConfigurationNumber(
            strings.GetIniValuePassingOver(path, kWidthLabel, delimiter, kBrowserLabel));
    }
    return settings;
}

void write(const QString& path, const Settings& settings) {
    // The numbers always read back; a browser path that would not is refused before anything is
    // touched, so the earlier configuration stays as it was.
    if (!readsBack(settings.browserPath))
        throw RuntimeError(RuntimeError::InvalidProcedureCall);

    const QString text = kPlatformLabel + QLatin1Char('=') + QString::number(settings.platform) +
                         kCrLf + kBrowserLabel + QLatin1Char('=') + settings.browserPath + kCrLf +
                         kWidthLabel + QLatin1Char('=') + QString::number(settings.screenWidth) +
                         kCrLf + kCrLf;

    // Written to a temporary file and renamed over the old one only when complete, so a failure
    // or a crash midway leaves the previous configuration (or none) rather than half a file.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw fileError(file, FileAccess::Write);
    // A full disk shows as a short write without an error, which commit() would not notice:
    // everything must have been written before the file may replace the old one.
    const QByteArray bytes = text.toLocal8Bit();
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        throw fileError(file, FileAccess::Write);
    }
    if (!file.commit())
        throw fileError(file, FileAccess::Write);
}

} // namespace configurationfile
