// The volume menu and its picture boxes, driven in-process against recording services.
#include "core/eventedge.h"
#include "core/volumes.h"
#include "launcher/executive.h"
#include "strings/runtimeerror.h"
#include "tests/fakeservices.h"
#include "tests/testsupport.h"
#include "windows/controlname.h"
#include "windows/menulayout.h"
#include "windows/orvanemenuform.h"
#include "windows/picturebox.h"

#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <gtest/gtest.h>
#include <iterator>
#include <memory>
#include <new>
#include <numeric>
#include <utility>
#include <vector>

namespace {

// A path with a space in it, so that any re-splitting of the command line would show.
const QString kBrowser = QStringLiteral("/opt/Web Browser/browser");

void sendMouse(QWidget& widget, QEvent::Type type, const QPoint& at,
               Qt::MouseButton button = Qt::LeftButton) {
    QMouseEvent event(type, QPointF(at), widget.mapToGlobal(QPointF(at)), button,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : button, Qt::NoModifier);
    QApplication::sendEvent(&widget, &event);
}

// A click as the user makes it: press and release over the middle of the widget.
void click(QWidget& widget) {
    const QPoint middle = widget.rect().center();
    sendMouse(widget, QEvent::MouseButtonPress, middle);
    sendMouse(widget, QEvent::MouseButtonRelease, middle);
}

// A double-click as Qt delivers it: press, release, double-click (the second press), release.
void doubleClick(QWidget& widget) {
    const QPoint middle = widget.rect().center();
    click(widget);
    sendMouse(widget, QEvent::MouseButtonDblClick, middle);
    sendMouse(widget, QEvent::MouseButtonRelease, middle);
}

// A key held down: its first press, the repeats the keyboard sends while it is held, the release.
void holdKey(QWidget& target, int key) {
    for (const bool repeat : {false, true, true, true}) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(), repeat);
        QApplication::sendEvent(&target, &press);
    }
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
    QApplication::sendEvent(&target, &release);
}

using testsupport::readerPress;

using testsupport::pressKey;

} // namespace

// --- PictureBox -----------------------------------------------------------------------------

TEST(PictureBox, AutoSizeFitsPictureInsideItsBorder) {
    QWidget parent;
    struct Row {
        PictureBox::BorderStyle border;
        QSize expected;
    };
    for (const Row& row :
         {Row{PictureBox::FixedSingle, QSize(14, 24)}, Row{PictureBox::NoBorder, QSize(10, 20)}}) {
        SCOPED_TRACE(row.border == PictureBox::FixedSingle ? "with border" : "without border");
        PictureBox box(&parent);
        box.setBorderStyle(row.border);
        box.resize(50, 50);
        QPixmap picture(10, 20);
        picture.fill(Qt::red);
        box.setAutoSize(true);
        box.setPicture(picture);
        EXPECT_EQ(box.size(), row.expected);
        EXPECT_EQ(box.contentsRect().size(), QSize(10, 20));
    }
}

TEST(PictureBox, WithoutAutoSizeOrPictureKeepsItsSize) {
    QWidget parent;
    PictureBox fixed(&parent);
    fixed.resize(50, 60);
    QPixmap picture(10, 20);
    picture.fill(Qt::red);
    fixed.setPicture(picture);
    EXPECT_EQ(fixed.size(), QSize(50, 60));

    PictureBox empty(&parent);
    empty.resize(50, 60);
    empty.setAutoSize(true);
    EXPECT_EQ(empty.size(), QSize(50, 60));
}

TEST(PictureBox, ClicksOnlyWhenReleasedOverTheBox) {
    QWidget parent;
    PictureBox box(&parent);
    box.resize(40, 40);
    int clicks = 0;
    QObject::connect(&box, &PictureBox::clicked, [&clicks] { ++clicks; });

    click(box);
    EXPECT_EQ(clicks, 1);

    // Dragged off before release.
    sendMouse(box, QEvent::MouseButtonPress, QPoint(20, 20));
    sendMouse(box, QEvent::MouseButtonRelease, QPoint(60, 20));
    EXPECT_EQ(clicks, 1);

    // A release without a press on the box.
    sendMouse(box, QEvent::MouseButtonRelease, QPoint(20, 20));
    EXPECT_EQ(clicks, 1);

    // The second press and release of a double-click add nothing to the first click.
    doubleClick(box);
    EXPECT_EQ(clicks, 2);
}

