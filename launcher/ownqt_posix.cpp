// The release folder's own Qt on POSIX systems, known by qt.conf beside the program
// (launcher/ownqt.h).
#include "launcher/ownqt.h"

#include "windows/layoutfont.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QtGlobal>

namespace {
// What the folder holds besides Qt's libraries (lib/, found through the RUNPATH $ORIGIN/lib).
const QString kMarker = QStringLiteral("/qt.conf");
const QString kPlugins = QStringLiteral("/plugins");
const QString kFaces = QStringLiteral("/fonts");

// Variables through which a desktop points every Qt program at its own Qt's parts. Read by Qt
// while the QApplication is made; QT_PLUGIN_PATH needs no setting aside, as the library paths set
// below replace it. QT_QPA_PLATFORM and QT_SCALE_FACTOR are the player's to use and stay.
constexpr const char* kOtherQtVariables[] = {"QT_QPA_PLATFORMTHEME", "QT_STYLE_OVERRIDE",
                                             "QT_QPA_PLATFORM_PLUGIN_PATH"};
} // namespace

OwnQt::OwnQt(const QString& programFolder) {
    if (!QFileInfo::exists(programFolder + kMarker))
        return;
    mFolder = programFolder;
    // Set before the QApplication exists, the list is the only place plug-ins are looked for:
    // neither QT_PLUGIN_PATH nor the path this Qt was built with is added.
    QCoreApplication::setLibraryPaths({mFolder + kPlugins});
    for (const char* name : kOtherQtVariables) {
        if (!qEnvironmentVariableIsSet(name))
            continue;
        mSetAside.emplace_back(name, qgetenv(name));
        qunsetenv(name);
    }
}

void OwnQt::started() {
    for (const auto& [name, value] : mSetAside)
        qputenv(name, value);
    mSetAside.clear();
    if (!mFolder.isEmpty())
        deferLayoutFaces(mFolder + kFaces);
}
