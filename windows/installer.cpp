/*
 * Runs a step-by-step configuration dialog and gathers the answers in mSettings. The constructor
 * builds the frames and controls of all steps from the layout tables and shows the first frame
 * only; FormLoad later runs Form_Load, which centres the dialog and fills step 0. From then on
 * each step's Command1 button stores that step's answer, has ShowStep fill the next one and swaps
 * the frames, until the last button accepts the dialog. The step number is the common index into
 * kSteps, fraStep, imgStep and Command1.
 */
#include "windows/installer.h"

#include "core/eventedge.h"
#include "core/platformindex.h"
#include "core/systemservices.h"
#include "core/twips.h"
#include "windows/artwork.h"
#include "windows/centering.h"
#include "windows/controlname.h"
#include "windows/dialogkeys.h"
#include "windows/layoutfont.h"
#include "windows/pathbox.h"
#include "windows/producticon.h"
#include "windows/userdialogs.h"
#include "windows/wizardcontrols.h"
#include "windows/wizardlayout.h"

#include <QComboBox>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWindow>

namespace {

using namespace wizardcontrols;
using wizardlayout::Control;

constexpr int kOptimalWidth = 1024;

// The list position the user has chosen: -1 when nothing is selected, or when the typed text no
// longer names the entry at the current position.
int chosenPosition(const QComboBox& combo) {
    const int position = combo.currentIndex();
    // An editable list keeps its current index while the user types over the text. With entry 2
    // selected and its text altered, the index is still 2 but the texts differ, so the answer is
    // -1.
    if (position < 0 || combo.currentText() != combo.itemText(position))
        return -1;
    return position;
}

} // namespace

installer::installer(SystemServices& services, UserDialogs& dialogs, qint32 detectedPlatform,
                     QWidget* parent)
    : QDialog(parent), mServices(services), mDialogs(dialogs),
      mLoad(new FormLoad(*this, [this] { Form_Load(); })) {
    // Set before the form loads, because ShowStep reads the held settings to preselect an entry.
    mSettings.platform = detectedPlatform;
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setWindowTitle(QStringLiteral("Orvane Configuration Installer"));
    setWindowIcon(productIcon());
    setFont(layoutFont(kTextPoints, QFont::Condensed));
    resize(twips::toPixels(wizardlayout::kWidth), twips::toPixels(wizardlayout::kHeight));

    // Created in tab order: the frames with their controls first, then Cancel.
    for (std::size_t step = 0; step < fraStep.size(); ++step)
        fraStep[step] = makeStepFrame(this, wizardsteps::kSteps[step].frame.pixels());
    // Row n of mControls holds the widget made from row n of kStepControls, and control() relies
    // on that match. A control's index counts within its own kind's array, while control.step
    // picks the frame that becomes its parent.
    for (std::size_t row = 0; row < mControls.size(); ++row) {
        const wizardlayout::ControlLayout& control = wizardlayout::kStepControls[row];
        QWidget* const frame = fraStep[control.step];
        const QRect at = control.at.pixels();
        const QString text = QString::fromLatin1(control.text);
        const auto index = static_cast<std::size_t>(control.index);
        QWidget* made = nullptr;
        switch (control.kind) {
        case Control::Picture:
            made = imgStep[index] = makeStepPicture(frame, at);
            break;
        case Control::Title:
            made = lblStep[index] = makeStepTitle(frame, text, at);
            break;
        case Control::Intro:
            made = Label1[index] = makeLabel(frame, text, at);
            break;
        case Control::Instructions:
            made = Label2[index] = makeLabel(frame, text, at);
            break;
        case Control::Caption:
            made = Label3[index] = makeLabel(frame, text, at);
            break;
        case Control::List:
            made = Combo1[index] = makeDropDown(frame, at);
            break;
        case Control::PathBox:
            made = Text1 = pathbox::make(frame);
            break;
        case Control::Browse:
            made = command2 = makeButton(frame, text, at);
            break;
        // The resolution and instructions boxes are of different classes but share the Text2
        // array, so each also gets a pointer of its own, through which ShowStep sets the text.
        case Control::ResolutionBox:
            // One line: Return in it must not break the resolution over two.
            made = Text2[index] = mResolution = new QLineEdit(frame);
            break;
        case Control::InstructionsBox:
            made = Text2[index] = mInstructions = new TextBox(frame);
            break;
        case Control::Next:
            made = Command1[index] = makeButton(frame, text, at);
            break;
        }
        // At its place in its frame (the makers above place theirs already; the boxes made
        // here are not placed otherwise).
        made->setGeometry(at);
        mControls[row] = made;
    }
    // The resolution box lies over the right end of its label; the label wraps its text within
    // the part left uncovered.
    Label3[0]->setContentsMargins(0, 0, Label3[0]->geometry().right() + 1 - Text2[0]->x(), 0);

    Command3 = makeButton(this, QStringLiteral("Cancel"), wizardlayout::kCancelAt.pixels());

    // Frame 0 stays unhidden and appears with the dialog; Command1_Click shows the others one at a
    // time.
    for (std::size_t step = 1; step < fraStep.size(); ++step)
        fraStep[step]->hide();
    loadStepPictures();
    // Both naming passes need the controls made above: this one walks the arrays, the next looks
    // widgets up in mControls.
    nameControls();
    nameForScreenReaders();

    // The index is captured by value, as the connection outlives the loop variable.
    for (int index = 0; index < int(Command1.size()); ++index)
        connect(Command1[index], &QPushButton::clicked, this,
                [this, index] { runAtEventEdge([&] { Command1_Click(index); }); });
    connect(command2, &QPushButton::clicked, this,
            [this] { runAtEventEdge([&] { command2_Click(); }); });
    connect(Command3, &QPushButton::clicked, this,
            [this] { runAtEventEdge([&] { Command3_Click(); }); });
}

