// The first-run wizard driven through its buttons against recording services: what each step
// lists and pre-selects, what the last step hands to the Executive, and the ways out that hand
// over nothing.
#include "launcher/executive.h"
#include "tests/fakeservices.h"
#include "tests/testsupport.h"
#include "windows/controlname.h"
#include "windows/installer.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QImage>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

#include <iterator>
#include <memory>
#include <optional>
#include <vector>

namespace {

// Walks the entries by position, so a comparison with a fixed list also catches a wrong order, a
// duplicate or an extra entry. The selection and the edit text are left alone.
QStringList listed(const QComboBox& combo) {
    QStringList items;
    for (int i = 0; i < combo.count(); ++i)
        items << combo.itemText(i);
    return items;
}

using testsupport::pressKey;

// Types `text` into `target` key by key, as the keyboard delivers it.
void typeText(QWidget& target, const QString& text) {
    for (const QChar c : text) {
        // Qt's key codes for letters and digits equal the upper-case character, so 'w' is sent as
        // 0x57, Qt::Key_W. The letter that lands in the box comes from the event's text, which
        // keeps its case.
        const int key = c.toUpper().unicode();
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(c));
        QApplication::sendEvent(&target, &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(c));
        QApplication::sendEvent(&target, &release);
    }
}

// Holds one set of recording services, the Executive built on it and the wizard under test. The
// same fake fills both service parameters, so a test sets its fields before the wizard reads them
// and looks at its records afterwards. gExecutive points at the fixture's Executive only between
// SetUp and TearDown.
class InstallerTest : public ::testing::Test {
protected:
    void SetUp() override { gExecutive = &exec; }

    void TearDown() override {
        // The wizard goes first, while gExecutive still points at a live Executive. It must also
        // be gone before the check for leftover windows, which would otherwise find it.
        wizard.reset();
        gExecutive = nullptr;
        testsupport::expectNoWindowLeft();
    }

    // A fresh, loaded wizard; replaces the previous one.
    installer& load() {
        // The platform version is learned anew on each call, so a test sets fake.version before
        // load(). The new wizard is built before the old one is destroyed, and from then on
        // references and control pointers taken from the old one dangle.
        wizard = std::make_unique<installer>(fake, fake, exec.learnplatformversion());
        wizard->Load();
        return *wizard;
    }

    // Clicks the Next button belonging to `step`. QPushButton::click() works without the window
    // being shown, which lets tests that only call load() go through the steps too. The caller
    // passes the steps in order.
    void next(int step) { findControl<QPushButton>(*wizard, "Command1", step)->click(); }
    // Shown and active, so that the focus behaves as it does for the user.
    installer& showActive() {
        load();
        testsupport::showActive(*wizard);
        return *wizard;
    }
    // Gives the step whose frame is on screen, or -1 when none is. isVisible() is false for a
    // frame inside a hidden window, so a closed wizard, or one that was loaded but not shown,
    // gives -1 as well.
    int shownStep() const {
        int shown = -1;
        for (int step = 0; step < wizardsteps::kCount; ++step) {
            if (findControl<QFrame>(*wizard, "fraStep", step)->isVisible()) {
                // The expectation does not stop the loop: with two frames visible the test fails
                // here and the higher step is returned.
                EXPECT_EQ(shown, -1) << "two steps shown at once";
                shown = step;
            }
        }
        return shown;
    }
    // Presses every Next from step 0 on, so it needs a wizard still at its first step. The last
    // press is the one that accepts the dialog.
    void finish() {
        for (int step = 0; step < wizardsteps::kCount; ++step)
            next(step);
    }

    // The order of these members matters: exec is built from fake, and the wizard is built from
    // both, so they must be constructed in this order and destroyed in reverse.
    FakeServices fake;
    Executive exec{fake, fake};
    std::unique_ptr<installer> wizard;
};

