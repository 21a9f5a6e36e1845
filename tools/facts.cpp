// What the scripts that run the program need to know of it, from the program itself so that no
// script restates it: the facts of its windows (windowfacts.h), the configuration file as the
// program writes it, and the start-up narration the runs expect, read from the one transcript
// (tests/fixtures/narration.txt, compiled in) by its reader (narration.h), which the suites use
// too.
//
// Usage: orvane_facts facts <file> <stand-in browser>
//          Writes the window facts as a file of shell assignments, sourced by the scripts, with
//          the path of the stand-in browser the build made (orvane_recorder). Fails, writing
//          nothing, when a fact cannot be found.
//        orvane_facts configuration <file> <browser path> [platform]
//          Writes the configuration file the wizard writes for that browser and platform index
//          (-1, none, unless given) at 1024 pixels.
//        orvane_facts narration <section>... -- [launcher=|platform=|browser=|width=<value>]...
//                     [searched=<place>]...
//          Prints the records of the transcript's sections in order, each "<mode>:<text>" and a
//          NUL byte, the values filled in (the width 1024 unless given; one searched= for each
//          place searched, in order). Fails when a section has no records.
// The windows are made on Qt's offscreen platform: nothing is shown.
#include "core/configurationfile.h"
#include "strings/runtimeerror.h"
#include "tools/narration.h"
#include "tools/windowfacts.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>

namespace {

int printNarration(const QStringList& arguments) {
    const qsizetype separator = arguments.indexOf(QStringLiteral("--"));
    const QStringList sections = arguments.mid(0, separator);
    transcript::NarrationValues values;
    values.settings.screenWidth = 1024;
    for (const QString& argument : separator < 0 ? QStringList() : arguments.mid(separator + 1)) {
        const qsizetype equals = argument.indexOf(QLatin1Char('='));
        const QString name = argument.left(equals);
        const QString value = argument.mid(equals + 1);
        if (equals < 0) {
            std::fprintf(stderr, "orvane_facts: not a name=value: %s\n", qPrintable(argument));
            return 2;
        } else if (name == QLatin1String("launcher")) {
            values.launcher = value;
        } else if (name == QLatin1String("platform")) {
            values.settings.platform = value.toInt();
        } else if (name == QLatin1String("browser")) {
            values.settings.browserPath = value;
        } else if (name == QLatin1String("width")) {
            values.settings.screenWidth = value.toInt();
        } else if (name == QLatin1String("searched")) {
            values.searched.append(value);
        } else {
            std::fprintf(stderr, "orvane_facts: no narration value %s\n", qPrintable(name));
            return 2;
        }
    }
    QByteArray out;
    for (const QString& section : sections) {
        const QList<transcript::NarrationRecord> records = transcript::narration({section}, values);
        if (records.isEmpty()) {
            std::fprintf(stderr, "orvane_facts: the narration has no section %s\n",
                         qPrintable(section));
            return 1;
        }
        for (const transcript::NarrationRecord& record : records)
            out += (record.continues ? "1:" : "0:") + record.text.toLocal8Bit() + '\0';
    }
    return std::fwrite(out.constData(), 1, out.size(), stdout) == std::size_t(out.size()) ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    const auto argument = [argv](int index) { return QString::fromLocal8Bit(argv[index]); };
    const std::string command = argc > 1 ? argv[1] : "";
    if (argc == 4 && command == "facts") {
        // The windows are made, never shown to anyone.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        QApplication app(argc, argv);
        windowfacts::FactsFile facts;
        try {
            windowfacts::gather(facts, argument(3));
        } catch (const std::exception& missing) {
            // A control the facts are read from is not there: nothing is written.
            std::fprintf(stderr, "orvane_facts: %s in the program's windows\n", missing.what());
            return 1;
        }
        return facts.save(argument(2)) ? 0 : 1;
    }
    if ((argc == 4 || argc == 5) && command == "configuration") {
        QCoreApplication app(argc, argv);
        const qint32 platform = argc == 5 ? argument(4).toInt() : -1;
        Settings settings;
        settings.platform = platform;
        settings.browserPath = argument(3);
        settings.screenWidth = 1024;
        try {
            configurationfile::write(argument(2), settings);
            return 0;
        } catch (const RuntimeError&) {
            return 1;
        }
    }
    if (argc > 2 && command == "narration") {
        QCoreApplication app(argc, argv);
        QStringList arguments = app.arguments().mid(2);
        return printNarration(arguments);
    }
    std::fprintf(stderr,
                 "usage: %s facts <file> <stand-in browser>\n"
                 "       %s configuration <file> <browser path> [platform]\n"
                 "       %s narration <section>... -- [<name>=<value>]...\n",
                 argv[0], argv[0], argv[0]);
    return 2;
}
