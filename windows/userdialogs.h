// The user dialogs the Executive and its windows use, behind one small interface: the program
// fills it with Qt's own (realuserdialogs.cpp), tests with recording fakes. The dialogs know no
// application title: whoever shows a message box names its title.
#pragma once

#include <QSize>
#include <QString>

class QWidget;

class UserDialogs {
public:
    virtual ~UserDialogs() = default;

    // The size in pixels of the screen `window` is on (the primary one before it is on any); empty
    // without a screen.
    virtual QSize screenSize(const QWidget& window) = 0;

    // An information message box titled `title`, with one OK button.
    virtual void showInformation(QWidget* parent, const QString& title, const QString& text) = 0;

    // The run-time error report's box: a critical message box titled `title`.
    virtual void showError(QWidget* parent, const QString& title, const QString& text) = 0;

    // The file-open dialog; returns the chosen file, or an empty text when the user cancels.
    virtual QString chooseFileToOpen(QWidget* parent) = 0;
};

// The dialogs of the window system the program runs on.
UserDialogs& realUserDialogs();
