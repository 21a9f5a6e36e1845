// Windows has only its own platform plug-in, and a DISPLAY there (Wine passes its X server's on,
// an X server for Windows sets one) says nothing about it: Qt is left to its choice.
#include "launcher/platformplugin.h"

PlatformPluginChoice::PlatformPluginChoice() = default;

void PlatformPluginChoice::done() {}
