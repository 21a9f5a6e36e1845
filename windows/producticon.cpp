#include "windows/producticon.h"

#include "windows/artwork.h"

const QIcon& productIcon() {
    // Rendered ahead of time at the sizes window systems ask for, and at twice the common ones for
    // screens with a device-pixel ratio of 2, so that no SVG renderer has to be loaded before the
    // first window can show.
    static const QIcon icon = [] {
        QIcon sizes;
        for (const int size : {16, 32, 48, 64, 96, 256})
            sizes.addPixmap(artwork::png(QStringLiteral(":/icon/orvane-%1.png").arg(size)));
        return sizes;
    }();
    return icon;
}
