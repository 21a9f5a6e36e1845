#include "consoletextbox.h"

#include <QScrollBar>
#include <QTextCursor>

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// A CR LF pair is one line break on screen; a lone CR or LF is one too.
QString asDisplayText(QString text) {
    text.replace(kCrLf, QStringLiteral("\n"));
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

void ConsoleTextBox::appendRecord(const QString& record, Record mode) {
    const QString added = mode == Record::NewLine ? kCrLf + record : record;
    QString shown = asDisplayText(added);
    // A CR at the end of the text already broke the line; an LF right after it completes the
    // same CR LF pair rather than breaking the line again.
    if (mText.endsWith(QLatin1Char('\r')) && added.startsWith(QLatin1Char('\n')))
        shown.remove(0, 1);
    mText += added;

    QTextCursor cursor(document());
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(shown);
    verticalScrollBar()->setValue(verticalScrollBar()->maximum());
}