void installer::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The native window need not exist before the dialog is shown, so the connection waits until
    // here. A dialog can be shown repeatedly; the unique connection keeps one screen change from
    // loading the pictures several times.
    if (QWindow* native = windowHandle())
        connect(native, &QWindow::screenChanged, this, &installer::loadStepPictures,
                Qt::UniqueConnection);
}

void installer::loadStepPictures() {
    // The rendering that matches the screen: stretched into frames of nearly the picture's own
    // size, a 1x picture would be blurred on a screen of ratio 2.
    const qreal ratio = devicePixelRatioF();
    for (std::size_t step = 0; step < imgStep.size(); ++step)
        imgStep[step]->setPixmap(
            artwork::png(QString::fromLatin1(wizardsteps::kSteps[step].picture), ratio));
}

void installer::nameControls() {
    // The number in each name is the array position, from 0 without gaps: the second list becomes
    // "Combo1(1)". findControls stops at the first missing number.
    const auto names = [](auto& controls, const char* name) {
        for (std::size_t index = 0; index < controls.size(); ++index)
            controls[index]->setObjectName(controlName(name, index));
    };
    names(fraStep, "fraStep");
    names(imgStep, "imgStep");
    names(lblStep, "lblStep");
    names(Label1, "Label1");
    names(Label2, "Label2");
    names(Label3, "Label3");
    names(Combo1, "Combo1");
    names(Text2, "Text2");
    names(Command1, "Command1");
    Text1->setObjectName(QStringLiteral("Text1"));
    command2->setObjectName(QStringLiteral("command2"));
    Command3->setObjectName(QStringLiteral("Command3"));
}

void installer::nameForScreenReaders() {
    for (const wizardlayout::ReaderName& named : wizardlayout::kReaderNames) {
        // The target is used unchecked, so named.control must match a row of the layout. The label
        // and the explanation may be absent: control() then gives null, which the casts pass on,
        // and that part is skipped.
        QWidget* const target = control(named.control);
        const QString name = QString::fromLatin1(named.name);
        if (auto* label = qobject_cast<QLabel*>(control(named.label)))
            label->setBuddy(target);
        target->setAccessibleName(name);
        // A typed entry lands in the list's own text field, which a reader names too.
        if (auto* list = qobject_cast<QComboBox*>(target); list && list->lineEdit())
            list->lineEdit()->setAccessibleName(name);
        // simplified() turns line breaks and runs of spaces into single spaces, so the description
        // is one running text.
        if (auto* explanation = qobject_cast<QLabel*>(control(named.explanation)))
            target->setAccessibleDescription(explanation->text().simplified());
    }

    // Every picture is named for what it shows.
    for (std::size_t step = 0; step < imgStep.size(); ++step)
        imgStep[step]->setAccessibleName(
            QString::fromLatin1(wizardsteps::kSteps[step].pictureShows));
}

QWidget* installer::control(wizardlayout::ControlRef ref) const {
    // Kind and index together identify a control, since each kind counts its own indexes; a pair
    // the table does not hold gives null.
    for (std::size_t row = 0; row < mControls.size(); ++row) {
        const wizardlayout::ControlLayout& control = wizardlayout::kStepControls[row];
        if (control.kind == ref.kind && control.index == ref.index)
            return mControls[row];
    }
    return nullptr;
}

QComboBox& installer::listOf(int step) const {
    // The index is used unchecked, so the step must have a list; the callers ask for Choices and
    // Browser steps only.
    return *Combo1[static_cast<std::size_t>(wizardlayout::indexIn(step, Control::List))];
}

