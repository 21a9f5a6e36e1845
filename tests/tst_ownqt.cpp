// The release folder's own Qt, in this process: what OwnQt sets aside of a desktop's pointers at
// another Qt and puts back once Qt has started (the browser the program starts later inherits the
// environment as the player had it), and where it has Qt find its plug-ins and faces: in the
// program's folder it is given, and only when that folder is a release folder; and which of the
// folder's faces it registers: only those the system lacks in the same file.
#include "launcher/ownqt.h"
#include "windows/facefile.h"
#include "windows/layoutfont.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QWidget>
#include <QtEndian>
#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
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
const QString kSystemFaces = QStringLiteral("/usr/share/fonts/truetype/dejavu/");
// The faces a release folder carries (cmake/linux-folder.cmake).
const char* const kFolderFaces[] = {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf",
                                    "DejaVuSansCondensed.ttf", "DejaVuSansCondensed-Bold.ttf"};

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

// The face `bytes` with its family "DejaVu Sans", as the Windows names spell it (UTF-16), made
// "DejaVu San<last>": a face no system has.
QByteArray renamedFace(QByteArray bytes, char last) {
    const QByteArray utf16("\0S\0a\0n\0s", 8);
    const QByteArray renamed = QByteArray("\0S\0a\0n\0", 7) + last;
    for (qsizetype at = bytes.indexOf(utf16); at >= 0; at = bytes.indexOf(utf16, at))
        bytes.replace(at, utf16.size(), renamed);
    return bytes;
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

// What the face reader takes from each face a release folder carries is what fontconfig lists
// the system's copy by: one of its families, one of its styles, its fontversion.
TEST(FaceFile, ReadsWhatFontconfigListsTheFaceBy) {
    FcFontSet* system = FcConfigGetFonts(FcConfigGetCurrent(), FcSetSystem);
    ASSERT_NE(system, nullptr);
    for (const char* name : kFolderFaces) {
        SCOPED_TRACE(name);
        const QString path = kSystemFaces + QLatin1String(name);
        const std::optional<FaceFile> face = readFaceFile(path);
        ASSERT_TRUE(face.has_value());
        EXPECT_EQ(face->size, QFileInfo(path).size());
        FcPattern* listed = nullptr;
        for (int i = 0; i < system->nfont && !listed; ++i) {
            FcChar8* file = nullptr;
            if (FcPatternGetString(system->fonts[i], FC_FILE, 0, &file) == FcResultMatch &&
                path == QString::fromUtf8(reinterpret_cast<const char*>(file)))
                listed = system->fonts[i];
        }
        ASSERT_NE(listed, nullptr) << "fontconfig does not list it (fonts-dejavu-extra)";
        std::vector<std::string> families, styles;
        FcChar8* text = nullptr;
        for (int i = 0; FcPatternGetString(listed, FC_FAMILY, i, &text) == FcResultMatch; ++i)
            families.emplace_back(reinterpret_cast<const char*>(text));
        for (int i = 0; FcPatternGetString(listed, FC_STYLE, i, &text) == FcResultMatch; ++i)
            styles.emplace_back(reinterpret_cast<const char*>(text));
        EXPECT_NE(std::find(families.begin(), families.end(), face->family.toStdString()),
                  families.end())
            << face->family.toStdString();
        EXPECT_NE(std::find(styles.begin(), styles.end(), face->style.toStdString()), styles.end())
            << face->style.toStdString();
        int version = 0;
        ASSERT_EQ(FcPatternGetInteger(listed, FC_FONTVERSION, 0, &version), FcResultMatch);
        EXPECT_EQ(face->revision, version);
    }
    // No face at all, or one cut short before its tables: nothing, rather than names made up.
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QFile face(kSystemFaces + QLatin1String(kFolderFaces[0]));
    ASSERT_TRUE(face.open(QIODevice::ReadOnly));
    const QByteArray bytes = face.readAll();
    for (const QByteArray& contents :
         {bytes.left(100), QByteArray("not a face at all"), QByteArray()}) {
        QFile cut(folder.filePath(QStringLiteral("cut.ttf")));
        ASSERT_TRUE(cut.open(QIODevice::WriteOnly | QIODevice::Truncate));
        cut.write(contents);
        cut.close();
        EXPECT_FALSE(readFaceFile(cut.fileName()).has_value()) << contents.size() << " bytes";
    }
    EXPECT_FALSE(readFaceFile(folder.filePath(QStringLiteral("missing.ttf"))).has_value());
}

// A face the system has in the same file is only asked for by name; one that differs from the
// system's in its family, its revision or its size, is registered. Either way the windows then
// ask for DejaVu Sans by name.
TEST_F(OwnQtTest, RegistersOnlyTheFacesTheSystemLacks) {
    makeReleaseFolder();
    QFile original(kSystemFaces + QLatin1String(kFolderFaces[0]));
    ASSERT_TRUE(original.open(QIODevice::ReadOnly));
    const QByteArray bytes = original.readAll();
    // The head table's fontRevision, found through the table directory.
    qint64 revisionAt = -1;
    const int tables = (uchar(bytes[4]) << 8) | uchar(bytes[5]);
    for (int i = 0; i < tables; ++i)
        if (bytes.mid(12 + i * 16, 4) == "head")
            revisionAt = qFromBigEndian<quint32>(bytes.constData() + 12 + i * 16 + 8) + 4;
    ASSERT_GT(revisionAt, 0);
    QByteArray otherRevision = bytes;
    otherRevision[int(revisionAt) + 3] = char(otherRevision[int(revisionAt) + 3] ^ 1);
    const QByteArray otherFamily = renamedFace(bytes, 'z');

    struct Case {
        const char* what;
        QByteArray contents;
        bool registered;
    };
    const Case cases[] = {
        {"the system's own face", bytes, false},
        {"another revision", otherRevision, true},
        {"another size", bytes + QByteArray(4, '\0'), true},
        {"another family", otherFamily, true},
    };
    const QString fonts = mFolder + QStringLiteral("/fonts");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QFile face(fonts + QStringLiteral("/DejaVuSans.ttf"));
        ASSERT_TRUE(face.open(QIODevice::WriteOnly | QIODevice::Truncate));
        face.write(c.contents);
        face.close();
        OwnQt ownQt(mFolder);
        EXPECT_EQ(
            toStd(loadLayoutFaces(fonts)),
            toStd(c.registered ? QStringList{QStringLiteral("DejaVuSans.ttf")} : QStringList{}));
        EXPECT_EQ(layoutFont(8, QFont::Condensed).family(), kLayoutFamily);
        QCoreApplication::setLibraryPaths(mLibraryPaths);
    }
}

