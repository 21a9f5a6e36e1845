// Test entry shared by the Qt-using suites: a QApplication for widget tests, offscreen unless a
// display was chosen (CTest's test discovery runs the suites without the test environment).
// Windows has a desktop to show them on (under Wine, the test script's private X display), and
// Qt's offscreen platform for Windows has no font database, so text there would be measured in no
// face at all: there the suites run on the Windows platform itself.
#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
#ifndef Q_OS_WIN
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
#endif
    QApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
