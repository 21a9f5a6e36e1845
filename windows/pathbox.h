// The wizard's browser path box: one line of text, whatever a paste, a drop or an input method
// brings into it.
#pragma once

class QLineEdit;
class QWidget;

namespace pathbox {

// A line box that drops the line breaks of what the user puts into it: CR, LF, and the other
// mandatory line breaks a paste from a document or a terminal can carry (vertical tab, form feed,
// next line, line and paragraph separators). QLineEdit keeps them in
// its text and only draws them as spaces, so a path copied with its line end would be stored with
// it. What the program sets itself (a file the browse dialog chose) is kept as it is.
QLineEdit* make(QWidget* parent);

} // namespace pathbox
