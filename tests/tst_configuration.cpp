// The configuration file: the start-up's search over the candidate places and what it reads
// there, the file's own reading and writing, platform classification, and a first run driven
// through the wizard.
#include "core/confignumber.h"
#include "core/configurationfile.h"
#include "launcher/executive.h"
#include "launcher/menu.h"
#include "tests/fakeservices.h"
#include "tests/testsupport.h"
#include "tests/versionsupport.h"
#include "tools/narration.h"
#include "windows/consoleform.h"
#include "windows/controlname.h"
#include "windows/installer.h"
#include "windows/orvanemenuform.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <utility>

namespace {

using testsupport::readAll;
using testsupport::topLevel;
using testsupport::writeFile;

class ConfigurationTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(root.isValid());
        // The launcher lives one level down so that its parent's data folder can be used. Paths
        // are given as the real services give them, with the system's own separators.
        launcher = QDir::toNativeSeparators(root.filePath("launcher"));
        ASSERT_TRUE(QDir().mkpath(launcher));
        fake.directory = launcher;
        fake.windowsDir = QDir::toNativeSeparators(root.filePath("windows") + "/");
        fake.systemDir = QDir::toNativeSeparators(root.filePath("system") + "/");
    }
    void TearDown() override {
        gExecutive = nullptr;
        QApplication::processEvents();
        testsupport::expectNoWindowLeft();
    }

    QString candidate(int index) const {
        const QString name = "orvanemenu.ini";
        switch (index) {
        case 0:
            return QDir::toNativeSeparators(root.filePath("launcher/data/") + name);
        case 1:
            return QDir::toNativeSeparators(root.filePath("launcher/") + name);
        case 2:
            return QDir::toNativeSeparators(root.filePath("data/") + name);
        case 3:
            return fake.windowsDir + name;
        default:
            return fake.systemDir + name;
        }
    }

    // Drives the wizard once it is up (the start-up pauses 2000 ms just before showing it).
    void whenWizardShows(std::function<void(installer&)> drive) {
        fake.onPause = [this, drive](int milliseconds) {
            if (milliseconds != 2000)
                return;
            QTimer::singleShot(0, [drive] { drive(*topLevel<installer>()); });
        };
    }

    // Runs a start-up without the pause after each line, with `drive` working the wizard should
    // it come; `ended`, when given, tells whether the start-up ended the program.
    std::unique_ptr<Executive> startUp(std::function<void(installer&)> drive,
                                       bool* ended = nullptr) {
        whenWizardShows(std::move(drive));
        StartupPacing quick;
        quick.perLine = 0;
        auto executive = std::make_unique<Executive>(fake, fake, quick);
        gExecutive = executive.get();
        const bool endedHere = endsProgram([&] { executive->InitializeExecutive(); });
        if (ended)
            *ended = endedHere;
        else
            EXPECT_FALSE(endedHere) << "the start-up ended the program";
        return executive;
    }

    // The start-up log's lines after its date line.
    QStringList logLines() const {
        QString log = QString::fromLocal8Bit(readAll(launcher + "/orvanemenu.log"));
        log.remove(0, log.indexOf("\r\n") + 2);
        return log.split("\r\n");
    }

    QTemporaryDir root;
    QString launcher;
    FakeServices fake;
};

TEST_F(ConfigurationTest, CandidatesAreTheFivePlacesInOrder) {
    Executive executive(fake, fake);
    const QStringList candidates = executive.configurationCandidates();
    ASSERT_EQ(candidates.size(), 5);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(candidates[i], candidate(i)) << "candidate " << i;
}

// The start-up reads the first candidate that is an ordinary file, and runs the wizard when there
// is none.
TEST_F(ConfigurationTest, SearchTakesTheFirstOrdinaryFile) {
    struct Case {
        const char* name;
        std::vector<int> files;   // candidates that hold a configuration
        std::vector<int> folders; // candidates that are folders instead
        int expected;             // the candidate found, -1 for none
    };
    const Case cases[] = {
        {"data folder beats the launcher folder", {0, 1}, {}, 0},
        {"only the parent's data folder", {2}, {}, 2},
        {"the system folder last", {4}, {}, 4},
        {"a folder named like the file is passed over", {1}, {0}, 1},
        {"nothing anywhere", {}, {0}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QDir(root.path()).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(launcher));
        for (int index : c.files)
            ASSERT_TRUE(writeFile(candidate(index), "platform=" + QByteArray::number(index) +
                                                        "\r\nscreenwidth=1\r\n"));
        for (int index : c.folders)
            ASSERT_TRUE(QDir().mkpath(candidate(index)));

        const auto executive = startUp([](installer& wizard) { wizard.close(); });
        const QStringList lines = logLines();
        if (c.expected >= 0) {
            EXPECT_TRUE(lines.contains("Initialization file located."));
            EXPECT_EQ(executive->InitDataPath(), candidate(c.expected));
            EXPECT_TRUE(lines.contains("Platform index: " + QString::number(c.expected)));
        } else {
            EXPECT_FALSE(lines.contains("Initialization file located."));
            EXPECT_TRUE(lines.contains("The Game Launcher cannot find the initialization file."));
        }
        topLevel<orvanemenuform>()->hide();
    }
}

