// The program: a Qt application around the launcher's entry procedure.
#include "executive.h"
#include "menu.h"
#include "services.h"

#include "platform.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("orvanemenu"));
    // The program ends when the menu is unloaded, not when some window happens to be the last one
    // open (the console closes while the menu opens).
    app.setQuitOnLastWindowClosed(false);

    menu::Main(realSystemServices());
    // The start-up is over and the menu may now stand idle for long. What the start-up freed (the
    // console's window and text, decoding buffers, the font configuration's parsing) is still
    // held by the allocator, some half a megabyte: give it back.
    platform::releaseFreedMemory();
    const int status = app.exec();
    menu::Release();
    return status;
}
