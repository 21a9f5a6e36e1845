// The real services and dialogs where a player meets them: the message boxes as they are shown
// (title, icon, text, buttons), the run-time error report ending the program with its status, the
// application facts of the running program and the error log's file. Every other suite uses
// recording fakes.
#include "core/systemservices.h"
#include "launcher/executive.h"
#include "tests/testsupport.h"
#include "windows/userdialogs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>
#include <QTimer>
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <optional>

namespace {

// What a player sees of a message box.
struct SeenBox {
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
    bool modal = false;
};

// Runs `opens`, which shows a modal window of type Window and waits for it; once the window is on
// screen, hands it to `answer`, which reads it and closes it as a player would. False when no
// such window came.
template <typename Window>
bool answerWhenShown(const std::function<void()>& opens,
                     const std::function<void(Window&)>& answer) {
    bool seen = false;
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (auto* window = qobject_cast<Window*>(top); window && window->isVisible()) {
                poll.stop();
                seen = true;
                answer(*window);
                return;
            }
        }
    });
    poll.start();
    opens();
    poll.stop();
    return seen;
}

// Runs `opensABox`, which shows a message box and waits for it, reads the box, hands it to
// `onSeen` and closes it with its OK button. Nothing when no box came.
std::optional<SeenBox> readAndClose(const std::function<void()>& opensABox,
                                    const std::function<void(const SeenBox&)>& onSeen = {}) {
    std::optional<SeenBox> seen;
    answerWhenShown<QMessageBox>(opensABox, [&](QMessageBox& box) {
        seen = SeenBox{box.windowTitle(), box.text(), box.icon(), box.standardButtons(),
                       box.isModal()};
        if (onSeen)
            onSeen(*seen);
        if (QAbstractButton* ok = box.button(QMessageBox::Ok))
            ok->click();
        else
            box.close();
    });
    return seen;
}

const QString kTitle = QStringLiteral("Orvane Game Launcher "); // with its trailing space

// Both boxes: titled as asked (the Executive asks for the application title), with their own
// icon, the text as given and OK alone, modal.
TEST(RealMessageBoxes, HaveTheTitleTheirIconAndOneOkButton) {
    const struct {
        const char* name;
        void (UserDialogs::*show)(QWidget*, const QString&, const QString&);
        QString text;
        QMessageBox::Icon icon;
    } cases[] = {
        {"information", &UserDialogs::showInformation,
         "The game cannot find the browser\r\nPlease see the README", QMessageBox::Information},
        {"error", &UserDialogs::showError, "Run-time error '53':\n\nFile not found",
         QMessageBox::Critical},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<SeenBox> box = readAndClose(
            [&] { (realUserDialogs().*c.show)(nullptr, Executive::applicationTitle(), c.text); });
        ASSERT_TRUE(box.has_value()) << "no message box was shown";
        EXPECT_EQ(box->title, kTitle);
        EXPECT_EQ(box->text, c.text);
        EXPECT_EQ(box->icon, c.icon);
        EXPECT_EQ(box->buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
        EXPECT_TRUE(box->modal);
    }
    testsupport::expectNoWindowLeft();
}

// The report, through the real services, ends the process: it runs in a child process of its own,
// which writes the box it saw to its error output (line breaks as "~") for the parent to match.
TEST(RealRuntimeErrorReportDeathTest, ShowsTheBoxThenEndsTheProgramWithStatusOne) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const auto say = [](const SeenBox& box) {
        QString text = box.text;
        text.replace(QLatin1Char('\n'), QLatin1Char('~'));
        std::fprintf(stderr, "<%s><%s><%s><%s>\n", qPrintable(box.title), qPrintable(text),
                     box.icon == QMessageBox::Critical ? "critical" : "other",
                     box.buttons == QMessageBox::Ok ? "ok" : "other");
        std::fflush(stderr);
    };
    const auto report = [&] {
        Executive executive(realSystemServices(), realUserDialogs());
        gExecutive = &executive;
        readAndClose(
            [&] { executive.ReportRuntimeError(RuntimeError(RuntimeError::PathNotFound)); }, say);
        std::fprintf(stderr, "the report returned\n");
    };
    EXPECT_EXIT(report(), testing::ExitedWithCode(1),
                "<Orvane Game Launcher ><Run-time error '76':~~Path not found><critical><ok>");
}

