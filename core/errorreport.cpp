// Error reporting, the parameter store and the reserved server slots of the Executive; and the
// program's ending, normal or through the run-time error report.
#include "core/executive.h"

#include "core/fileerror.h"
#include "core/services.h"

#include <QDateTime>
#include <QFile>
#include <QLocale>

namespace {

const QString kCrLf = QStringLiteral("\r\n");

bool isReservedErrorNumber(int number) {
    return number == 32761 || number == 32762 || number == 65535;
}

QString promptFor(const RuntimeError& error) {
    const QString number = QString::number(error.number());
    if (isReservedErrorNumber(error.number()))
        return error.description() + kCrLf + kCrLf + QStringLiteral("Error ") + number;
    return QStringLiteral("Unexpected Error: ") + kCrLf + error.description() + number;
}

// The option bits, or a type mismatch for a value that is not a number (as a text that does not
// read as an integer).
qint64 optionBits(const QVariant& option) {
    bool ok = false;
    const qint64 bits = option.userType() == QMetaType::QString
                            ? option.toString().trimmed().toLongLong(&ok)
                            : option.toLongLong(&ok);
    if (!ok)
        throw RuntimeError(RuntimeError::TypeMismatch);
    return bits;
}

// The error log keeps one line per error with TAB-separated fields, so the prompt's own line
// breaks and tabs are written as the escapes \r, \n and \t, and a backslash as \\; the text can
// be recovered exactly.
QString escapedForLogLine(const QString& prompt) {
    QString escaped;
    escaped.reserve(prompt.size() + 8);
    for (const QChar c : prompt) {
        switch (c.unicode()) {
        case u'\\':
            escaped += QStringLiteral("\\\\");
            break;
        case u'\r':
            escaped += QStringLiteral("\\r");
            break;
        case u'\n':
            escaped += QStringLiteral("\\n");
            break;
        case u'\t':
            escaped += QStringLiteral("\\t");
            break;
        default:
            escaped += c;
        }
    }
    return escaped;
}

} // namespace

const RuntimeError& Executive::Errors(const RuntimeError& rErrorObject,
                                      const std::optional<QVariant>& rOptionList) {
    const QString prompt = promptFor(rErrorObject);
    const qint64 bits = rOptionList ? optionBits(*rOptionList) : 0;
    if (bits & 2)
        return rErrorObject; // silenced
    if (bits & 1) {
        QFile log(mLogServer + separator() + QStringLiteral("errors.log"));
        if (!log.open(QIODevice::WriteOnly | QIODevice::Append))
            throw fileError(log);
        const QString line =
            QLocale::system().toString(QDateTime::currentDateTime(), QLocale::ShortFormat) +
            QLatin1Char('\t') + mServices.executableBaseName() + QLatin1Char('\t') +
            escapedForLogLine(prompt) + kCrLf;
        if (log.write(line.toLocal8Bit()) < 0 || !log.flush())
            throw fileError(log);
        return rErrorObject;
    }
    mServices.showInformation(nullptr, prompt);
    return rErrorObject;
}

void Executive::CommandParameters(const ParameterList& rArray) {
    mCommandParameters.clear();
    // A list without any slot has no upper bound to walk to.
    if (rArray.empty())
        throw RuntimeError(RuntimeError::SubscriptOutOfRange);
    // Slot 0 is never copied; a list whose upper bound is below 1 leaves the store empty.
    if (rArray.size() < 2)
        return;
    mCommandParameters.assign(rArray.begin(), rArray.end());
    mCommandParameters.front().reset();
}

ParameterList Executive::GetCommandParameters() const {
    return mCommandParameters;
}

ParameterSlot Executive::GetCommandParameter(qint16 rindex) const {
    if (rindex < 0 || static_cast<std::size_t>(rindex) >= mCommandParameters.size())
        throw RuntimeError(RuntimeError::SubscriptOutOfRange);
    return mCommandParameters[static_cast<std::size_t>(rindex)];
}

void Executive::InitializeMedia() {}

QString Executive::DataServer() const {
    return mDataServer;
}
QString Executive::SystemsServer() const {
    return mSystemsServer;
}
QString Executive::DocumentPath() const {
    return mDocumentPath;
}
QString Executive::LogServer() const {
    return mLogServer;
}
bool Executive::MCIMidiEnabled() const {
    return mMCIMidiEnabled;
}
QString Executive::MCISoundEnabled() const {
    return mMCISoundEnabled ? QStringLiteral("True") : QStringLiteral("False");
}
QString Executive::GraphicServer() const {
    return mGraphicServer;
}
QString Executive::SoundServer() const {
    return mSoundServer;
}
QString Executive::MidiServer() const {
    return mMidiServer;
}
QString Executive::IconServer() const {
    return mIconServer;
}

void Executive::ReportRuntimeError(const RuntimeError& error) {
    closeStartupLog();
    mServices.showError(nullptr, QStringLiteral("Run-time error '%1':").arg(error.number()) +
                                     QStringLiteral("\n\n") + error.description());
    EndProgram(1);
}

void Executive::EndProgram(int status) {
    mProgramEnded = true;
    closeStartupLog();
    mServices.endProgram(status);
}
