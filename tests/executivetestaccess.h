// Reaches into the Executive for tests: its private configuration operations, its pacing, and
// the slots nothing in the program assigns (the launcher folder, the error log's folder).
#pragma once

#include "launcher/executive.h"

class ExecutiveTestAccess {
public:
    static void setSlowLog(Executive& executive, bool on) { executive.mSlowLog = on; }
    static void setLauncherFolder(Executive& executive, const QString& folder) {
        executive.mHyperPagePath = folder;
    }
    static void setLogServer(Executive& executive, const QString& folder) {
        executive.mLogServer = folder;
    }
    static void setInitDataPath(Executive& executive, const QString& path) {
        executive.mInitDataPath = path;
    }
    static qint32 platformIndex(const Executive& executive) { return executive.mPlatformIndex; }

    static QStringList candidates(const Executive& executive) {
        return executive.configurationCandidates();
    }
    // The start-up's own search over its candidates, which sets InitDataPath to the file found.
    static void findConfiguration(Executive& executive) {
        executive.findConfiguration(executive.configurationCandidates());
    }
    static void WriteInitFile(Executive& executive, qint32 platform, const QString& browser,
                              qint32 width) {
        executive.WriteInitFile(platform, browser, width);
    }
};
