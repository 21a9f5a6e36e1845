// The release folder's own Qt, in this process: what OwnQt sets aside of a desktop's pointers at
// another Qt and puts back once Qt has started (the browser the program starts later inherits the
// environment as the player had it), and where it has Qt find its plug-ins and faces: in the
// program's folder it is given, and only when that folder is a release folder.
#include "launcher/ownqt.h"
#include "windows/layoutfont.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

namespace {

// Desktops' environments as KDE or another Qt's desktop sets them, with the player's own choices
// beside them; nullptr for a variable that is not set at all. Each variable set aside has a value
// in one desktop, so that leaving it out of what is set aside shows.
struct Variable {
    const char* name;
    const char* value;
    bool setAside; // while Qt starts in a release folder
};
using Desktop = std::vector<Variable>;
const Desktop kDesktops[] = {
    {
        // Needs no setting aside: the library paths OwnQt sets replace it.
        {"QT_PLUGIN_PATH", "/usr/lib/x86_64-linux-gnu/qt6/plugins", false},
        {"QT_QPA_PLATFORMTHEME", "kde", true},
        {"QT_STYLE_OVERRIDE", "Breeze", true},
        {"QT_QPA_PLATFORM_PLUGIN_PATH", "/usr/lib/x86_64-linux-gnu/qt6/plugins/platforms", true},
        // The player's to use.
        {"QT_QPA_PLATFORM", "xcb", false},
        {"QT_SCALE_FACTOR", "1.5", false},
    },
    {
        // Set but empty is not unset: it comes back empty.
        {"QT_STYLE_OVERRIDE", "", true},
        // Unset stays unset, rather than coming back empty.
        {"QT_QPA_PLATFORMTHEME", nullptr, true},
        {"QT_QPA_PLATFORM_PLUGIN_PATH", nullptr, true},
    },
};

const QString kLayoutFamily = QStringLiteral("DejaVu Sans");

// The whole environment, sorted, in a form the failure messages print readably.
std::vector<std::string> environment() {
    QStringList entries = QProcessEnvironment::systemEnvironment().toStringList();
    std::vector<std::string> sorted;
    for (const QString& entry : entries)
        sorted.push_back(entry.toStdString());
    std::sort(sorted.begin(), sorted.end());
    return sorted;
}

std::vector<std::string> toStd(const QStringList& list) {
    std::vector<std::string> out;
    for (const QString& entry : list)
        out.push_back(entry.toStdString());
    return out;
}

class OwnQtTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(mTemporary.isValid());
        // A player's folder name: a space, an apostrophe and letters beyond ASCII.
        mFolder = mTemporary.path() + QStringLiteral("/Jeux d'été");
        ASSERT_TRUE(QDir().mkpath(mFolder + QStringLiteral("/plugins")));
        ASSERT_TRUE(QDir().mkpath(mFolder + QStringLiteral("/fonts")));
        // The face the layouts were measured with, as the release folder carries it.
        ASSERT_TRUE(QFile::copy(QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"),
                                mFolder + QStringLiteral("/fonts/DejaVuSans.ttf")))
            << "needs fonts-dejavu-core (scripts/deps.sh)";
        mLibraryPaths = QCoreApplication::libraryPaths();
        for (const Desktop& desktop : kDesktops)
            for (const Variable& variable : desktop)
                mSaved.emplace_back(variable.name, qgetenv(variable.name),
                                    qEnvironmentVariableIsSet(variable.name));
        enter(kDesktops[0]);
    }

    // The environment of `desktop`: its variables as it has them, the other desktops' unset.
    void enter(const Desktop& desktop) {
        for (const auto& saved : mSaved)
            qunsetenv(std::get<0>(saved));
        for (const Variable& variable : desktop)
            if (variable.value)
                qputenv(variable.name, variable.value);
    }

    void TearDown() override {
        QCoreApplication::setLibraryPaths(mLibraryPaths);
        for (const auto& [name, value, set] : mSaved) {
            if (set)
                qputenv(name, value);
            else
                qunsetenv(name);
        }
    }

    void makeReleaseFolder() {
        QFile marker(mFolder + QStringLiteral("/qt.conf"));
        ASSERT_TRUE(marker.open(QIODevice::WriteOnly));
        marker.write("[Paths]\nPrefix = .\nPlugins = plugins\n");
    }

    QTemporaryDir mTemporary;
    QString mFolder;
    QStringList mLibraryPaths;
    std::vector<std::tuple<const char*, QByteArray, bool>> mSaved;
};

// Runs first: the faces, once loaded, stay for the rest of the process.
TEST_F(OwnQtTest, AnywhereButAReleaseFolderChangesNothing) {
    // A build's or an install's folder: no qt.conf, though a fonts folder beside the program.
    const std::vector<std::string> before = environment();
    OwnQt ownQt(mFolder);
    EXPECT_EQ(environment(), before);
    EXPECT_EQ(toStd(QCoreApplication::libraryPaths()), toStd(mLibraryPaths));
    ownQt.started();
    EXPECT_EQ(environment(), before);
    EXPECT_NE(layoutFont(8, QFont::Condensed).family(), kLayoutFamily)
        << "the faces were loaded from a folder that is no release folder";
}

TEST_F(OwnQtTest, ReleaseFolderSetsAsideAnotherQtUntilQtHasStarted) {
    makeReleaseFolder();
    for (const Desktop& desktop : kDesktops) {
        SCOPED_TRACE(desktop.front().name);
        enter(desktop);
        const std::vector<std::string> before = environment();

        OwnQt ownQt(mFolder);
        // Qt's plug-ins from the folder it was given, and from nowhere else.
        EXPECT_EQ(toStd(QCoreApplication::libraryPaths()),
                  toStd({mFolder + QStringLiteral("/plugins")}));
        for (const Variable& variable : desktop) {
            SCOPED_TRACE(variable.name);
            if (variable.setAside || !variable.value) {
                EXPECT_FALSE(qEnvironmentVariableIsSet(variable.name));
            } else {
                ASSERT_TRUE(qEnvironmentVariableIsSet(variable.name));
                EXPECT_EQ(qgetenv(variable.name).toStdString(), variable.value);
            }
        }

        // What a program started from now on inherits: the environment exactly as it was.
        ownQt.started();
        EXPECT_EQ(environment(), before);
        EXPECT_EQ(layoutFont(8, QFont::Condensed).family(), kLayoutFamily)
            << "the folder's faces were not loaded";
        QCoreApplication::setLibraryPaths(mLibraryPaths);
    }
}

} // namespace
