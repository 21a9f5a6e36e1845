// The first-run wizard's steps, in the order it shows them: platform, browser, screen size. Each
// has a borderless frame in the dialog, with a picture, a title, an introduction and a "Next >"
// button of its own (the controls inside the frames are laid out in wizardlayout.h), fills in what
// it shows as it is shown, and has its "Next >" take a choice from it.
#pragma once

#include "core/twips.h"

#include <array>

namespace wizardsteps {

// What a step fills in as it is shown, and what its "Next >" takes from it.
enum class Shows { Platforms, Browsers, ScreenResolution };
enum class Takes { Platform, BrowserPath, Nothing };

struct Step {
    twips::Rect frame;
    const char* picture;
    const char* pictureShows; // what a screen reader says for the picture
    Shows shows;
    Takes takes;
};

// clang-format off
inline constexpr std::array kSteps{
    Step{{120, 120, 5820, 4548}, ":/steps/step1.png", "A processor chip",
         Shows::Platforms, Takes::Platform},
    Step{{240, 240, 5700, 4425}, ":/steps/step2.png", "A globe with a compass needle",
         Shows::Browsers, Takes::BrowserPath},
    Step{{120, 120, 5820, 4548}, ":/steps/step3.png", "A screen with arrows reaching to its edges",
         Shows::ScreenResolution, Takes::Nothing},
};
// clang-format on

inline constexpr int kCount = static_cast<int>(kSteps.size());

} // namespace wizardsteps
