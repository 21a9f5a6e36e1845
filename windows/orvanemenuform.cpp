#include "windows/orvanemenuform.h"

#include "core/eventedge.h"
#include "core/executive.h"
#include "core/menu.h"
#include "core/services.h"
#include "core/twips.h"
#include "windows/layoutfont.h"
#include "windows/picturebox.h"
#include "windows/producticon.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QLabel>
#include <QPalette>
#include <QTimer>

namespace {

struct CoverLayout {
    twips::Rect at;
    const char* picture;
    bool visible;
    int volume;  // 0 to 4, left to right
    bool colour; // the colour cover shows when its volume is installed
};

// Each volume has a colour and a grey cover stacked at the same place; which one shows is
// settled by the Executive's volume check at load time. The index split between colour and grey
// is not uniform (volume 1 colour is 0, volumes 2 and 3 grey are 1 and 2): the indexes are the
// control array's, which the click handler receives.
constexpr std::array<CoverLayout, 10> kCovers{{
    {{120, 120, 1530, 2310}, ":/covers/volume1.png", false, 0, true},
    {{1680, 120, 1515, 2265}, ":/covers/volume2-grey.png", true, 1, false},
    {{3240, 120, 1515, 2265}, ":/covers/volume3-grey.png", true, 2, false},
    {{4800, 120, 1515, 2265}, ":/covers/volume4.png", false, 3, true},
    {{6360, 120, 1515, 2265}, ":/covers/volume5.png", false, 4, true},
    {{120, 120, 1530, 2310}, ":/covers/volume1-grey.png", true, 0, false},
    {{1680, 120, 1515, 2265}, ":/covers/volume2.png", false, 1, true},
    {{3240, 120, 1515, 2265}, ":/covers/volume3.png", false, 2, true},
    {{4800, 120, 1515, 2265}, ":/covers/volume4-grey.png", true, 3, false},
    {{6360, 120, 1515, 2265}, ":/covers/volume5-grey.png", true, 4, false},
}};

// A colour and a grey cover for each volume.
constexpr int kVolumes = static_cast<int>(kCovers.size() / 2);

// The index of a volume's colour or grey cover.
constexpr int coverOf(int volume, bool colour) {
    for (std::size_t i = 0; i < kCovers.size(); ++i) {
        if (kCovers[i].volume == volume && kCovers[i].colour == colour)
            return static_cast<int>(i);
    }
    return -1;
}

// Keyboard order: volume by volume from the left; of each stacked pair only the shown cover
// takes the focus.
constexpr std::array<int, kCovers.size()> tabOrder() {
    std::array<int, kCovers.size()> order{};
    std::size_t next = 0;
    for (int volume = 0; volume < kVolumes; ++volume) {
        for (std::size_t i = 0; i < kCovers.size(); ++i) {
            if (kCovers[i].volume == volume)
                order[next++] = static_cast<int>(i);
        }
    }
    return order;
}
constexpr std::array<int, kCovers.size()> kTabOrder = tabOrder();

// Only the first volume ships with the launcher: its colour cover is the one that launches.
constexpr int kLaunchingCover = coverOf(0, true);

struct LabelLayout {
    twips::Rect at;
    const char* text;
};

constexpr std::array<LabelLayout, 5> kTitles{{
    {{240, 2400, 1380, 435}, "Amber Tides"},
    {{1680, 2400, 1455, 435}, "The Copper Orchard"},
    {{3240, 2400, 1455, 435}, "The Lantern Vault"},
    {{4800, 2400, 1530, 195}, "Saltmarsh"},
    {{6360, 2400, 1500, 255}, "Nightfall Road"},
}};

constexpr qint16 kCountdownTicks = 3;

} // namespace

