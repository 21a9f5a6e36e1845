#include "consoletextbox.h"

#include <QAbstractScrollArea>
#include <QPlainTextEdit>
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

ConsoleTextBox::ConsoleTextBox(QWidget* parent)
    : QWidget(parent), mStandIn(new QAbstractScrollArea(this)) {
    mStandIn->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    mStandIn->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    mStandIn->viewport()->setCursor(Qt::IBeamCursor);
}

QPlainTextEdit* ConsoleTextBox::view() {
    if (!mView) {
        mView = new QPlainTextEdit(this);
        mView->setReadOnly(true);
        mView->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        mView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        mView->setLineWrapMode(QPlainTextEdit::WidgetWidth);
        mView->setGeometry(rect());
        mView->show();
        if (mStandIn->hasFocus())
            mView->setFocus();
        delete mStandIn;
        mStandIn = nullptr;
    }
    return mView;
}

void ConsoleTextBox::setText(const QString& text) {
    QPlainTextEdit* const shown = view();
    // Appending is only safe when the split does not cut a CR LF pair in two.
    const bool extends =
        text.startsWith(mText) && !(mText.endsWith(QLatin1Char('\r')) &&
                                    text.mid(mText.size()).startsWith(QLatin1Char('\n')));
    if (extends) {
        QTextCursor cursor(shown->document());
        cursor.movePosition(QTextCursor::End);
        cursor.insertText(asDisplayText(text.mid(mText.size())));
    } else {
        shown->setPlainText(asDisplayText(text));
    }
    mText = text;
    shown->verticalScrollBar()->setValue(shown->verticalScrollBar()->maximum());
}

void ConsoleTextBox::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (mStandIn)
        mStandIn->setGeometry(rect());
    if (mView)
        mView->setGeometry(rect());
}
