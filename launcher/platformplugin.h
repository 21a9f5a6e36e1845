// Which of Qt's platform plug-ins the program asks for, decided before Qt starts; one file per
// host.
#pragma once

class PlatformPluginChoice {
public:
    // Makes the choice for the QApplication about to be created.
    PlatformPluginChoice();
    // Called once Qt has started: the choice was for Qt alone, and nothing the program starts
    // (the browser) inherits it.
    void done();

private:
    bool mSet = false;
};