// Only the primary button clicks: a right-click (a context menu elsewhere) or a middle-click on a
// cover must not open a volume, nor may a press of one button end in a click by another.
TEST(PictureBox, OnlyTheLeftButtonClicks) {
    const struct {
        const char* name;
        Qt::MouseButton press;
        Qt::MouseButton release;
    } cases[] = {
        {"right click", Qt::RightButton, Qt::RightButton},
        {"middle click", Qt::MiddleButton, Qt::MiddleButton},
        {"left press, right release", Qt::LeftButton, Qt::RightButton},
        {"right press, left release", Qt::RightButton, Qt::LeftButton},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QWidget parent;
        PictureBox box(&parent);
        box.resize(40, 40);
        int clicks = 0;
        QObject::connect(&box, &PictureBox::clicked, [&clicks] { ++clicks; });
        sendMouse(box, QEvent::MouseButtonPress, QPoint(20, 20), c.press);
        sendMouse(box, QEvent::MouseButtonRelease, QPoint(20, 20), c.release);
        sendMouse(box, QEvent::MouseButtonDblClick, QPoint(20, 20), c.press);
        EXPECT_EQ(clicks, 0);
    }
}

// --- orvanemenuform -------------------------------------------------------------------------

class MenuFormTest : public testsupport::LauncherFolderTest {
protected:
    void SetUp() override {
        LauncherFolderTest::SetUp();
        // POSIX paths throughout, so that the start page URL below is known exactly.
        fake.directory = folder.path();
        exec = std::make_unique<Executive>(fake, fake, StartupPacing{},
                                           StringSection::PathStyle::Posix);
        gExecutive = exec.get();
        exec->setbrowserpath(kBrowser);
        form = std::make_unique<orvanemenuform>();
        exec->attach(*form);
    }

    void TearDown() override {
        form.reset();
        exec.reset();
        LauncherFolderTest::TearDown();
    }

    // Ticks the countdown until the menu closes; the number of ticks it took, or -1 if it is
    // still open after `limit` ticks.
    int ticksUntilClosed(int limit = 10) {
        for (int tick = 1; tick <= limit; ++tick) {
            form->Timer1_Timer();
            if (!form->isVisible())
                return tick;
        }
        return -1;
    }

    std::unique_ptr<Executive> exec;
    std::unique_ptr<orvanemenuform> form;
};

// The menu's width follows its covers: it ends 29 pixels right of the last one, so that a volume
// added to the table widens it by one cover's place.
TEST_F(MenuFormTest, WindowIsAFixedWhiteDialogWithoutMinimiseOrMaximise) {
    EXPECT_EQ(form->size(), QSize(volumes::kVolumes.back().coverAt.pixels().right() + 1 + 29, 315));
    EXPECT_EQ(findControl<PictureBox>(*form, "Picture2")->geometry(),
              menulayout::bannerAt(menulayout::width(volumes::kVolumes)).pixels());
    EXPECT_EQ(form->minimumSize(), form->maximumSize());
    const Qt::WindowFlags flags = form->windowFlags();
    EXPECT_EQ(flags & Qt::WindowType_Mask, Qt::Dialog);
    EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
    EXPECT_EQ(form->palette().color(QPalette::Window), QColor(Qt::white));
    EXPECT_FALSE(form->windowIcon().isNull());
    EXPECT_FALSE(findControl<QTimer>(*form, "Timer1")->isActive());
    EXPECT_EQ(findControl<QTimer>(*form, "Timer1")->interval(), 1000);
}

