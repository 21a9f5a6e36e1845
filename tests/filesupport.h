// Whole files for the suites: read, written, a start-up log without its date line, and a wait for
// what another process does to them.
#pragma once

#include <QByteArray>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QThread>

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

// Polls `done` until it holds or `milliseconds` have passed; whether it came to hold.
template <typename Condition> bool waitUntil(Condition done, int milliseconds) {
    QElapsedTimer waited;
    waited.start();
    while (!done()) {
        if (waited.hasExpired(milliseconds))
            return false;
        QThread::msleep(10);
    }
    return true;
}

} // namespace testsupport
