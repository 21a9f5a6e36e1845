// The operating-system services the Executive and its windows use, behind one small interface
// that knows no window: the program fills it with the machine's own (realsystemservices.cpp,
// through the platform layer), tests with recording fakes. The user dialogs have their seam on the
// windows' floor (windows/userdialogs.h).
#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <vector>

struct BrowserEntry {
    QString label; // list entry text
    QString path;  // executable path
};

// What a browser is started as, and where it reads the launcher's folder: for most browsers the
// configured program and the folder itself; for a sandboxed one its own program and the folder as
// shared into its sandbox.
struct BrowserAccess {
    QString program;
    QString folder;
};

struct PlatformVersion {
    bool answered = false; // false when the host cannot report a version
    quint32 platformId = 0;
    quint32 majorVersion = 0;
    quint32 minorVersion = 0;
};

class SystemServices {
public:
    virtual ~SystemServices() = default;

    // Application facts.
    virtual QString executableDirectory() = 0; // no trailing separator except at a root
    virtual QString executableBaseName() = 0;  // the EXE name

    // Host folders searched for the configuration file, each ending in a separator.
    virtual QString windowsDirectory() = 0;
    virtual QString systemDirectory() = 0;
    virtual PlatformVersion platformVersion() = 0;
    virtual bool isOrdinaryFile(const QString& path) = 0;
    // Whether anything of that name is there: a folder, a file of any kind.
    virtual bool exists(const QString& path) = 0;
    virtual std::vector<BrowserEntry> browserCandidates() = 0;

    // Adds `bytes` at the end of the file `path`, creating it when it is missing. Raises the
    // run-time error of the failed file operation. The error log goes through here: its folder is
    // none of the launcher's own.
    virtual void appendToFile(const QString& path, const QByteArray& bytes) = 0;

    // Blocks the user-interface thread; the start-up narration's deliberate pacing.
    virtual void pause(int milliseconds) = 0;

    // Gives `browser` the launcher's `folder`, as it must be for the browser to read it: says what
    // to start and where the browser reads the folder then. Never fails: where sharing fails, the
    // browser and the folder as given, and the reason on the program's message log.
    virtual BrowserAccess browserAccess(const QString& browser, const QString& folder) = 0;

    // Starts `program` with `argument` as its only argument, detached. False with a reason in
    // `error` when it could not be started.
    virtual bool startProgram(const QString& program, const QString& argument, QString* error) = 0;

    // Ends the program at once with `status`. The real service does not return.
    virtual void endProgram(int status) = 0;
};

// The services of the machine the program runs on.
SystemServices& realSystemServices();
