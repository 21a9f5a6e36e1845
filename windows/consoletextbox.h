// The console's text box: keeps its text exactly as set (CR LF line ends included) and shows it
// as lines, with the newest line kept in view.
#pragma once

#include <QPlainTextEdit>

class ConsoleTextBox : public QPlainTextEdit {
public:
    explicit ConsoleTextBox(QWidget* parent = nullptr);

    QString text() const { return mText; }
    // Text that extends the current text is appended to the view rather than re-laid out whole.
    void setText(const QString& text);

private:
    QString mText;
};
