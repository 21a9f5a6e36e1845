#include "windows/producticon.h"

#include "windows/artwork.h"

#include <QDir>

const QIcon& productIcon() {
    // Rendered ahead of time (resources/render.sh, which chooses the sizes) at the sizes window
    // systems ask for, and at twice the common ones for screens with a device-pixel ratio of 2, so
    // that no SVG renderer has to be loaded before the first window can show. Every rendering the
    // resources hold goes in.
    static const QIcon icon = [] {
        QIcon sizes;
        const QDir renderings(QStringLiteral(":/icon"));
        for (const QString& name :
             renderings.entryList({QStringLiteral("orvane-*.png")}, QDir::Files))
            sizes.addPixmap(artwork::png(renderings.filePath(name)));
        return sizes;
    }();
    return icon;
}
