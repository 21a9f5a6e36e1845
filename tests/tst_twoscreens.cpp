// Centring on a desktop of two screens, neither of them the other's origin: the primary on the
// right, a smaller one on the left and lower down. Each window is centred on its own screen, from
// that screen's corner. Qt's offscreen platform takes the screens from a file named at start-up.
#include "launcher/executive.h"
#include "launcher/menu.h"
#include "tests/fakeservices.h"
#include "tests/testsupport.h"
#include "windows/consoleform.h"

#include <QApplication>
#include <QFile>
#include <QScreen>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// The primary screen (named first) and the one left of it. Which one Qt makes its primary is its
// own choice; every window here is given its screen.
const QRect kPrimary(1024, 0, 1024, 768);
const QRect kLeft(0, 168, 800, 600);

QScreen* screenAt(const QRect& geometry) {
    for (QScreen* screen : QGuiApplication::screens()) {
        if (screen->geometry() == geometry)
            return screen;
    }
    return nullptr;
}

TEST(TwoScreens, TheDesktopIsAsConfigured) {
    ASSERT_EQ(QGuiApplication::screens().size(), 2);
    EXPECT_NE(screenAt(kPrimary), nullptr);
    EXPECT_NE(screenAt(kLeft), nullptr);
}

// The same offsets as on a single screen at (0,0) (the error report's suite), counted from the
// corner of the window's own screen.
TEST(TwoScreens, WindowsAreCentredOnTheirOwnScreen) {
    FakeServices fake;
    Executive executive(fake, fake);
    struct Case {
        QRect screen;
        QSize size;
        QPoint onScreen; // CenterOnScreen: halves in twips floored, then pixels floored
        QPoint form;     // CenterForm: halves in pixels, cut towards zero
    };
    const Case cases[] = {
        {kPrimary, QSize(449, 335), QPoint(1024 + 287, 216), QPoint(1024 + 287, 216)},
        {kPrimary, QSize(1025, 769), QPoint(1024 - 1, -1), QPoint(1024, 0)},
        {kLeft, QSize(449, 335), QPoint(175, 168 + 132), QPoint(175, 168 + 132)},
        {kLeft, QSize(881, 641), QPoint(-41, 168 - 21), QPoint(-40, 168 - 20)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.size.width() << "x" << c.size.height() << " on the "
                     << (c.screen == kPrimary ? "primary" : "left") << " screen");
        QWidget window;
        window.setScreen(screenAt(c.screen));
        ASSERT_EQ(window.screen()->geometry(), c.screen);
        window.resize(c.size);
        menu::CenterOnScreen(window);
        EXPECT_EQ(window.pos(), c.onScreen);
        executive.CenterForm(window);
        EXPECT_EQ(window.pos(), c.form);
    }
}

// The console, put on a screen and shown there, is loaded as it shows: its frame, known by then,
// is centred on that screen, and the window stays on it.
TEST(TwoScreens, TheConsoleOpensInTheMiddleOfItsScreen) {
    for (const QRect& geometry : {kPrimary, kLeft}) {
        SCOPED_TRACE(geometry == kPrimary ? "primary" : "left");
        consoleform console;
        console.move(geometry.topLeft() + QPoint(10, 10));
        console.show();
        const QRect frame = console.frameGeometry();
        EXPECT_LE(qAbs(frame.left() - geometry.left() - (geometry.width() - frame.width()) / 2), 1);
        EXPECT_LE(qAbs(frame.top() - geometry.top() - (geometry.height() - frame.height()) / 2), 1);
        EXPECT_EQ(console.screen()->geometry(), geometry);
    }
    QApplication::processEvents();
    testsupport::expectNoWindowLeft();
}

} // namespace

int main(int argc, char** argv) {
    // The screens are the platform's from its start: they are written before Qt starts.
    QTemporaryDir folder;
    const QString configuration = folder.filePath(QStringLiteral("screens.json"));
    QFile file(configuration);
    if (!file.open(QIODevice::WriteOnly))
        return 1;
    file.write(R"({"screens": [
        {"name": "primary", "x": 1024, "y": 0, "width": 1024, "height": 768,
         "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1},
        {"name": "left", "x": 0, "y": 168, "width": 800, "height": 600,
         "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
    file.close();
    qputenv("QT_QPA_PLATFORM",
            QByteArrayLiteral("offscreen:configfile=") + QFile::encodeName(configuration));
    QApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
