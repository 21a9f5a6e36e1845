// The console's text box: shows the narrated text as lines (a CR LF pair, a lone CR and a lone LF
// each one line break), with the newest line kept in view.
#pragma once

#include "core/startuplog.h"

#include <QWidget>

class QAbstractScrollArea;
class QPlainTextEdit;

class ConsoleTextBox : public QWidget {
    Q_OBJECT

public:
    using Record = StartupLog::Record;

    explicit ConsoleTextBox(QWidget* parent = nullptr);

    // Adds one record at the end; only the new text is laid out.
    void appendRecord(const QString& record, Record mode);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QPlainTextEdit* view();

    // Until the first text arrives, a blank scroll area with the view's frame, colours, scroll
    // bar and pointer stands in for it. A text view sets up the fonts the moment it is made,
    // which costs as much as the rest of the console's start together, and the console's first
    // frame holds no text: so the view is made once there is text to show, after the window is
    // up.
    QAbstractScrollArea* mStandIn = nullptr;
    QPlainTextEdit* mView = nullptr;
    // Whether the text so far ends in a CR, whose LF may come with the next record.
    bool mEndsInCr = false;
};
