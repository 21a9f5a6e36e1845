#include "tests/fakeservices.h"

// The real service on the real file system, so that fixtures in temporary folders behave as files.
bool FakeSystemServices::isOrdinaryFile(const QString& path) {
    return realSystemServices().isOrdinaryFile(path);
}

bool FakeSystemServices::exists(const QString& path) {
    return realSystemServices().exists(path);
}

void FakeSystemServices::appendToFile(const QString& path, const QByteArray& bytes) {
    if (appendFails)
        throw RuntimeError(*appendFails);
    appends.push_back({path, bytes});
}

QSize FakeUserDialogs::screenSize(const QWidget& window) {
    return screen ? *screen : realUserDialogs().screenSize(window);
}
