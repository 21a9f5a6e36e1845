/*
 * Filters a dialog's key presses ahead of its own handling and picks the control a page starts on.
 * It keeps no state; a false from handle leaves the key to the caller.
 */
#include "windows/dialogkeys.h"

#include <QKeyEvent>
#include <QKeySequence>
#include <QPushButton>
#include <QWidget>

namespace dialogkeys {

bool handle(QWidget& dialog, QKeyEvent& event) {
    if (event.matches(QKeySequence::Cancel)) {
        event.accept();
        return true;
    }
    if (event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter) {
        if (auto* button = qobject_cast<QPushButton*>(dialog.focusWidget());
            button && button->isVisible() && button->isEnabled()) {
            event.accept();
            button->click();
            return true;
        }
    }
    return false;
}

void focusFirstControl(QWidget& step) {
    QWidget* window = step.window();
    // The focus chain is a ring, so the walk ends on coming back to the window; when no control
    // qualifies, the focus stays where it was.
    for (QWidget* control = window->nextInFocusChain(); control != window;
         control = control->nextInFocusChain()) {
        if (step.isAncestorOf(control) && (control->focusPolicy() & Qt::TabFocus) &&
            control->isEnabled() && control->isVisibleTo(window)) {
            control->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

} // namespace dialogkeys
