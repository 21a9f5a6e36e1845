// Test entry shared by the Qt-using suites: a QApplication for widget tests, on the display the
// host's suites run on (testdisplay_*.cpp).
#include "tests/testdisplay.h"
#include "windows/inputwatch.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    chooseTestDisplay();
    QApplication app(argc, argv);
    // As the program does as it starts.
    inputwatch::install(app);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
