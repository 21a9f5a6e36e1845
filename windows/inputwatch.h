// Whether the keyboard, rather than a mouse or touch, was the last input anywhere in the program.
// The covers show their focus ring only then, as browsers show theirs (focus-visible): a mouse user
// sees the covers as they are drawn, and a keyboard user sees where the focus is from the first key
// on, in whichever window it was pressed.
#pragma once

class QCoreApplication;

namespace inputwatch {

// Watches every input of `application` from now on: the program installs it as it starts.
void install(QCoreApplication& application);

bool keyboardLast();

} // namespace inputwatch
