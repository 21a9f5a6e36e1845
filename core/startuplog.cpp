// The start-up narration: every line goes to the console window and to the start-up log beside
// the executable, then the launcher pauses so that the console visibly types out its work.
#include "executive.h"

#include "consoleform.h"
#include "fileerror.h"
#include "services.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QLocale>

namespace {

constexpr int kSlowLogPause = 1000;
const QString kCrLf = QStringLiteral("\r\n");

} // namespace

void Executive::openStartupLog() {
    mLogFile->setFileName(mHyperPagePath + separator() + mServices.executableBaseName() +
                          QStringLiteral(".log"));
    if (!mLogFile->open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw fileError(*mLogFile);
    const QString opened =
        QLocale::system().toString(QDateTime::currentDateTime(), QLocale::ShortFormat);
    mLogFile->write((opened + kCrLf).toLocal8Bit());
    mLogFile->flush();
}

void Executive::closeStartupLog() {
    if (mLogFile && mLogFile->isOpen())
        mLogFile->close();
}

qint16 Executive::LogLine(const QString& text, qint16 mode) {
    QString record;
    if (mode <= 0) {
        // The break comes before the message, so each new-line message starts a console line and
        // is preceded by an empty line in the file.
        mConsoleWindow->Text1->setText(mConsoleWindow->Text1->text() + kCrLf + text);
        record = kCrLf + text + kCrLf;
    } else {
        mConsoleWindow->Text1->setText(mConsoleWindow->Text1->text() + text);
        record = text + kCrLf;
    }
    // Each record reaches the file system at once, so that a start which dies midway leaves its
    // narration behind.
    if (mLogFile->write(record.toLocal8Bit()) < 0 || !mLogFile->flush())
        throw fileError(*mLogFile);

    if (mSlowLog)
        mServices.pause(kSlowLogPause);
    QCoreApplication::processEvents();
    return 0;
}
