// Placing a window in the middle of its screen, as every window of the launcher is placed when it
// loads.
#pragma once

class QWidget;

// Left = floor((screen width - window width) / 2), top likewise, in twips (15 per pixel), so a
// window larger than the screen starts before the screen's corner; both counted from that corner.
// A window with no screen stays put.
void centerOnScreen(QWidget& form);

// The same without rounding the twips: an odd difference keeps its half twip, and the pixels drop
// the fraction (towards zero).
void centerKeepingHalfTwip(QWidget& form);
