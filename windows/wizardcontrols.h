// The kinds of control the wizard's steps are made of, each made the one way the wizard needs it:
// the buttons, the labels and titles, the step pictures and frames, the drop-down lists and the
// instructions box.
#pragma once

#include <QPlainTextEdit>
#include <QString>

class QComboBox;
class QFrame;
class QLabel;
class QPushButton;
class QRect;
class QWidget;

namespace wizardcontrols {

// The step titles are 8.25-point bold; the other texts are smaller and narrower.
extern const qreal kTitlePoints;
extern const qreal kTextPoints;

// Return in a text box must not press whichever button last had the focus: none is a default.
QPushButton* makeButton(QWidget* parent, const QString& text, const QRect& geometry);
// Wrapped, from the top left.
QLabel* makeLabel(QWidget* parent, const QString& text, const QRect& geometry);
QLabel* makeStepTitle(QWidget* parent, const QString& text, const QRect& geometry);
// Stretched into its frame, with a single border.
QLabel* makeStepPicture(QWidget* parent, const QRect& geometry);
// Editable; typed text is read but never added, and names an entry only as written.
QComboBox* makeDropDown(QWidget* parent, const QRect& geometry);
// Borderless.
QFrame* makeStepFrame(QWidget* parent, const QRect& geometry);

// The instructions box: its text may span several lines, each CR LF written into it a line break.
class TextBox : public QPlainTextEdit {
public:
    explicit TextBox(QWidget* parent);

    void setText(const QString& text);
};

} // namespace wizardcontrols
