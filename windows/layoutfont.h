// The face the fixed layouts of the wizard and the menu are drawn in. Their boxes were measured
// for a narrow 8-point dialog face; the sans faces on Linux desktops are wider and taller, so the
// texts ask for a condensed cut at a size whose lines fit those boxes.
#pragma once

#include <QFont>

// Sans serif at `points` and `stretch`; fontconfig answers a narrow stretch with the condensed cut
// where the system has one (DejaVu Sans Condensed) and Qt narrows that further when asked to.
QFont layoutFont(qreal points, QFont::Stretch stretch);
