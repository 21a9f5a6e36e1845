// The configuration file on its own: the places it is looked for, the first of them that holds
// it, reading its three settings and writing them whole. The Executive supplies the folders and
// the file test; nothing here asks the system anything.
#pragma once

#include "core/settings.h"
#include "strings/stringsection.h"

#include <QString>
#include <QStringList>
#include <array>
#include <functional>

namespace configurationfile {

using ::Settings;

// The settings' labels, in the order a written file holds them: the platform, the browser path
// and the screen width that the wizard's steps choose.
inline constexpr std::array kLabels{"platform", "browserpath", "screenwidth"};

// The places in search order: the launcher folder's data folder, the launcher folder, the data
// folder beside the launcher folder, then the Windows and system folders (which end in their
// separator already).
QStringList candidates(const QString& launcherDirectory, const QString& fileName,
                       const QString& windowsDirectory, const QString& systemDirectory,
                       StringSection::PathStyle style);

// The first candidate that `isOrdinaryFile` accepts, or the empty text when none does.
QString findFirst(const QStringList& candidates,
                  const std::function<bool(const QString&)>& isOrdinaryFile);

// Reads the three settings, each lookup on its own pass over the file. Raises 13 "Type mismatch"
// or 6 "Overflow" for a platform or screen width that is not a 32-bit number.
Settings read(const QString& path, StringSection::PathStyle style);

// Writes the settings as four CR LF lines (the last one empty), replacing the file only once the
// whole text is written. Raises the run-time error of the failed file operation, or 5 "Invalid
// procedure call or argument", writing nothing, for a browser path the file cannot hold as it is
// (a line break in it, or a character the system's encoding lacks).
void write(const QString& path, const Settings& settings);

} // namespace configurationfile
