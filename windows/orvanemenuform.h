// The volume menu: a cover per volume (in colour when the volume is installed, grey otherwise),
// the product banner and the volume titles. A click on an installed volume's colour cover asks the
// window's owner to start the volume; any other cover click, and a start the owner reports done,
// starts a short countdown after which the menu closes and the program ends. The shown covers also
// take the keyboard focus, left to right, and name their volume to screen readers.
#pragma once

// The controls are public, so users of the window get their full types.
#include "core/volumes.h"
#include "windows/formload.h"
#include "windows/picturebox.h"

#include <QLabel>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <array>
#include <functional>

class orvanemenuform : public QWidget {
    Q_OBJECT

public:
    explicit orvanemenuform(QWidget* parent = nullptr);
    ~orvanemenuform() override;

    // Runs Form_Load the first time; later calls do nothing. Showing a window that was not loaded
    // loads it first.
    void Load() { mLoad->load(); }

    // Shows volume `volume`'s colour cover in place of its grey one (volumes numbered from 0,
    // left to right).
    void showInstalled(int volume);

    // Starts volume `volume` when its cover is clicked and says whether it started: the owner
    // gives it, and tells the user why a volume could not be started. With none, nothing starts.
    using VolumeStarter = std::function<bool(int volume)>;
    void setVolumeStarter(VolumeStarter starter) { mStartVolume = std::move(starter); }

    // The shared click handler of the covers: a click on a startable volume's colour cover starts
    // it; any click then starts the countdown to the menu's closing, but for a volume that could
    // not be started, which leaves the menu open for another try.
    void Picture1_Click(int Index);
    // One countdown tick; the menu closes once LaunchCountdown, set by the load, runs out.
    void Timer1_Timer();

signals:
    // The window is loading: the owner shows which volumes are installed.
    void loading();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // Starts the countdown, unless it is running already: further clicks neither restart nor
    // extend it.
    void startCountdown();
    void Form_Load();
    void Form_Unload();
    // Gives the keyboard focus to the leftmost shown cover, unless a shown control has it.
    void focusFirstCover();

    // The controls, each with its classic name as its object name (controlname.h).
    QTimer* Timer1 = nullptr;
    // Two covers per volume stacked at the same place, one colour and one grey, at the indexes
    // the volumes table gives them.
    std::array<PictureBox*, volumes::kCovers> Picture1{};
    PictureBox* Picture2 = nullptr;
    std::array<QLabel*, volumes::kVolumes.size()> Label1{};

    FormLoad* mLoad;
    VolumeStarter mStartVolume;
    qint16 LaunchCountdown = 0;
};
