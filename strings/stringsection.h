// Text helpers the launcher uses on paths, command lines and settings files.
//
// Failures are raised as RuntimeError with the classic run-time error numbers, so callers report
// them the same way as every other launcher error.
#pragma once

#include "strings/parameterlist.h"

#include <QString>

class QObject;
class QTimer;

class StringSection {
public:
    // Windows: "\" separates path parts and ":" ends a drive name ("C:").
    // Posix: "/" separates path parts and ":" is an ordinary character.
    enum class PathStyle { Windows, Posix };

    // The style of the platform the launcher was built for.
    static PathStyle hostPathStyle();

    explicit StringSection(PathStyle style = hostPathStyle());

    // The text before the last separator, without that separator ("C:\Games\x.exe" -> "C:\Games",
    // "C:\x.exe" -> "C:", "/x" -> ""). Raises InvalidProcedureCall when there is no separator.
    QString GetPath(const QString& rFileName) const;

    // The text after the last separator; empty when the text ends in one. Raises
    // InvalidProcedureCall when there is no separator (empty text included).
    QString GetFileFromPath(const QString& rFileName) const;

    // Splits a command line into its name (up to the first space, commas removed) and its
    // comma-separated arguments (spaces dropped). Slot 0 is unset, the name and non-empty
    // arguments follow from slot 1; a line with none of them gives the list with no slots.
    // Raises Overflow, leaving everything unchanged, for texts over 32,765 characters.
    ParameterList GetArguments(const QString& rString) const;

    // Message building: resp followed by ": ", " " or ", ".
    QString rfnc(const QString& resp) const;
    QString sfnc(const QString& resp) const;
    QString cfnc(const QString& resp) const;

    // Shows TextString on mControl (a label: its text property) at once. The letter-by-letter
    // display this name promises is used nowhere in the launcher, so mTimer is accepted for
    // callers' sake but neither started nor changed. A null control is ignored.
    void TelegraphText(QObject* mControl, const QString& TextString, QTimer* mTimer) const;

    // The value on the first line of filename that contains Label: the rest of that line after
    // the first Delimiter, or the whole line when it has no Delimiter. Empty when no line
    // matches. The file is read as 8-bit text in the locale's code page, line by line (CR LF, LF
    // or a lone CR end a line). Raises FileNotFound when the file does not exist,
    // PermissionDenied when it may not be read and PathFileAccessError when it cannot be opened
    // or read for another reason.
    QString GetIniValue(const QString& filename, const QString& Label,
                        const QString& Delimiter) const;

    // GetIniValue passing over every line that also contains PassOver (none when it is empty):
    // the first of the other lines that contains Label answers.
    QString GetIniValuePassingOver(const QString& filename, const QString& Label,
                                   const QString& Delimiter, const QString& PassOver) const;

    // The box's current text followed by rString; the box itself is left as it is. A text box's
    // text is its user property (a line edit's text, a plain text edit's plain text), read
    // through Qt's meta-objects so that these helpers need no widget library.
    QString AppendText(const QObject& rBox, const QString& rString) const;

    // The directory part of a path: the text before its last separator. A Windows drive name
    // stands for its own root ("C:\Launcher" -> "C:", "C:" -> "C:"); a text with neither
    // separator nor drive colon gives its first two characters. Posix "/home" gives "", the
    // launcher's empty text for the root. Never raises.
    QString GetContainingDirectory(const QString& rString) const;

private:
    // The set, non-empty slots of list in slots 1..n behind an unset slot 0; the list with no
    // slots when there are none. Taken by value: a caller that moves its list in has it
    // compacted in place, any other keeps its own list unchanged.
    ParameterList CompactList(ParameterList list) const;

    QChar separator() const;

    PathStyle mStyle;
};