TEST_F(InstallerTest, PlatformListPreselectsTheDetectedPlatformAndReadsTheChoice) {
    // One run of the wizard: what detection answers, what the user does to the list, and the two
    // results. In `preselected` and `chosen`, -1 stands for no entry; other values are positions
    // in the list.
    struct Row {
        const char* name;
        bool answered;
        quint32 platformId, majorVersion;
        std::optional<int> userPicks; // list position the user selects, if any
        QString typed;                // text typed over the selection, if any
        int preselected;
        qint16 chosen;
    };
    // Platform id 2 with major version 5 pre-selects position 4, "Windows 2000"; id 1 with major
    // version 4 pre-selects position 0, "Windows 95". With `answered` false the numbers beside it
    // are not used and nothing is selected.
    const Row rows[] = {
        {"detected 2000 kept", true, 2, 5, std::nullopt, QString(), 4, 4},
        {"detected 95, the first entry", true, 1, 4, std::nullopt, QString(), 0, 0},
        {"not detected, untouched", false, 0, 0, std::nullopt, QString(), -1, -1},
        {"not detected, user picks 98", false, 0, 0, 1, QString(), -1, 1},
        {"typed text names no entry", true, 2, 5, std::nullopt, "BeOS", 4, -1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Must come before load(), which learns the version and fills the list from it.
        fake.version = {row.answered, row.platformId, row.majorVersion, 0};
        installer& w = load();
        QComboBox& platforms = *findControl<QComboBox>(w, "Combo1", 0);
        EXPECT_EQ(listed(platforms), QStringList({"Windows 95", "Windows 98", "Windows Me",
                                                  "Windows NT", "Windows 2000"}));
        EXPECT_EQ(platforms.currentIndex(), row.preselected);
        // An editable list can show text without a selected entry, so the index of -1 alone would
        // not prove that the box is empty.
        if (row.preselected < 0) {
            EXPECT_EQ(platforms.currentText(), QString());
        }

        if (row.userPicks)
            platforms.setCurrentIndex(*row.userPicks);
        // setEditText() changes the text but leaves currentIndex() at 4. The "BeOS" row expects -1
        // all the same, so the choice cannot be read from the index alone.
        if (!row.typed.isEmpty())
            platforms.setEditText(row.typed);
        finish();
        EXPECT_EQ(w.choices().platform, row.chosen);
        EXPECT_EQ(w.result(), QDialog::Accepted);
    }
}

// Offers three candidates: a path that does not exist, a plain file and a folder. Only the file
// may be listed. The rows then combine picking that entry with typing a path and check which of
// the two is stored.
TEST_F(InstallerTest, BrowserListShowsOnlyInstalledBrowsersAndAListedOneBeatsATypedPath) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString present = dir.filePath("present.exe");
    QFile file(present);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The file stays empty: being there as a file is enough for its browser to be listed.
    file.close();
    fake.browsers = {{"Missing Browser", dir.filePath("missing.exe")},
                     {"Present Browser", present},
                     {"A Folder", dir.path()}};

    struct Row {
        const char* name;
        bool pickListed;
        QString typed;
        QString stored;
    };
    // In the second row both answers are given, the entry for present.exe and "/typed/browser",
    // and present.exe is stored. The last row shows that having no browser at all still lets the
    // wizard finish, with an empty path.
    const Row rows[] = {
        {"listed entry chosen", true, QString(), present},
        {"listed entry beats typed path", true, "/typed/browser", present},
        {"typed path only", false, "/typed/browser", "/typed/browser"},
        {"nothing chosen", false, QString(), QString()},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        load();
        next(0);
        QComboBox& browsers = *findControl<QComboBox>(*wizard, "Combo1", 1);
        EXPECT_EQ(listed(browsers), QStringList({"Present Browser"}));
        // Nothing is pre-selected, even when the list has a single entry. Otherwise the typed path
        // in the third row could not win.
        EXPECT_EQ(browsers.currentIndex(), -1);

        if (row.pickListed)
            browsers.setCurrentIndex(0);
        findControl<QLineEdit>(*wizard, "Text1")->setText(row.typed);
        // Starts at 1 because the Next of step 0 was already pressed to reach the browser step.
        for (int step = 1; step < wizardsteps::kCount; ++step)
            next(step);
        EXPECT_EQ(wizard->result(), QDialog::Accepted);
        EXPECT_EQ(wizard->choices().browserPath, row.stored);
    }
}

