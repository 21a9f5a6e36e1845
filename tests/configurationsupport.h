// The configuration file a test starts from, written as the wizard writes it: by the program's
// own writer, so that the suites and the scripts (through orvane_facts) never restate its format.
// The suites that check the format itself keep its bytes literally.
#pragma once

#include "core/configurationfile.h"
#include "strings/runtimeerror.h"

#include <QString>

namespace testsupport {

// The wizard's configuration for `browser`: the platform index (-1, none, unless given) and the
// screen width. False when the file cannot be written.
[[nodiscard]] inline bool writeConfiguration(const QString& path, const QString& browser,
                                             qint32 platform = -1, qint32 screenWidth = 1024) {
    // Named, so that a setting added to the file takes its default here.
    configurationfile::Settings settings;
    settings.platform = platform;
    settings.browserPath = browser;
    settings.screenWidth = screenWidth;
    try {
        configurationfile::write(path, settings);
        return true;
    } catch (const RuntimeError&) {
        return false;
    }
}

} // namespace testsupport