// The file's own reading: what the start-up finds is read by it (the narration of the settings
// read is the start-up suite's).

TEST_F(ConfigurationTest, ReadsTheThreeSettings) {
    struct Case {
        const char* name;
        QByteArray file;
        qint32 platform;
        QString browser;
        qint32 width;
    };
    const Case cases[] = {
        {"as written", "platform=3\r\nbrowserpath=C:\\b.exe\r\nscreenwidth=1024\r\n\r\n", 3,
         "C:\\b.exe", 1024},
        {"edited on Linux (LF)", "platform=-1\nbrowserpath=/usr/bin/firefox\nscreenwidth=800\n", -1,
         "/usr/bin/firefox", 800},
        {"lone CR, no final line end", "screenwidth= 640 \rplatform=+4\rbrowserpath=x", 4, "x",
         640},
        {"= inside the browser path is kept",
         "platform=0\r\nbrowserpath=C:\\a=b\\x.exe\r\nscreenwidth=1024\r\n", 0, "C:\\a=b\\x.exe",
         1024},
        {"missing browser path is empty", "platform=1\r\nscreenwidth=1024\r\n", 1, "", 1024},
        // A browser line that answers for the width with a number keeps answering for it.
        {"browser line with a width in it",
         "platform=1\r\nbrowserpath screenwidth=800\r\nscreenwidth=1024\r\n", 1, "800", 800},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(writeFile(candidate(1), c.file));
        const configurationfile::Settings read =
            configurationfile::read(candidate(1), StringSection::hostPathStyle());
        EXPECT_EQ(read.platform, c.platform);
        EXPECT_EQ(read.browserPath, c.browser);
        EXPECT_EQ(read.screenWidth, c.width);
    }
}

