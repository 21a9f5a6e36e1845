/*
 * Builds the layout font from the generic sans family.
 */
#include "windows/layoutfont.h"

QFont layoutFont(qreal points, QFont::Stretch stretch) {
    QFont font(QStringLiteral("Sans Serif"));
    // Guides Qt's substitution when that family is missing.
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(points);
    font.setStretch(stretch);
    return font;
}
