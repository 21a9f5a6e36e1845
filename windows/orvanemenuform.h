// The volume menu: a cover per volume (in colour when the volume is installed, grey otherwise),
// the product banner and the volume titles. Clicking the first volume's colour cover opens its
// start page in the configured browser; any cover click starts a short countdown after which the
// menu closes and the program ends. The shown covers also take the keyboard focus, left to right,
// and name their volume to screen readers.
#pragma once

// The controls are public, so users of the window get their full types.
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

    // Shows volume `volume`'s colour cover in place of its grey one (volumes 0 to 4, left to
    // right).
    void showInstalled(int volume);

    // The shared click handler of the ten covers.
    void Picture1_Click(int Index);
    // One countdown tick; the menu closes once LaunchCountdown, set by the load, runs out.
    void Timer1_Timer();

    qint16 launchCountdown() const { return LaunchCountdown; }

    // Controls.
    QTimer* Timer1 = nullptr;
    // Two covers per volume stacked at the same place, one colour and one grey: volume 1 is 0
    // (colour) and 5 (grey), volumes 2 and 3 are 1, 2 (grey) and 6, 7 (colour), volumes 4 and 5
    // are 3, 4 (colour) and 8, 9 (grey).
    std::array<PictureBox*, 10> Picture1{};
    PictureBox* Picture2 = nullptr;
    std::array<QLabel*, 5> Label1{};

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void Form_Load();
    void Form_Unload();
    void reportLaunchFailure();
    // Gives the keyboard focus to the leftmost shown cover, unless a shown control has it.
    void focusFirstCover();

    FormLoad* mLoad;
    QString mBrowserPath;
    qint16 LaunchCountdown = 0;
};
