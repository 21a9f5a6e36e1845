// The launcher's settings as one value: read from the configuration file, chosen in the first-run
// wizard, held by the Executive and written back whole. A further setting is a field here, its row
// in kNarrated, and its label and line in the configuration file.
#pragma once

#include <QString>
#include <QtGlobal>
#include <array>

struct Settings {
    qint32 platform = 0; // the platform index
    QString browserPath; // the full path of the browser program
    qint32 screenWidth = 0;
};

namespace settings {

// How the narration names each setting and tells its value, in the order it tells them.
struct Narrated {
    const char*
        name; // "platform index": "Platform index: 3", "Installer reports platform index: 3"
    QString (*value)(const Settings&);
};
inline const std::array kNarrated{
    Narrated{"platform index", [](const Settings& s) { return QString::number(s.platform); }},
    Narrated{"browser path", [](const Settings& s) { return s.browserPath; }},
    Narrated{"screen width", [](const Settings& s) { return QString::number(s.screenWidth); }},
};

} // namespace settings