// The width and the banner's place follow from the volumes table: the five volumes the launcher
// was made with make the menu's 554 pixels with the banner at 136, and a volume one cover's place
// further right widens the menu by that place and moves the banner by half of it, so it keeps its
// place about the middle.
TEST(MenuLayout, FollowsTheVolumesTable) {
    std::array<volumes::Volume, 5> five{};
    std::copy_n(volumes::kVolumes.begin(), five.size(), five.begin());
    EXPECT_EQ(twips::toPixels(menulayout::width(five)), 554);
    EXPECT_EQ(menulayout::bannerAt(menulayout::width(five)).pixels(), QRect(136, 192, 306, 101));

    const volumes::Volume& last = five.back();
    constexpr int kPlace = 1560; // from one cover's left edge to the next one's
    std::array<volumes::Volume, 6> six{};
    std::copy(five.begin(), five.end(), six.begin());
    six.back() = {
        "Sixth",
        "",
        "",
        last.cover,
        {last.coverAt.left + kPlace, last.coverAt.top, last.coverAt.width, last.coverAt.height},
        {last.titleAt.left + kPlace, last.titleAt.top, last.titleAt.width, last.titleAt.height},
        10,
        11};
    const int fiveWide = menulayout::width(five);
    const int sixWide = menulayout::width(six);
    EXPECT_EQ(sixWide, fiveWide + kPlace);
    const auto offCentre = [](int width) {
        const twips::Rect banner = menulayout::bannerAt(width);
        return 2 * banner.left + banner.width - width;
    };
    EXPECT_EQ(offCentre(sixWide), offCentre(fiveWide));
}

// Each volume's two covers lie at its place in the table, its grey cover shown until the menu
// loads; volume 1's place is given in pixels too, as the conversion from twips must give it.
TEST_F(MenuFormTest, CoversStartAtTheirPlacesSizedToTheirArtwork) {
    ASSERT_EQ(std::size_t(volumes::kCovers), std::size_t(volumes::kCovers));
    EXPECT_EQ(volumes::kVolumes[0].coverAt.pixels(), QRect(8, 8, 102, 154));
    std::vector<int> seen;
    for (const volumes::Volume& volume : volumes::kVolumes) {
        for (const auto& [index, visible] :
             {std::pair{volume.colourCover, false}, std::pair{volume.greyCover, true}}) {
            SCOPED_TRACE(testing::Message() << volume.title << ", Picture1(" << index << ")");
            seen.push_back(index);
            PictureBox& cover = *findControl<PictureBox>(*form, "Picture1", index);
            EXPECT_EQ(cover.geometry(), volume.coverAt.pixels());
            EXPECT_EQ(!cover.isHidden(), visible);
            // The artwork fills the inside of a two-pixel border exactly, as drawn.
            const QImage artwork(QString::fromLatin1(volume.cover) +
                                 (visible ? QStringLiteral("-grey.png") : QStringLiteral(".png")));
            ASSERT_FALSE(artwork.isNull());
            EXPECT_EQ(cover.contentsRect(), QRect(QPoint(2, 2), artwork.size()));
            const QImage drawn = cover.grab(cover.contentsRect()).toImage();
            EXPECT_TRUE(drawn == artwork.convertToFormat(drawn.format()));
        }
    }
    // Every cover is one volume's, once.
    std::sort(seen.begin(), seen.end());
    std::vector<int> all(volumes::kCovers);
    std::iota(all.begin(), all.end(), 0);
    EXPECT_EQ(seen, all);

    EXPECT_EQ(findControl<PictureBox>(*form, "Picture2")->geometry(),
              menulayout::bannerAt(menulayout::width(volumes::kVolumes)).pixels());
    EXPECT_EQ(findControl<PictureBox>(*form, "Picture2")->frameWidth(), 0);
    PictureBox& banner = *findControl<PictureBox>(*form, "Picture2");
    const QImage drawnBanner = banner.grab(banner.contentsRect()).toImage();
    EXPECT_TRUE(drawnBanner ==
                QImage(QStringLiteral(":/banner.png")).convertToFormat(drawnBanner.format()));
    EXPECT_FALSE(findControl<PictureBox>(*form, "Picture2")->isHidden());
}

TEST_F(MenuFormTest, TitlesAreCentredUnderTheirCovers) {
    EXPECT_EQ(volumes::kVolumes[0].titleAt.pixels(), QRect(16, 160, 92, 29));
    ASSERT_EQ(volumes::kVolumes.size(), volumes::kVolumes.size());
    for (std::size_t i = 0; i < volumes::kVolumes.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "Label1(" << i << ")");
        const QLabel& label = *findControl<QLabel>(*form, "Label1", i);
        EXPECT_EQ(label.text(), QString(volumes::kVolumes[i].title));
        EXPECT_EQ(label.geometry(), volumes::kVolumes[i].titleAt.pixels());
        EXPECT_TRUE(label.alignment() & Qt::AlignHCenter);
        EXPECT_TRUE(label.wordWrap());
        EXPECT_FALSE(label.autoFillBackground());
    }
}