// Browse opens a dialog for choosing an existing file to open, and gives back the chosen file,
// or nothing when the player cancels.
TEST(RealFileDialog, GivesTheChosenExistingFileOrNothing) {
    // Windows answers the request with its own dialog, which is no Qt window a test can answer;
    // Qt's own dialog takes the same request.
    struct QtsOwnDialogs {
        const bool wereQtsOwn = QCoreApplication::testAttribute(Qt::AA_DontUseNativeDialogs);
        QtsOwnDialogs() { QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs, true); }
        ~QtsOwnDialogs() {
            QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs, wereQtsOwn);
        }
    } qtsOwnDialogs;
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString browser = folder.filePath("navigator");
    ASSERT_TRUE(testsupport::writeFile(browser, "x"));

    // Chooses the file in a dialog for opening one; refuses any other kind of dialog (a save
    // dialog would ask before overwriting the file).
    const auto choose = [&](QFileDialog& dialog) {
        EXPECT_TRUE(dialog.isModal());
        EXPECT_EQ(dialog.fileMode(), QFileDialog::ExistingFile);
        if (dialog.acceptMode() != QFileDialog::AcceptOpen) {
            ADD_FAILURE() << "not a dialog for opening a file";
            dialog.reject();
            return;
        }
        dialog.setDirectory(folder.path());
        dialog.selectFile(browser);
        static_cast<QDialog&>(dialog).accept(); // as its Open button does
    };
    QString chosen;
    ASSERT_TRUE(answerWhenShown<QFileDialog>(
        [&] { chosen = realUserDialogs().chooseFileToOpen(nullptr); }, choose));
    EXPECT_EQ(chosen, browser);

    chosen = QStringLiteral("unchanged");
    ASSERT_TRUE(
        answerWhenShown<QFileDialog>([&] { chosen = realUserDialogs().chooseFileToOpen(nullptr); },
                                     [](QFileDialog& dialog) { dialog.reject(); }));
    EXPECT_EQ(chosen, QString());
    QApplication::processEvents();
    testsupport::expectNoWindowLeft();
}

TEST(RealApplicationFacts, AreThoseOfTheRunningProgram) {
    SystemServices& services = realSystemServices();
    EXPECT_EQ(services.executableDirectory(),
              QDir::toNativeSeparators(QCoreApplication::applicationDirPath()));
    EXPECT_EQ(services.executableBaseName(), QStringLiteral("tst_realservices"));

    QWidget window;
    const QScreen* screen = QGuiApplication::primaryScreen();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(realUserDialogs().screenSize(window), screen->geometry().size());
}

// The error log's file: each append adds to what is there, creating the file the first time; a
// file that cannot be opened raises the file's run-time error.
TEST(RealFileAppend, AddsToTheFileOrRaises) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    SystemServices& services = realSystemServices();
    const QString log = folder.filePath("errors.log");
    services.appendToFile(log, "first\r\n");
    services.appendToFile(log, "second\r\n");
    EXPECT_EQ(testsupport::readAll(log), QByteArray("first\r\nsecond\r\n"));

    // A folder of that name: refused, by a number that depends on the host.
    EXPECT_THROW(services.appendToFile(folder.path(), "x"), RuntimeError);
    try {
        services.appendToFile(folder.filePath("missing/errors.log"), "x");
        ADD_FAILURE() << "no error raised for a missing folder";
    } catch (const RuntimeError& error) {
        EXPECT_EQ(error.number(), RuntimeError::PathNotFound);
    }
}

} // namespace
