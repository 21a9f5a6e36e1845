// Pure path rules of the launcher, written for both path styles so that each can be tested on
// any host.
#pragma once

#include "strings/stringsection.h"

#include <QString>

namespace launcherpaths {

// The separator of a path style: "\" or "/".
QString separator(StringSection::PathStyle style);

// The launcher folder from the executable's folder: never ending in a separator. At a Windows
// drive root ("C:\") it is the drive ("C:"); at the POSIX root the empty text, so that the folder
// plus "/name" is "/name".
QString launcherDirectory(const QString& executableDirectory, StringSection::PathStyle style);

// The path part of a file URL for `folder`. Windows style: ":" becomes "|" and backslashes stay
// ("C|\Program%20Files\Launcher"). Both styles percent-encode the space and every character that
// would end or change a URL path: "%", "#", "?", control characters, and non-ASCII characters as
// their UTF-8 bytes; POSIX style also encodes "\", which browsers would read as a separator.
QString fileUrlPath(const QString& folder, StringSection::PathStyle style);

// The scheme in front of fileUrlPath: "file:///" before a drive, "file://" before an absolute
// POSIX path.
QString fileUrlScheme(StringSection::PathStyle style);

} // namespace launcherpaths