TEST_F(MenuFormTest, ShowingLoadsItOnce) {
    int loads = 0;
    QObject::connect(form.get(), &orvanemenuform::loading, [&loads] { ++loads; });
    // Shown without an explicit load: the load runs on the way.
    form->show();
    ASSERT_EQ(loads, 1);

    // A later load or show neither loads again nor rewinds a running countdown.
    click(*findControl<PictureBox>(*form, "Picture1", 1));
    form->Timer1_Timer();
    form->Load();
    form->hide();
    form->show();
    EXPECT_EQ(loads, 1);
    // Two of the three ticks are left.
    EXPECT_EQ(ticksUntilClosed(), 2);
}

TEST_F(MenuFormTest, FirstCoverOpensTheStartPageInTheBrowser) {
    form->Load();
    form->show();
    click(*findControl<PictureBox>(*form, "Picture1", 0));

    const QString url =
        QStringLiteral("file://") + folder.path() + QStringLiteral("/ambertides/start.html");
    ASSERT_EQ(exec->startPageUrl(0), url);
    ASSERT_EQ(fake.starts.size(), 1u);
    // One program and one whole argument: the space in the browser path splits nothing.
    EXPECT_EQ(fake.starts[0].program, kBrowser);
    EXPECT_EQ(fake.starts[0].argument, url);
    EXPECT_TRUE(fake.informations.isEmpty());
    EXPECT_TRUE(findControl<QTimer>(*form, "Timer1")->isActive());
    form->close();
}

// A sandboxed browser is started as its sandbox has it, on the folder where it reads the
// launcher's: the page's address lies in that folder, encoded as every launcher address is.
TEST_F(MenuFormTest, SandboxedBrowserOpensThePageWhereTheFolderIsSharedWithIt) {
    const QString program = QStringLiteral("/var/lib/flatpak/exports/bin/org.example.Browser");
    fake.access = BrowserAccess{program, QStringLiteral("/run/user/1000/doc/4e1b2c3d/Games #1")};
    form->Load();
    form->show();
    click(*findControl<PictureBox>(*form, "Picture1", 0));

    ASSERT_EQ(fake.accessAsked.size(), 1u);
    EXPECT_EQ(fake.accessAsked[0].program, kBrowser);
    EXPECT_EQ(fake.accessAsked[0].folder, folder.path());
    ASSERT_EQ(fake.starts.size(), 1u);
    EXPECT_EQ(fake.starts[0].program, program);
    EXPECT_EQ(
        fake.starts[0].argument,
        QStringLiteral("file:///run/user/1000/doc/4e1b2c3d/Games%20%231/ambertides/start.html"));
    EXPECT_TRUE(findControl<QTimer>(*form, "Timer1")->isActive());
    form->close();
}

// The player gets the pointer to the README; the reason, which only someone looking into it can
// use, goes to the program's message log.
TEST_F(MenuFormTest, FailedLaunchExplainsAndKeepsTheMenuOpenForAnotherTry) {
    form->Load();
    form->show();
    fake.startSucceeds = false;
    static QStringList logged;
    logged.clear();
    const QtMessageHandler previous = qInstallMessageHandler(
        [](QtMsgType, const QMessageLogContext&, const QString& message) { logged << message; });
    click(*findControl<PictureBox>(*form, "Picture1", 0));
    qInstallMessageHandler(previous);

    EXPECT_EQ(fake.starts.size(), 1u);
    EXPECT_EQ(fake.informations, QStringList{testsupport::kLaunchFailure});
    EXPECT_EQ(fake.titles, QStringList{"Orvane Game Launcher "});
    EXPECT_EQ(logged,
              QStringList{"The browser " + kBrowser + " could not be started: cannot start"});
    EXPECT_FALSE(findControl<QTimer>(*form, "Timer1")->isActive());
    EXPECT_TRUE(form->isVisible());

    // Once the browser starts, the countdown runs as usual.
    fake.startSucceeds = true;
    click(*findControl<PictureBox>(*form, "Picture1", 0));
    EXPECT_EQ(fake.starts.size(), 2u);
    EXPECT_EQ(fake.informations.size(), 1);
    EXPECT_TRUE(findControl<QTimer>(*form, "Timer1")->isActive());
    EXPECT_EQ(ticksUntilClosed(), 3);
}

