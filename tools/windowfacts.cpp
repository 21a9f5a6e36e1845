#include "tools/windowfacts.h"
#include "windows/controlname.h"

#include "core/systemservices.h"
#include "core/volumes.h"
#include "launcher/executive.h"
#include "windows/consoleform.h"
#include "windows/installer.h"
#include "windows/orvanemenuform.h"
#include "windows/userdialogs.h"

#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QSaveFile>
#include <QStringList>

#include <cstdio>
#include <vector>

namespace windowfacts {

QString shellQuoted(const QString& text) {
    QString quoted = text;
    quoted.replace(QLatin1Char('\''), QLatin1String("'\\''"));
    return QLatin1Char('\'') + quoted + QLatin1Char('\'');
}

QString clickPoint(const QWidget& control, const QWidget& window) {
    const QPoint at = control.mapTo(&window, QPoint(control.width() / 2, control.height() / 2));
    return QStringLiteral("(%1 %2)").arg(at.x()).arg(at.y());
}

std::optional<int> tabsTo(QWidget& window, const QWidget& target) {
    for (int tabs = 0; tabs < 64; ++tabs) {
        QWidget* const focus = window.focusWidget();
        if (focus == &target)
            return tabs;
        if (!focus)
            return std::nullopt;
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier, QStringLiteral("\t"));
        QApplication::sendEvent(focus, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_Tab, Qt::NoModifier, QStringLiteral("\t"));
        QApplication::sendEvent(focus, &release);
    }
    return std::nullopt;
}

void FactsFile::comment(const QString& text) {
    mText += QStringLiteral("# ") + text + QLatin1Char('\n');
}

void FactsFile::add(const QString& name, const QString& value) {
    mText += name + QLatin1Char('=') + value + QLatin1Char('\n');
}

void FactsFile::add(const QString& name, long long value) {
    add(name, QString::number(value));
}

void FactsFile::addTabs(const QString& name, QWidget& window, const QWidget& target) {
    if (const std::optional<int> tabs = tabsTo(window, target))
        add(name, *tabs);
    else
        mMissing.append(name);
}

