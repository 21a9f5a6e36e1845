/*
 * Reads a font file's table directory, then its head and name tables, and returns the family,
 * style, revision and file size. Each read goes through readAt, whose empty result marks a range
 * the file does not hold, so a needed table that is cut off ends in nullopt. u16 and u32 check no
 * bounds: their callers test the sizes first.
 */
#include "windows/facefile.h"

#include <QByteArray>
#include <QFile>

namespace {
// Big-endian fields of an sfnt file.
uint16_t u16(const QByteArray& data, qint64 at) {
    const auto* b = reinterpret_cast<const unsigned char*>(data.constData() + at);
    return static_cast<uint16_t>(b[0] << 8 | b[1]);
}
uint32_t u32(const QByteArray& data, qint64 at) {
    return static_cast<uint32_t>(u16(data, at)) << 16 | u16(data, at + 2);
}

// The bytes [offset, offset + length) of the file, or an empty array when it holds fewer.
QByteArray readAt(QFile& file, qint64 offset, qint64 length) {
    // A length of zero counts as nothing to read, so a directory of no tables comes back empty and
    // the file is refused.
    if (offset < 0 || length <= 0 || offset + length > file.size() || !file.seek(offset))
        return {};
    QByteArray data = file.read(length);
    return data.size() == length ? data : QByteArray();
}

struct Table {
    uint32_t offset = 0;
    uint32_t length = 0;
};

// The Windows names (platform 3, Unicode) in American English, as fontconfig reads them first;
// the Macintosh Roman ones (platform 1) for a face that has no Windows names.
QString nameRecord(const QByteArray& name, uint16_t wanted) {
    if (name.size() < 6)
        return {};
    const uint16_t count = u16(name, 2);
    const uint16_t strings = u16(name, 4);
    // The header takes 6 bytes and each record 12: a count of 3 needs 42 bytes before the loop may
    // read its records.
    if (6 + qint64(count) * 12 > name.size())
        return {};
    QString mac;
    for (uint16_t i = 0; i < count; ++i) {
        const qint64 at = 6 + qint64(i) * 12;
        const uint16_t platform = u16(name, at), encoding = u16(name, at + 2);
        const uint16_t language = u16(name, at + 4), id = u16(name, at + 6);
        // A record's offset counts from the string storage: storage at 42 and an offset of 10 put
        // the text at 52. A text that runs past the table is skipped, and the other records are
        // still tried.
        const qint64 length = u16(name, at + 8), offset = strings + qint64(u16(name, at + 10));
        if (id != wanted || offset + length > name.size())
            continue;
        if (platform == 3 && (encoding == 1 || encoding == 10) && language == 0x409) {
            QString text;
            // Two bytes make one UTF-16 unit; the bound drops an odd last byte, so a length of 5
            // gives two units.
            for (qint64 c = 0; c + 1 < length; c += 2)
                text.append(QChar(u16(name, offset + c)));
            return text;
        }
        // Kept rather than returned, since a Windows name may still follow and takes precedence.
        if (platform == 1 && encoding == 0 && language == 0 && mac.isEmpty())
            mac = QString::fromLatin1(name.constData() + offset, length);
    }
    return mac;
}
} // namespace

std::optional<FaceFile> readFaceFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray header = readAt(file, 0, 12);
    if (header.isEmpty())
        return std::nullopt;
    const uint32_t tag = u32(header, 0);
    // TrueType outlines (1.0 or 'true') or CFF ones ('OTTO'); a collection ('ttcf') holds several.
    if (tag != 0x00010000 && tag != 0x74727565 && tag != 0x4F54544F)
        return std::nullopt;
    const uint16_t tables = u16(header, 4);
    const QByteArray directory = readAt(file, 12, qint64(tables) * 16);
    if (directory.isEmpty())
        return std::nullopt;
    // A table the directory does not list stays at length 0, so its read below comes back empty.
    Table head, name;
    for (uint16_t i = 0; i < tables; ++i) {
        const qint64 at = qint64(i) * 16;
        const Table table{u32(directory, at + 8), u32(directory, at + 12)};
        if (u32(directory, at) == 0x68656164) // 'head'
            head = table;
        else if (u32(directory, at) == 0x6E616D65) // 'name'
            name = table;
    }
    const QByteArray headData = readAt(file, head.offset, head.length);
    const QByteArray names = readAt(file, name.offset, name.length);
    // The revision fills bytes 4 to 7 of head, hence the minimum of 8.
    if (headData.size() < 8 || names.isEmpty())
        return std::nullopt;
    // A revision of 1.5 is stored as 0x00018000 and kept here as 98304.
    FaceFile face{nameRecord(names, 1), nameRecord(names, 2),
                  static_cast<int32_t>(u32(headData, 4)), file.size()};
    if (face.family.isEmpty() || face.style.isEmpty())
        return std::nullopt;
    return face;
}