// The folder's faces are loaded only once the first window is exposed, after it is mapped, and
// they are at hand before it draws anything: its text is drawn in them as if they had been there
// from the start.
TEST_F(OwnQtTest, FolderFacesAreAtHandBeforeTheFirstWindowDraws) {
    makeReleaseFolder();
    QFile original(kSystemFaces + QLatin1String(kFolderFaces[0]));
    ASSERT_TRUE(original.open(QIODevice::ReadOnly));
    const QString family = QStringLiteral("DejaVu Sanq");
    QFile face(mFolder + QStringLiteral("/fonts/DejaVuSans.ttf"));
    ASSERT_TRUE(face.open(QIODevice::WriteOnly | QIODevice::Truncate));
    face.write(renamedFace(original.readAll(), 'q'));
    face.close();

    class FirstWindow : public QWidget {
    public:
        explicit FirstWindow(QString family) : mFamily(std::move(family)) {}
        std::optional<bool> faceAtFirstPaint;

    protected:
        void paintEvent(QPaintEvent*) override {
            if (!faceAtFirstPaint)
                faceAtFirstPaint = QFontDatabase::families().contains(mFamily);
        }

    private:
        QString mFamily;
    };

    OwnQt ownQt(mFolder);
    ownQt.started();
    EXPECT_FALSE(QFontDatabase::families().contains(family)) << "loaded before any window";
    FirstWindow window(family);
    window.resize(200, 100);
    window.show();
    QDeadlineTimer deadline(5000);
    while (!window.faceAtFirstPaint && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    ASSERT_TRUE(window.faceAtFirstPaint.has_value()) << "the window was never drawn";
    EXPECT_TRUE(*window.faceAtFirstPaint);
    QCoreApplication::setLibraryPaths(mLibraryPaths);
}

} // namespace
