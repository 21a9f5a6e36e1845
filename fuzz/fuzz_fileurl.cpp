// File URLs for arbitrary launcher folders, in both path styles: the URL path may hold only
// printable ASCII that leaves a URL path unchanged, and it must lead back to the same folder.
// POSIX style: Qt's own URL parser turns "file://" + the path back into the folder. Windows
// style: percent-decoding the path and turning "|" back into ":" gives the folder.
//
// Input: one control byte, then the folder name. Bit 0 picks UTF-16 over UTF-8, bit 1 the
// Windows style.
//
// Names are left out where no URL could tell them apart: NUL (no file system allows it in a
// name), unpaired surrogates (a URL carries UTF-8, which has no form for them; Windows alone can
// produce them), and, in Windows style, "|": the style writes the drive colon as "|", so a "|" in
// the folder would read back as a colon. Windows forbids "|" in file names, so no real folder has
// one.
#include "core/launcherpaths.h"
#include "fuzz/fuzzsupport.h"

#include <QStringDecoder>
#include <QUrl>

namespace {

using PathStyle = StringSection::PathStyle;

bool representable(const QString& name, PathStyle style) {
    if (name.contains(QChar(u'\0')))
        return false;
    if (style == PathStyle::Windows && name.contains(QLatin1Char('|')))
        return false;
    for (qsizetype i = 0; i < name.size(); ++i) {
        const QChar c = name.at(i);
        if (c.isHighSurrogate() && i + 1 < name.size() && name.at(i + 1).isLowSurrogate())
            ++i;
        else if (c.isSurrogate())
            return false;
    }
    return true;
}

int hexValue(QChar c) {
    if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
        return c.unicode() - u'0';
    if (c >= QLatin1Char('A') && c <= QLatin1Char('F'))
        return c.unicode() - u'A' + 10;
    return -1;
}

// Qt's URL parser leaves noncharacters (U+FDD0..U+FDEF and the last two code points of every
// plane) percent-encoded when it decodes, so its reading of such a folder differs although the
// URL is right: browsers decode file URL paths as plain bytes. Only the byte-level check applies.
bool qtDecodes(const QString& folder) {
    for (const uint codePoint : folder.toUcs4()) {
        if (QChar::isNonCharacter(codePoint))
            return false;
    }
    return true;
}

// Checks the characters the URL path is made of and returns it percent-decoded.
QByteArray checkedDecode(const QString& url, PathStyle style) {
    QByteArray bytes;
    for (qsizetype i = 0; i < url.size(); ++i) {
        const char16_t c = url.at(i).unicode();
        FUZZ_CHECK(c > 0x20 && c < 0x7f && c != u'#' && c != u'?',
                   "character U+%04X left as it is at %lld in %s", unsigned(c), (long long)i,
                   fuzzsupport::show(url).c_str());
        FUZZ_CHECK(!(style == PathStyle::Windows ? c == u':' : c == u'\\'),
                   "'%c' left as it is in %s", char(c), fuzzsupport::show(url).c_str());
        if (c != u'%') {
            bytes += char(c);
            continue;
        }
        const int high = i + 2 < url.size() ? hexValue(url.at(i + 1)) : -1;
        const int low = i + 2 < url.size() ? hexValue(url.at(i + 2)) : -1;
        FUZZ_CHECK(high >= 0 && low >= 0, "'%%' without two hex digits at %lld in %s", (long long)i,
                   fuzzsupport::show(url).c_str());
        bytes += char(high * 16 + low);
        i += 2;
    }
    return bytes;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0)
        return 0;
    const uint8_t control = data[0];
    const PathStyle style = control & 2 ? PathStyle::Windows : PathStyle::Posix;
    const QString name = fuzzsupport::decode(data + 1, size - 1, control & 1);
    if (!representable(name, style))
        return 0;
    const QString folder = style == PathStyle::Posix ? QLatin1Char('/') + name : name;

    const QString path = launcherpaths::fileUrlPath(folder, style);
    // A leading U+FEFF is a character of the name here, not a byte order mark to drop.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
    QString back = utf8(checkedDecode(path, style));
    if (style == PathStyle::Windows)
        back.replace(QLatin1Char('|'), QLatin1Char(':'));
    FUZZ_CHECK(back == folder, "%s decodes to %s", fuzzsupport::show(path).c_str(),
               fuzzsupport::show(back).c_str());

    if (style == PathStyle::Posix && qtDecodes(folder)) {
        const QString local = QUrl(launcherpaths::fileUrlScheme(style) + path).toLocalFile();
        FUZZ_CHECK(local == folder, "%s reads back as %s", fuzzsupport::show(path).c_str(),
                   fuzzsupport::show(local).c_str());
    }
    return 0;
}
