#include "windows/pathbox.h"

#include <QLineEdit>

namespace pathbox {

namespace {

bool isLineBreak(char16_t c) {
    switch (c) {
    case u'\n':
    case u'\v':
    case u'\f':
    case u'\r':
    case u'\u0085':
    case u'\u2028':
    case u'\u2029':
        return true;
    default:
        return false;
    }
}

} // namespace

QLineEdit* make(QWidget* parent) {
    auto* box = new QLineEdit(parent);
    // textEdited comes for every change the user makes (typing, pasting, dropping, an input
    // method, undo), never for setText, so the browse dialog's choice is left whole.
    QObject::connect(box, &QLineEdit::textEdited, box, [box](const QString& text) {
        QString kept;
        kept.reserve(text.size());
        int cursor = box->cursorPosition();
        for (qsizetype i = 0; i < text.size(); ++i) {
            if (!isLineBreak(text.at(i).unicode()))
                kept += text.at(i);
            else if (i < box->cursorPosition())
                --cursor;
        }
        if (kept.size() == text.size())
            return;
        box->setText(kept);
        box->setCursorPosition(cursor);
    });
    return box;
}

} // namespace pathbox
