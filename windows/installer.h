// The first-run configuration wizard: its steps (platform, browser, screen resolution) shown one at
// a time in borderless frames, each with its own "Next >" button. The last step's button accepts
// the dialog, whose owner then takes the choices; Cancel ends the modal run with `Cancelled`, on
// which the owner ends the program; the window frame's close rejects it.
#pragma once

#include "core/settings.h"
#include "windows/formload.h"
#include "windows/wizardlayout.h"
#include "windows/wizardsteps.h"

#include <QDialog>
#include <QSize>
#include <QString>
#include <algorithm>
#include <array>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class SystemServices;
class UserDialogs;
namespace wizardcontrols {
class TextBox;
}

class installer : public QDialog {
    Q_OBJECT

public:
    // What the modal run returns besides Accepted (the last step finished) and Rejected (the
    // window frame closed it).
    enum Outcome { Cancelled = 2 };

    // `services` answers for the host's browsers, `dialogs` for its screen and its file dialog;
    // `detectedPlatform` is the platform list position pre-selected (none when out of range).
    installer(SystemServices& services, UserDialogs& dialogs, qint32 detectedPlatform,
              QWidget* parent = nullptr);

    // Runs Form_Load the first time; later calls do nothing. Showing the window loads it too.
    void Load() { mLoad->load(); }

    // The choices so far, as the settings they make; the owner takes them once the last step has
    // accepted the dialog.
    Settings choices() const { return mSettings; }

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Form_Load();
    int ShowStep(int step);
    void Command1_Click(int Index);
    void command2_Click();
    void Command3_Click();

    QSize screenSize() const;
    // Shows each step's picture at the device-pixel ratio of the window's screen.
    void loadStepPictures();
    // Gives each control the short name a screen reader says for it.
    void nameForScreenReaders();
    // Gives each control its classic name as its object name (controlname.h).
    void nameControls();
    // The control a row of the layout made; null for none.
    QWidget* control(wizardlayout::ControlRef ref) const;
    // The list in `step`'s frame.
    QComboBox& listOf(int step) const;

    // The controls; the arrays are indexed by step.
    QPushButton* Command3;
    std::array<QFrame*, wizardsteps::kCount> fraStep;
    std::array<QLabel*, wizardsteps::kCount> imgStep;
    std::array<QLabel*, wizardsteps::kCount> lblStep;
    std::array<QLabel*, wizardsteps::kCount> Label1;
    std::array<QLabel*, wizardlayout::count(wizardlayout::Control::Instructions)> Label2;
    std::array<QLabel*, wizardlayout::count(wizardlayout::Control::Caption)> Label3;
    std::array<QComboBox*, wizardlayout::count(wizardlayout::Control::List)> Combo1;
    // Text2(0), the resolution, is a one-line QLineEdit; Text2(1), the instructions, a TextBox.
    std::array<QWidget*, std::max(wizardlayout::count(wizardlayout::Control::ResolutionBox),
                                  wizardlayout::count(wizardlayout::Control::InstructionsBox))>
        Text2;
    std::array<QPushButton*, wizardsteps::kCount> Command1;
    QLineEdit* Text1;
    QPushButton* command2;

    SystemServices& mServices;
    UserDialogs& mDialogs;
    FormLoad* mLoad;
    // The controls again, each at its row of the layout table.
    std::array<QWidget*, std::size(wizardlayout::kStepControls)> mControls{};
    // What the steps have taken so far; the platform starts as the detected one.
    Settings mSettings;
    // Text2(0) and Text2(1) with their own types.
    QLineEdit* mResolution = nullptr;
    wizardcontrols::TextBox* mInstructions = nullptr;
};
