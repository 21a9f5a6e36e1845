#include "consoletextbox.h"

#include <QScrollBar>
#include <QTextCursor>

namespace {

// A CR LF pair is one line break on screen; a lone CR or LF is one too.
QString asDisplayText(QString text) {
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

} // namespace

ConsoleTextBox::ConsoleTextBox(QWidget* parent) : QPlainTextEdit(parent) {
    setReadOnly(true);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
}

void ConsoleTextBox::setText(const QString& text) {
    // Appending is only safe when the split does not cut a CR LF pair in two.
    const bool extends =
        text.startsWith(mText) && !(mText.endsWith(QLatin1Char('\r')) &&
                                    text.mid(mText.size()).startsWith(QLatin1Char('\n')));
    if (extends) {
        QTextCursor cursor(document());
        cursor.movePosition(QTextCursor::End);
        cursor.insertText(asDisplayText(text.mid(mText.size())));
    } else {
        setPlainText(asDisplayText(text));
    }
    mText = text;
    verticalScrollBar()->setValue(verticalScrollBar()->maximum());
}
