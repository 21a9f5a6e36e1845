// The release folder carries its own Qt: its libraries (found through the program's RUNPATH), its
// plug-ins and the faces the windows are laid out in. A player's desktop may have another Qt and
// point Qt at it through the environment (QT_PLUGIN_PATH, QT_QPA_PLATFORMTHEME,
// QT_STYLE_OVERRIDE, as KDE and Qt desktops do); in the release folder the program keeps to its
// own. The folder is known by the qt.conf beside the program, which also tells Qt where its
// plug-ins are. Anywhere else (a build, an install made with `cmake --install`) nothing changes.
// One file per host.
#pragma once

#include <QByteArray>
#include <QString>

#include <utility>
#include <vector>

class OwnQt {
public:
    // Before the QApplication is made, given the program's folder as the platform layer tells
    // it: in a release folder, Qt's plug-ins come from that folder alone, and the environment that
    // would bring in another Qt's theme or style is set aside.
    explicit OwnQt(const QString& programFolder);
    // Once Qt has started: the environment is put back (the browser the program starts inherits
    // it as it was), and the folder's faces are made ready for the first window laid out in them
    // (deferLayoutFaces).
    void started();

private:
    QString mFolder; // the release folder; empty when the program runs from anywhere else
    std::vector<std::pair<const char*, QByteArray>> mSetAside;
};
