// The launcher folder shared with a sandboxed app through the desktop's real document portal, on a
// session bus of the suite's own (tests/documentportal-session.sh starts it): what the app can read
// of the folder, what it cannot do there, and that the folder keeps one document.
#include "core/documentportal.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cerrno>
#include <fcntl.h>
#include <sys/types.h>
#include <unistd.h>

namespace {

const QString kApp = QStringLiteral("org.example.Browser");

class DocumentPortal : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(scratch.isValid());
        launcher = scratch.filePath(QStringLiteral("Launcher folder"));
        for (const char* file : {"ambertides/start.html", "ambertides/picture.png",
                                 "copperorchard/start.html", "orvanemenu.ini"}) {
            const QString path = launcher + QLatin1Char('/') + QLatin1String(file);
            ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
            QFile out(path);
            ASSERT_TRUE(out.open(QIODevice::WriteOnly));
            out.write(file);
        }
    }

    // Outside the sandbox the portal's files are in $XDG_RUNTIME_DIR/doc (the session's, a
    // scratch folder here), each app's under by-app/; inside a sandbox Flatpak puts the app's at
    // /run/user/<uid>/doc, which is what the share names.
    static QString asTheAppSeesIt(const QString& shared, const QString& app) {
        const QString document = QFileInfo(QFileInfo(shared).path()).fileName();
        return qEnvironmentVariable("XDG_RUNTIME_DIR") + QStringLiteral("/doc/by-app/") + app +
               QLatin1Char('/') + document + QLatin1Char('/') + QFileInfo(shared).fileName();
    }

    static QByteArray read(const QString& path) {
        QFile in(path);
        return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray("(unreadable)");
    }

    QTemporaryDir scratch;
    QString launcher;
};

TEST_F(DocumentPortal, SharesTheWholeFolderReadOnlyWithThatAppAlone) {
    QString reason;
    const QString shared = documentportal::shareFolder(launcher, kApp, &reason);
    ASSERT_FALSE(shared.isEmpty()) << reason.toStdString();
    EXPECT_EQ(QFileInfo(shared).fileName(), QStringLiteral("Launcher folder"));
    EXPECT_EQ(QFileInfo(QFileInfo(shared).path()).path(),
              QStringLiteral("/run/user/%1/doc").arg(getuid()));

    const QString seen = asTheAppSeesIt(shared, kApp);
    for (const char* file :
         {"ambertides/start.html", "ambertides/picture.png", "copperorchard/start.html"})
        EXPECT_EQ(read(seen + QLatin1Char('/') + QLatin1String(file)), QByteArray(file)) << file;

    // Read only: nothing is changed or added through the share.
    const QByteArray page = QFile::encodeName(seen + QStringLiteral("/ambertides/start.html"));
    EXPECT_EQ(::open(page.constData(), O_WRONLY | O_APPEND), -1);
    const QByteArray added = QFile::encodeName(seen + QStringLiteral("/ambertides/added.html"));
    EXPECT_EQ(::open(added.constData(), O_WRONLY | O_CREAT, 0644), -1);
    EXPECT_FALSE(QFileInfo::exists(launcher + QStringLiteral("/ambertides/added.html")));
    EXPECT_EQ(read(launcher + QStringLiteral("/ambertides/start.html")),
              QByteArray("ambertides/start.html"));

    // Another app is given nothing.
    EXPECT_FALSE(QFileInfo::exists(asTheAppSeesIt(shared, QStringLiteral("org.example.Other"))));
}

TEST_F(DocumentPortal, KeepsOneDocumentForTheFolder) {
    QString reason;
    const QString first = documentportal::shareFolder(launcher, kApp, &reason);
    ASSERT_FALSE(first.isEmpty()) << reason.toStdString();
    EXPECT_EQ(documentportal::shareFolder(launcher, kApp, &reason), first);
    // Another app shares the same document, granted to it too.
    const QString other = QStringLiteral("org.example.Other");
    EXPECT_EQ(documentportal::shareFolder(launcher, other, &reason), first);
    EXPECT_EQ(read(asTheAppSeesIt(first, other) + QStringLiteral("/ambertides/start.html")),
              QByteArray("ambertides/start.html"));
}

TEST_F(DocumentPortal, RefusesWhatItCannotShareSayingWhy) {
    for (const QString& folder :
         {QString(), QStringLiteral("/"), launcher + QStringLiteral("/none")}) {
        QString reason;
        EXPECT_EQ(documentportal::shareFolder(folder, kApp, &reason), QString())
            << folder.toStdString();
        EXPECT_FALSE(reason.isEmpty()) << folder.toStdString();
    }
}

} // namespace