orvanemenuform::orvanemenuform(QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      mLoad(new FormLoad(*this, [this] { Form_Load(); })) {
    setFixedSize(554, 315);
    setWindowIcon(productIcon());
    // The shortest title boxes are 13 pixels high: one line of 8.25-point text.
    setFont(layoutFont(8.25, QFont::SemiCondensed));
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    setAutoFillBackground(true);

    Timer1 = new QTimer(this);
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, &orvanemenuform::Timer1_Timer);

    // The titles go in first so that the covers, which overlap their top edge, stay in front.
    for (std::size_t i = 0; i < Label1.size(); ++i) {
        const LabelLayout& layout = kTitles[i];
        auto* label = new QLabel(QString::fromLatin1(layout.text), this);
        label->setGeometry(layout.at.pixels());
        label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        label->setWordWrap(true);
        // No background of its own: the white window shows through.
        label->setAutoFillBackground(false);
        Label1[i] = label;
    }

    for (std::size_t i = 0; i < Picture1.size(); ++i) {
        const CoverLayout& layout = kCovers[i];
        auto* cover = new PictureBox(this);
        cover->setGeometry(layout.at.pixels());
        cover->setAutoSize(true);
        cover->setPictureFile(QString::fromLatin1(layout.picture));
        cover->setVisible(layout.visible);
        // Tab only: a mouse click must not move the focus frame about.
        cover->setFocusPolicy(Qt::TabFocus);
        cover->setAccessibleName(
            QString::fromLatin1(kTitles[layout.volume].text) +
            (layout.colour ? QStringLiteral(", installed") : QStringLiteral(", not installed")));
        const int index = static_cast<int>(i);
        connect(cover, &PictureBox::clicked, this, [this, index] { Picture1_Click(index); });
        Picture1[i] = cover;
    }
    for (std::size_t i = 1; i < kTabOrder.size(); ++i)
        setTabOrder(Picture1[kTabOrder[i - 1]], Picture1[kTabOrder[i]]);

    // Volume 1's larger covers reach a little into the top of its title; the title's text starts
    // below them.
    for (std::size_t i = 0; i < kCovers.size(); ++i) {
        QLabel* title = Label1[kCovers[i].volume];
        const int overlap = Picture1[i]->geometry().bottom() + 1 - title->y();
        if (overlap > 0 && Picture1[i]->geometry().intersects(title->geometry()))
            title->setContentsMargins(0, overlap, 0, 0);
    }

    Picture2 = new PictureBox(this);
    Picture2->setBorderStyle(PictureBox::NoBorder);
    Picture2->setGeometry(twips::Rect{2040, 2880, 4590, 1515}.pixels());
    Picture2->setPictureFile(QStringLiteral(":/banner.png"));
    // Named for what it shows, as every picture is.
    Picture2->setAccessibleName(QStringLiteral("Orvane, interactive story volumes"));
}

orvanemenuform::~orvanemenuform() = default;

void orvanemenuform::Form_Load() {
    LaunchCountdown = kCountdownTicks;
    menu::CenterOnScreen(*this);
    mBrowserPath = gExecutive->browserpath();
    gExecutive->checkvolumes(*this);
}

void orvanemenuform::showInstalled(int volume) {
    Picture1[coverOf(volume, false)]->setVisible(false);
    Picture1[coverOf(volume, true)]->setVisible(true);
}

void orvanemenuform::Picture1_Click(int Index) {
    try {
        if (Index == kLaunchingCover) {
            const QString url = gExecutive->volumeStartPageUrl();
            // Program and argument stay apart: the browser path may contain spaces, and no shell
            // should ever re-split it.
            QString error;
            if (!gExecutive->services().startProgram(mBrowserPath, url, &error)) {
                reportLaunchFailure();
                return;
            }
        }
        // A running countdown keeps going; further clicks neither restart nor extend it.
        if (!Timer1->isActive())
            Timer1->start();
    } catch (...) {
        reportLaunchFailure();
    }
}

void orvanemenuform::reportLaunchFailure() {
    // Whatever went wrong (no browser, no start page, no URL), the user gets the same pointer to
    // the README, and the menu stays open without a countdown for another try.
    gExecutive->services().showInformation(
        this, QStringLiteral("The game cannot find the browser, or the begin page for the selected "
                             "volume") +
                  QStringLiteral("\r\n") +
                  QStringLiteral("Please see the README file under 'Configuration errors'"));
}

void orvanemenuform::Timer1_Timer() {
    runAtEventEdge([this] {
        LaunchCountdown -= 1;
        if (LaunchCountdown < 1)
            close();
    });
}

void orvanemenuform::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The load, run as the window is shown, has picked the covers by now.
    focusFirstCover();
}

void orvanemenuform::focusFirstCover() {
    const QWidget* focused = focusWidget();
    if (focused && focused->isVisible())
        return;
    for (const int index : kTabOrder) {
        if (Picture1[index]->isVisible()) {
            Picture1[index]->setFocus(Qt::ActiveWindowFocusReason);
            return;
        }
    }
}

void orvanemenuform::closeEvent(QCloseEvent* event) {
    runAtEventEdge([this] { Form_Unload(); });
    event->accept();
}

void orvanemenuform::Form_Unload() {
    // The menu is the program's last window: closing it, by countdown or by the frame, ends the
    // program.
    Timer1->stop();
    QCoreApplication::quit();
}
