// The console's text box: keeps its text exactly as narrated (CR LF line ends included) and shows
// it as lines, with the newest line kept in view.
#pragma once

#include <QPlainTextEdit>

class ConsoleTextBox : public QPlainTextEdit {
public:
    // How a record joins the text: on a line of its own (a CR LF goes before it) or continuing
    // the line the previous record ended on.
    enum class Record { NewLine, Continued };

    explicit ConsoleTextBox(QWidget* parent = nullptr);

    QString text() const { return mText; }
    // Adds one record at the end; only the new text is laid out.
    void appendRecord(const QString& record, Record mode);

private:
    QString mText;
};
