// How the configured browser is given the launcher's folder (SystemServices::browserAccess),
// per system: browseraccess_linux.cpp, browseraccess_win.cpp.
#pragma once

#include "core/systemservices.h"

BrowserAccess browserAccess(const QString& browser, const QString& folder);
