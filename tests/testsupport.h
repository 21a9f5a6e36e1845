// What the suites that drive windows share: the file helpers, keys pressed as the keyboard presses
// them, a launcher folder of the test's own with recording services placed in it, and the check
// that no window outlives its test.
#pragma once

#include "launcher/executive.h"
#include "tests/fakeservices.h"
#include "tests/filesupport.h"
#include "windows/consoleform.h"
#include "windows/controlname.h"
#include "windows/installer.h"

#include <QAccessible>
#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSize>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>

namespace testsupport {

// The menu's message for a launch that failed, whatever the cause.
inline const QString kLaunchFailure =
    QStringLiteral("The game cannot find the browser, or the begin page for the selected volume"
                   "\r\nPlease see the README file under 'Configuration errors'");

// The console's text as a person sees it: one line per line break.
inline QString shownText(const consoleform& console) {
    const auto* view = console.findChild<QPlainTextEdit*>();
    return view ? view->toPlainText() : QString();
}

// Narrated text as the console shows it: a CR LF pair, a lone CR and a lone LF each one break.
inline QString asShown(QString text) {
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

// The text a box shows, its line breaks as CR LF, as the texts written into boxes have them.
inline QString textOf(const QWidget& box) {
    if (const auto* line = qobject_cast<const QLineEdit*>(&box))
        return line->text();
    if (const auto* lines = qobject_cast<const QPlainTextEdit*>(&box))
        return lines->toPlainText().replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return QString();
}

// A key press and release delivered as the keyboard delivers them: to the focused control, and
// from there to its parents while nobody takes it, carrying the text the key types (a Tab's is a
// tab character, which a text box that keeps the focus would take in).
inline void pressKey(QWidget& target, int key) {
    const QString text = key == Qt::Key_Tab ? QStringLiteral("\t") : QString();
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(&target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(&target, &release);
}

// Shows `window` and waits until it is the active window, as it is for a player who has just seen
// it appear: the focus (and so the keys) go only to an active window. Activation is asynchronous on
// a real desktop, and under Wine another suite's window, shown at the same moment, can hold it a
// while.
inline void showActive(QWidget& window) {
    window.show();
    window.activateWindow();
    QApplication::processEvents();
    const QDeadlineTimer deadline(10000);
    while (!window.isActiveWindow() && !deadline.hasExpired()) {
        window.activateWindow();
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    EXPECT_TRUE(window.isActiveWindow()) << "the window never became active";
}

// A press through the control's accessible action, as a screen reader sends it.
inline void readerPress(QWidget& control) {
    QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(&control);
    ASSERT_TRUE(reader && reader->actionInterface());
    reader->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
}

// Loads `wizard` and takes it to its last step, the screen resolution, measured against a screen
// of `screen` pixels that `fake` reports.
inline void toResolutionStep(installer& wizard, FakeServices& fake, const QSize& screen) {
    fake.screen = screen;
    wizard.Load();
    findControl<QPushButton>(wizard, "Command1", 0)->click();
    findControl<QPushButton>(wizard, "Command1", 1)->click();
}

// The application's window of type `Window` (the console, the wizard, the menu), found among its
// top-level windows as a player finds it on the screen, shown or not: null when there is none, and
// a failure when there are several.
template <class Window> Window* topLevel() {
    Window* found = nullptr;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* window = dynamic_cast<Window*>(widget)) {
            EXPECT_EQ(found, nullptr) << "more than one " << window->metaObject()->className();
            found = window;
        }
    }
    return found;
}

// A window left behind by a test would be seen by the next one (and hides a missing owner).
inline void expectNoWindowLeft() {
    for (const QWidget* widget : QApplication::topLevelWidgets())
        ADD_FAILURE() << "top-level window left open: " << widget->metaObject()->className()
                      << " \"" << widget->windowTitle().toStdString() << "\"";
}

// A fixture whose launcher (the executable's folder, as the services report it) is an empty
// temporary folder. Tear-down clears gExecutive and checks that no window was left open;
// fixtures that hold windows themselves release them before calling it.
class LauncherFolderTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        // As the real services report it: with the system's own separators.
        fake.directory = QDir::toNativeSeparators(folder.path());
    }
    void TearDown() override {
        gExecutive = nullptr;
        QApplication::processEvents();
        expectNoWindowLeft();
    }

    // A file in the launcher folder, as the launcher names it.
    QString inFolder(const QString& name) const {
        return QDir::toNativeSeparators(folder.filePath(name));
    }

    QTemporaryDir folder;
    FakeServices fake;
};

} // namespace testsupport
