// The Executive's general error report: an error record shown, written to the error log or
// passed over in silence.
#include "launcher/executive.h"

#include "core/systemservices.h"
#include "strings/lineend.h"
#include "windows/userdialogs.h"

#include <QDateTime>
#include <QLocale>

namespace {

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
        const QString line =
            QLocale::system().toString(QDateTime::currentDateTime(), QLocale::ShortFormat) +
            QLatin1Char('\t') + mServices.executableBaseName() + QLatin1Char('\t') +
            escapedForLogLine(prompt) + kCrLf;
        mServices.appendToFile(mLogServer + separator() + QStringLiteral("errors.log"),
                               line.toLocal8Bit());
        return rErrorObject;
    }
    mDialogs.showInformation(nullptr, applicationTitle(), prompt);
    return rErrorObject;
}
