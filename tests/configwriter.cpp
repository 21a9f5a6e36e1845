// Writes the launcher's configuration file, orvanemenu.ini in the launcher folder, in a process of
// its own, so that a test can kill the write midway or start it under a file-size limit or another
// user.
//
// Usage: orvane_configwriter <launcher folder> <browser path length> <writes>
// Write j (1 to <writes>) stores platform j and a browser path of <length> copies of the letter
// 'a' + (j - 1) % 26, screen width 1024. "writing j" goes to stdout, flushed, as each write
// begins. Exits 0 once all are written; 3 after printing "error <number>" when a write raised a
// run-time error.
#include "core/configurationfile.h"
#include "strings/runtimeerror.h"

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s <launcher folder> <browser path length> <writes>\n",
                     argv[0]);
        return 2;
    }
    const QString path = QString::fromLocal8Bit(argv[1]) + QStringLiteral("/orvanemenu.ini");
    const qsizetype length = std::atoll(argv[2]);
    const int writes = std::atoi(argv[3]);

    for (int write = 1; write <= writes; ++write) {
        const QString browser(length, QChar(char16_t(u'a' + (write - 1) % 26)));
        std::printf("writing %d\n", write);
        std::fflush(stdout);
        // Named, so that a setting added to the file takes its default here.
        configurationfile::Settings settings;
        settings.platform = write;
        settings.browserPath = browser;
        settings.screenWidth = 1024;
        try {
            configurationfile::write(path, settings);
        } catch (const RuntimeError& error) {
            std::printf("error %d\n", error.number());
            return 3;
        }
    }
    return 0;
}
