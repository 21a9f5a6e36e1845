// The console window that narrates the start-up: green text on black in a fixed dialog-style
// window, centred on the screen.
#pragma once

#include "consoletextbox.h"

#include <QWidget>

class consoleform : public QWidget {
public:
    explicit consoleform(QWidget* parent = nullptr);

    // Runs Form_Load once; showing the window loads it first.
    void Load();

    ConsoleTextBox* Text1;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Form_Load();

    bool mLoaded = false;
};
