/*
 * Derives separators, the launcher folder and the parts of a file URL from the path style passed
 * in, keeping no state between calls. The folder is shortened at a root so that a separator can
 * follow it. For URLs, fileUrlPath walks the folder's characters, asks needsEncoding about each
 * and hands the UTF-8 bytes of those that need it to appendPercentEncoded.
 */
#include "core/launcherpaths.h"

namespace launcherpaths {

using PathStyle = StringSection::PathStyle;

QString separator(PathStyle style) {
    return style == PathStyle::Windows ? QStringLiteral("\\") : QStringLiteral("/");
}

QString launcherDirectory(const QString& executableDirectory, PathStyle style) {
    if (style == PathStyle::Windows)
        return executableDirectory.length() > 3 ? executableDirectory : executableDirectory.left(2);
    QString directory = executableDirectory;
    // The root / ends up empty here, and appending a separator gives / again.
    while (directory.endsWith(QLatin1Char('/')))
        directory.chop(1);
    return directory;
}

namespace {

void appendPercentEncoded(QString& out, const QByteArray& bytes) {
    static const char kHex[] = "0123456789ABCDEF";
    for (const char byte : bytes) {
        // Where char is signed, a byte above 0x7f would otherwise give a negative table index.
        const auto value = static_cast<unsigned char>(byte);
        out += QLatin1Char('%');
        out += QLatin1Char(kHex[value >> 4]);
        out += QLatin1Char(kHex[value & 0x0f]);
    }
}

bool needsEncoding(char16_t c, PathStyle style) {
    switch (c) {
    case u' ':
    case u'%':
    case u'#':
    case u'?':
        return true;
    case u'\\':
        // In a POSIX name a backslash is an ordinary character and becomes %5C; in a Windows path
        // it separates folders and stays.
        return style == PathStyle::Posix;
    default:
        return c < 0x20 || c >= 0x7f;
    }
}

} // namespace

QString fileUrlPath(const QString& folder, PathStyle style) {
    QString url;
    url.reserve(folder.size() + folder.size() / 4);
    for (qsizetype i = 0; i < folder.size(); ++i) {
        const QChar c = folder.at(i);
        if (style == PathStyle::Windows && c == QLatin1Char(':')) {
            // C:\My Games becomes C|\My%20Games.
            url += QLatin1Char('|');
        } else if (needsEncoding(c.unicode(), style)) {
            // A surrogate pair is one character: encode both halves' UTF-8 together.
            const bool pair =
                c.isHighSurrogate() && i + 1 < folder.size() && folder.at(i + 1).isLowSurrogate();
            appendPercentEncoded(url, folder.mid(i, pair ? 2 : 1).toUtf8());
            if (pair)
                ++i;
        } else {
            url += c;
        }
    }
    return url;
}

QString fileUrlScheme(PathStyle style) {
    return style == PathStyle::Windows ? QStringLiteral("file:///") : QStringLiteral("file://");
}

} // namespace launcherpaths
