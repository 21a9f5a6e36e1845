// The configuration file from arbitrary bytes: GetIniValue for the three settings and for a
// label cut from the file itself, checked against a plain line-by-line reading, and the reading of
// the three settings that the Executive's InitializeServers takes in, which may fail only with
// the run-time errors its rule names.
//
// Input: one control byte, then the file's bytes. With bit 7 set the file is first pushed about
// 64 KiB in by filler (bits 0-5: a little less; bit 6: whether the filler ends its own line), so
// that the lines sit deep in a long file. Bits 0-3 also give the length (1-16) of the extra label,
// taken from the end of the file.
#include "core/configurationfile.h"
#include "fuzz/fuzzsupport.h"
#include "strings/runtimeerror.h"

#include <QStringList>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

namespace {

constexpr qsizetype kFiller = 64 * 1024;

// The file's lines as the launcher defines them: CR LF, LF or a lone CR ends a line, and text
// after the last line end is a line too. Each line is read as 8-bit text in the locale's code page.
QStringList lines(const QByteArray& bytes) {
    QStringList out;
    qsizetype begin = 0;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (bytes[i] != '\r' && bytes[i] != '\n')
            continue;
        out << QString::fromLocal8Bit(bytes.mid(begin, i - begin));
        if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')
            ++i;
        begin = i + 1;
    }
    if (begin < bytes.size())
        out << QString::fromLocal8Bit(bytes.mid(begin));
    return out;
}

// The value of the first line containing `label`, lines containing `passOver` left out.
QString valueOf(const QStringList& fileLines, const QString& label,
                const QString& passOver = QString()) {
    for (const QString& line : fileLines) {
        if (line.contains(label) && (passOver.isEmpty() || !line.contains(passOver))) {
            const qsizetype at = line.indexOf(QLatin1Char('='));
            return at < 0 ? line : line.mid(at + 1);
        }
    }
    return {};
}

// A configuration number restated: optional spaces around an optional sign and at least one
// ASCII digit; Type mismatch otherwise, Overflow outside 32 bits.
struct Number {
    qint32 value = 0;
    int error = 0;
};

Number numberOf(const QString& text) {
    QString digits = text;
    while (digits.startsWith(QLatin1Char(' ')))
        digits.remove(0, 1);
    while (digits.endsWith(QLatin1Char(' ')))
        digits.chop(1);
    bool negative = false;
    if (digits.startsWith(QLatin1Char('+')) || digits.startsWith(QLatin1Char('-'))) {
        negative = digits.startsWith(QLatin1Char('-'));
        digits.remove(0, 1);
    }
    if (digits.isEmpty())
        return {0, RuntimeError::TypeMismatch};
    for (const QChar c : digits) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return {0, RuntimeError::TypeMismatch};
    }
    while (digits.size() > 1 && digits.startsWith(QLatin1Char('0')))
        digits.remove(0, 1);
    if (digits.size() > 10)
        return {0, RuntimeError::Overflow};
    const qint64 magnitude = digits.toLongLong();
    const qint64 value = negative ? -magnitude : magnitude;
    if (value < INT32_MIN || value > INT32_MAX)
        return {0, RuntimeError::Overflow};
    return {static_cast<qint32>(value), 0};
}

const QString& fileName() {
    static QTemporaryDir folder;
    static const QString name = folder.filePath(QStringLiteral("orvanemenu.ini"));
    return name;
}

bool writeFile(const QByteArray& bytes) {
    std::FILE* file = std::fopen(QFile::encodeName(fileName()).constData(), "wb");
    if (!file)
        return false;
    const bool written = std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()),
                                     file) == static_cast<size_t>(bytes.size());
    return std::fclose(file) == 0 && written;
}

void checkValue(const QStringList& fileLines, const QString& label) {
    const StringSection strings(StringSection::PathStyle::Posix);
    const QString value = strings.GetIniValue(fileName(), label, QStringLiteral("="));
    const QString expected = valueOf(fileLines, label);
    FUZZ_CHECK(value == expected, "label %s gave %s, expected %s", fuzzsupport::show(label).c_str(),
               fuzzsupport::show(value).c_str(), fuzzsupport::show(expected).c_str());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0)
        return 0;
    const uint8_t control = data[0];
    QByteArray bytes(reinterpret_cast<const char*>(data + 1), static_cast<qsizetype>(size - 1));
    if (control & 0x80) {
        QByteArray filler(kFiller - 1 - (control & 0x3f), 'x');
        if (control & 0x40)
            filler.back() = '\n';
        bytes.prepend(filler);
    }
    FUZZ_CHECK(writeFile(bytes), "cannot write %s", qPrintable(fileName()));

    const QStringList fileLines = lines(bytes);
    // Each setting's label, and a label taken from the file.
    for (const char* label : configurationfile::kLabels)
        checkValue(fileLines, QString::fromLatin1(label));
    if (size > 1) {
        const qsizetype length = std::min<qsizetype>(1 + (control & 0x0f), size - 1);
        checkValue(fileLines, QString::fromLocal8Bit(bytes.right(length)));
    }

    // The file exists, so of the errors the reading may raise (Type mismatch, Overflow, File not
    // found) only the first two can come, and only where the numbers call for them.
    const Number platform = numberOf(valueOf(fileLines, QStringLiteral("platform")));
    // A screen width that is no number is looked for again past the browser path's lines.
    Number width = numberOf(valueOf(fileLines, QStringLiteral("screenwidth")));
    if (width.error == RuntimeError::TypeMismatch)
        width = numberOf(
            valueOf(fileLines, QStringLiteral("screenwidth"), QStringLiteral("browserpath")));
    const int expectedError = platform.error ? platform.error : width.error;
    configurationfile::Settings settings;
    int error = 0;
    try {
        settings = configurationfile::read(fileName(), StringSection::PathStyle::Posix);
    } catch (const RuntimeError& e) {
        error = e.number();
    }
    FUZZ_CHECK(error == expectedError, "the reading raised %d, expected %d", error, expectedError);
    if (!error) {
        FUZZ_CHECK(settings.platform == platform.value && settings.screenWidth == width.value &&
                       settings.browserPath == valueOf(fileLines, QStringLiteral("browserpath")),
                   "settings read as %d, %s, %d", settings.platform,
                   fuzzsupport::show(settings.browserPath).c_str(), settings.screenWidth);
    }
    return 0;
}
