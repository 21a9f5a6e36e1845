// The Windows folder finds Qt's DLLs beside the program and its plug-ins through Qt's own rule
// (folders beside the executable); its faces are Windows' own.
#include "launcher/ownqt.h"

OwnQt::OwnQt(const QString& /*programFolder*/) {}

void OwnQt::started() {}
