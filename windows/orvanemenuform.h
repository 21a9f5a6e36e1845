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

class orvanemenuform : public QWidget {
    Q_OBJECT

public:
    explicit orvanemenuform(QWidget* parent = nullptr);
    ~orvanemenuform() override;

    // Runs Form_Load the first time; later calls do nothing. Showing a window that was not loaded
    // loads it first.
    void Load() { mLoad->load(); }
    bool isLoaded() const { return mLoad->loaded(); }

    // Shows volume `volume`'s colour cover in place of its grey one (volumes numbered from 0,
    // left to right).
    void showInstalled(int volume);

    // The shared click handler of the covers.
    void Picture1_Click(int Index);
    // Starts the countdown to the menu's closing, unless it is running already: further clicks
    // neither restart nor extend it.
    void startCountdown();
    // One countdown tick; the menu closes once LaunchCountdown, set by the load, runs out.
    void Timer1_Timer();

    qint16 launchCountdown() const { return LaunchCountdown; }

    // Controls.
    QTimer* Timer1 = nullptr;
    // Two covers per volume stacked at the same place, one colour and one grey, at the indexes
    // the volumes table gives them.
    std::array<PictureBox*, volumes::kCovers> Picture1{};
    PictureBox* Picture2 = nullptr;
    std::array<QLabel*, volumes::kVolumes.size()> Label1{};

signals:
    // The window is loading: the owner shows which volumes are installed.
    void loading();
    // A click on the colour cover of `volume`, which can be started; the owner starts it and then
    // starts the countdown, or tells the user why it could not.
    void startRequested(int volume);

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void Form_Load();
    void Form_Unload();
    // Gives the keyboard focus to the leftmost shown cover, unless a shown control has it.
    void focusFirstCover();

    FormLoad* mLoad;
    qint16 LaunchCountdown = 0;
};
