// Window layouts are given in twips, 1440 per inch, at 15 twips per pixel.
#pragma once

#include <QRect>

namespace twips {

constexpr int kPerPixel = 15;

constexpr int toPixels(int value) {
    return value / kPerPixel;
}

// A rectangle given as left, top, width, height in twips.
constexpr QRect rect(int left, int top, int width, int height) {
    return QRect(toPixels(left), toPixels(top), toPixels(width), toPixels(height));
}

} // namespace twips
