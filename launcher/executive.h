// The Executive: the launcher's one central object. It owns the three windows and the start-up
// log, holds the configuration (platform index, browser path, screen width) and the launcher
// folder, runs the whole start-up in InitializeExecutive, and answers what its windows signal.
// Its members are defined by topic: the start-up in executive.cpp, the configuration file and
// platform detection in configuration.cpp, Errors in errorreport.cpp, the parameter store in
// commandparameters.cpp, the program's ending in programend.cpp, the reserved slots in
// reservedslots.cpp, the volumes and their start in volumelaunch.cpp, CenterForm in
// centerform.cpp.
#pragma once

#include "core/settings.h"

#include "strings/parameterlist.h"
#include "strings/runtimeerror.h"
#include "strings/stringsection.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>
#include <optional>

class QWidget;
class StartupLog;
class SystemServices;
class UserDialogs;
class consoleform;
class installer;
class orvanemenuform;

// The start-up's pacing, in milliseconds: how long each narrated line stands before the next, and
// the pauses before the first-run wizard and before the menu. A zero is no pause at all.
struct StartupPacing {
    int perLine = 1000;
    int beforeWizard = 2000;
    int beforeMenu = 3000;
};

class Executive {
public:
    // `services` answers for the operating system, `dialogs` for the user dialogs; `pacing` is
    // the start-up's, the launcher's own unless the caller wants it quicker; `pathStyle` is the
    // path rule for every path the Executive composes, the host's unless the caller asks for the
    // other.
    Executive(SystemServices& services, UserDialogs& dialogs, StartupPacing pacing = {},
              StringSection::PathStyle pathStyle = StringSection::hostPathStyle());
    ~Executive();
    Executive(const Executive&) = delete;
    Executive& operator=(const Executive&) = delete;

    void InitializeExecutive();
    QString gamepathurl() const;
    void checkvolumes(orvanemenuform& rForm) const;
    qint32 learnplatformversion() const;
    void setplatformversion(qint32 rplatform);
    void setbrowserpath(const QString& rbrowserpath);
    QString browserpath() const;
    qint32 screenresolution() const;
    void setscreenresolution(qint32 rscreenres);
    void CenterForm(QWidget& rForm) const;
    void CommandParameters(const ParameterList& rArray);
    ParameterList GetCommandParameters() const;
    ParameterSlot GetCommandParameter(qint16 rindex) const;
    QString HyperPagePath() const;
    void InitializeServers();
    void InitializeMedia();
    const RuntimeError& Errors(const RuntimeError& rErrorObject,
                               const std::optional<QVariant>& rOptionList = std::nullopt);
    QString InitDataPath() const;
    QString DataServer() const;
    QString SystemsServer() const;
    QString DocumentPath() const;
    QString LogServer() const;
    bool MCIMidiEnabled() const;
    QString MCISoundEnabled() const;
    QString GraphicServer() const;
    QString SoundServer() const;
    QString MidiServer() const;
    QString IconServer() const;

    // The standard run-time error report: closes the start-up log, shows "Run-time error 'N':",
    // a blank line and the description, then ends the program with a non-zero status.
    void ReportRuntimeError(const RuntimeError& error);
    // Ends the program at once with `status`, closing the start-up log first; never returns.
    [[noreturn]] void EndProgram(int status);

    // The places the start-up looks for the configuration file, in the order it looks (a first
    // run's narration names them).
    QStringList configurationCandidates() const;

    // The file URL of `volume`'s start page: the launcher folder in URL form (gamepathurl) with
    // the scheme in front and the host separator between the parts.
    QString startPageUrl(int volume) const;
    // The same, for the launcher folder where a browser reads it (BrowserAccess).
    QString startPageUrl(int volume, const QString& launcherFolder) const;

    // Takes the menu's requests: it shows the installed volumes as it loads, and a click on a
    // startable cover starts that volume's page in the browser.
    void attach(orvanemenuform& menu);

    // "Orvane Game Launcher Version 1.0    Build 24"
    static QString versionCaption();
    // "Orvane(tm) Installer Version 1.0    Build 24"
    static QString installerCaption();
    // The application title, which also titles every message box.
    static QString applicationTitle();

private:
    qint16 LogLine(const QString& text, qint16 mode);
    QString GetWindowsDir() const;
    QString GetSystemDir() const;
    void WriteInitFile(const Settings& settings);
    // Narrates each setting: its name after `before` (capitalised when it starts the line), then
    // its value: "Platform index: 3", "Installer reports platform index: 3".
    void narrateSettings(const QString& before);

    // The phases of the start-up, in the order InitializeExecutive runs them.
    void showConsole();
    void openNarration();
    void findConfiguration(const QStringList& candidates);
    void readConfiguration();
    void runFirstRunWizard(const QStringList& candidates);
    // Starts `volume`'s page in the browser; false, having told the user why, when it could not.
    bool startVolume(int volume, orvanemenuform& menu);
    void showMenu();
    void endNarration();

    // Pauses the start-up for `milliseconds`, unless they are none.
    void pause(int milliseconds);
    void openStartupLog();
    void closeStartupLog();
    QString configurationFileName() const;
    QString separator() const;

    SystemServices& mServices;
    UserDialogs& mDialogs;
    const StartupPacing mPacing;
    StringSection::PathStyle mPathStyle;

    std::unique_ptr<orvanemenuform> mMenuWindow;
    std::unique_ptr<consoleform> mConsoleWindow;
    std::unique_ptr<installer> mWizardWindow;
    Settings mSettings;
    QString mInitDataPath;
    QString mHyperPagePath;
    std::unique_ptr<StartupLog> mStartupLog;
    ParameterList mCommandParameters;
    QString mDataServer;
    QString mSystemsServer;
    QString mDocumentPath;
    QString mLogServer;
    QString mGraphicServer;
    QString mSoundServer;
    QString mMidiServer;
    QString mIconServer;
    bool mMCIMidiEnabled = false;
    bool mMCISoundEnabled = false;
    // The edge's report before this Executive set its own, put back when it goes.
    std::function<void(const RuntimeError&)> mOuterEdgeReport;
};

// The single Executive, set once by Main.
extern Executive* gExecutive;
