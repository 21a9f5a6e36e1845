// The first-run configuration wizard: three steps (platform, browser, screen resolution) shown one
// at a time in borderless frames, each with its own "Next >" button. Finishing the last step hands
// the choices to the Executive and unloads the window; Cancel ends the program.
#pragma once

#include "windows/formload.h"

#include <QDialog>
#include <QPlainTextEdit>
#include <QSize>
#include <QString>
#include <array>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

class installer : public QDialog {
    Q_OBJECT

public:
    // The instructions box: its text may span several lines. text() reads back with CR LF line
    // breaks, as the text was written, while the editor itself keeps single line breaks.
    class TextBox : public QPlainTextEdit {
    public:
        explicit TextBox(QWidget* parent);

        QString text() const;
        void setText(const QString& text);
    };

    explicit installer(QWidget* parent = nullptr);

    // Runs Form_Load the first time; later calls do nothing. Showing the window loads it too.
    void Load() { mLoad->load(); }
    bool isLoaded() const { return mLoad->loaded(); }

    // The choices so far; handed to the Executive only when the last step finishes.
    qint16 platformChoice() const { return mPlatform; }
    QString browserPathChoice() const { return mBrowserPath; }
    qint32 screenWidth() const { return mScreenWidth; }
    qint32 screenHeight() const { return mScreenHeight; }
    qint32 widthToStore() const { return mWidthToStore; }

    // Controls; the arrays are indexed by step.
    QPushButton* Command3;
    std::array<QFrame*, 3> fraStep;
    std::array<QLabel*, 3> imgStep;
    std::array<QLabel*, 3> lblStep;
    std::array<QLabel*, 3> Label1;
    std::array<QLabel*, 4> Label2;
    std::array<QLabel*, 2> Label3;
    std::array<QComboBox*, 2> Combo1;
    // Text2(0), the resolution, is a one-line QLineEdit; Text2(1), the instructions, a TextBox.
    std::array<QWidget*, 2> Text2;
    // The text of a Text2 box, with CR LF line breaks.
    static QString textOf(const QWidget& box);
    std::array<QPushButton*, 3> Command1;
    QLineEdit* Text1;
    QPushButton* command2;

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

    FormLoad* mLoad;
    qint16 mPlatform = 0;
    QString mBrowserPath;
    qint32 mScreenHeight = 0;
    qint32 mScreenWidth = 0;
    qint32 mWidthToStore = 0;
    // Text2(0) and Text2(1) with their own types.
    QLineEdit* mResolution = nullptr;
    TextBox* mInstructions = nullptr;
};
