#include "windows/consoletextbox.h"

#include "strings/lineend.h"

#include <QAbstractScrollArea>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextCursor>

namespace {

// What a screen reader calls the box; it reads the lines themselves as they are added.
const QString kAccessibleName = QStringLiteral("Start-up messages");

// A CR LF pair is one line break on screen; a lone CR or LF is one too.
QString asDisplayText(QString text) {
    text.replace(kCrLf, QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

} // namespace

ConsoleTextBox::ConsoleTextBox(QWidget* parent)
    : QWidget(parent), mStandIn(new QAbstractScrollArea(this)) {
    mStandIn->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    mStandIn->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    mStandIn->viewport()->setCursor(Qt::IBeamCursor);
    mStandIn->setAccessibleName(kAccessibleName);
}

QPlainTextEdit* ConsoleTextBox::view() {
    if (!mView) {
        mView = new QPlainTextEdit(this);
        mView->setReadOnly(true);
        mView->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        mView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        mView->setLineWrapMode(QPlainTextEdit::WidgetWidth);
        mView->setAccessibleName(kAccessibleName);
        mView->setGeometry(rect());
        mView->show();
        if (mStandIn->hasFocus())
            mView->setFocus();
        delete mStandIn;
        mStandIn = nullptr;
    }
    return mView;
}

void ConsoleTextBox::appendRecord(const QString& record, Record mode) {
    const QString added = StartupLog::lead(mode) + record;
    QString shown = asDisplayText(added);
    // A CR at the end of the text already broke the line; an LF right after it completes the
    // same CR LF pair rather than breaking the line again.
    if (mEndsInCr && added.startsWith(QLatin1Char('\n')))
        shown.remove(0, 1);
    if (!added.isEmpty())
        mEndsInCr = added.endsWith(QLatin1Char('\r'));

    QPlainTextEdit* const lines = view();
    QTextCursor cursor(lines->document());
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(shown);
    lines->verticalScrollBar()->setValue(lines->verticalScrollBar()->maximum());
}

void ConsoleTextBox::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (mStandIn)
        mStandIn->setGeometry(rect());
    if (mView)
        mView->setGeometry(rect());
}
