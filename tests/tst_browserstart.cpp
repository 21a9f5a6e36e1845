// The menu's launch with the machine's real process start: browser paths that are folders, not
// executable, or full of spaces and shell characters. Each bad path gets the menu's message and
// runs nothing; a good path with shell characters runs exactly that program with one argument.
#include "launcher/executive.h"
#include "tests/fakeservices.h"
#include "tests/testsupport.h"
#include "windows/controlname.h"
#include "windows/orvanemenuform.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include <memory>

namespace {

// Recording services whose process start is the real one.
class RealStartServices : public FakeServices {
public:
    bool startProgram(const QString& program, const QString& argument, QString* error) override {
        FakeServices::startProgram(program, argument, error);
        return realSystemServices().startProgram(program, argument, error);
    }
};

bool writeFile(const QString& path, const QByteArray& bytes, QFile::Permissions permissions) {
    return testsupport::writeFile(path, bytes) && QFile::setPermissions(path, permissions);
}

constexpr QFile::Permissions kReadWrite = QFile::ReadOwner | QFile::WriteOwner;
constexpr QFile::Permissions kExecutable = kReadWrite | QFile::ExeOwner;

class BrowserStartTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(root.isValid());
        launcher = root.filePath("launcher");
        ASSERT_TRUE(QDir().mkpath(launcher + "/ambertides"));
        ASSERT_TRUE(writeFile(launcher + "/ambertides/start.html", "<html></html>", kReadWrite));
        // Anything run through a shell would create this file.
        marker = root.filePath("pwned");
        // A folder whose name a shell would take apart into several commands.
        shellFolder = root.filePath("Web $(touch " + marker + "); `touch " + marker + "` & x");
        ASSERT_TRUE(QDir().mkpath(shellFolder));
        fake.directory = launcher;
        exec = std::make_unique<Executive>(fake, fake, StartupPacing{},
                                           StringSection::PathStyle::Posix);
        gExecutive = exec.get();
    }
    void TearDown() override {
        exec.reset();
        gExecutive = nullptr;
    }

    // A script that would leave the marker behind if it ever ran.
    QByteArray markerScript() const { return "#!/bin/sh\ntouch '" + marker.toUtf8() + "'\n"; }

    // Clicks the first cover in a menu whose browser is `browser`; true if the countdown started.
    bool clickFirstCover(const QString& browser) {
        exec->setbrowserpath(browser);
        orvanemenuform form;
        exec->attach(form);
        form.Load();
        form.Picture1_Click(0);
        const bool counting = findControl<QTimer>(form, "Timer1")->isActive();
        findControl<QTimer>(form, "Timer1")->stop();
        return counting;
    }

    QTemporaryDir root;
    QString launcher;
    QString marker;
    QString shellFolder;
    RealStartServices fake;
    std::unique_ptr<Executive> exec;
};

TEST_F(BrowserStartTest, BadBrowserPathsAreReportedAndRunNothing) {
    ASSERT_TRUE(writeFile(root.filePath("not executable"), markerScript(), kReadWrite));
    ASSERT_TRUE(writeFile(shellFolder + "/browser", markerScript(), kReadWrite));
    const QString cases[] = {
        root.filePath("a folder"),
        root.filePath("not executable"),
        root.filePath("x; touch " + marker),
        shellFolder + "/browser",
        shellFolder,
        "",
    };
    ASSERT_TRUE(QDir().mkpath(cases[0]));
    const QString url = exec->startPageUrl(0);
    for (const QString& browser : cases) {
        SCOPED_TRACE(browser.toStdString());
        fake.informations.clear();
        fake.starts.clear();

        EXPECT_FALSE(clickFirstCover(browser));
        EXPECT_EQ(fake.informations, QStringList{testsupport::kLaunchFailure});
        ASSERT_EQ(fake.starts.size(), 1u);
        EXPECT_EQ(fake.starts[0].program, browser);
        EXPECT_EQ(fake.starts[0].argument, url);
        EXPECT_FALSE(QFile::exists(marker));
    }
    // A start through a shell may run its commands a moment later.
    EXPECT_FALSE(testsupport::waitUntil([&] { return QFile::exists(marker); }, 500));
}

TEST_F(BrowserStartTest, ShellCharactersInTheBrowserPathRunOnlyThatProgram) {
    const QString record = root.filePath("record");
    const QString browser = shellFolder + "/browser";
    // Records its arguments one a line, then its argument count, and only then is the record
    // complete.
    ASSERT_TRUE(writeFile(browser,
                          "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" +
                              record.toUtf8() + ".part'\necho \"$#\" >> '" + record.toUtf8() +
                              ".part'\nmv '" + record.toUtf8() + ".part' '" + record.toUtf8() +
                              "'\n",
                          kExecutable));

    EXPECT_TRUE(clickFirstCover(browser));
    EXPECT_TRUE(fake.informations.isEmpty());

    // The program is detached: wait (generously) for its record.
    testsupport::waitUntil([&] { return QFile::exists(record); }, 60000);
    QFile file(record);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << "the browser did not run";
    EXPECT_EQ(QString::fromUtf8(file.readAll()), exec->startPageUrl(0) + "\n1\n");
    EXPECT_FALSE(QFile::exists(marker));
}

} // namespace
