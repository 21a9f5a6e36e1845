#include "tests/fakeservices.h"

// The real service on the real file system, so that fixtures in temporary folders behave as files.
bool FakeServices::isOrdinaryFile(const QString& path) {
    return realSystemServices().isOrdinaryFile(path);
}

QSize FakeServices::screenSize(const QWidget& window) {
    return screen ? *screen : realSystemServices().screenSize(window);
}
