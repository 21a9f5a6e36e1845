#include "stringsection.h"

#include "runtimeerror.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QFile>
#include <QFileInfo>
#include <QMetaProperty>
#include <QObject>
#include <QVariant>

#include <algorithm>
#include <cstring>

namespace {

// The longest command line GetArguments parses. Command lines keep their scan position, slot
// index and slot count within 16-bit signed range, so 32,768 characters and more cannot be
// parsed at all. 32,766 and 32,767 are rejected too: a scan that steps past the end of such a
// text leaves that range for some texts and not others, and a length limit that holds for every
// text is simpler to state and to rely on than one that depends on the content.
constexpr qsizetype kMaxArgumentText = 32765;

// Settings files are read in blocks of this size; a line longer than a block is gathered over
// several reads.
constexpr qsizetype kReadBlock = 64 * 1024;

bool isLineEnd(char c) {
    return c == '\n' || c == '\r';
}

// Finds a fixed byte string in a buffer. The needle's rarest byte (by a fixed ranking of how
// often bytes turn up in settings text) is looked for with memchr, which runs far faster than a
// byte-by-byte search; at each candidate the next rarest byte is checked before the whole
// needle is compared.
class ByteFinder {
public:
    explicit ByteFinder(QByteArrayView needle) : mNeedle(needle) {
        for (qsizetype i = 1; i < needle.size(); ++i) {
            if (rank(needle[i]) < rank(needle[mRareAt]))
                mRareAt = i;
        }
        mCheckAt = mRareAt == 0 ? needle.size() - 1 : 0;
        for (qsizetype i = 0; i < needle.size(); ++i) {
            if (needle[i] != needle[mRareAt] && rank(needle[i]) < rank(needle[mCheckAt]))
                mCheckAt = i;
        }
    }

    // Offset of the first occurrence lying wholly within [from, to), or -1.
    qsizetype find(const char* data, qsizetype from, qsizetype to) const {
        const qsizetype n = mNeedle.size();
        if (to - from < n)
            return -1;
        const char rare = mNeedle[mRareAt];
        const char* scan = data + from + mRareAt;
        const char* const last = data + to - n + mRareAt; // last place rare may sit
        while (scan <= last) {
            const void* hit = std::memchr(scan, rare, static_cast<size_t>(last - scan + 1));
            if (!hit)
                return -1;
            const char* start = static_cast<const char*>(hit) - mRareAt;
            // A second byte rules out most candidates before the whole comparison.
            if (start[mCheckAt] == mNeedle[mCheckAt] &&
                std::memcmp(start, mNeedle.data(), static_cast<size_t>(n)) == 0)
                return start - data;
            scan = static_cast<const char*>(hit) + 1;
        }
        return -1;
    }

private:
    // Lower is rarer. Letters rank by their frequency in English text, which settings keys and
    // values mostly are; digits, punctuation and spaces are common in settings lines; other
    // bytes (non-ASCII) count as rare.
    static int rank(char c) {
        static const char kByFrequency[] = "qjzxkvbywgpfmucldrhsniotae";
        const auto u = static_cast<unsigned char>(c);
        if (u >= 0x80)
            return 0;
        const char lower = static_cast<char>(u >= 'A' && u <= 'Z' ? u + ('a' - 'A') : u);
        if (lower >= 'a' && lower <= 'z')
            return 1 + static_cast<int>(std::strchr(kByFrequency, lower) - kByFrequency);
        if (u >= '0' && u <= '9')
            return 40;
        if (u == ' ' || u == '=' || u == '\\' || u == '/' || u == '.' || u == '_')
            return 50;
        return 30;
    }

    QByteArrayView mNeedle;
    qsizetype mRareAt = 0;  // searched for with memchr
    qsizetype mCheckAt = 0; // compared first at each candidate
};

// Reads a file block by block and hands out its lines, keeping in memory only the line being
// read. Positions are offsets into data() and stay valid until the next fill(), which moves the
// unfinished line to the front.
class LineReader {
public:
    explicit LineReader(QFile& file) : mFile(file) {}

    const char* data() const { return mBuf.constData(); }
    qsizetype begin() const { return mBegin; } // start of the first line not handed out
    qsizetype end() const { return mEnd; }

    // Appends the next block after the unfinished line. False at the end of the file.
    bool fill() {
        if (mEof)
            return false;
        if (mBegin > 0) {
            std::memmove(mBuf.data(), mBuf.constData() + mBegin,
                         static_cast<size_t>(mEnd - mBegin));
            mEnd -= mBegin;
            mBegin = 0;
        }
        if (mBuf.size() - mEnd < kReadBlock)
            mBuf.resize(std::max(mBuf.size() * 2, mEnd + kReadBlock));
        const qint64 got = mFile.read(mBuf.data() + mEnd, kReadBlock);
        if (got < 0)
            throw RuntimeError(RuntimeError::PathFileAccessError);
        if (got == 0) {
            mEof = true;
            return false;
        }
        // A CR that ended the previous block and the LF that starts this one are one line end.
        if (mSkipLF && mBuf[mEnd] == '\n')
            ++mBegin;
        mSkipLF = false;
        mEnd += got;
        return true;
    }

