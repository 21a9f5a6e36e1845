#include "core/startuplog.h"

#include "strings/fileerror.h"

#include <QDateTime>
#include <QLocale>

namespace {

const QString kCrLf = QStringLiteral("\r\n");

} // namespace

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
    // The break comes before a new-line record, so in the file each one is preceded by an empty
    // line; a continued record only ends its own line.
    const QString record = mode == Record::NewLine ? kCrLf + text + kCrLf : text + kCrLf;
    // Each record reaches the file system at once, so that a start which dies midway leaves its
    // narration behind.
    if (mFile.write(record.toLocal8Bit()) < 0 || !mFile.flush())
        throw fileError(mFile, FileAccess::Write);
}

void StartupLog::close() {
    if (mFile.isOpen())
        mFile.close();
}
