#include "fakeservices.h"

#include <QFileInfo>

// The real rule on the real file system, so that fixtures in temporary folders behave as files.
bool FakeServices::isOrdinaryFile(const QString& path) {
    const QFileInfo info(path);
    return info.exists() && info.isFile();
}
