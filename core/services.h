// The operating-system and user-interaction services the Executive and its windows use, behind one
// small interface: the program fills it with the real services, tests with recording fakes.
#pragma once

#include <QSize>
#include <QString>
#include <vector>

class QWidget;

struct BrowserEntry {
    QString label; // list entry text
    QString path;  // executable path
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
    virtual std::vector<BrowserEntry> browserCandidates() = 0;

    // The size in pixels of the screen `window` is on (the primary one before it is on any); empty
    // without a screen.
    virtual QSize screenSize(const QWidget& window) = 0;

    // Blocks the user-interface thread; the start-up narration's deliberate pacing.
    virtual void pause(int milliseconds) = 0;

    // Starts `program` with `argument` as its only argument, detached. False with a reason in
    // `error` when it could not be started.
    virtual bool startProgram(const QString& program, const QString& argument, QString* error) = 0;

    // An information message box with one OK button, titled with the application title.
    virtual void showInformation(QWidget* parent, const QString& text) = 0;

    // The run-time error report's box: a critical message box titled with the application title.
    virtual void showError(QWidget* parent, const QString& text) = 0;

    // The file-open dialog; returns the chosen file, or an empty text when the user cancels.
    virtual QString chooseFileToOpen(QWidget* parent) = 0;

    // Ends the program at once with `status`. The real service does not return.
    virtual void endProgram(int status) = 0;
};

// The services of the machine the program runs on.
SystemServices& realSystemServices();