// Only a browser that could not be started points the player to the README: memory running out
// is no fault of the configuration, and ends in the run-time error report like any other failure.
TEST_F(MenuFormTest, MemoryRunningOutOnAClickGoesToTheEventEdge) {
    form->Load();
    form->show();
    fake.onStart = [] { throw std::bad_alloc(); };
    int reported = 0;
    EventEdgeReport executives =
        setEventEdgeReport([&reported](const RuntimeError& error) { reported = error.number(); });
    click(*findControl<PictureBox>(*form, "Picture1", 0));
    setEventEdgeReport(std::move(executives));

    EXPECT_EQ(reported, RuntimeError::OutOfMemory);
    EXPECT_TRUE(fake.informations.isEmpty());
    EXPECT_FALSE(findControl<QTimer>(*form, "Timer1")->isActive());
    form->close();
}

// Every cover but the colour cover of a volume that ships with the launcher: a grey cover, or a
// volume the launcher cannot start.
TEST_F(MenuFormTest, OtherCoversOnlyStartTheCountdown) {
    std::vector<int> others;
    for (const volumes::Volume& volume : volumes::kVolumes) {
        others.push_back(volume.greyCover);
        if (!volumes::startable(volume))
            others.push_back(volume.colourCover);
    }
    ASSERT_EQ(std::count(others.begin(), others.end(), 0), 0) << "volume 1 ships";
    for (const int index : others) {
        SCOPED_TRACE(testing::Message() << "Picture1(" << index << ")");
        form = std::make_unique<orvanemenuform>();
        exec->attach(*form);
        form->Load();
        form->show();
        click(*findControl<PictureBox>(*form, "Picture1", index));
        EXPECT_TRUE(findControl<QTimer>(*form, "Timer1")->isActive());
        EXPECT_TRUE(fake.starts.empty());
        EXPECT_TRUE(fake.informations.isEmpty());
        EXPECT_EQ(ticksUntilClosed(), 3);
        EXPECT_FALSE(findControl<QTimer>(*form, "Timer1")->isActive());
    }
}

TEST_F(MenuFormTest, FurtherClicksDuringTheCountdownLaunchAgainWithoutResettingIt) {
    form->Load();
    form->show();
    click(*findControl<PictureBox>(*form, "Picture1", 0));
    form->Timer1_Timer();
    form->Timer1_Timer();
    ASSERT_TRUE(form->isVisible());

    // The second running does not start again either: a click well into it leaves the menu to
    // close on time, not a whole second after the click.
    ASSERT_TRUE(testsupport::waitUntil(
        [this] { return findControl<QTimer>(*form, "Timer1")->remainingTime() <= 500; }, 5000));
    click(*findControl<PictureBox>(*form, "Picture1", 0));
    click(*findControl<PictureBox>(*form, "Picture1", 5));
    EXPECT_EQ(fake.starts.size(), 2u);
    EXPECT_TRUE(findControl<QTimer>(*form, "Timer1")->isActive());
    EXPECT_LE(findControl<QTimer>(*form, "Timer1")->remainingTime(), 700);

    EXPECT_EQ(ticksUntilClosed(), 1);
}

// Every way a person clicks a cover counts once: a mouse click, a double-click, Return, Enter or
// Space on the focused cover, and a screen reader's press. The colour cover of an installed volume
// 1 launches; the grey one only starts the countdown.
TEST_F(MenuFormTest, EachWayOfClickingACoverIsOneClick) {
    struct Way {
        const char* name;
        void (*press)(QWidget&);
    };
    const Way ways[] = {
        {"click", [](QWidget& cover) { click(cover); }},
        {"double-click", [](QWidget& cover) { doubleClick(cover); }},
        {"Return", [](QWidget& cover) { pressKey(cover, Qt::Key_Return); }},
        {"keypad Enter", [](QWidget& cover) { pressKey(cover, Qt::Key_Enter); }},
        {"Space", [](QWidget& cover) { pressKey(cover, Qt::Key_Space); }},
        // The keyboard repeats a held key; the volume opens once, as for a held mouse button.
        {"Return held down", [](QWidget& cover) { holdKey(cover, Qt::Key_Return); }},
        {"Space held down", [](QWidget& cover) { holdKey(cover, Qt::Key_Space); }},
        {"screen reader's press", [](QWidget& cover) { readerPress(cover); }},
    };
    for (const bool installed : {true, false}) {
        QDir(folder.path()).rmdir(QStringLiteral("ambertides"));
        if (installed) {
            ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("ambertides")));
        }
        for (const Way& way : ways) {
            SCOPED_TRACE(testing::Message() << way.name << (installed ? ", installed" : ""));
            fake.starts.clear();
            form = std::make_unique<orvanemenuform>();
            exec->attach(*form);
            form->show();
            PictureBox& cover = *findControl<PictureBox>(*form, "Picture1", installed ? 0 : 5);
            ASSERT_TRUE(cover.isVisible());
            way.press(cover);
            EXPECT_EQ(fake.starts.size(), installed ? 1u : 0u);
            EXPECT_TRUE(findControl<QTimer>(*form, "Timer1")->isActive());
            EXPECT_EQ(ticksUntilClosed(), 3);
        }
    }
}