// Both lists can be typed into. Text typed there and confirmed with Return that differs from
// every entry, in letter case too, names no entry: it must neither join the list nor become a
// choice, so the platform stays unchosen and the browser comes from the path box.
TEST_F(InstallerTest, TextTypedIntoAListAndConfirmedWithReturnChoosesNothing) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString present = dir.filePath("present");
    ASSERT_TRUE(testsupport::writeFile(present, "x"));
    fake.browsers = {{"Present Browser", present}};
    // Makes "Windows 2000" the pre-selected entry, so the typed text has to displace a real choice
    // for the platform to end up as -1.
    fake.version = {true, 2, 5, 0};

    // "Linux" resembles no entry, while "windows 98" differs from one in case only. An editable
    // QComboBox by default completes typed text without regard to case and adds confirmed text as
    // a new entry, so both habits are put to the test.
    for (const QString& typed : {QStringLiteral("Linux"), QStringLiteral("windows 98")}) {
        SCOPED_TRACE(typed.toStdString());
        installer& w = showActive();
        QComboBox& platforms = *findControl<QComboBox>(w, "Combo1", 0);
        // Selects the pre-selected text so that the first typed letter replaces it; otherwise the
        // letters would be added to "Windows 2000".
        platforms.lineEdit()->selectAll();
        typeText(*platforms.lineEdit(), typed);
        pressKey(*platforms.lineEdit(), Qt::Key_Return);
        // Still the five platforms: Return added no sixth entry.
        EXPECT_EQ(platforms.count(), 5);
        next(0);

        QComboBox& browsers = *findControl<QComboBox>(w, "Combo1", 1);
        // Gives the path box a value of its own, so that the check on browserPath can tell the
        // typed path from the listed browser's.
        findControl<QLineEdit>(w, "Text1")->setText("/typed/browser");
        // No selectAll() is needed here, as this list starts with nothing selected.
        typeText(*browsers.lineEdit(), "present browser");
        pressKey(*browsers.lineEdit(), Qt::Key_Return);
        EXPECT_EQ(listed(browsers), QStringList{"Present Browser"});
        next(1);
        next(2);

        EXPECT_EQ(w.choices().platform, -1);
        EXPECT_EQ(w.choices().browserPath, "/typed/browser");
        // Closes this window before the next round shows another wizard, so that only one is open
        // to compete for the focus.
        w.close();
    }
}

// fake.chosenFile is the answer the file dialog gives, and it is read at each click. It can
// therefore be changed between two clicks on the same wizard.
TEST_F(InstallerTest, BrowseFillsThePathOnlyWhenAFileWasChosen) {
    load();
    next(0);
    fake.chosenFile = "/opt/browsers/navigator";
    findControl<QPushButton>(*wizard, "command2")->click();
    EXPECT_EQ(findControl<QLineEdit>(*wizard, "Text1")->text(), "/opt/browsers/navigator");

    fake.chosenFile.clear(); // the dialog is cancelled
    findControl<QPushButton>(*wizard, "command2")->click();
    EXPECT_EQ(findControl<QLineEdit>(*wizard, "Text1")->text(), "/opt/browsers/navigator");
    // Both clicks opened a dialog, so the path survived a cancelled dialog and not merely a click
    // that did nothing.
    EXPECT_EQ(fake.fileDialogs, 2);
}

