// The story volumes the menu offers, left to right: one row each, holding everything the launcher
// knows of a volume. The menu lays out its covers and titles from it, the launch finds the start
// page through it, and the artwork is named after it.
#pragma once

#include "core/twips.h"

#include <array>

namespace volumes {

struct Volume {
    const char* title;
    // The volume's folder beside the launcher and the page in it the browser opens; empty for a
    // volume that does not ship with the launcher and so cannot be started from it.
    const char* folder;
    const char* startPage;
    // The cover pictures: `<cover>.png` in colour, `<cover>-grey.png` in grey.
    const char* cover;
    // Where its cover and its title sit in the menu.
    twips::Rect coverAt;
    twips::Rect titleAt;
    // The indexes of its two covers among the menu's covers: each volume has a colour and a grey
    // cover stacked at the same place, and the index is what the click handler receives.
    int colourCover;
    int greyCover;
};

// clang-format off
inline constexpr std::array kVolumes{
    Volume{"Amber Tides",        "ambertides", "start.html", ":/covers/volume1",
     {120, 120, 1530, 2310},  {240, 2400, 1380, 435},  0, 5},
    Volume{"The Copper Orchard", "",           "",           ":/covers/volume2",
     {1680, 120, 1515, 2265}, {1680, 2400, 1455, 435}, 6, 1},
    Volume{"The Lantern Vault",  "",           "",           ":/covers/volume3",
     {3240, 120, 1515, 2265}, {3240, 2400, 1455, 435}, 7, 2},
    Volume{"Saltmarsh",          "",           "",           ":/covers/volume4",
     {4800, 120, 1515, 2265}, {4800, 2400, 1530, 195}, 3, 8},
    Volume{"Nightfall Road",     "",           "",           ":/covers/volume5",
     {6360, 120, 1515, 2265}, {6360, 2400, 1500, 255}, 4, 9},
};
// clang-format on

// Two covers per volume.
inline constexpr int kCovers = 2 * static_cast<int>(kVolumes.size());

// Whether the launcher can start the volume: only a volume that ships with it has a start page.
constexpr bool startable(const Volume& volume) {
    return volume.startPage[0] != '\0';
}

} // namespace volumes