    // The next line without its line end; false when the file has no more lines.
    bool nextLine(QByteArrayView& line) {
        qsizetype from = mBegin;
        for (;;) {
            const char* p = data();
            const char* found = std::find_if(p + from, p + mEnd, isLineEnd);
            if (found != p + mEnd) {
                line = QByteArrayView(p + mBegin, found - (p + mBegin));
                consumeThrough(found - p);
                return true;
            }
            const qsizetype searched = mEnd - mBegin;
            if (!fill()) {
                if (mBegin == mEnd)
                    return false;
                line = QByteArrayView(data() + mBegin, mEnd - mBegin);
                mBegin = mEnd;
                return true;
            }
            from = mBegin + searched;
        }
    }

    // Hands out every complete line in the buffer unread. Only [from, end) is looked at: the
    // caller knows [begin, from) holds no line end.
    void dropCompleteLines(qsizetype from) {
        for (qsizetype i = mEnd; i > from; --i) {
            if (isLineEnd(mBuf[i - 1])) {
                consumeThrough(i - 1);
                return;
            }
        }
    }

    // Hands out unread the lines before the one that holds pos.
    void skipToLineOf(qsizetype pos) {
        for (qsizetype i = pos; i > mBegin; --i) {
            if (isLineEnd(mBuf[i - 1])) {
                mBegin = i;
                return;
            }
        }
    }

private:
    // Moves begin past the line end at pos, taking a CR LF pair as one.
    void consumeThrough(qsizetype pos) {
        mBegin = pos + 1;
        if (mBuf[pos] != '\r')
            return;
        if (mBegin < mEnd) {
            if (mBuf[mBegin] == '\n')
                ++mBegin;
        } else {
            mSkipLF = true;
        }
    }

    QFile& mFile;
    QByteArray mBuf;
    qsizetype mBegin = 0;
    qsizetype mEnd = 0;
    bool mEof = false;
    bool mSkipLF = false;
};

QString valueAfter(const QString& line, const QString& delimiter) {
    const qsizetype at = line.indexOf(delimiter);
    return at < 0 ? line : line.mid(at + delimiter.size());
}

// Decodes every line and looks for the label in the text: right for any label.
QString findByDecodedLines(LineReader& reader, const QString& label, const QString& delimiter) {
    QByteArrayView line;
    while (reader.nextLine(line)) {
        const QString text = QString::fromLocal8Bit(line);
        if (text.contains(label))
            return valueAfter(text, delimiter);
    }
    return {};
}

// Looks for the label's encoded bytes across whole blocks and decodes only the line a hit falls
// in, confirming the match on the decoded text. Only for labels whose bytes cannot miss a line
// that holds the label: non-empty, encoding losslessly and holding no U+FFFD (which undecodable
// bytes also turn into) nor line ends.
QString findByBytes(LineReader& reader, const QByteArray& labelBytes, const QString& label,
                    const QString& delimiter) {
    const ByteFinder finder(labelBytes);
    const qsizetype overlap = labelBytes.size() - 1;
    qsizetype searched = 0; // bytes after begin() already searched without a hit
    for (;;) {
        const qsizetype from = reader.begin() + searched;
        const qsizetype hit = finder.find(reader.data(), from, reader.end());
        if (hit < 0) {
            reader.dropCompleteLines(from);
            // The unfinished line's last bytes may start a hit that the next block completes.
            searched = std::max<qsizetype>(0, reader.end() - reader.begin() - overlap);
            if (!reader.fill())
                return {};
            continue;
        }
        reader.skipToLineOf(hit);
        QByteArrayView line;
        reader.nextLine(line);
        const QString text = QString::fromLocal8Bit(line);
        if (text.contains(label))
            return valueAfter(text, delimiter);
        searched = 0;
    }
}

bool bytesStandFor(const QByteArray& bytes, const QString& text) {
    return !text.isEmpty() && QString::fromLocal8Bit(bytes) == text &&
           !text.contains(QChar::ReplacementCharacter) && !text.contains(QLatin1Char('\n')) &&
           !text.contains(QLatin1Char('\r'));
}

} // namespace

StringSection::PathStyle StringSection::hostPathStyle() {
#ifdef _WIN32
    return PathStyle::Windows;
#else
    return PathStyle::Posix;
#endif
}

StringSection::StringSection(PathStyle style) : mStyle(style) {}

QChar StringSection::separator() const {
    return mStyle == PathStyle::Windows ? QLatin1Char('\\') : QLatin1Char('/');
}

