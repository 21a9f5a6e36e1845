// The wizard's layout: every control of its steps, with its kind, its place in its step's frame
// and its text, in tab order within each step; the window's size and its Cancel button. The
// wizard's control arrays are as long as this table needs.
#pragma once

#include "core/twips.h"

#include <algorithm>
#include <cstddef>

namespace wizardlayout {

// What a step's control is; each kind fills its own control array (or the one control of its
// name) at `index`.
enum class Control {
    Picture,         // imgStep
    Title,           // lblStep
    Intro,           // Label1
    Instructions,    // Label2
    Caption,         // Label3
    List,            // Combo1
    PathBox,         // Text1
    Browse,          // command2
    ResolutionBox,   // Text2, one line
    InstructionsBox, // Text2, several lines
    Next,            // Command1
};

struct ControlLayout {
    int step; // the frame it sits in
    Control kind;
    int index;
    twips::Rect at; // in its frame
    const char* text;
};

// The controls of the three steps, in tab order within each step.
// clang-format off
inline constexpr ControlLayout kStepControls[] = {
    // Step 1: platform.
    {0, Control::Picture,         0, {240, 240, 2028, 1908},   ""},
    {0, Control::Title,           0, {2400, 240, 3120, 276},   "Platform"},
    {0, Control::Intro,           0, {2400, 600, 3132, 612},
     "The Game Launcher needs to know what kind of system it is running on in order to optimize "
     "Orvane(tm).  "},
    {0, Control::Instructions,    0, {2400, 1440, 3252, 732},
     "Please select your platform from the drop down list.  The platform the Game Launcher "
     "thinks it is running on is pre-selected. "},
    {0, Control::List,            0, {1320, 2640, 3012, 288},  ""},
    {0, Control::Next,            0, {4680, 4080, 1092, 372},  "Next >"},

    // Step 2: browser.
    {1, Control::Picture,         1, {120, 120, 2052, 1932},   ""},
    {1, Control::Title,           1, {2280, 0, 3120, 276},     "Browser Type and Location"},
    {1, Control::Intro,           1, {2280, 360, 3132, 612},
     "Velisks(tm) require a standards-compliant browser in order to run properly.  "},
    {1, Control::Instructions,    1, {2280, 840, 3252, 372},
     "Please select your installed browser from the drop-down list.  "},
    {1, Control::Instructions,    2, {2280, 1320, 3252, 612},
     "If no browsers appear in the drop down list, you can locate your browser program with the "
     "browse button. "},
    {1, Control::List,            1, {0, 2160, 5652, 288},     ""},
    {1, Control::PathBox,         0, {0, 2640, 4452, 372},     ""},
    {1, Control::Browse,          0, {4560, 2640, 1092, 372},  "Browse"},
    {1, Control::Next,            1, {4560, 3960, 1092, 372},  "Next >"},

    // Step 3: screen resolution.
    {2, Control::Picture,         2, {240, 240, 2052, 1932},   ""},
    {2, Control::Title,           2, {2400, 240, 3120, 276},   "Current Screen Resolution"},
    {2, Control::Intro,           2, {2400, 600, 3132, 372},
     "Orvane(tm) is designed to run at a certain screen size."},
    {2, Control::Instructions,    3, {2400, 1320, 3252, 852},
     "The Game Launcher has determined your screen resolution below.  There may be additional "
     "instructions for properly running Orvane(tm). "},
    {2, Control::Caption,         0, {240, 2280, 1812, 372},   "Current Screen Resolution: "},
    {2, Control::ResolutionBox,   0, {1440, 2280, 3972, 372},  ""},
    {2, Control::Caption,         1, {240, 2760, 1092, 612},   "Additional Instructions: "},
    {2, Control::InstructionsBox, 1, {1440, 2760, 3972, 1092}, ""},
    {2, Control::Next,            2, {4680, 4080, 1092, 372},  "Next >"},
};
// clang-format on

// A control of the table, by its kind and index; no control when the index is negative.
struct ControlRef {
    Control kind;
    int index;
};
inline constexpr ControlRef kNone{Control::Picture, -1};

// What a screen reader says for the controls that take a choice: the control's name, the short
// label beside it that names it (which also tells a reader which label goes with it), and the
// label whose sentence explains it, which then describes it.
struct ReaderName {
    ControlRef control;
    const char* name;
    ControlRef label;
    ControlRef explanation;
};

// clang-format off
inline constexpr ReaderName kReaderNames[] = {
    {{Control::List, 0},            "Platform",                  {Control::Title, 0},
     {Control::Instructions, 0}},
    {{Control::List, 1},            "Browser",                   kNone,
     {Control::Instructions, 1}},
    {{Control::PathBox, 0},         "Browser location",          kNone,
     {Control::Instructions, 2}},
    {{Control::ResolutionBox, 0},   "Current screen resolution", {Control::Caption, 0},
     {Control::Instructions, 3}},
    {{Control::InstructionsBox, 1}, "Additional instructions",   {Control::Caption, 1},
     kNone},
};
// clang-format on

// The window's inside size, and Cancel, outside the steps' frames.
inline constexpr int kWidth = 6060;
inline constexpr int kHeight = 5250;
inline constexpr twips::Rect kCancelAt{4800, 4680, 1092, 372};

// How many controls of `kind` the steps have: one past the highest index of that kind.
constexpr std::size_t count(Control kind) {
    int highest = -1;
    for (const ControlLayout& control : kStepControls)
        if (control.kind == kind)
            highest = std::max(highest, control.index);
    return static_cast<std::size_t>(highest + 1);
}

// The index of the first control of `kind` in `step`'s frame; -1 when it has none.
constexpr int indexIn(int step, Control kind) {
    for (const ControlLayout& control : kStepControls)
        if (control.step == step && control.kind == kind)
            return control.index;
    return -1;
}

} // namespace wizardlayout
