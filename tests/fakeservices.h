// Recording stand-ins for the operating-system services and the user dialogs, for in-process tests
// of the Executive and its windows. Every call is recorded; answers are whatever the test sets.
#pragma once

#include "core/systemservices.h"
#include "strings/runtimeerror.h"
#include "windows/userdialogs.h"

#include <QSize>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

// What the fake's endProgram throws: not a std::exception, so that no guard of the program's own
// takes it for a failure.
struct ProgramEnded {
    int status;
};

class FakeSystemServices : public SystemServices {
public:
    // Answers.
    QString directory;                               // executableDirectory()
    QString baseName = "orvanemenu";                 // executableBaseName()
    QString windowsDir = "/fake-windows/";           // windowsDirectory()
    QString systemDir = "/fake-system/";             // systemDirectory()
    PlatformVersion version;                         // platformVersion(): not answered by default
    std::vector<BrowserEntry> browsers;              // browserCandidates()
    std::optional<RuntimeError::Number> appendFails; // appendToFile() raises it when set
    std::optional<BrowserAccess> access;             // browserAccess(): as given when unset
    bool startSucceeds = true;                       // startProgram()
    // Called when the start-up pauses for `milliseconds`, e.g. to drive the wizard.
    std::function<void(int)> onPause;
    // Called on each program start before it is answered, e.g. to fail as the system can.
    std::function<void()> onStart;

    // Records.
    struct Append {
        QString path;
        QByteArray bytes;
    };
    std::vector<Append> appends; // the ones that succeeded; nothing is written
    std::vector<int> pauses;
    struct Start {
        QString program;
        QString argument;
    };
    std::vector<Start> starts;
    std::vector<BrowserAccess> accessAsked; // browserAccess(): the browser and folder asked about
    std::vector<int> endings;

    QString executableDirectory() override { return directory; }
    QString executableBaseName() override { return baseName; }
    QString windowsDirectory() override { return windowsDir; }
    QString systemDirectory() override { return systemDir; }
    PlatformVersion platformVersion() override { return version; }
    bool isOrdinaryFile(const QString& path) override;
    bool exists(const QString& path) override;
    std::vector<BrowserEntry> browserCandidates() override { return browsers; }
    void appendToFile(const QString& path, const QByteArray& bytes) override;
    void pause(int milliseconds) override {
        pauses.push_back(milliseconds);
        if (onPause)
            onPause(milliseconds);
    }
    BrowserAccess browserAccess(const QString& browser, const QString& folder) override {
        accessAsked.push_back({browser, folder});
        return access.value_or(BrowserAccess{browser, folder});
    }
    bool startProgram(const QString& program, const QString& argument, QString* error) override {
        starts.push_back({program, argument});
        if (onStart)
            onStart();
        if (!startSucceeds && error)
            *error = "cannot start";
        return startSucceeds;
    }
    // Records the status, then ends the program's work as the real service ends the process: by
    // leaving it, through a test-only exception that the test catches (see endsProgram).
    void endProgram(int status) override {
        endings.push_back(status);
        throw ProgramEnded{status};
    }
};

class FakeUserDialogs : public UserDialogs {
public:
    // Answers.
    std::optional<QSize> screen; // screenSize(): the real screen's when unset
    QString chosenFile;          // chooseFileToOpen()
    // Called on each information box, e.g. to inspect or close windows while "modal".
    std::function<void(const QString&)> onInformation;

    // Records.
    QStringList informations;
    QStringList errors;
    QStringList titles; // of every message box, information or error, in order
    int fileDialogs = 0;

    QSize screenSize(const QWidget& window) override;
    void showInformation(QWidget*, const QString& title, const QString& text) override {
        titles << title;
        informations << text;
        if (onInformation)
            onInformation(text);
    }
    void showError(QWidget*, const QString& title, const QString& text) override {
        titles << title;
        errors << text;
    }
    QString chooseFileToOpen(QWidget*) override {
        ++fileDialogs;
        return chosenFile;
    }
};

// Both, for the suites that run the Executive or its windows whole: the one object is handed to
// them as the services and as the dialogs.
class FakeServices : public FakeSystemServices, public FakeUserDialogs {};

// Runs `work`; true when it ended the program (the fake's ending unwound it).
template <typename Work> bool endsProgram(Work&& work) {
    try {
        work();
    } catch (const ProgramEnded&) {
        return true;
    }
    return false;
}
