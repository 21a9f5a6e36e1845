// The layout face on Linux, where Qt finds faces through fontconfig (windows/layoutfont.h).
#include "windows/layoutfont.h"

#include <QDir>
#include <QFontDatabase>
#include <QStringList>

namespace {
// The face the layouts were measured with.
const QString kLayoutFamily = QStringLiteral("DejaVu Sans");

// The family layoutFont asks for: the desktop's sans face, which is DejaVu Sans on the Debian
// systems the layouts were made on, or DejaVu Sans by name once the folder's own copy is loaded.
QString& layoutFamily() {
    static QString family = QStringLiteral("Sans Serif");
    return family;
}
} // namespace

QFont layoutFont(qreal points, QFont::Stretch stretch) {
    QFont font(layoutFamily());
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(points);
    font.setStretch(stretch);
    return font;
}

void loadLayoutFaces(const QString& folder) {
    const QDir faces(folder);
    bool loaded = false;
    for (const QString& name :
         faces.entryList({QStringLiteral("*.ttf")}, QDir::Files, QDir::Name)) {
        const int id = QFontDatabase::addApplicationFont(faces.filePath(name));
        if (id >= 0 && QFontDatabase::applicationFontFamilies(id).contains(kLayoutFamily))
            loaded = true;
    }
    if (loaded)
        layoutFamily() = kLayoutFamily;
}
