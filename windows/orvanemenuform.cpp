#include "windows/orvanemenuform.h"

#include "core/eventedge.h"
#include "core/twips.h"
#include "windows/centering.h"
#include "windows/controlname.h"
#include "windows/layoutfont.h"
#include "windows/menulayout.h"
#include "windows/picturebox.h"
#include "windows/producticon.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QLabel>
#include <QPalette>
#include <QTimer>
#include <algorithm>

namespace {

using volumes::kVolumes;

// The volume a cover shows, and whether it is its colour one.
struct CoverOf {
    int volume = -1;
    bool colour = false;
};

constexpr CoverOf coverOf(int index) {
    for (std::size_t v = 0; v < kVolumes.size(); ++v) {
        if (kVolumes[v].colourCover == index)
            return {static_cast<int>(v), true};
        if (kVolumes[v].greyCover == index)
            return {static_cast<int>(v), false};
    }
    return {};
}

// Every index names exactly one cover of one volume.
constexpr bool everyCoverOnce() {
    for (int i = 0; i < volumes::kCovers; ++i) {
        int owners = 0;
        for (const volumes::Volume& v : kVolumes)
            owners += (v.colourCover == i) + (v.greyCover == i);
        if (owners != 1)
            return false;
    }
    return true;
}
static_assert(everyCoverOnce(), "the volumes table must give each cover index to one cover");

// A volume's two covers, in the order of their indexes.
constexpr std::array<int, 2> stackedCovers(const volumes::Volume& volume) {
    return {std::min(volume.colourCover, volume.greyCover),
            std::max(volume.colourCover, volume.greyCover)};
}

constexpr qint16 kCountdownTicks = 3;

} // namespace

orvanemenuform::orvanemenuform(QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      mLoad(new FormLoad(*this, [this] { Form_Load(); })) {
    const int width = menulayout::width(kVolumes);
    setFixedSize(twips::toPixels(width), twips::toPixels(menulayout::kHeight));
    setWindowIcon(productIcon());
    // The shortest title boxes are 13 pixels high: one line of 8.25-point text.
    setFont(layoutFont(8.25, QFont::SemiCondensed));
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    setAutoFillBackground(true);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, &orvanemenuform::Timer1_Timer);

    // The titles go in first so that the covers, which overlap their top edge, stay in front.
    for (std::size_t v = 0; v < kVolumes.size(); ++v) {
        auto* label = new QLabel(QString::fromLatin1(kVolumes[v].title), this);
        label->setGeometry(kVolumes[v].titleAt.pixels());
        label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        label->setWordWrap(true);
        // No background of its own: the white window shows through.
        label->setAutoFillBackground(false);
        label->setObjectName(controlName("Label1", v));
        Label1[v] = label;
    }

    for (std::size_t i = 0; i < Picture1.size(); ++i) {
        const int index = static_cast<int>(i);
        const CoverOf of = coverOf(index);
        const volumes::Volume& volume = kVolumes[of.volume];
        auto* cover = new PictureBox(this);
        cover->setGeometry(volume.coverAt.pixels());
        cover->setAutoSize(true);
        cover->setPictureFile(QString::fromLatin1(volume.cover) +
                              (of.colour ? QStringLiteral(".png") : QStringLiteral("-grey.png")));
        // Until the load finds the volume installed, its grey cover shows.
        cover->setVisible(!of.colour);
        // Tab only: a mouse click must not move the focus frame about.
        cover->setFocusPolicy(Qt::TabFocus);
        cover->setAccessibleName(
            QString::fromLatin1(volume.title) +
            (of.colour ? QStringLiteral(", installed") : QStringLiteral(", not installed")));
        connect(cover, &PictureBox::clicked, this, [this, index] { Picture1_Click(index); });
        cover->setObjectName(controlName("Picture1", i));
        Picture1[i] = cover;
    }
    // Keyboard order: volume by volume from the left; of each stacked pair only the shown cover
    // takes the focus.
    QWidget* previous = nullptr;
    for (const volumes::Volume& volume : kVolumes) {
        for (const int index : stackedCovers(volume)) {
            if (previous)
                setTabOrder(previous, Picture1[index]);
            previous = Picture1[index];
        }
    }

    // Volume 1's larger covers reach a little into the top of its title; the title's text starts
    // below them.
    for (std::size_t i = 0; i < Picture1.size(); ++i) {
        QLabel* title = Label1[coverOf(static_cast<int>(i)).volume];
        const int overlap = Picture1[i]->geometry().bottom() + 1 - title->y();
        if (overlap > 0 && Picture1[i]->geometry().intersects(title->geometry()))
            title->setContentsMargins(0, overlap, 0, 0);
    }

    Picture2 = new PictureBox(this);
    Picture2->setObjectName(QStringLiteral("Picture2"));
    Picture2->setBorderStyle(PictureBox::NoBorder);
    Picture2->setGeometry(menulayout::bannerAt(width).pixels());
    Picture2->setPictureFile(QStringLiteral(":/banner.png"));
    // Named for what it shows, as every picture is.
    Picture2->setAccessibleName(QStringLiteral("Orvane, interactive story volumes"));
}

orvanemenuform::~orvanemenuform() = default;

void orvanemenuform::Form_Load() {
    LaunchCountdown = kCountdownTicks;
    centerOnScreen(*this);
    emit loading();
}

void orvanemenuform::showInstalled(int volume) {
    Picture1[kVolumes[volume].greyCover]->setVisible(false);
    Picture1[kVolumes[volume].colourCover]->setVisible(true);
}

void orvanemenuform::Picture1_Click(int Index) {
    const CoverOf of = coverOf(Index);
    const bool startable = of.volume >= 0 && of.colour && volumes::startable(kVolumes[of.volume]);
    if (startable && !(mStartVolume && mStartVolume(of.volume)))
        return;
    startCountdown();
}

void orvanemenuform::startCountdown() {
    if (!Timer1->isActive())
        Timer1->start();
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
    for (const volumes::Volume& volume : kVolumes) {
        for (const int index : stackedCovers(volume)) {
            if (Picture1[index]->isVisible()) {
                Picture1[index]->setFocus(Qt::ActiveWindowFocusReason);
                return;
            }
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
