// Whole files for the suites: read, written, and a start-up log without its date line.
#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>

namespace testsupport {

// The file's bytes, or nothing when it cannot be read.
inline QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A start-up log without its first line (the date and time it was opened).
inline QByteArray afterDateLine(const QByteArray& log) {
    const int end = log.indexOf("\r\n");
    return end < 0 ? QByteArray() : log.mid(end + 2);
}

// Writes `bytes` as the whole file, creating the folders on the way; false when any of it fails.
[[nodiscard]] inline bool writeFile(const QString& path, const QByteArray& bytes) {
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace testsupport