bool FactsFile::save(const QString& path) const {
    for (const QString& name : mMissing)
        std::fprintf(stderr, "orvane_facts: %s not found in the program's windows\n",
                     qPrintable(name));
    // The facts of an earlier build go too: they no longer hold for the program.
    if (!mMissing.isEmpty()) {
        QFile::remove(path);
        return false;
    }
    QSaveFile file(path);
    const QByteArray bytes = mText.toUtf8();
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        std::fprintf(stderr, "orvane_facts: cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

namespace {

// A window's size as a shell array "(width height)".
QString sizeOf(const QWidget& window) {
    return QStringLiteral("(%1 %2)").arg(window.width()).arg(window.height());
}

// The wizard's step that holds the browser path box, counted from 0; none when no step does.
std::optional<std::size_t> pathStepOf(const installer& wizard) {
    const QLineEdit* pathBox = wizard.findChild<QLineEdit*>(QStringLiteral("Text1"));
    const std::vector<QFrame*> steps = findControls<QFrame>(wizard, "fraStep");
    for (std::size_t step = 0; pathBox && step < steps.size(); ++step)
        if (steps[step]->isAncestorOf(pathBox))
            return step;
    return std::nullopt;
}

// The keys that take each wizard step to the next: the Tabs from the control the step starts on
// to its "Next >" (WIZARD_NEXT_TABS_<n>); on the browser path's step, those to the path box
// (WIZARD_PATH_TABS) and then from there to "Next >". Found by pressing them in the wizard, each
// step reached through its predecessor's "Next >" as a player reaches it.
void gatherKeys(FactsFile& facts, installer& wizard) {
    wizard.show();
    wizard.activateWindow();
    QApplication::processEvents();
    const std::optional<std::size_t> pathStep = pathStepOf(wizard);
    for (std::size_t step = 0; step < std::size_t(wizardsteps::kCount); ++step) {
        if (step == pathStep) {
            facts.addTabs(QStringLiteral("WIZARD_PATH_TABS"), wizard,
                          *findControl<QLineEdit>(wizard, "Text1"));
            findControl<QLineEdit>(wizard, "Text1")->setText(QStringLiteral("/usr/bin/true"));
        }
        facts.addTabs(QStringLiteral("WIZARD_NEXT_TABS_%1").arg(step + 1), wizard,
                      *findControl<QPushButton>(wizard, "Command1", step));
        if (step + 1 < std::size_t(wizardsteps::kCount))
            findControl<QPushButton>(wizard, "Command1", step)->click();
    }
    wizard.hide();
}

} // namespace

void gather(FactsFile& facts, const QString& standInBrowser) {
    // The machine's own services: the wizard asks them for its browsers and its screen as it
    // shows its steps, and nothing here writes a file or starts a program.
    consoleform console;
    orvanemenuform menu;
    installer wizard(realSystemServices(), realUserDialogs(), -1);

    facts.comment(QStringLiteral(
        "The program's window facts, written by orvane_facts from its own windows at build time."));
    facts.add(QStringLiteral("STAND_IN_BROWSER"), shellQuoted(standInBrowser));
    facts.add(QStringLiteral("VERSION_CAPTION"), shellQuoted(Executive::versionCaption()));
    facts.add(QStringLiteral("INSTALLER_CAPTION"), shellQuoted(Executive::installerCaption()));
    facts.add(QStringLiteral("APPLICATION_TITLE"), shellQuoted(Executive::applicationTitle()));
    // The windows' sizes inside their frames. The menu's own fixed size is also how it is told
    // from the console: both carry the version caption.
    facts.add(QStringLiteral("CONSOLE_SIZE"), sizeOf(console));
    facts.add(QStringLiteral("WIZARD_SIZE"), sizeOf(wizard));
    facts.add(QStringLiteral("MENU_SIZE"), sizeOf(menu));
    // Each volume's cover, numbered from 1 as the volumes are; its colour and grey covers lie at
    // the same place.
    for (std::size_t volume = 0; volume < volumes::kVolumes.size(); ++volume) {
        const int cover = volumes::kVolumes[volume].colourCover;
        facts.add(QStringLiteral("MENU_COVER_%1").arg(volume + 1),
                  clickPoint(*findControl<PictureBox>(menu, "Picture1", cover), menu));
    }
    // The wizard's steps, numbered from 1: each one's "Next >", and the step with the browser
    // path box.
    facts.add(QStringLiteral("WIZARD_STEPS"), static_cast<long long>(wizardsteps::kCount));
    QStringList names;
    for (const wizardsteps::Step& step : wizardsteps::kSteps)
        names.append(shellQuoted(QString::fromLatin1(step.name)));
    facts.add(QStringLiteral("WIZARD_STEP_NAMES"),
              QLatin1Char('(') + names.join(QLatin1Char(' ')) + QLatin1Char(')'));
    for (std::size_t step = 0; step < std::size_t(wizardsteps::kCount); ++step)
        facts.add(QStringLiteral("WIZARD_NEXT_%1").arg(step + 1),
                  clickPoint(*findControl<QPushButton>(wizard, "Command1", step), wizard));
    if (const std::optional<std::size_t> pathStep = pathStepOf(wizard))
        facts.add(QStringLiteral("WIZARD_PATH_STEP"), static_cast<long long>(*pathStep + 1));
    else
        facts.addMissing(QStringLiteral("WIZARD_PATH_STEP"));
    facts.add(QStringLiteral("WIZARD_PATH_BOX"),
              clickPoint(*findControl<QLineEdit>(wizard, "Text1"), wizard));
    gatherKeys(facts, wizard);
}

} // namespace windowfacts
