#include "strings/stringsection.h"

#include "strings/fileerror.h"
#include "strings/runtimeerror.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QFile>
#include <QMetaProperty>
#include <QObject>
#include <QVariant>

#include <algorithm>

namespace {

// The longest command line GetArguments parses. Command lines keep their scan position, slot
// index and slot count within 16-bit signed range, so 32,768 characters and more cannot be
// parsed at all. 32,766 and 32,767 are rejected too: a scan that steps past the end of such a
// text leaves that range for some texts and not others, and a length limit that holds for every
// text is simpler to state and to rely on than one that depends on the content.
constexpr qsizetype kMaxArgumentText = 32765;

QString valueAfter(const QString& line, const QString& delimiter) {
    const qsizetype at = line.indexOf(delimiter);
    return at < 0 ? line : line.mid(at + delimiter.size());
}

} // namespace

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
    return GetIniValuePassingOver(filename, Label, Delimiter, QString());
}

QString StringSection::GetIniValuePassingOver(const QString& filename, const QString& Label,
                                              const QString& Delimiter,
                                              const QString& PassOver) const {
    QFile file(filename);
    if (!file.open(QIODevice::ReadOnly))
        throw fileError(file, FileAccess::Read);
    // A settings file holds a few lines: it is read whole, then line by line.
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw fileError(file, FileAccess::Read);

    // CR LF, LF or a lone CR ends a line; text after the last line end is a line too.
    const qsizetype size = bytes.size();
    for (qsizetype begin = 0; begin < size;) {
        qsizetype end = begin;
        while (end < size && bytes[end] != '\n' && bytes[end] != '\r')
            ++end;
        const QString line =
            QString::fromLocal8Bit(QByteArrayView(bytes).sliced(begin, end - begin));
        if (line.contains(Label) && (PassOver.isEmpty() || !line.contains(PassOver)))
            return valueAfter(line, Delimiter);
        const bool crLf = end + 1 < size && bytes[end] == '\r' && bytes[end + 1] == '\n';
        begin = end + (crLf ? 2 : 1);
    }
    return {};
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
