// The first-run wizard's steps, in the order it shows them: platform, browser, screen size. Each
// has a borderless frame in the dialog, with a picture, a title, an introduction and a "Next >"
// button of its own (the controls inside the frames are laid out in wizardlayout.h), fills in what
// it shows as it is shown, and has its "Next >" take a choice from it into the settings.
#pragma once

#include "core/platformindex.h"
#include "core/settings.h"
#include "core/twips.h"

#include <QStringList>
#include <array>

namespace wizardsteps {

// What a step fills in as it is shown, and what its "Next >" takes from it.
enum class Kind {
    // Its list offers `choices`, with the position its setting already holds pre-selected when
    // there is one; "Next >" stores the chosen position there (-1 when nothing is chosen).
    Choices,
    // Its list offers the installed browsers, beside a path box and its Browse button; "Next >"
    // stores the chosen browser's path, or else the typed one.
    Browser,
    // It shows the screen's resolution with instructions, and stores the width the game runs at.
    ScreenResolution,
};

struct Step {
    const char* name; // what the step is called in the wizard's pictures and in the tests' logs
    twips::Rect frame;
    const char* picture;
    const char* pictureShows; // what a screen reader says for the picture
    Kind kind;
    // A list step's entries, by position, and the setting that holds the chosen position.
    QStringList (*choices)() = nullptr;
    qint32 Settings::*chosen = nullptr;
};

// clang-format off
inline constexpr std::array kSteps{
    Step{"platform", {120, 120, 5820, 4548}, ":/steps/step1.png", "A processor chip",
         Kind::Choices, platformindex::names, &Settings::platform},
    Step{"browser", {240, 240, 5700, 4425}, ":/steps/step2.png", "A globe with a compass needle",
         Kind::Browser},
    Step{"screen", {120, 120, 5820, 4548}, ":/steps/step3.png",
         "A screen with arrows reaching to its edges", Kind::ScreenResolution},
};
// clang-format on

inline constexpr int kCount = static_cast<int>(kSteps.size());

} // namespace wizardsteps
