/*
 * Loads a PNG as a pixmap, trying the @2x rendering first on sharper screens and falling back to
 * the plain file.
 */
#include "windows/artwork.h"

#include <QImage>
#include <QImageReader>

namespace artwork {

namespace {

QImage readPng(const QString& fileName) {
    QImageReader reader(fileName, "png");
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

} // namespace

QPixmap png(const QString& fileName, qreal devicePixelRatio) {
    if (devicePixelRatio > 1) {
        QString sharp = fileName;
        sharp.insert(sharp.lastIndexOf(QLatin1Char('.')), QLatin1String("@2x"));
        QImage image = readPng(sharp);
        if (!image.isNull()) {
            // Fixed at 2 even on a 1.5 screen: 200 pixels always make 100 logical ones.
            image.setDevicePixelRatio(2);
            return QPixmap::fromImage(image);
        }
    }
    return QPixmap::fromImage(readPng(fileName));
}

} // namespace artwork
