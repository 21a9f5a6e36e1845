#include "windows/installer.h"

#include "core/eventedge.h"
#include "core/platformindex.h"
#include "core/systemservices.h"
#include "core/twips.h"
#include "windows/artwork.h"
#include "windows/centering.h"
#include "windows/layoutfont.h"
#include "windows/pathbox.h"
#include "windows/producticon.h"
#include "windows/userdialogs.h"

#include <QComboBox>
#include <QCompleter>
#include <QFont>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QTextDocument>
#include <QWindow>

namespace {

constexpr int kOptimalWidth = 1024;

// What a step's control is; each kind fills its own control array (or the one control of its
// name) at `index`.
enum class Control {
    Picture,         // imgStep
    Title,           // lblStep
    Intro,           // Label1
    Instructions,    // Label2
    Caption,         // Label3
    List,            // Combo1
    PathBox,         // Text1
    Browse,          // command2
    ResolutionBox,   // Text2, one line
    InstructionsBox, // Text2, several lines
    Next,            // Command1
};

struct ControlLayout {
    int step; // the frame it sits in
    Control kind;
    int index;
    twips::Rect at; // in its frame
    const char* text;
};

// The controls of the three steps, in tab order within each step.
// clang-format off
constexpr ControlLayout kStepControls[] = {
    // Step 1: platform.
    {0, Control::Picture,         0, {240, 240, 2028, 1908},   ""},
    {0, Control::Title,           0, {2400, 240, 3120, 276},   "Platform"},
    {0, Control::Intro,           0, {2400, 600, 3132, 612},
     "The Game Launcher needs to know what kind of system it is running on in order to optimize "
     "Orvane(tm).  "},
    {0, Control::Instructions,    0, {2400, 1440, 3252, 732},
     "Please select your platform from the drop down list.  The platform the Game Launcher "
     "thinks it is running on is pre-selected. "},
    {0, Control::List,            0, {1320, 2640, 3012, 288},  ""},
    {0, Control::Next,            0, {4680, 4080, 1092, 372},  "Next >"},

    // Step 2: browser.
    {1, Control::Picture,         1, {120, 120, 2052, 1932},   ""},
    {1, Control::Title,           1, {2280, 0, 3120, 276},     "Browser Type and Location"},
    {1, Control::Intro,           1, {2280, 360, 3132, 612},
     "Velisks(tm) require a standards-compliant browser in order to run properly.  "},
    {1, Control::Instructions,    1, {2280, 840, 3252, 372},
     "Please select your installed browser from the drop-down list.  "},
    {1, Control::Instructions,    2, {2280, 1320, 3252, 612},
     "If no browsers appear in the drop down list, you can locate your browser program with the "
     "browse button. "},
    {1, Control::List,            1, {0, 2160, 5652, 288},     ""},
    {1, Control::PathBox,         0, {0, 2640, 4452, 372},     ""},
    {1, Control::Browse,          0, {4560, 2640, 1092, 372},  "Browse"},
    {1, Control::Next,            1, {4560, 3960, 1092, 372},  "Next >"},

    // Step 3: screen resolution.
    {2, Control::Picture,         2, {240, 240, 2052, 1932},   ""},
    {2, Control::Title,           2, {2400, 240, 3120, 276},   "Current Screen Resolution"},
    {2, Control::Intro,           2, {2400, 600, 3132, 372},
     "Orvane(tm) is designed to run at a certain screen size."},
    {2, Control::Instructions,    3, {2400, 1320, 3252, 852},
     "The Game Launcher has determined your screen resolution below.  There may be additional "
     "instructions for properly running Orvane(tm). "},
    {2, Control::Caption,         0, {240, 2280, 1812, 372},   "Current Screen Resolution: "},
    {2, Control::ResolutionBox,   0, {1440, 2280, 3972, 372},  ""},
    {2, Control::Caption,         1, {240, 2760, 1092, 612},   "Additional Instructions: "},
    {2, Control::InstructionsBox, 1, {1440, 2760, 3972, 1092}, ""},
    {2, Control::Next,            2, {4680, 4080, 1092, 372},  "Next >"},
};
// clang-format on

QPushButton* makeButton(QWidget* parent, const QString& text, const QRect& geometry) {
    auto* button = new QPushButton(text, parent);
    button->setGeometry(geometry);
    // Return in a text box must not press whichever "Next >" last had the focus.
    button->setAutoDefault(false);
    return button;
}

QLabel* makeLabel(QWidget* parent, const QString& text, const QRect& geometry) {
    auto* label = new QLabel(text, parent);
    label->setGeometry(geometry);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

QLabel* makeStepPicture(QWidget* parent, const QRect& geometry) {
    auto* picture = new QLabel(parent);
    picture->setGeometry(geometry);
    picture->setFrameStyle(QFrame::Box | QFrame::Plain);
    picture->setLineWidth(1);
    picture->setScaledContents(true);
    return picture;
}

// The step titles are 8.25-point bold. The other texts are smaller and narrower: at 8.25 points a
// line of the installed sans faces is 13 pixels high, and two such lines do not fit the 24-pixel
// labels nor four the 48-pixel ones; the instructions box takes four lines only when the long
// resolution advice wraps to two.
constexpr qreal kTitlePoints = 8.25;
constexpr qreal kTextPoints = 7.5;

QLabel* makeStepTitle(QWidget* parent, const QString& text, const QRect& geometry) {
    QLabel* title = makeLabel(parent, text, geometry);
    QFont font = layoutFont(kTitlePoints, QFont::SemiCondensed);
    font.setBold(true);
    title->setFont(font);
    return title;
}

QComboBox* makeDropDown(QWidget* parent, const QRect& geometry) {
    auto* combo = new QComboBox(parent);
    combo->setGeometry(geometry);
    combo->setEditable(true);
    // Typed text is only ever read, never added to the list: list positions carry meaning.
    combo->setInsertPolicy(QComboBox::NoInsert);
    // Only text that reads exactly as an entry names it. Qt matches confirmed text against the
    // entries as its completer does, by default whatever the letter case, and would take a typed
    // "windows 98" for the entry "Windows 98".
    combo->completer()->setCaseSensitivity(Qt::CaseSensitive);
    return combo;
}

QFrame* makeStepFrame(QWidget* parent, const QRect& geometry) {
    auto* frame = new QFrame(parent);
    frame->setFrameStyle(QFrame::NoFrame);
    frame->setGeometry(geometry);
    return frame;
}

// Gives the focus to the first control of a step that Tab reaches. Otherwise the focus, leaving
// the hidden step's button, would land on Cancel, where the next Return ends the program.
void focusFirstControl(QFrame& step) {
    QWidget* window = step.window();
    for (QWidget* control = window->nextInFocusChain(); control != window;
         control = control->nextInFocusChain()) {
        if (step.isAncestorOf(control) && (control->focusPolicy() & Qt::TabFocus) &&
            control->isEnabled() && control->isVisibleTo(window)) {
            control->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

// The list position the user has chosen: -1 when nothing is selected, or when the typed text no
// longer names the entry at the current position.
int chosenPosition(const QComboBox& combo) {
    const int position = combo.currentIndex();
    if (position < 0 || combo.currentText() != combo.itemText(position))
        return -1;
    return position;
}

} // namespace

installer::TextBox::TextBox(QWidget* parent) : QPlainTextEdit(parent) {
    setTabChangesFocus(true);
    // Four lines fill the box: its text sits close to the frame.
    document()->setDocumentMargin(2);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Its lines wrap at the box's width, so there is nothing to scroll to sideways. Under the
    // Windows style Qt showed a horizontal bar anyway once the vertical one came, taking a line.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

QString installer::TextBox::text() const {
    QString text = toPlainText();
    text.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    return text;
}

void installer::TextBox::setText(const QString& text) {
    setPlainText(text);
}

QString installer::textOf(const QWidget& box) {
    if (const auto* lines = dynamic_cast<const TextBox*>(&box))
        return lines->text();
    if (const auto* line = qobject_cast<const QLineEdit*>(&box))
        return line->text();
    return QString();
}

installer::installer(SystemServices& services, UserDialogs& dialogs, qint32 detectedPlatform,
                     QWidget* parent)
    : QDialog(parent), mServices(services), mDialogs(dialogs), mDetectedPlatform(detectedPlatform),
      mLoad(new FormLoad(*this, [this] { Form_Load(); })) {
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setWindowTitle(QStringLiteral("Orvane Configuration Installer"));
    setWindowIcon(productIcon());
    setFont(layoutFont(kTextPoints, QFont::Condensed));
    resize(twips::toPixels(6060), twips::toPixels(5250));

    // Created in tab order: the frames with their controls first, then Cancel.
    for (std::size_t step = 0; step < fraStep.size(); ++step)
        fraStep[step] = makeStepFrame(this, wizardsteps::kSteps[step].frame.pixels());
    for (const ControlLayout& control : kStepControls) {
        QWidget* const frame = fraStep[control.step];
        const QRect at = control.at.pixels();
        const QString text = QString::fromLatin1(control.text);
        const auto index = static_cast<std::size_t>(control.index);
        switch (control.kind) {
        case Control::Picture:
            imgStep[index] = makeStepPicture(frame, at);
            break;
        case Control::Title:
            lblStep[index] = makeStepTitle(frame, text, at);
            break;
        case Control::Intro:
            Label1[index] = makeLabel(frame, text, at);
            break;
        case Control::Instructions:
            Label2[index] = makeLabel(frame, text, at);
            break;
        case Control::Caption:
            Label3[index] = makeLabel(frame, text, at);
            break;
        case Control::List:
            Combo1[index] = makeDropDown(frame, at);
            break;
        case Control::PathBox:
            Text1 = pathbox::make(frame);
            Text1->setGeometry(at);
            break;
        case Control::Browse:
            command2 = makeButton(frame, text, at);
            break;
        case Control::ResolutionBox:
            // One line: Return in it must not break the resolution over two.
            mResolution = new QLineEdit(frame);
            mResolution->setGeometry(at);
            Text2[index] = mResolution;
            break;
        case Control::InstructionsBox:
            mInstructions = new TextBox(frame);
            mInstructions->setGeometry(at);
            Text2[index] = mInstructions;
            break;
        case Control::Next:
            Command1[index] = makeButton(frame, text, at);
            break;
        }
    }
    // The resolution box lies over the right end of its label; the label wraps its text within
    // the part left uncovered.
    Label3[0]->setContentsMargins(0, 0, Label3[0]->geometry().right() + 1 - Text2[0]->x(), 0);

    Command3 =
        makeButton(this, QStringLiteral("Cancel"), twips::Rect{4800, 4680, 1092, 372}.pixels());

    for (std::size_t step = 1; step < fraStep.size(); ++step)
        fraStep[step]->hide();
    loadStepPictures();
    nameForScreenReaders();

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

void installer::nameForScreenReaders() {
    // A list or box is named by the label that explains it: through the label itself where a short
    // one sits beside it (which also tells a reader which label goes with it), in so many words
    // where the explanation is a sentence, which then describes it.
    const auto name = [](QWidget* control, const QString& name, QLabel* label = nullptr,
                         QLabel* explanation = nullptr) {
        if (label)
            label->setBuddy(control);
        control->setAccessibleName(name);
        // A typed entry lands in the list's own text field, which a reader names too.
        if (auto* list = qobject_cast<QComboBox*>(control); list && list->lineEdit())
            list->lineEdit()->setAccessibleName(name);
        if (explanation)
            control->setAccessibleDescription(explanation->text().simplified());
    };
    name(Combo1[0], QStringLiteral("Platform"), lblStep[0], Label2[0]);
    name(Combo1[1], QStringLiteral("Browser"), nullptr, Label2[1]);
    name(Text1, QStringLiteral("Browser location"), nullptr, Label2[2]);
    name(Text2[0], QStringLiteral("Current screen resolution"), Label3[0], Label2[3]);
    name(Text2[1], QStringLiteral("Additional instructions"), Label3[1]);

    // Every picture is named for what it shows.
    for (std::size_t step = 0; step < imgStep.size(); ++step)
        imgStep[step]->setAccessibleName(
            QString::fromLatin1(wizardsteps::kSteps[step].pictureShows));
}

void installer::keyPressEvent(QKeyEvent* event) {
    // A dialog rejects itself on Escape, which would end the wizard as a frame close does and let
    // the start-up write a configuration the user never chose. Only the frame and Cancel end it.
    if (event->matches(QKeySequence::Cancel)) {
        event->accept();
        return;
    }
    // The buttons leave Return alone (auto-default is off, so that Return in the path box presses
    // nothing); a keyboard user still expects Return to press the button that has the focus.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        if (auto* button = qobject_cast<QPushButton*>(focusWidget());
            button && button->isVisible() && button->isEnabled()) {
            event->accept();
            button->click();
            return;
        }
    }
    QDialog::keyPressEvent(event);
}

void installer::Form_Load() {
    centerOnScreen(*this);
    ShowStep(0);
}

QSize installer::screenSize() const {
    return mDialogs.screenSize(*this);
}

int installer::ShowStep(int step) {
    switch (step) {
    case 0: {
        QComboBox& platforms = *Combo1[0];
        platforms.clear();
        // List positions are the platform indexes.
        platforms.addItems(platformindex::names());
        platforms.setCurrentIndex(mDetectedPlatform >= 0 && mDetectedPlatform < platforms.count()
                                      ? mDetectedPlatform
                                      : -1);
        if (platforms.currentIndex() < 0)
            platforms.clearEditText();
        break;
    }
    case 1: {
        QComboBox& browsers = *Combo1[1];
        browsers.clear();
        for (const BrowserEntry& entry : mServices.browserCandidates()) {
            if (mServices.isOrdinaryFile(entry.path))
                browsers.addItem(entry.label, entry.path);
        }
        browsers.setCurrentIndex(-1);
        browsers.clearEditText();
        break;
    }
    case 2: {
        const QSize size = screenSize();
        mScreenWidth = size.width();
        mScreenHeight = size.height();
        mResolution->setText(QString::number(mScreenWidth) + QStringLiteral(" x ") +
                             QString::number(mScreenHeight));
        if (mScreenWidth == kOptimalWidth) {
            mInstructions->setText(QStringLiteral("Screen resolution is optimal."));
            mWidthToStore = mScreenWidth;
        } else {
            mInstructions->setText(
                QStringLiteral("Current resolution is not optimal, but acceptable.") +
                QStringLiteral("Please see the readme.txt file in the game directory for "
                               "instructions.") +
                QStringLiteral("\r\n\r\nResolution set."));
            // The game runs at the optimal width whatever the desktop is set to.
            mWidthToStore = kOptimalWidth;
        }
        break;
    }
    default:
        break;
    }
    return 0;
}

void installer::Command1_Click(int Index) {
    if (Index == 0) {
        mPlatform = qint16(chosenPosition(*Combo1[0]));
    } else if (Index == 1) {
        // A listed browser wins over a typed or browsed path.
        const int position = chosenPosition(*Combo1[1]);
        mBrowserPath = position >= 0 ? Combo1[1]->itemData(position).toString() : Text1->text();
    }

    if (Index + 1 < wizardsteps::kCount) {
        ShowStep(Index + 1);
        fraStep[Index]->hide();
        fraStep[Index + 1]->show();
        focusFirstControl(*fraStep[Index + 1]);
    } else {
        accept();
    }
}

void installer::command2_Click() {
    const QString chosen = mDialogs.chooseFileToOpen(this);
    if (!chosen.isEmpty())
        Text1->setText(chosen);
}

void installer::Command3_Click() {
    done(Cancelled);
}