TEST_F(ConfigurationTest, BadNumbersRaiseTypeMismatchOrOverflow) {
    struct Case {
        const char* name;
        QByteArray file;
        int error;
    };
    const Case cases[] = {
        // The browser line comes first and contains "platform": it answers for the platform.
        {"platform inside the browser path",
         "browserpath=C:\\platform\\b.exe\r\nplatform=1\r\nscreenwidth=1024\r\n", 13},
        {"missing platform", "browserpath=x\r\nscreenwidth=1024\r\n", 13},
        // Past the browser path's own line there is no width either.
        {"screen width only inside the browser path",
         "platform=1\r\nbrowserpath=/opt/screenwidth/b\r\n", 13},
        {"screen width past the browser path no number",
         "platform=1\r\nbrowserpath=/opt/screenwidth/b\r\nscreenwidth=wide\r\n", 13},
        {"screen width past the browser path beyond 32 bits",
         "platform=1\r\nbrowserpath=/opt/screenwidth/b\r\nscreenwidth=2147483648\r\n", 6},
        {"empty screen width", "platform=1\r\nscreenwidth=\r\n", 13},
        {"not a number", "platform=one\r\nscreenwidth=1024\r\n", 13},
        {"beyond 32 bits", "platform=2147483648\r\nscreenwidth=1024\r\n", 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(writeFile(candidate(1), c.file));
        try {
            configurationfile::read(candidate(1), StringSection::hostPathStyle());
            ADD_FAILURE() << "no error raised";
        } catch (const RuntimeError& error) {
            EXPECT_EQ(error.number(), c.error);
        }
    }
}

TEST(ConfigurationNumber, AcceptsSignedDecimalsWithinThirtyTwoBits) {
    const std::pair<const char*, qint32> good[] = {
        {"0", 0},
        {" 42 ", 42},
        {"-1", -1},
        {"+7", 7},
        {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1},
        {"0000000000000000000001", 1},
    };
    for (const auto& [text, value] : good) {
        SCOPED_TRACE(text);
        EXPECT_EQ(parseConfigurationNumber(text), value);
    }
    const std::pair<const char*, int> bad[] = {
        {"", 13},           {" ", 13},
        {"-", 13},          {"1 2", 13},
        {"1.5", 13},        {"0x10", 13},
        {"\t1", 13},        {"2147483648", 6},
        {"-2147483649", 6}, {"99999999999999999999999999", 6},
    };
    for (const auto& [text, number] : bad) {
        SCOPED_TRACE(text);
        try {
            parseConfigurationNumber(text);
            ADD_FAILURE() << "accepted";
        } catch (const RuntimeError& error) {
            EXPECT_EQ(error.number(), number);
        }
    }
}

// The file's own writing; where the start-up writes it, and that it then uses it, is the first
// run's test.
TEST_F(ConfigurationTest, WritesExactlyFourLinesThatReadBack) {
    configurationfile::write(candidate(1), {-1, "C:\\Program Files\\b=1.exe", 1024});
    EXPECT_EQ(readAll(candidate(1)),
              QByteArray("platform=-1\r\nbrowserpath=C:\\Program Files\\b=1.exe\r\n"
                         "screenwidth=1024\r\n\r\n"));

    // What is written reads back the same.
    const configurationfile::Settings read =
        configurationfile::read(candidate(1), StringSection::hostPathStyle());
    EXPECT_EQ(read.platform, -1);
    EXPECT_EQ(read.browserPath, QString("C:\\Program Files\\b=1.exe"));
    EXPECT_EQ(read.screenWidth, 1024);
}

// Whatever browser path the wizard hands over (listed, typed, pasted or browsed), the file either
// reads back to the three values written, or the write is refused with 5 and the earlier file is
// kept: the other settings' names, "=" and spaces in the path change nothing, and a line break is
// never written.
TEST_F(ConfigurationTest, EveryBrowserPathWrittenReadsBack) {
    enum Outcome { Stored, Refused, StoredWhereTheEncodingHoldsIt };
    const std::pair<QString, Outcome> paths[] = {
        {"/opt/screenwidth/firefox", Stored},
        {"/opt/platform/firefox", Stored},
        {"/opt/browserpath/firefox", Stored},
        {"C:\\Program Files\\screenwidth=1024\\b.exe", Stored},
        {"/home/me/my screenwidth = 800/platform=2 browser", Stored},
        {"screenwidth", Stored},
        {" screenwidth=640 ", Stored},
        {"platform=1 browserpath=x screenwidth=2", Stored},
        {"=", Stored},
        {"", Stored},
        {"/usr/bin/firefox\t", Stored},
        // Separators the reader does not end a line at: stored as they are, where the system's
        // encoding has them (Windows' code pages lack the Unicode ones).
        {"/opt/a\vb\fc", Stored},
        {QString::fromUtf16(u"/opt/a\u2028b\u2029c\u0085d"), StoredWhereTheEncodingHoldsIt},
        {QString::fromUtf16(u"/opt/caf\u00e9/firefox"), StoredWhereTheEncodingHoldsIt},
        {QString::fromUtf16(u"/opt/\u6d4f\u89c8\u5668/firefox"), StoredWhereTheEncodingHoldsIt},
        {"/home/me/Downloads/firefox\nscreenwidth=1", Refused},
        {"/home/me/Downloads/firefox\n", Refused},
        {"C:\\Program Files\\Mozilla Firefox\\firefox.exe\r\n", Refused},
        {"\r/usr/bin/firefox", Refused},
        {"/usr/bin/fire\rfox", Refused},
        {"/usr/bin/fire\r\nplatform=2\r\nfox", Refused},
        {QString(QChar(u'/')) + QChar(char16_t(0xd800)) + "firefox", Refused},
    };
    const std::pair<qint32, qint32> numbers[] = {{-1, 1024}, {0, 0}, {7, -2147483647 - 1}};
    const QString file = candidate(1);
    const QByteArray earlier = "platform=2\r\nbrowserpath=keep\r\nscreenwidth=800\r\n\r\n";
    for (const auto& [path, outcome] : paths) {
        for (const auto& [platform, width] : numbers) {
            SCOPED_TRACE(testing::Message() << path.toStdString() << ", " << platform << ", "
                                            << width << ", outcome " << outcome);
            ASSERT_TRUE(writeFile(file, earlier));
            int refusal = 0;
            try {
                configurationfile::write(file, {platform, path, width});
            } catch (const RuntimeError& error) {
                refusal = error.number();
            }
            if (refusal != 0) {
                EXPECT_NE(outcome, Stored);
                EXPECT_EQ(refusal, RuntimeError::InvalidProcedureCall);
                EXPECT_EQ(readAll(file), earlier);
                EXPECT_EQ(QDir(launcher).entryList(QDir::Files | QDir::Hidden),
                          QStringList{"orvanemenu.ini"});
                continue;
            }
            EXPECT_NE(outcome, Refused);
            const configurationfile::Settings read =
                configurationfile::read(file, StringSection::PathStyle::Posix);
            EXPECT_EQ(read.platform, platform);
            EXPECT_EQ(read.browserPath, path);
            EXPECT_EQ(read.screenWidth, width);
        }
    }
}

TEST_F(ConfigurationTest, FailedWriteRaisesAndKeepsTheEarlierFile) {
    const QByteArray earlier = "platform=2\r\nbrowserpath=keep\r\nscreenwidth=1024\r\n\r\n";
    ASSERT_TRUE(writeFile(candidate(1), earlier));
    const configurationfile::Settings settings{1, "new", 800};

    // A launcher folder that has gone away: nothing can be created there.
    EXPECT_THROW(configurationfile::write(launcher + "/missing/orvanemenu.ini", settings),
                 RuntimeError);

    // The file's own name taken by a folder: the rename over it fails after the write.
    const QString blocked = root.filePath("blocked");
    ASSERT_TRUE(QDir().mkpath(blocked + "/orvanemenu.ini"));
    EXPECT_THROW(configurationfile::write(blocked + "/orvanemenu.ini", settings), RuntimeError);
    EXPECT_EQ(QDir(blocked).entryList(QDir::Files | QDir::Hidden), QStringList());

    EXPECT_EQ(readAll(candidate(1)), earlier);
}

// The classification itself is the platform layer's table (its own suite); here only what the
// Executive hands it: the record's family, major and minor version in that order, or a zeroed
// record when the host could not answer.
TEST(PlatformClassification, LearnsFromTheVersionRecord) {
    struct Case {
        bool answered;
        quint32 family, major, minor;
        qint32 expected;
    };
    const Case cases[] = {
        {true, 1, 4, 90, 2},
        {true, 2, 5, 1, 4},
        {true, 2, 1, 5, 0}, // an NT release it does not know; read as 5.1 it would be 4
        {false, 2, 5, 0, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.family << " " << c.major << "." << c.minor
                                        << (c.answered ? "" : " unanswered"));
        FakeServices fake;
        fake.version = {c.answered, c.family, c.major, c.minor};
        Executive executive(fake, fake);
        EXPECT_EQ(executive.learnplatformversion(), c.expected);
    }
}

// A first run in-process: the narration up to the wizard, the wizard driven through its three
// steps, and the file written from the choices.
class FirstRunTest : public ConfigurationTest {};

TEST_F(FirstRunTest, WizardChoicesAreNarratedAndWritten) {
    const QString browser = root.filePath("browser");
    ASSERT_TRUE(writeFile(browser, "#!/bin/sh\n"));
    fake.browsers = {{"Browser is installed", browser}};
    fake.version = {true, 2, 4, 0};
    QString wizardTitle;
    whenWizardShows([&](installer& wizard) {
        wizardTitle = wizard.windowTitle();
        findControl<QPushButton>(wizard, "Command1", 0)->click();
        findControl<QComboBox>(wizard, "Combo1", 1)->setCurrentIndex(0);
        findControl<QPushButton>(wizard, "Command1", 1)->click();
        for (std::size_t step = 2; step < std::size_t(wizardsteps::kCount); ++step)
            findControl<QPushButton>(wizard, "Command1", step)->click();
    });
    {
        Executive executive(fake, fake);
        gExecutive = &executive;
        executive.InitializeExecutive();

        EXPECT_EQ(wizardTitle, "Orvane(tm) Installer " + testsupport::versionText());
        EXPECT_EQ(readAll(candidate(1)), "platform=3\r\nbrowserpath=" + browser.toLocal8Bit() +
                                             "\r\nscreenwidth=1024\r\n\r\n");
        EXPECT_EQ(executive.InitDataPath(), candidate(1));

        // The whole narration, the places searched and the wizard's choices in it.
        QStringList searched;
        for (int i = 0; i < 5; ++i)
            searched << candidate(i);
        const QList<transcript::NarrationRecord> records = transcript::narration(
            {"opening", "first-run"}, {launcher, {3, browser, 1024}, searched});
        ASSERT_FALSE(records.isEmpty());
        EXPECT_EQ(testsupport::afterDateLine(readAll(launcher + "/orvanemenu.log")),
                  transcript::narrationLog(records));
        consoleform* const console = topLevel<consoleform>();
        ASSERT_NE(console, nullptr);
        EXPECT_TRUE(testsupport::shownText(*console).contains(
            "Looking for initialization file...The Game Launcher cannot find the initialization "
            "file."));

        // The 2000 ms pause comes right before the wizard, the 3000 ms one before the menu.
        EXPECT_NE(std::find(fake.pauses.begin(), fake.pauses.end(), 2000), fake.pauses.end());
        EXPECT_EQ(fake.pauses.back(), 3000);
        topLevel<orvanemenuform>()->hide();
    }
}

TEST_F(FirstRunTest, FrameCloseWritesTheUntouchedValues) {
    const auto executive = startUp([](installer& wizard) { wizard.close(); });
    EXPECT_EQ(readAll(candidate(1)),
              QByteArray("platform=0\r\nbrowserpath=\r\nscreenwidth=0\r\n\r\n"));
    topLevel<orvanemenuform>()->hide();
}

TEST_F(FirstRunTest, CancelEndsTheProgramWithoutAFile) {
    bool ended = false;
    const auto executive = startUp(
        [](installer& wizard) { findControl<QPushButton>(wizard, "Command3")->click(); }, &ended);

    EXPECT_TRUE(ended);
    EXPECT_EQ(fake.endings, std::vector<int>{0});
    EXPECT_FALSE(QFile::exists(candidate(1)));
    EXPECT_FALSE(topLevel<orvanemenuform>()->isVisible());
    // The log keeps what was narrated up to the wizard.
    EXPECT_TRUE(logLines().contains("The Game Launcher is starting the Installer..."));
    EXPECT_FALSE(logLines().contains("Writing initialization file..."));
}

// A write that fails ends the first run in the run-time error report, with no configuration file
// in use and nothing left half-written.
TEST_F(FirstRunTest, FailedWriteEndsInTheRuntimeErrorReport) {
    // The file's own name taken by a folder: the search passes it over, and the rename over it
    // fails after the write.
    ASSERT_TRUE(QDir().mkpath(candidate(1)));
    whenWizardShows([](installer& wizard) { wizard.close(); });

    EXPECT_TRUE(endsProgram([this] { menu::Main(fake, fake); }));

    EXPECT_EQ(fake.errors, QStringList{"Run-time error '75':\n\nPath/File access error"});
    EXPECT_EQ(fake.endings, std::vector<int>{1});
    ASSERT_NE(gExecutive, nullptr);
    EXPECT_EQ(gExecutive->InitDataPath(), QString());
    EXPECT_TRUE(logLines().contains("Writing initialization file..."));
    EXPECT_EQ(QDir(launcher).entryList(QDir::Files | QDir::Hidden), QStringList{"orvanemenu.log"});
    menu::Release();
}

// A browser path the file cannot hold (a file whose name holds a line break, chosen with Browse)
// ends the first run in the run-time error report, and no file is written that would read back
// another browser.
TEST_F(FirstRunTest, UnstorableBrowserPathEndsInTheRuntimeErrorReport) {
    fake.chosenFile = root.filePath("odd\nname/firefox");
    whenWizardShows([](installer& wizard) {
        findControl<QPushButton>(wizard, "Command1", 0)->click();
        findControl<QPushButton>(wizard, "command2")->click();
        for (std::size_t step = 1; step < std::size_t(wizardsteps::kCount); ++step)
            findControl<QPushButton>(wizard, "Command1", step)->click();
    });

    EXPECT_TRUE(endsProgram([this] { menu::Main(fake, fake); }));

    EXPECT_EQ(fake.errors,
              QStringList{"Run-time error '5':\n\nInvalid procedure call or argument"});
    EXPECT_EQ(fake.endings, std::vector<int>{1});
    ASSERT_NE(gExecutive, nullptr);
    EXPECT_EQ(gExecutive->InitDataPath(), QString());
    EXPECT_EQ(QDir(launcher).entryList(QDir::Files | QDir::Hidden), QStringList{"orvanemenu.log"});
    menu::Release();
}

} // namespace
