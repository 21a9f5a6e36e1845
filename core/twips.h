// Window layouts are given in twips, 1440 per inch, at 15 twips per pixel.
#pragma once

#include <QRect>

namespace twips {

constexpr int kPerPixel = 15;

constexpr int toPixels(int value) {
    return value / kPerPixel;
}

// A rectangle given as left, top, width and height in twips, as the layouts are written.
struct Rect {
    int left, top, width, height;

    constexpr QRect pixels() const {
        return QRect(toPixels(left), toPixels(top), toPixels(width), toPixels(height));
    }
};

// The position that centres a window of `window` twips on a screen of `screen` twips, rounded
// down towards minus infinity (a window larger than the screen gets a negative position).
constexpr int centredFloor(int screen, int window) {
    const int difference = screen - window;
    return difference >= 0 ? difference / 2 : -((1 - difference) / 2);
}

// The same position in single precision without rounding: an odd difference keeps its half twip.
constexpr float centredSingle(int screen, int window) {
    return (static_cast<float>(screen) - static_cast<float>(window)) / 2.0f;
}

} // namespace twips
