// Windows has a desktop to show the suites' windows on (under Wine, the test script's private X
// display), and Qt's offscreen platform for Windows has no font database, so text there would be
// measured in no face at all: the suites run on the Windows platform itself.
#include "tests/testdisplay.h"

void chooseTestDisplay() {}
