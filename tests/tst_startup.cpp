// The start-up narration: the narrated start with a configuration present, with and without its
// pacing, and a start whose log cannot be created.
#include "launcher/executive.h"
#include "launcher/menu.h"
#include "tests/configurationsupport.h"
#include "tests/testsupport.h"
#include "tests/versionsupport.h"
#include "tools/narration.h"
#include "windows/consoleform.h"
#include "windows/controlname.h"
#include "windows/orvanemenuform.h"

#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

namespace {

using testsupport::afterDateLine;
using testsupport::readAll;
using testsupport::topLevel;

// Calls back when the watched window is hidden.
class HideWatch : public QObject {
public:
    explicit HideWatch(std::function<void()> onHide) : mOnHide(std::move(onHide)) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Hide)
            mOnHide();
        return false;
    }

private:
    std::function<void()> mOnHide;
};

class StartupTest : public testsupport::LauncherFolderTest {
protected:
    QString logPath() const { return folder.filePath("orvanemenu.log"); }
    void writeConfiguration() const {
        ASSERT_TRUE(
            testsupport::writeConfiguration(folder.filePath("orvanemenu.ini"), "/usr/bin/true", 3));
    }
};

// The narration of a start that finds its configuration, line by line in the file and on the
// console, with the pauses it takes.
TEST_F(StartupTest, NarratesAStartWithAConfigurationPresent) {
    writeConfiguration();
    {
        Executive executive(fake, fake);
        gExecutive = &executive;
        // Every pause, the last one included, comes while the console is up and before the menu
        // shows; the console goes only once the menu is there.
        std::vector<std::pair<bool, bool>> shownAtPause; // console, menu
        std::optional<bool> menuShownAsConsoleWent;
        HideWatch consoleGoes(
            [&] { menuShownAsConsoleWent = topLevel<orvanemenuform>()->isVisible(); });
        // The console stays live between lines: what the window system posted while one line
        // was paced (here a timer) is handled before the next line's pause.
        int posted = 0;
        int handled = 0;
        QObject timers; // takes any timer still pending with it, before `handled` goes
        std::vector<int> unhandledAtPause;
        fake.onPause = [&](int) {
            const orvanemenuform* menu = topLevel<orvanemenuform>();
            consoleform* const console = topLevel<consoleform>();
            ASSERT_NE(console, nullptr);
            shownAtPause.emplace_back(console->isVisible(), menu && menu->isVisible());
            console->installEventFilter(&consoleGoes);
            unhandledAtPause.push_back(posted - handled);
            ++posted;
            QTimer::singleShot(0, &timers, [&handled] { ++handled; });
        };
        executive.InitializeExecutive();

        const QList<transcript::NarrationRecord> records = transcript::narration(
            {"opening", "configured"}, {fake.directory, {3, "/usr/bin/true", 1024}, {}});
        ASSERT_FALSE(records.isEmpty());
        QString expectedConsole;
        for (const transcript::NarrationRecord& record : records) {
            ASSERT_FALSE(record.continues);
            expectedConsole += "\r\n" + record.text;
        }
        const QByteArray expectedLog = transcript::narrationLog(records);
        EXPECT_EQ(afterDateLine(readAll(logPath())), expectedLog);
        consoleform* const console = topLevel<consoleform>();
        orvanemenuform* const menu = topLevel<orvanemenuform>();
        ASSERT_TRUE(console && menu);
        EXPECT_EQ(testsupport::shownText(*console), testsupport::asShown(expectedConsole));

        std::vector<int> expectedPauses(records.size(), 1000);
        expectedPauses.push_back(3000);
        EXPECT_EQ(fake.pauses, expectedPauses);
        const std::pair<bool, bool> consoleOnly{true, false};
        EXPECT_EQ(shownAtPause, std::vector(expectedPauses.size(), consoleOnly));
        EXPECT_EQ(menuShownAsConsoleWent, std::optional<bool>(true));
        EXPECT_EQ(unhandledAtPause, std::vector<int>(expectedPauses.size(), 0));

        EXPECT_EQ(executive.InitDataPath(), inFolder("orvanemenu.ini"));
        EXPECT_FALSE(console->isVisible());
        ASSERT_TRUE(menu->isVisible());
        EXPECT_EQ(menu->windowTitle(), "Orvane Game Launcher " + testsupport::versionText());
        EXPECT_EQ(console->windowTitle(), menu->windowTitle());
        EXPECT_TRUE(fake.errors.isEmpty());
        menu->hide();
        fake.onPause = nullptr;
    }
}

// Without the pause after each line the lines follow each other at once; the pause before the
// menu stays.
TEST_F(StartupTest, WithoutSlowLogOnlyThePauseBeforeTheMenuIsLeft) {
    writeConfiguration();
    StartupPacing quick;
    quick.perLine = 0;
    Executive executive(fake, fake, quick);
    gExecutive = &executive;
    executive.InitializeExecutive();

    EXPECT_EQ(fake.pauses, std::vector<int>{3000});
    EXPECT_TRUE(readAll(logPath()).endsWith("\r\nStarting Game Launcher...\r\n"));
    topLevel<orvanemenuform>()->hide();
}

// A launcher folder where the log cannot be created: the run-time error report, and the
// program ends with a failure status.
TEST_F(StartupTest, UncreatableLogEndsInTheRuntimeErrorReport) {
    ASSERT_TRUE(QDir(folder.path()).mkdir("orvanemenu.log")); // refused even to root

    EXPECT_TRUE(endsProgram([this] { menu::Main(fake, fake); }));

    ASSERT_EQ(fake.errors.size(), 1);
    EXPECT_EQ(fake.errors.front(), QString("Run-time error '75':\n\nPath/File access error"));
    EXPECT_EQ(fake.endings, std::vector<int>{1});
    menu::Release();
}

// A failure other than a run-time error midway is reported as one too, not a crash: memory
// running out as error 7, anything else as error 51.
TEST_F(StartupTest, OtherFailuresEndInTheRuntimeErrorReport) {
    writeConfiguration();
    const struct {
        const char* name;
        void (*fail)();
        QString report;
    } cases[] = {
        {"out of memory", [] { throw std::bad_alloc(); }, "Run-time error '7':\n\nOut of memory"},
        {"other", [] { throw std::runtime_error("unexpected"); },
         "Run-time error '51':\n\nInternal error"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fake.errors.clear();
        fake.endings.clear();
        fake.onPause = [&c](int) { c.fail(); };

        EXPECT_TRUE(endsProgram([this] { menu::Main(fake, fake); }));

        EXPECT_EQ(fake.errors, QStringList{c.report});
        EXPECT_EQ(fake.endings, std::vector<int>{1});
        menu::Release();
    }
}

TEST_F(StartupTest, AtTheRootTheLauncherFolderIsEmptyAndPathsStartAtTheRoot) {
    fake.directory = "/";
    Executive executive(fake, fake, {}, StringSection::PathStyle::Posix);
    EXPECT_EQ(executive.HyperPagePath(), QString());
    EXPECT_EQ(executive.configurationCandidates().at(1), QString("/orvanemenu.ini"));

    fake.directory = "C:\\";
    Executive windowsStyle(fake, fake, {}, StringSection::PathStyle::Windows);
    EXPECT_EQ(windowsStyle.HyperPagePath(), QString("C:"));
    EXPECT_EQ(windowsStyle.configurationCandidates().at(1), QString("C:\\orvanemenu.ini"));
}

} // namespace
