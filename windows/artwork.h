// The launcher's artwork: PNG pictures compiled in as Qt resources, read at the screen's
// device-pixel ratio.
#pragma once

#include <QPixmap>
#include <QString>

namespace artwork {

// Reads a PNG picture. The format is named rather than guessed: guessing loads every image plugin
// Qt has (and the JPEG library with them) only to ask each whether it reads the file, which costs
// start-up time and memory for nothing. Above a device-pixel ratio of 1 the twice-as-large
// rendering beside it (name@2x.png, Qt's convention) is read instead where there is one, so the
// picture stays sharp at its logical size.
QPixmap png(const QString& fileName, qreal devicePixelRatio = 1);

} // namespace artwork
