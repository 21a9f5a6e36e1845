// The menu's layout beyond its covers and titles, derived from the volumes table so that a volume
// added to the table widens the menu by its place and the banner below stays where it sits
// relative to the menu's middle.
#pragma once

#include "core/twips.h"
#include "core/volumes.h"

#include <algorithm>
#include <array>
#include <cstddef>

namespace menulayout {

// The menu's inside height, and the margin right of the last cover, in twips.
inline constexpr int kHeight = 4725;
inline constexpr int kMarginRight = 435;
// The banner: its size and height in the menu, and how far its middle lies right of the menu's.
inline constexpr int kBannerWidth = 4590;
inline constexpr int kBannerHeight = 1515;
inline constexpr int kBannerTop = 2880;
inline constexpr int kBannerRightOfMiddle = 180;

// As wide as the rightmost cover or title reaches, and the margin.
template <std::size_t N> constexpr int width(const std::array<volumes::Volume, N>& table) {
    int right = 0;
    for (const volumes::Volume& volume : table)
        right = std::max({right, volume.coverAt.left + volume.coverAt.width,
                          volume.titleAt.left + volume.titleAt.width});
    return right + kMarginRight;
}

constexpr twips::Rect bannerAt(int menuWidth) {
    return {(menuWidth - kBannerWidth) / 2 + kBannerRightOfMiddle, kBannerTop, kBannerWidth,
            kBannerHeight};
}

} // namespace menulayout
