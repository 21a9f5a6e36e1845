// The keyboard in the launcher's dialogs: Escape never ends one, Return presses the focused
// button, and a page of controls shown anew starts on its first control.
#pragma once

class QKeyEvent;
class QWidget;

namespace dialogkeys {

// Handles `event` in `dialog` when it is Escape (which then does nothing: a dialog rejects itself
// on Escape, which would end it as a frame close does and let the start-up write a configuration
// the user never chose) or Return and Enter on a focused button (which it presses: the buttons
// are not defaults, so that Return in a text box presses nothing). True when it took the key.
bool handle(QWidget& dialog, QKeyEvent& event);

// Gives the focus to the first control of `area` that Tab reaches. Otherwise the focus, leaving
// a hidden page's button, would land on Cancel, where the next Return ends the program.
void focusFirstControl(QWidget& area);

} // namespace dialogkeys
