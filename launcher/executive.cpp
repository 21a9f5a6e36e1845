// The Executive's creation, its simple accessors, the start-up sequence and its narration. The
// start-up log's file, the configuration file, error reporting and the volume operations live in
// their own files.
#include "launcher/executive.h"

#include "core/eventedge.h"
#include "core/launcherpaths.h"
#include "core/startuplog.h"
#include "core/systemservices.h"
#include "windows/consoleform.h"
#include "windows/dialogowner.h"
#include "windows/installer.h"
#include "windows/orvanemenuform.h"

#include <QCoreApplication>

Executive* gExecutive = nullptr;

namespace {

QString versionText() {
    return QStringLiteral("Version %1.%2    Build %3")
        .arg(ORVANE_VERSION_MAJOR)
        .arg(ORVANE_VERSION_MINOR)
        .arg(ORVANE_VERSION_BUILD);
}

// The two notices that open the narration: the product and story-format trademarks, then the
// makers' ownership notice.
const char* const kNoticeBanner =
    "Orvane(tm) and Velisks(tm) are trademarks of the makers of the Orvane Game Launcher.\r\n"
    "The Orvane Game Launcher and the Orvane story volumes are the property of their makers. "
    "All rights reserved.\r\n";

} // namespace

Executive::Executive(SystemServices& services, UserDialogs& dialogs, StartupPacing pacing,
                     StringSection::PathStyle pathStyle)
    : mServices(services), mDialogs(dialogs), mPacing(pacing), mPathStyle(pathStyle) {
    // The launcher folder is a fact of the installation, known from the start.
    mHyperPagePath = launcherpaths::launcherDirectory(mServices.executableDirectory(), mPathStyle);
    // A failure in an event handler, the start-up included, ends in this Executive's report.
    mOuterEdgeReport =
        setEventEdgeReport([this](const RuntimeError& error) { ReportRuntimeError(error); });
}

Executive::~Executive() {
    setEventEdgeReport(std::move(mOuterEdgeReport));
}

QString Executive::applicationTitle() {
    return QStringLiteral("Orvane Game Launcher ");
}

QString Executive::versionCaption() {
    return applicationTitle() + versionText();
}

QString Executive::installerCaption() {
    return QStringLiteral("Orvane(tm) Installer ") + versionText();
}

QString Executive::separator() const {
    return launcherpaths::separator(mPathStyle);
}

void Executive::setplatformversion(qint32 rplatform) {
    mSettings.platform = rplatform;
}

void Executive::setbrowserpath(const QString& rbrowserpath) {
    mSettings.browserPath = rbrowserpath;
}

QString Executive::browserpath() const {
    return mSettings.browserPath;
}

qint32 Executive::screenresolution() const {
    return mSettings.screenWidth;
}

void Executive::setscreenresolution(qint32 rscreenres) {
    mSettings.screenWidth = rscreenres;
}

QString Executive::HyperPagePath() const {
    return mHyperPagePath;
}

QString Executive::InitDataPath() const {
    return mInitDataPath;
}

void Executive::InitializeExecutive() {
    // The console comes first: it is the program's answer to being started. The menu, whose
    // pictures take a while to build, is built once the console is up; the wizard, some forty
    // controls, only by a first run, the one start that shows it.
    showConsole();
    mMenuWindow = std::make_unique<orvanemenuform>();
    attach(*mMenuWindow);
    openNarration();

    LogLine(QStringLiteral("Looking for initialization file..."), 0);
    const QStringList candidates = configurationCandidates();
    findConfiguration(candidates);
    if (!mInitDataPath.isEmpty()) {
        readConfiguration();
    } else {
        runFirstRunWizard(candidates);
    }

    showMenu();
    endNarration();
}

void Executive::showConsole() {
    mConsoleWindow = std::make_unique<consoleform>();
    // Centred by its load handler as it is shown, then captioned.
    mConsoleWindow->show();
    QCoreApplication::processEvents();
    mConsoleWindow->setWindowTitle(versionCaption());
    QCoreApplication::processEvents();
}