// The path box is one line however text reaches it: a paste from the clipboard, a drop or an
// input method's text loses its line breaks where they stand, and the caret stays after what was
// put in. Only the browse dialog's choice is kept as the file is named.
TEST_F(InstallerTest, PathBoxTakesWhatIsPutInWithoutItsLineBreaks) {
    // The three routes by which text enters the box at its caret: the clipboard,
    // QLineEdit::insert() standing for a drop, and the commit string of an input method event.
    enum class Way { Paste, Insert, InputMethod };
    struct Row {
        const char* name;
        Way way;
        QString before; // in the box, the caret at its end
        QString put;
        QString after;
    };
    // Breaks are removed, not replaced by a space: "firefox\nscreenwidth=1" becomes
    // "firefoxscreenwidth=1". Besides CR and LF this covers the line and paragraph separators
    // U+2028 and U+2029, the next-line character U+0085, vertical tab and form feed. Spaces and
    // tabs are kept, at the ends too.
    const Row rows[] = {
        {"copied with its line end", Way::Paste, "", "/home/me/Downloads/firefox\n",
         "/home/me/Downloads/firefox"},
        {"a Windows copy", Way::Paste, "", "C:\\Program Files\\Mozilla Firefox\\firefox.exe\r\n",
         "C:\\Program Files\\Mozilla Firefox\\firefox.exe"},
        {"lines of a file", Way::Paste, "", "\r\n/home/me/Downloads/firefox\nscreenwidth=1\r",
         "/home/me/Downloads/firefoxscreenwidth=1"},
        {"a terminal's wrapped line", Way::Paste, "/opt/", "fire\nfox", "/opt/firefox"},
        {"a document's separators", Way::Paste, "",
         QString::fromUtf16(u"/opt/\u2028fire\u2029fox\u0085\v\f"), "/opt/firefox"},
        {"dropped", Way::Insert, "/usr/", "bin/firefox\n", "/usr/bin/firefox"},
        {"from an input method", Way::InputMethod, "/usr/bin/", "firefox\r\n", "/usr/bin/firefox"},
        {"spaces and tabs stay", Way::Paste, "", " /opt/my browser\t", " /opt/my browser\t"},
    };
    load();
    next(0);
    QLineEdit& box = *findControl<QLineEdit>(*wizard, "Text1");
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Replaces what the previous row left in the shared box and puts the caret at the end,
        // where the row's text is to go in.
        box.setText(row.before);
        switch (row.way) {
        case Way::Paste:
            QApplication::clipboard()->setText(row.put);
            box.paste();
            break;
        case Way::Insert:
            box.insert(row.put);
            break;
        case Way::InputMethod: {
            // An event without preedit text, carrying only the commit string, is how an input
            // method delivers finished text.
            QInputMethodEvent commit;
            commit.setCommitString(row.put);
            QApplication::sendEvent(&box, &commit);
            break;
        }
        }
        EXPECT_EQ(box.text(), row.after);
        // The caret must count the text as kept, not as put in. For the terminal's wrapped line,
        // "/opt/" is 5 characters and "firefox" 7, so it stands at 12; counting the removed break
        // would give 13.
        EXPECT_EQ(box.cursorPosition(), row.after.size());
    }

    // A paste in the middle leaves the caret after the pasted text.
    box.setText("/usr/firefox");
    // Position 5 is just after "/usr/". Four characters of "bin/\n" are kept, so the caret moves
    // to 9, in front of "firefox".
    box.setCursorPosition(5);
    QApplication::clipboard()->setText("bin/\n");
    box.paste();
    EXPECT_EQ(box.text(), "/usr/bin/firefox");
    EXPECT_EQ(box.cursorPosition(), 9);

    // A file whose name holds a line break is kept as named; the writer refuses it.
    fake.chosenFile = "/opt/odd\nname/firefox";
    findControl<QPushButton>(*wizard, "command2")->click();
    EXPECT_EQ(box.text(), fake.chosenFile);
}

// Only 1024 x 768 counts as optimal here; a smaller and a larger screen get the same longer text.
// The stored width does not follow the screen: it is 1024 in all three rows.
TEST_F(InstallerTest, ResolutionStepDescribesTheScreenAndAlwaysStoresTheOptimalWidth) {
    struct Row {
        QSize screen;
        QString resolution;
        QString instructions;
    };
    const Row rows[] = {
        {{800, 600},
         "800 x 600",
         "Current resolution is not optimal, but acceptable.Please see the readme.txt file in the "
         "game directory for instructions.\r\n\r\nResolution set."},
        {{1024, 768}, "1024 x 768", "Screen resolution is optimal."},
        {{1280, 1024},
         "1280 x 1024",
         "Current resolution is not optimal, but acceptable.Please see the readme.txt file in the "
         "game directory for instructions.\r\n\r\nResolution set."},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.resolution.toStdString());
        // Set before the wizard is built and loaded, so that the resolution step finds this row's
        // size whenever it reads it.
        fake.screen = row.screen;
        load();
        next(0);
        next(1);
        EXPECT_EQ(testsupport::textOf(*findControl<QWidget>(*wizard, "Text2", 0)), row.resolution);
        EXPECT_EQ(testsupport::textOf(*findControl<QWidget>(*wizard, "Text2", 1)),
                  row.instructions);
        // The width is checked after the last Next, when the wizard has taken its choices.
        next(2);
        EXPECT_EQ(wizard->choices().screenWidth, 1024);
    }
}

