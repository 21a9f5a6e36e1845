// The launcher folder from the executable's folder, and the file URL of a volume's start page,
// in both path styles.
#include "core/launcherpaths.h"
#include "launcher/executive.h"
#include "tests/fakeservices.h"

#include <QUrl>
#include <gtest/gtest.h>

namespace {

using Style = StringSection::PathStyle;

TEST(LauncherPaths, LauncherDirectoryFromTheExecutableFolder) {
    struct Case {
        Style style;
        const char* executableFolder;
        const char* expected;
    };
    const Case cases[] = {
        {Style::Windows, "C:\\Games\\Launcher", "C:\\Games\\Launcher"},
        {Style::Windows, "C:\\", "C:"},
        {Style::Windows, "D:\\ab", "D:\\ab"},
        {Style::Posix, "/home/ana/Orvane Games", "/home/ana/Orvane Games"},
        {Style::Posix, "/", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.executableFolder);
        EXPECT_EQ(launcherpaths::launcherDirectory(c.executableFolder, c.style),
                  QString(c.expected));
    }
}

// gamepathurl is the folder part of the URL; the start page's URL puts the scheme before it and
// the volume's page after it.
TEST(LauncherPaths, VolumeStartPageUrls) {
    struct Case {
        Style style;
        QString folder; // the executable's
        QString gamepathurl;
        QString url;
    };
    const Case cases[] = {
        {Style::Windows, "C:\\Program Files\\Launcher", "C|\\Program%20Files\\Launcher",
         "file:///C|\\Program%20Files\\Launcher\\ambertides\\start.html"},
        {Style::Windows, "C:\\", "C|", "file:///C|\\ambertides\\start.html"},
        {Style::Windows, "D:\\Games #1\\100% ?", "D|\\Games%20%231\\100%25%20%3F",
         "file:///D|\\Games%20%231\\100%25%20%3F\\ambertides\\start.html"},
        {Style::Windows, QString::fromUtf8("E:\\Spiele\\Gr\u00fcn\t\U0001F30A"),
         "E|\\Spiele\\Gr%C3%BCn%09%F0%9F%8C%8A",
         "file:///E|\\Spiele\\Gr%C3%BCn%09%F0%9F%8C%8A\\ambertides\\start.html"},
        {Style::Posix, "/home/ana/Orvane Games", "/home/ana/Orvane%20Games",
         "file:///home/ana/Orvane%20Games/ambertides/start.html"},
        {Style::Posix, "/", "", "file:///ambertides/start.html"},
        {Style::Posix, "/opt/a:b\\c", "/opt/a:b%5Cc", "file:///opt/a:b%5Cc/ambertides/start.html"},
        // The control characters at both ends of ASCII, and the last printable one.
        {Style::Posix,
         "/opt/\x01"
         "a\x7f~",
         "/opt/%01a%7F~", "file:///opt/%01a%7F~/ambertides/start.html"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder.toStdString());
        FakeServices fake;
        fake.directory = c.folder;
        Executive executive(fake, fake, {}, c.style);
        EXPECT_EQ(executive.startPageUrl(0), c.url);
        EXPECT_EQ(executive.gamepathurl(), c.gamepathurl);
    }
}

// A POSIX URL must lead a browser back to the very folder it was made from.
TEST(LauncherPaths, PosixUrlsMapBackToTheFolder) {
    const QString folders[] = {"/tmp/Orvane Games", "/tmp/#1 %41 ?x=y", "/tmp/a\\b",
                               QString::fromUtf8("/tmp/\u00e9t\u00e9/\U0001F30A"), "/tmp/[{}]|;&"};
    for (const QString& folder : folders) {
        SCOPED_TRACE(folder.toStdString());
        const QUrl url(launcherpaths::fileUrlScheme(Style::Posix) +
                       launcherpaths::fileUrlPath(folder, Style::Posix));
        ASSERT_TRUE(url.isValid());
        EXPECT_TRUE(url.isLocalFile());
        EXPECT_EQ(url.toLocalFile(), folder);
    }
}

} // namespace
