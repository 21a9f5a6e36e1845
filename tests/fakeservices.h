// Recording stand-ins for the operating-system services, for in-process tests of the Executive
// and its windows. Every call is recorded; answers are whatever the test sets.
#pragma once

#include "core/services.h"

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

class FakeServices : public SystemServices {
public:
    // Answers.
    QString directory;                     // executableDirectory()
    QString baseName = "orvanemenu";       // executableBaseName()
    QString windowsDir = "/fake-windows/"; // windowsDirectory()
    QString systemDir = "/fake-system/";   // systemDirectory()
    PlatformVersion version;               // platformVersion(): not answered by default
    std::vector<BrowserEntry> browsers;    // browserCandidates()
    std::optional<QSize> screen;           // screenSize(): the real screen's when unset
    bool startSucceeds = true;             // startProgram()
    QString chosenFile;                    // chooseFileToOpen()
    // Called on each information box, e.g. to inspect or close windows while "modal".
    std::function<void(const QString&)> onInformation;
    // Called when the start-up pauses for `milliseconds`, e.g. to drive the wizard.
    std::function<void(int)> onPause;
    // Called on each program start before it is answered, e.g. to fail as the system can.
    std::function<void()> onStart;

    // Records.
    std::vector<int> pauses;
    struct Start {
        QString program;
        QString argument;
    };
    std::vector<Start> starts;
    QStringList informations;
    QStringList errors;
    int fileDialogs = 0;
    std::vector<int> endings;

    QString executableDirectory() override { return directory; }
    QString executableBaseName() override { return baseName; }
    QString windowsDirectory() override { return windowsDir; }
    QString systemDirectory() override { return systemDir; }
    PlatformVersion platformVersion() override { return version; }
    bool isOrdinaryFile(const QString& path) override;
    std::vector<BrowserEntry> browserCandidates() override { return browsers; }
    QSize screenSize(const QWidget& window) override;
    void pause(int milliseconds) override {
        pauses.push_back(milliseconds);
        if (onPause)
            onPause(milliseconds);
    }
    bool startProgram(const QString& program, const QString& argument, QString* error) override {
        starts.push_back({program, argument});
        if (onStart)
            onStart();
        if (!startSucceeds && error)
            *error = "cannot start";
        return startSucceeds;
    }
    void showInformation(QWidget*, const QString& text) override {
        informations << text;
        if (onInformation)
            onInformation(text);
    }
    void showError(QWidget*, const QString& text) override { errors << text; }
    QString chooseFileToOpen(QWidget*) override {
        ++fileDialogs;
        return chosenFile;
    }
    // Records the status, then ends the program's work as the real service ends the process: by
    // leaving it, through a test-only exception that the test catches (see endsProgram).
    void endProgram(int status) override {
        endings.push_back(status);
        throw ProgramEnded{status};
    }
};

// Runs `work`; true when it ended the program (the fake's ending unwound it).
template <typename Work> bool endsProgram(Work&& work) {
    try {
        work();
    } catch (const ProgramEnded&) {
        return true;
    }
    return false;
}