TEST_F(InstallerTest, NextShowsOneStepAtATimeAndTheModalRunEndsWithTheLastStep) {
    fake.version = {true, 2, 5, 0};
    fake.chosenFile = "/opt/browsers/navigator";
    wizard = std::make_unique<installer>(fake, fake, exec.learnplatformversion());
    // Which steps' frames show as each step is reached.
    using Shown = std::array<bool, wizardsteps::kCount>;
    // Gets one entry per step: the visibility of all frames just before that step's Next is
    // pressed.
    std::vector<Shown> shown;
    // Not loaded beforehand: showing the window has to load it.
    QTimer::singleShot(0, wizard.get(), [&] {
        // Runs inside exec(). The timer is set beforehand because exec() blocks until the wizard
        // ends, and its zero delay fires once the modal loop is running. The pre-selected text
        // proves that the load has already taken place.
        EXPECT_EQ(findControl<QComboBox>(*wizard, "Combo1", 0)->currentText(), "Windows 2000");
        for (int step = 0; step < wizardsteps::kCount; ++step) {
            Shown frames{};
            for (int frame = 0; frame < wizardsteps::kCount; ++frame)
                frames[frame] = findControl<QFrame>(*wizard, "fraStep", frame)->isVisible();
            // Recorded before next(), which replaces the frame on show or, at the last step,
            // closes the window.
            shown.push_back(frames);
            if (step == 1)
                findControl<QPushButton>(*wizard, "command2")
                    ->click(); // the browser chosen through the file dialog
            next(step);
        }
    });
    EXPECT_EQ(wizard->exec(), QDialog::Accepted);
    EXPECT_FALSE(wizard->isVisible());
    // Loaded on the way: the platform step's list was filled.
    EXPECT_EQ(findControl<QComboBox>(*wizard, "Combo1", 0)->count(), 5);
    // One step at a time, in order.
    std::vector<Shown> oneAtATime(wizardsteps::kCount, Shown{});
    // Builds a table that is true only on its diagonal: row 0 has frame 0 visible, row 1 frame 1,
    // and so on. Comparing whole tables catches a skipped step as well as two frames shown
    // together.
    for (int step = 0; step < wizardsteps::kCount; ++step)
        oneAtATime[step][step] = true;
    EXPECT_EQ(shown, oneAtATime);
    EXPECT_EQ(wizard->choices().platform, 4);
    EXPECT_EQ(wizard->choices().browserPath, "/opt/browsers/navigator");
    EXPECT_EQ(wizard->choices().screenWidth, 1024);
}

// Both ways out are taken at the third step, after a platform was pre-selected and a browser path
// filled in, so the run ends with answers already given. What tells the caller is the value exec()
// returns.
TEST_F(InstallerTest, CancelAndTheWindowFrameEndTheRunWithoutHandingAnythingOver) {
    struct Row {
        const char* name;
        bool cancel; // Cancel button, else the window frame's close
        int outcome;
    };
    const Row rows[] = {{"Cancel", true, installer::Cancelled},
                        {"frame close", false, QDialog::Rejected}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        fake.version = {true, 2, 5, 0};
        fake.chosenFile = "/opt/browsers/navigator";
        load();
        // Queued before exec(), which does not return until the lambda has closed the window. With
        // the wizard as its context object, the call is dropped if the wizard is destroyed first.
        QTimer::singleShot(0, wizard.get(), [&] {
            next(0);
            findControl<QPushButton>(*wizard, "command2")->click();
            next(1);
            if (row.cancel)
                findControl<QPushButton>(*wizard, "Command3")->click();
            else
                wizard->close();
        });
        EXPECT_EQ(wizard->exec(), row.outcome);
        EXPECT_FALSE(wizard->isVisible());
    }
}

