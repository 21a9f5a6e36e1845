// The program's entry module: Main creates the Executive and starts it; CenterOnScreen places a
// window in the middle of its screen.
#pragma once

class QWidget;
class SystemServices;
class UserDialogs;

namespace menu {

// Creates the single Executive with `services` and `dialogs`, stores it in gExecutive and runs
// the start-up. A run-time error during start-up ends in the standard run-time error report.
void Main(SystemServices& services, UserDialogs& dialogs);

// Releases the Executive and its windows once the program's event loop has finished.
void Release();

// Left = floor((screen width - window width) / 2), top likewise, in twips (15 per pixel), so a
// window larger than the screen gets a negative position. Returns 0.
int CenterOnScreen(QWidget& form);

} // namespace menu
