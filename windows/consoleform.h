// The console window that narrates the start-up: green text on black in a fixed dialog-style
// window, centred on the screen.
#pragma once

#include "windows/consoletextbox.h"
#include "windows/formload.h"

#include <QWidget>

class consoleform : public QWidget {
public:
    explicit consoleform(QWidget* parent = nullptr);

    // Gives back the window-system resources of a console that is closed for good: its native
    // window and the buffer it is drawn into (half a megabyte at its size). The form and its text
    // stay; showing it again would create them anew.
    void releaseNativeWindow() { destroy(); }

    // Adds one narrated record to the text box.
    void appendRecord(const QString& record, ConsoleTextBox::Record mode) {
        Text1->appendRecord(record, mode);
    }

private:
    ConsoleTextBox* Text1;
    void Form_Load();

    FormLoad* mLoad;
};