// QDialog by default rejects itself when Escape reaches it, so the wizard has to hold the key
// back. Each row puts the focus on a different kind of control and checks that window, result and
// step are unchanged.
TEST_F(InstallerTest, EscapeIsIgnoredAtEveryStep) {
    struct Row {
        const char* name;
        int step;
        // A function rather than a pointer to the control, because each row builds a new wizard
        // and the control exists only once that has happened.
        QWidget* (*focused)(installer&);
    };
    // From a list, a text box and a button, each of which passes Escape on to the window.
    const Row rows[] = {
        {"platform list", 0,
         [](installer& w) -> QWidget* { return findControl<QComboBox>(w, "Combo1", 0); }},
        {"path box", 1,
         [](installer& w) -> QWidget* { return findControl<QLineEdit>(w, "Text1"); }},
        {"last Next", wizardsteps::kCount - 1,
         [](installer& w) -> QWidget* {
             return findControl<QPushButton>(w, "Command1", wizardsteps::kCount - 1);
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        fake.chosenFile = "/opt/browsers/navigator";
        installer& w = showActive();
        for (int step = 0; step < row.step; ++step) {
            // On the way to a later step the browser is chosen through the dialog, as a user would
            // do it.
            if (step == 1)
                findControl<QPushButton>(w, "command2")->click();
            next(step);
        }
        QWidget* focused = row.focused(w);
        focused->setFocus();
        pressKey(*focused, Qt::Key_Escape);
        // The visibility check is needed beside the result: QDialog::Rejected is 0, the same value
        // as a dialog that has not ended, so result() alone could not show that Escape closed the
        // window.
        EXPECT_TRUE(w.isVisible());
        EXPECT_EQ(w.result(), 0);
        EXPECT_EQ(shownStep(), row.step);
        w.close();
    }
}

// Return and keypad Enter act on the button that has the focus. In the path box the key must
// neither advance the step nor open the file dialog, although a QDialog commonly passes Return on
// to a default button.
TEST_F(InstallerTest, ReturnPressesTheFocusedButtonButNeverFromTheTextBox) {
    fake.chosenFile = "/opt/browsers/navigator";
    struct Row {
        const char* name;
        int step; // the step shown when the key is pressed
        QWidget* (*focused)(installer&);
        int key;
        int stepAfter; // -1: the window is gone
        int dialogs;
        int result; // the modal result once the key is handled (0: still running)
    };
    // Read the last three values together: "Return on Browse" stays at step 1, opens one dialog
    // and keeps running, while "Return on Cancel" leaves no step visible and ends with Cancelled.
    const Row rows[] = {
        {"Return on Next", 0,
         [](installer& w) -> QWidget* { return findControl<QPushButton>(w, "Command1", 0); },
         Qt::Key_Return, 1, 0, 0},
        {"keypad Enter on Next", 1,
         [](installer& w) -> QWidget* { return findControl<QPushButton>(w, "Command1", 1); },
         Qt::Key_Enter, 2, 0, 0},
        {"Return on Browse", 1,
         [](installer& w) -> QWidget* { return findControl<QPushButton>(w, "command2"); },
         Qt::Key_Return, 1, 1, 0},
        {"Return in the path box", 1,
         [](installer& w) -> QWidget* { return findControl<QLineEdit>(w, "Text1"); },
         Qt::Key_Return, 1, 0, 0},
        {"Return on Cancel", 0,
         [](installer& w) -> QWidget* { return findControl<QPushButton>(w, "Command3"); },
         Qt::Key_Return, -1, 0, installer::Cancelled},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The fake outlives the rows, so its count is cleared to let each row expect its own
        // number of dialogs.
        fake.fileDialogs = 0;
        installer& w = showActive();
        for (int step = 0; step < row.step; ++step)
            next(step);
        QWidget* focused = row.focused(w);
        focused->setFocus();
        // pressKey() is handed the widget directly, so a failed setFocus() would go unnoticed.
        // Stopping here keeps a row from passing without the focus it is about.
        ASSERT_EQ(QApplication::focusWidget(), focused);
        pressKey(*focused, row.key);
        EXPECT_EQ(shownStep(), row.stepAfter);
        EXPECT_EQ(fake.fileDialogs, row.dialogs);
        EXPECT_EQ(w.result(), row.result);
        w.close();
    }
}

// Goes through the wizard with Tab and Return alone, apart from the path, which is set directly.
// Each expectation on the focus fixes where a new step starts, and each tabTo() proves that its
// Next can be reached from there.
TEST_F(InstallerTest, AKeyboardAloneFinishesTheWizard) {
    fake.version = {true, 2, 5, 0};
    installer& w = showActive();
    // Each new step starts at its first control, never at Cancel.
    const auto tabTo = [](QPushButton* button) {
        // Tests the focus before each press, so a button that already has it needs no Tab. The
        // limit of 10 presses ends the loop when the button is not in the tab order, and the
        // function then returns false.
        for (int presses = 0; presses < 10 && QApplication::focusWidget() != button; ++presses)
            pressKey(*QApplication::focusWidget(), Qt::Key_Tab);
        return QApplication::focusWidget() == button;
    };
    EXPECT_EQ(QApplication::focusWidget(), findControl<QComboBox>(w, "Combo1", 0));
    ASSERT_TRUE(tabTo(findControl<QPushButton>(w, "Command1", 0)));
    pressKey(*findControl<QPushButton>(w, "Command1", 0), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), findControl<QComboBox>(w, "Combo1", 1));
    pressKey(*findControl<QComboBox>(w, "Combo1", 1), Qt::Key_Tab);
    // One Tab leads from the browser list to the path box, so the two ways of naming a browser
    // follow each other.
    ASSERT_EQ(QApplication::focusWidget(), findControl<QLineEdit>(w, "Text1"));
    findControl<QLineEdit>(w, "Text1")->setText("/typed/browser");
    ASSERT_TRUE(tabTo(findControl<QPushButton>(w, "Command1", 1)));
    pressKey(*findControl<QPushButton>(w, "Command1", 1), Qt::Key_Return);
    // The third step has no list to choose from, so the focus starts on the resolution text.
    EXPECT_EQ(QApplication::focusWidget(), findControl<QWidget>(w, "Text2", 0));
    // Covers the third step and any added after it, each finished by its own Next. The last Return
    // accepts the dialog.
    for (int step = 2; step < wizardsteps::kCount; ++step) {
        ASSERT_TRUE(tabTo(findControl<QPushButton>(w, "Command1", step)));
        pressKey(*findControl<QPushButton>(w, "Command1", step), Qt::Key_Return);
    }
    EXPECT_EQ(w.result(), QDialog::Accepted);
    EXPECT_EQ(w.choices().browserPath, "/typed/browser");
    EXPECT_EQ(w.choices().screenWidth, 1024);
}

TEST_F(InstallerTest, LayoutAndTexts) {
    installer& w = load();
    EXPECT_EQ(w.size(), QSize(404, 350));
    EXPECT_EQ(w.windowTitle(), "Orvane Configuration Installer");
    // A dialog in a standard sizable frame, with the product icon and no "?" button.
    EXPECT_EQ(w.windowFlags() & Qt::WindowType_Mask, Qt::Dialog);
    EXPECT_FALSE(w.windowFlags() & Qt::WindowContextHelpButtonHint);
    // A window with equal minimum and maximum sizes could not be resized.
    EXPECT_NE(w.minimumSize(), w.maximumSize());
    EXPECT_FALSE(w.windowIcon().isNull());

    struct Place {
        const char* name;
        const QWidget* control;
        QRect pixels; // relative to the frame for controls inside one
    };
    // geometry() is relative to the parent. Combo1(1) at x 0 thus starts at the left edge of its
    // frame, which itself begins 16 pixels into the window.
    const Place places[] = {
        {"Command3", findControl<QPushButton>(w, "Command3"), {320, 312, 72, 24}},
        {"fraStep(1)", findControl<QFrame>(w, "fraStep", 1), {16, 16, 380, 295}},
        {"imgStep(1)", findControl<QLabel>(w, "imgStep", 1), {8, 8, 136, 128}},
        {"lblStep(0)", findControl<QLabel>(w, "lblStep", 0), {160, 16, 208, 18}},
        {"Combo1(1)", findControl<QComboBox>(w, "Combo1", 1), {0, 144, 376, 19}},
        {"Command1(1)", findControl<QPushButton>(w, "Command1", 1), {304, 264, 72, 24}},
        {"Text2(1)", findControl<QWidget>(w, "Text2", 1), {96, 184, 264, 72}},
    };
    for (const Place& place : places) {
        SCOPED_TRACE(place.name);
        EXPECT_EQ(place.control->geometry(), place.pixels);
    }
    // The list belongs to its step's frame and is shown and hidden with it, while Cancel belongs
    // to the window and so stays available at every step.
    EXPECT_EQ(findControl<QComboBox>(w, "Combo1", 1)->parentWidget(),
              findControl<QFrame>(w, "fraStep", 1));
    EXPECT_EQ(findControl<QPushButton>(w, "Command3")->parentWidget(), &w);

    struct Text {
        const char* name;
        QString shown;
        QString expected;
    };
    // The texts are compared exactly, with the double spaces and the spaces at their ends.
    const Text texts[] = {
        {"Command3", findControl<QPushButton>(w, "Command3")->text(), "Cancel"},
        {"lblStep(0)", findControl<QLabel>(w, "lblStep", 0)->text(), "Platform"},
        {"lblStep(1)", findControl<QLabel>(w, "lblStep", 1)->text(), "Browser Type and Location"},
        {"lblStep(2)", findControl<QLabel>(w, "lblStep", 2)->text(), "Current Screen Resolution"},
        {"Label1(0)", findControl<QLabel>(w, "Label1", 0)->text(),
         "The Game Launcher needs to know what kind of system it is running on in order to "
         "optimize Orvane(tm).  "},
        {"Label2(0)", findControl<QLabel>(w, "Label2", 0)->text(),
         "Please select your platform from the drop down list.  The platform the Game Launcher "
         "thinks it is running on is pre-selected. "},
        {"Label1(1)", findControl<QLabel>(w, "Label1", 1)->text(),
         "Velisks(tm) require a standards-compliant browser in order to run properly.  "},
        {"Label2(1)", findControl<QLabel>(w, "Label2", 1)->text(),
         "Please select your installed browser from the drop-down list.  "},
        {"Label2(2)", findControl<QLabel>(w, "Label2", 2)->text(),
         "If no browsers appear in the drop down list, you can locate your browser program with "
         "the browse button. "},
        {"command2", findControl<QPushButton>(w, "command2")->text(), "Browse"},
        {"Label1(2)", findControl<QLabel>(w, "Label1", 2)->text(),
         "Orvane(tm) is designed to run at a certain screen size."},
        {"Label2(3)", findControl<QLabel>(w, "Label2", 3)->text(),
         "The Game Launcher has determined your screen resolution below.  There may be "
         "additional instructions for properly running Orvane(tm). "},
        {"Label3(0)", findControl<QLabel>(w, "Label3", 0)->text(), "Current Screen Resolution: "},
        {"Label3(1)", findControl<QLabel>(w, "Label3", 1)->text(), "Additional Instructions: "},
        {"Command1(0)", findControl<QPushButton>(w, "Command1", 0)->text(), "Next >"},
        {"Command1(1)", findControl<QPushButton>(w, "Command1", 1)->text(), "Next >"},
        {"Command1(2)", findControl<QPushButton>(w, "Command1", 2)->text(), "Next >"},
    };
    for (const Text& text : texts) {
        SCOPED_TRACE(text.name);
        EXPECT_EQ(text.shown, text.expected);
    }
    for (const QLabel* title : findControls<QLabel>(w, "lblStep"))
        EXPECT_TRUE(title->font().bold());
}

// Each step shows its own picture: the platform's chip, the browser's globe, the screen's arrows,
// named here rather than taken from the step table, which could name them in the wrong order; a
// further step shows the one its row names. Compared as a pixmap holds them, premultiplied.
TEST_F(InstallerTest, EachStepShowsItsOwnPicture) {
    installer& w = load();
    // The order is the expectation: position 0 is the picture of the first step. A change to the
    // first three pictures in the step table has to be repeated here.
    std::vector<const char*> pictures{":/steps/step1.png", ":/steps/step2.png",
                                      ":/steps/step3.png"};
    // Guards the loops below: with fewer steps than named pictures the test stops instead of
    // comparing against a shorter wizard.
    ASSERT_LE(pictures.size(), std::size_t(wizardsteps::kCount));
    for (std::size_t step = pictures.size(); step < std::size_t(wizardsteps::kCount); ++step)
        pictures.push_back(wizardsteps::kSteps[step].picture);
    // Applied to both sides of the comparison, so that a difference in storage format does not
    // count as a difference in the picture.
    const auto pixels = [](const QImage& image) {
        return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    };
    std::vector<QImage> expected;
    for (const char* picture : pictures) {
        expected.push_back(pixels(QImage(QString::fromLatin1(picture))));
        // A picture that cannot be loaded gives a null image, which would match an empty label;
        // stopping here rules that out.
        ASSERT_FALSE(expected.back().isNull()) << picture;
    }
    // Neighbouring steps must have different artwork, or the comparison below could not notice the
    // two being swapped.
    ASSERT_NE(expected[0], expected[1]);
    ASSERT_NE(expected[1], expected[2]);
    for (std::size_t step = 0; step < std::size_t(wizardsteps::kCount); ++step) {
        SCOPED_TRACE(pictures[step]);
        EXPECT_TRUE(pixels(findControl<QLabel>(w, "imgStep", step)->pixmap().toImage()) ==
                    expected[step]);
    }
}

} // namespace