QString StringSection::GetPath(const QString& rFileName) const {
    const qsizetype at = rFileName.lastIndexOf(separator());
    if (at < 0)
        throw RuntimeError(RuntimeError::InvalidProcedureCall);
    return rFileName.left(at);
}

QString StringSection::GetFileFromPath(const QString& rFileName) const {
    const qsizetype at = rFileName.lastIndexOf(separator());
    if (at < 0)
        throw RuntimeError(RuntimeError::InvalidProcedureCall);
    return rFileName.mid(at + 1);
}

ParameterList StringSection::GetArguments(const QString& rString) const {
    if (rString.size() > kMaxArgumentText)
        throw RuntimeError(RuntimeError::Overflow);

    const QChar space(u' ');
    const QChar comma(u',');

    // Slot 0 for the name, then one per comma-separated argument, and room for the unset slot
    // that CompactList puts in front: the list becomes the result in place, so that a long line
    // needs no second list beside it. Sized up front since at the length limit a growing list
    // would be copied a dozen times.
    ParameterList candidates;
    candidates.reserve(static_cast<size_t>(rString.count(comma)) + 3);
    candidates.emplace_back();

    // The name runs to the first space, commas dropped; without a space there is no name and the
    // whole text is arguments.
    qsizetype pos = 0;
    const qsizetype firstSpace = rString.indexOf(space);
    if (firstSpace >= 0) {
        QString name = rString.left(firstSpace);
        name.remove(comma);
        candidates[0] = name;
        pos = firstSpace + 1;
    }

    // Commas end arguments. Spaces are dropped wherever they stand, since an argument is trimmed
    // of spaces after each character it gains; an argument that gained no character stays unset.
    const auto notSpace = [space](QChar c) { return c != space; };
    const QChar* const stop = rString.constData() + rString.size();
    for (const QChar* at = rString.constData() + pos;; ++at) {
        const QChar* const argEnd = std::find(at, stop, comma);
        ParameterSlot& arg = candidates.emplace_back();
        if (argEnd != at) {
            arg.emplace(argEnd - at, Qt::Uninitialized);
            const QChar* const kept = std::copy_if(at, argEnd, arg->data(), notSpace);
            arg->truncate(kept - arg->constData());
        }
        if (argEnd == stop)
            break;
        at = argEnd;
    }
    return CompactList(std::move(candidates));
}

QString StringSection::rfnc(const QString& resp) const {
    return resp + QStringLiteral(": ");
}

QString StringSection::sfnc(const QString& resp) const {
    return resp + QStringLiteral(" ");
}

QString StringSection::cfnc(const QString& resp) const {
    return resp + QStringLiteral(", ");
}

void StringSection::TelegraphText(QObject* mControl, const QString& TextString,
                                  QTimer* /*mTimer*/) const {
    if (mControl)
        mControl->setProperty("text", TextString);
}

QString StringSection::GetIniValue(const QString& filename, const QString& Label,
                                   const QString& Delimiter) const {
    // Unbuffered: blocks go straight into the reader's buffer instead of through QFile's.
    QFile file(filename);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
        const QFileInfo info(filename);
        if (!info.exists())
            throw RuntimeError(RuntimeError::FileNotFound);
        if (!info.isDir() && !info.isReadable())
            throw RuntimeError(RuntimeError::PermissionDenied);
        throw RuntimeError(RuntimeError::PathFileAccessError);
    }

    LineReader reader(file);
    const QByteArray labelBytes = Label.toLocal8Bit();
    if (bytesStandFor(labelBytes, Label))
        return findByBytes(reader, labelBytes, Label, Delimiter);
    if (Label.contains(QLatin1Char('\n')) || Label.contains(QLatin1Char('\r')))
        return {}; // a line never holds a line end
    return findByDecodedLines(reader, Label, Delimiter);
}

QString StringSection::AppendText(const QObject& rBox, const QString& rString) const {
    return rBox.metaObject()->userProperty().read(&rBox).toString() + rString;
}

QString StringSection::GetContainingDirectory(const QString& rString) const {
    const QChar sep = separator();
    const bool driveColon = mStyle == PathStyle::Windows;
    for (qsizetype i = rString.size() - 1; i >= 0; --i) {
        if (rString[i] == sep)
            return rString.left(i);
        if (driveColon && rString[i] == QLatin1Char(':'))
            return rString.left(2);
    }
    return rString.left(2);
}

ParameterList StringSection::CompactList(ParameterList list) const {
    const auto kept = std::remove_if(list.begin(), list.end(), [](const ParameterSlot& slot) {
        return !slot || slot->isEmpty();
    });
    list.erase(kept, list.end());
    if (!list.empty())
        list.emplace(list.begin()); // slot 0 stays unset
    return list;
}