TEST_F(MenuFormTest, CoversNameTheirVolumeAndWhetherItIsInstalled) {
    // Volume 1's, as a reader hears them.
    EXPECT_EQ(findControl<PictureBox>(*form, "Picture1", 0)->accessibleName(),
              QString("Amber Tides, installed"));
    EXPECT_EQ(findControl<PictureBox>(*form, "Picture1", 5)->accessibleName(),
              QString("Amber Tides, not installed"));
    for (const volumes::Volume& volume : volumes::kVolumes) {
        SCOPED_TRACE(volume.title);
        const QString title = QString::fromLatin1(volume.title);
        EXPECT_EQ(findControl<PictureBox>(*form, "Picture1", volume.colourCover)->accessibleName(),
                  title + ", installed");
        EXPECT_EQ(findControl<PictureBox>(*form, "Picture1", volume.greyCover)->accessibleName(),
                  title + ", not installed");
    }
    // The banner is a picture, not a control: no stop for the keyboard.
    EXPECT_EQ(findControl<PictureBox>(*form, "Picture2")->focusPolicy(), Qt::NoFocus);
}

// The load shows the colour cover of volume 1 when its folder is beside the launcher (a plain file
// of that name counts too); every other volume keeps its grey cover.
TEST_F(MenuFormTest, InstalledVolumeSwapsItsCoversAsTheMenuLoads) {
    enum Entry { Nothing, Folder, PlainFile };
    const char* const names[] = {"nothing", "folder", "plain file"};
    for (const Entry entry : {Nothing, Folder, PlainFile}) {
        SCOPED_TRACE(names[entry]);
        const QString path = folder.filePath("ambertides");
        QDir(path).removeRecursively();
        QFile::remove(path);
        if (entry == Folder) {
            ASSERT_TRUE(QDir().mkpath(path));
        }
        if (entry == PlainFile) {
            ASSERT_TRUE(testsupport::writeFile(path, QByteArray()));
        }
        form = std::make_unique<orvanemenuform>();
        exec->attach(*form);
        form->Load();
        const bool installed = entry != Nothing;
        // Only volume 1 swaps: the other volumes' folders are not there.
        for (const volumes::Volume& volume : volumes::kVolumes) {
            SCOPED_TRACE(volume.title);
            const bool colour = &volume == &volumes::kVolumes[0] && installed;
            EXPECT_EQ(!findControl<PictureBox>(*form, "Picture1", volume.colourCover)->isHidden(),
                      colour);
            EXPECT_EQ(!findControl<PictureBox>(*form, "Picture1", volume.greyCover)->isHidden(),
                      !colour);
        }
    }
}

TEST_F(MenuFormTest, ClosingTheMenuEndsTheProgram) {
    // Another window stays open, so that only the menu's own unload can end the main loop (Qt
    // would also quit on its own after the last window closes).
    QWidget other;
    other.show();
    form->Load();
    form->show();

    // If the menu fails to end the program, this later call ends the loop with a telling code.
    QTimer::singleShot(0, form.get(), [this] {
        click(*findControl<PictureBox>(*form, "Picture1", 3));
        ticksUntilClosed();
        QTimer::singleShot(0, [] { QCoreApplication::exit(1); });
    });
    EXPECT_EQ(QApplication::exec(), 0);
    EXPECT_FALSE(form->isVisible());
    EXPECT_FALSE(findControl<QTimer>(*form, "Timer1")->isActive());
}
