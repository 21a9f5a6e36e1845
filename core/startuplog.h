// The start-up log: the narration's file beside the executable, written anew at each start, and
// the console window that shows the same records as they are written.
#pragma once

#include "consoletextbox.h"

#include <QFile>
#include <QString>

class StartupLog {
public:
    using Record = ConsoleTextBox::Record;

    explicit StartupLog(ConsoleTextBox& console) : mConsole(console) {}

    // Creates (or empties) the file at `path` and writes the date and time as its first line.
    // Raises the run-time error of the failed file operation.
    void open(const QString& path);
    // One narrated record: added to the console and written to the file, where a new-line record
    // is preceded by an empty line and every record ends with CR LF. Raises the run-time error of
    // a failed write.
    void write(const QString& text, Record mode);
    void close();

private:
    ConsoleTextBox& mConsole;
    QFile mFile;
};
