// Offscreen unless a display was chosen: CTest's test discovery runs the suites without the test
// environment, and a machine running them may have no display at all.
#include "tests/testdisplay.h"

#include <QByteArray>
#include <QtGlobal>

void chooseTestDisplay() {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("offscreen"));
}
