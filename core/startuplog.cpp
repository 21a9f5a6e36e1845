#include "core/startuplog.h"

#include "strings/fileerror.h"
#include "strings/lineend.h"

#include <QDateTime>
#include <QLocale>

void StartupLog::open(const QString& path) {
    mFile.setFileName(path);
    if (!mFile.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw fileError(mFile, FileAccess::Write);
    const QString opened =
        QLocale::system().toString(QDateTime::currentDateTime(), QLocale::ShortFormat);
    mFile.write((opened + kCrLf).toLocal8Bit());
    mFile.flush();
}

void StartupLog::write(const QString& text, Record mode) {
    // Every record ends its own line, so in the file a new-line record is preceded by an empty
    // line.
    const QString record = lead(mode) + text + kCrLf;
    // Each record reaches the file system at once, so that a start which dies midway leaves its
    // narration behind.
    if (mFile.write(record.toLocal8Bit()) < 0 || !mFile.flush())
        throw fileError(mFile, FileAccess::Write);
}

QString StartupLog::lead(Record mode) {
    return mode == Record::NewLine ? kCrLf : QString();
}

void StartupLog::close() {
    if (mFile.isOpen())
        mFile.close();
}
