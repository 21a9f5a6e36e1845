#include "windows/wizardcontrols.h"

#include "windows/layoutfont.h"

#include <QComboBox>
#include <QCompleter>
#include <QFont>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QTextDocument>

namespace wizardcontrols {

QPushButton* makeButton(QWidget* parent, const QString& text, const QRect& geometry) {
    auto* button = new QPushButton(text, parent);
    button->setGeometry(geometry);
    // Return in a text box must not press whichever "Next >" last had the focus.
    button->setAutoDefault(false);
    return button;
}

QLabel* makeLabel(QWidget* parent, const QString& text, const QRect& geometry) {
    auto* label = new QLabel(text, parent);
    label->setGeometry(geometry);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

QLabel* makeStepPicture(QWidget* parent, const QRect& geometry) {
    auto* picture = new QLabel(parent);
    picture->setGeometry(geometry);
    picture->setFrameStyle(QFrame::Box | QFrame::Plain);
    picture->setLineWidth(1);
    picture->setScaledContents(true);
    return picture;
}

// At 8.25 points a line of the installed sans faces is 13 pixels high, and two such lines do not
// fit the 24-pixel labels nor four the 48-pixel ones; the instructions box takes four lines only
// when the long resolution advice wraps to two.
const qreal kTitlePoints = 8.25;
const qreal kTextPoints = 7.5;

QLabel* makeStepTitle(QWidget* parent, const QString& text, const QRect& geometry) {
    QLabel* title = makeLabel(parent, text, geometry);
    QFont font = layoutFont(kTitlePoints, QFont::SemiCondensed);
    font.setBold(true);
    title->setFont(font);
    return title;
}

QComboBox* makeDropDown(QWidget* parent, const QRect& geometry) {
    auto* combo = new QComboBox(parent);
    combo->setGeometry(geometry);
    combo->setEditable(true);
    // Typed text is only ever read, never added to the list: list positions carry meaning.
    combo->setInsertPolicy(QComboBox::NoInsert);
    // Only text that reads exactly as an entry names it. Qt matches confirmed text against the
    // entries as its completer does, by default whatever the letter case, and would take a typed
    // "windows 98" for the entry "Windows 98".
    combo->completer()->setCaseSensitivity(Qt::CaseSensitive);
    return combo;
}

QFrame* makeStepFrame(QWidget* parent, const QRect& geometry) {
    auto* frame = new QFrame(parent);
    frame->setFrameStyle(QFrame::NoFrame);
    frame->setGeometry(geometry);
    return frame;
}

TextBox::TextBox(QWidget* parent) : QPlainTextEdit(parent) {
    setTabChangesFocus(true);
    // Four lines fill the box: its text sits close to the frame.
    document()->setDocumentMargin(2);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Its lines wrap at the box's width, so there is nothing to scroll to sideways. Under the
    // Windows style Qt showed a horizontal bar anyway once the vertical one came, taking a line.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

void TextBox::setText(const QString& text) {
    setPlainText(text);
}

} // namespace wizardcontrols
