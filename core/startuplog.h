// The start-up log: the narration's file beside the executable, written anew at each start.
#pragma once

#include <QFile>
#include <QString>

class StartupLog {
public:
    // How a narrated record joins what came before: on a line of its own (a CR LF goes before
    // it) or continuing the line the previous record ended on. The console shows records by the
    // same rule.
    enum class Record { NewLine, Continued };
    // What goes before a record's text, in the file and on the console alike: a line break before
    // a new-line record, nothing before a continued one.
    static QString lead(Record mode);

    // Creates (or empties) the file at `path` and writes the date and time as its first line.
    // Raises the run-time error of the failed file operation.
    void open(const QString& path);
    // Writes one record, where a new-line record is preceded by an empty line and every record
    // ends with CR LF. Raises the run-time error of a failed write.
    void write(const QString& text, Record mode);
    void close();

private:
    QFile mFile;
};
