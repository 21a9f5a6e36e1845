#include "windows/layoutfont.h"

#include <QStringList>

QFont layoutFont(qreal points, QFont::Stretch /*stretch*/) {
    // Windows maps the dialog face name to Tahoma through its font substitutes. A font database
    // that knows no substitutes (Qt's offscreen platform reads the font files themselves) finds
    // Tahoma by name; Wine ships it too.
    QFont font;
    font.setFamilies({QStringLiteral("MS Shell Dlg 2"), QStringLiteral("Tahoma")});
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(points);
    return font;
}

// Windows has the dialog face; a folder brings none.
QStringList loadLayoutFaces(const QString& /*folder*/) {
    return {};
}

void deferLayoutFaces(const QString& /*folder*/) {}
