// What the end-to-end drivers and the scripts that run the program need to know of its windows,
// read from the windows themselves so that no script restates them: the captions, the menu's
// size, the points clicked in the menu and the wizard, and the keys that take the wizard through
// its steps; and the configuration file as the program writes it, for the runs that start with
// one.
//
// Usage: orvane_facts facts <file> <stand-in browser>
//          Writes the facts as a file of shell assignments, sourced by the drivers, with the path
//          of the stand-in browser the build made (orvane_recorder).
//        orvane_facts configuration <file> <browser path> [platform]
//          Writes the configuration file the wizard writes for that browser and platform index
//          (-1, none, unless given) at 1024 pixels.
// The facts are read on Qt's offscreen platform: nothing is shown.
#include "core/volumes.h"
#include "launcher/executive.h"
#include "tests/configurationsupport.h"
#include "tests/fakeservices.h"
#include "windows/installer.h"
#include "windows/orvanemenuform.h"

#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QSaveFile>
#include <QTextStream>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// A text as one shell word in single quotes.
QString shellQuoted(const QString& text) {
    QString quoted = text;
    quoted.replace(QLatin1Char('\''), QLatin1String("'\\''"));
    return QLatin1Char('\'') + quoted + QLatin1Char('\'');
}

// The point a click aims at in `control`, relative to `window`'s top-left corner: the middle of
// the control, halves rounded down.
QString clickPoint(const QWidget& control, const QWidget& window) {
    const QPoint at = control.mapTo(&window, QPoint(control.width() / 2, control.height() / 2));
    return QStringLiteral("(%1 %2)").arg(at.x()).arg(at.y());
}

// The Tab presses that take the focus from where it is in `window` to `target`, as the keyboard
// moves it; -1 when Tab never reaches it.
int tabsTo(QWidget& window, const QWidget& target) {
    for (int tabs = 0; tabs < 64; ++tabs) {
        QWidget* const focus = window.focusWidget();
        if (focus == &target)
            return tabs;
        if (!focus)
            return -1;
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier, QStringLiteral("\t"));
        QApplication::sendEvent(focus, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_Tab, Qt::NoModifier, QStringLiteral("\t"));
        QApplication::sendEvent(focus, &release);
    }
    return -1;
}

// The keys that take each wizard step to the next: the Tabs from the control the step starts on
// to its "Next >" (WIZARD_NEXT_TABS_<n>); on the browser path's step, those to the path box
// (WIZARD_PATH_TABS) and then from there to "Next >". Found by pressing them in the wizard, each
// step reached through its predecessor's "Next >" as a player reaches it.
void writeKeyFacts(QTextStream& out, installer& wizard) {
    wizard.show();
    wizard.activateWindow();
    QApplication::processEvents();
    for (std::size_t step = 0; step < wizard.fraStep.size(); ++step) {
        if (wizard.fraStep[step]->isAncestorOf(wizard.Text1)) {
            out << "WIZARD_PATH_TABS=" << tabsTo(wizard, *wizard.Text1) << '\n';
            wizard.Text1->setText(QStringLiteral("/usr/bin/true"));
        }
        out << "WIZARD_NEXT_TABS_" << step + 1 << '=' << tabsTo(wizard, *wizard.Command1[step])
            << '\n';
        if (step + 1 < wizard.fraStep.size())
            wizard.Command1[step]->click();
    }
    wizard.hide();
}

int writeFacts(const QString& path, const QString& standInBrowser) {
    FakeServices services;
    orvanemenuform menu;
    installer wizard(services, services, -1);

    QString facts;
    QTextStream out(&facts);
    out << "# The program's window facts, written by orvane_facts from its own windows at build "
           "time.\n";
    out << "STAND_IN_BROWSER=" << shellQuoted(standInBrowser) << '\n';
    out << "VERSION_CAPTION=" << shellQuoted(Executive::versionCaption()) << '\n';
    out << "INSTALLER_CAPTION=" << shellQuoted(Executive::installerCaption()) << '\n';
    out << "APPLICATION_TITLE=" << shellQuoted(Executive::applicationTitle()) << '\n';
    // The menu's own fixed size, by which it is told from the console (both carry the version
    // caption).
    out << "MENU_SIZE=(" << menu.width() << ' ' << menu.height() << ")\n";
    // Each volume's cover, numbered from 1 as the volumes are; its colour and grey covers lie at
    // the same place.
    for (std::size_t volume = 0; volume < volumes::kVolumes.size(); ++volume) {
        const int cover = volumes::kVolumes[volume].colourCover;
        out << "MENU_COVER_" << volume + 1 << '=' << clickPoint(*menu.Picture1[cover], menu)
            << '\n';
    }
    // The wizard's steps, numbered from 1: each one's "Next >", and the step with the browser
    // path box.
    out << "WIZARD_STEPS=" << wizard.fraStep.size() << '\n';
    for (std::size_t step = 0; step < wizard.Command1.size(); ++step)
        out << "WIZARD_NEXT_" << step + 1 << '=' << clickPoint(*wizard.Command1[step], wizard)
            << '\n';
    for (std::size_t step = 0; step < wizard.fraStep.size(); ++step)
        if (wizard.fraStep[step]->isAncestorOf(wizard.Text1))
            out << "WIZARD_PATH_STEP=" << step + 1 << '\n';
    out << "WIZARD_PATH_BOX=" << clickPoint(*wizard.Text1, wizard) << '\n';
    writeKeyFacts(out, wizard);
    out.flush();

    QSaveFile file(path);
    const QByteArray bytes = facts.toUtf8();
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        std::fprintf(stderr, "orvane_facts: cannot write %s\n", qPrintable(path));
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    const auto argument = [argv](int index) { return QString::fromLocal8Bit(argv[index]); };
    const std::string command = argc > 1 ? argv[1] : "";
    if (argc == 4 && command == "facts") {
        // The windows are made, never shown to anyone.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        QApplication app(argc, argv);
        return writeFacts(argument(2), argument(3));
    }
    if ((argc == 4 || argc == 5) && command == "configuration") {
        QCoreApplication app(argc, argv);
        const qint32 platform = argc == 5 ? argument(4).toInt() : -1;
        return testsupport::writeConfiguration(argument(2), argument(3), platform) ? 0 : 1;
    }
    std::fprintf(stderr,
                 "usage: %s facts <file> <stand-in browser>\n"
                 "       %s configuration <file> <browser path> [platform]\n",
                 argv[0], argv[0]);
    return 2;
}