void Executive::openNarration() {
    openStartupLog();
    LogLine(QString::fromLatin1(kNoticeBanner), 0);
    LogLine(QStringLiteral("Executive initialized."), 0);
    LogLine(QStringLiteral("Determining state..."), 0);
    LogLine(QStringLiteral("Game Launcher is running from: ") + mHyperPagePath, 0);
}

void Executive::openStartupLog() {
    mStartupLog = std::make_unique<StartupLog>();
    mStartupLog->open(mHyperPagePath + separator() + mServices.executableBaseName() +
                      QStringLiteral(".log"));
}

qint16 Executive::LogLine(const QString& text, qint16 mode) {
    const auto record = mode <= 0 ? StartupLog::Record::NewLine : StartupLog::Record::Continued;
    // The console first: a write that fails still leaves the line on screen above the report.
    mConsoleWindow->appendRecord(text, record);
    mStartupLog->write(text, record);
    pause(mPacing.perLine);
    QCoreApplication::processEvents();
    return 0;
}

void Executive::readConfiguration() {
    LogLine(QStringLiteral("Initialization file located."), 0);
    InitializeServers();
    narrateSettings(QString());
}

void Executive::narrateSettings(const QString& before) {
    for (const settings::Narrated& setting : settings::kNarrated) {
        QString name = QString::fromLatin1(setting.name);
        if (before.isEmpty())
            name[0] = name[0].toUpper();
        LogLine(before + name + QStringLiteral(": ") + setting.value(mSettings), 0);
    }
}

void Executive::runFirstRunWizard(const QStringList& candidates) {
    LogLine(QStringLiteral("The Game Launcher cannot find the initialization file."), 1);
    LogLine(QStringLiteral("Attempted to find the file in the following locations:\r\n"), 0);
    for (const QString& candidate : candidates)
        LogLine(candidate, 0);
    LogLine(
        QStringLiteral("The Game Launcher thinks this is the first time the program has been run."),
        0);
    LogLine(QStringLiteral("The Game Launcher is starting the Installer..."), 0);
    mWizardWindow = std::make_unique<installer>(mServices, mDialogs, learnplatformversion());
    pause(mPacing.beforeWizard);

    mWizardWindow->Load();
    mWizardWindow->setWindowTitle(installerCaption());
    showAsDialogOf(*mWizardWindow, *mConsoleWindow);
    // Returns when the wizard is unloaded: after its last step, with the values to take; when it
    // was closed by its frame, and the values stay as they were; or on Cancel, which ends the
    // program with nothing more logged or written.
    const int outcome = mWizardWindow->exec();
    if (outcome == installer::Cancelled)
        EndProgram(0);
    if (outcome == QDialog::Accepted)
        mSettings = mWizardWindow->choices();

    narrateSettings(QStringLiteral("Installer reports "));
    LogLine(QString(), 0);
    LogLine(QStringLiteral("Writing initialization file..."), 0);
    WriteInitFile(mSettings);
}

void Executive::showMenu() {
    LogLine(QStringLiteral("Starting Game Launcher..."), 0);
    pause(mPacing.beforeMenu);
    mMenuWindow->Load();
    mMenuWindow->setWindowTitle(versionCaption());
    // The console, which carries the same caption, leaves the desktop as the menu comes onto it,
    // though it stays shown to the program until it is unloaded just after: a window manager that
    // sees a second window of one caption arrive marks the newcomer's for as long as it is open
    // (KWin 5: "... Build 24 <2>"), even once the first has gone.
    mConsoleWindow->setAttribute(Qt::WA_DontShowOnScreen);
    mMenuWindow->show();
}

void Executive::endNarration() {
    mConsoleWindow->close();
    mConsoleWindow->releaseNativeWindow();
    closeStartupLog();
}

void Executive::pause(int milliseconds) {
    if (milliseconds > 0)
        mServices.pause(milliseconds);
}

void Executive::closeStartupLog() {
    if (mStartupLog)
        mStartupLog->close();
}