void installer::keyPressEvent(QKeyEvent* event) {
    // The shared handler goes first, because QDialog would reject the dialog on Escape.
    if (!dialogkeys::handle(*this, *event))
        QDialog::keyPressEvent(event);
}

void installer::Form_Load() {
    centerOnScreen(*this);
    ShowStep(0);
}

QSize installer::screenSize() const {
    return mDialogs.screenSize(*this);
}

// Fills the controls of a step from the settings and the system but leaves the frames' visibility
// alone, which is the caller's part. A step out of range changes nothing, and the result is 0 in
// either case.
int installer::ShowStep(int step) {
    if (step < 0 || step >= wizardsteps::kCount)
        return 0;
    const wizardsteps::Step& shown = wizardsteps::kSteps[static_cast<std::size_t>(step)];
    switch (shown.kind) {
    case wizardsteps::Kind::Choices: {
        QComboBox& list = listOf(step);
        list.clear();
        list.addItems(shown.choices());
        const qint32 held = mSettings.*shown.chosen;
        // Adding entries to an empty list selects the first one, so the index is set explicitly
        // afterwards. A held value outside the list, such as -1 or 7 among 5 entries, leaves
        // nothing selected instead of an entry the user did not choose.
        list.setCurrentIndex(held >= 0 && held < list.count() ? held : -1);
        if (list.currentIndex() < 0)
            list.clearEditText();
        break;
    }
    case wizardsteps::Kind::Browser: {
        QComboBox& browsers = listOf(step);
        browsers.clear();
        for (const BrowserEntry& entry : mServices.browserCandidates()) {
            // Only candidates present on disk are offered. The path travels as item data behind
            // the label, and Command1_Click reads it back from there.
            if (mServices.isOrdinaryFile(entry.path))
                browsers.addItem(entry.label, entry.path);
        }
        // Clears the automatic selection of the first browser; left in place, it would win over a
        // path typed into Text1.
        browsers.setCurrentIndex(-1);
        browsers.clearEditText();
        break;
    }
    case wizardsteps::Kind::ScreenResolution: {
        const QSize size = screenSize();
        mResolution->setText(QString::number(size.width()) + QStringLiteral(" x ") +
                             QString::number(size.height()));
        // The width alone decides: 1024 x 600 counts as optimal, 1920 x 1080 does not.
        if (size.width() == kOptimalWidth) {
            mInstructions->setText(QStringLiteral("Screen resolution is optimal."));
        } else {
            mInstructions->setText(
                QStringLiteral("Current resolution is not optimal, but acceptable.") +
                QStringLiteral("Please see the readme.txt file in the game directory for "
                               "instructions.") +
                QStringLiteral("\r\n\r\nResolution set."));
        }
        // The game runs at the optimal width whatever the desktop is set to.
        mSettings.screenWidth = kOptimalWidth;
        break;
    }
    }
    return 0;
}

void installer::Command1_Click(int Index) {
    const wizardsteps::Step& taking = wizardsteps::kSteps[static_cast<std::size_t>(Index)];
    switch (taking.kind) {
    case wizardsteps::Kind::Choices:
        // With no valid entry chosen this stores -1, and the dialog moves on all the same.
        mSettings.*taking.chosen = chosenPosition(listOf(Index));
        break;
    case wizardsteps::Kind::Browser: {
        // A listed browser wins over a typed or browsed path.
        const QComboBox& browsers = listOf(Index);
        // Typed text that matches no selected entry gives -1 as well, so the path then comes from
        // Text1, even when that is empty.
        const int position = chosenPosition(browsers);
        mSettings.browserPath =
            position >= 0 ? browsers.itemData(position).toString() : Text1->text();
        break;
    }
    case wizardsteps::Kind::ScreenResolution:
        break;
    }

    if (Index + 1 < wizardsteps::kCount) {
        // The next step is filled while still hidden, so its old contents are not seen. The focus
        // moves last, because focusFirstControl passes over controls in a hidden frame.
        ShowStep(Index + 1);
        fraStep[Index]->hide();
        fraStep[Index + 1]->show();
        dialogkeys::focusFirstControl(*fraStep[Index + 1]);
    } else {
        accept();
    }
}

void installer::command2_Click() {
    // An empty answer means no file was picked, and the path already in the box stays.
    const QString chosen = mDialogs.chooseFileToOpen(this);
    if (!chosen.isEmpty())
        Text1->setText(chosen);
}

void installer::Command3_Click() {
    // Unlike the Command1 buttons, this takes nothing from the current step; mSettings keeps what
    // the earlier steps stored.
    done(Cancelled);
}
