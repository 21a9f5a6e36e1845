// The version the captions carry, from the project's version (CMake's project(VERSION)) as the
// program is given it: the suites that link orvane_version check the captions against it.
#pragma once

#include <QString>

namespace testsupport {

// "Version <major>.<minor>    Build <patch>"
inline QString versionText() {
    return QStringLiteral("Version %1.%2    Build %3")
        .arg(ORVANE_VERSION_MAJOR)
        .arg(ORVANE_VERSION_MINOR)
        .arg(ORVANE_VERSION_BUILD);
}

} // namespace testsupport
