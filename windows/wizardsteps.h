// The first-run wizard's steps, in the order it shows them: platform, browser, screen size. Each
// has a borderless frame in the dialog, with a picture, a title, an introduction and a "Next >"
// button of its own; the controls inside the frames are laid out in installer.cpp.
#pragma once

#include "core/twips.h"

#include <array>

namespace wizardsteps {

struct Step {
    twips::Rect frame;
    const char* picture;
    const char* pictureShows; // what a screen reader says for the picture
};

inline constexpr std::array<Step, 3> kSteps{{
    {{120, 120, 5820, 4548}, ":/steps/step1.png", "A processor chip"},
    {{240, 240, 5700, 4425}, ":/steps/step2.png", "A globe with a compass needle"},
    {{120, 120, 5820, 4548}, ":/steps/step3.png", "A screen with arrows reaching to its edges"},
}};

inline constexpr int kCount = static_cast<int>(kSteps.size());

} // namespace wizardsteps
