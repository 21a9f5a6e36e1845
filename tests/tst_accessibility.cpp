// What a screen reader learns from the windows through Qt's accessibility interfaces, the same ones
// the AT-SPI bridge serves: a name for every control and picture, the covers as buttons a reader
// can press, and focus events that follow the keyboard.
#include "core/volumes.h"
#include "launcher/executive.h"
#include "tests/fakeservices.h"
#include "tests/testsupport.h"
#include "windows/consoleform.h"
#include "windows/consoletextbox.h"
#include "windows/controlname.h"
#include "windows/installer.h"
#include "windows/orvanemenuform.h"
#include "windows/picturebox.h"
#include "windows/wizardsteps.h"

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QSet>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using testsupport::pressKey;

QAccessibleInterface* accessible(QObject* object) {
    return QAccessible::queryAccessibleInterface(object);
}

// Every interface under `root` that a reader would meet: the shown ones, depth first.
void collectShown(QAccessibleInterface* root, std::vector<QAccessibleInterface*>& shown) {
    for (int index = 0; index < root->childCount(); ++index) {
        QAccessibleInterface* child = root->child(index);
        if (!child || child->state().invisible)
            continue;
        shown.push_back(child);
        collectShown(child, shown);
    }
}

// What a reader would say nothing useful about: a shown control it can focus or act on, or a
// picture, without a name.
QStringList unnamed(QWidget& window) {
    std::vector<QAccessibleInterface*> shown;
    collectShown(accessible(&window), shown);
    QStringList missing;
    for (QAccessibleInterface* iface : shown) {
        const QAccessible::State state = iface->state();
        const QAccessibleActionInterface* actions = iface->actionInterface();
        const bool operable =
            state.focusable ||
            (actions && actions->actionNames().contains(QAccessibleActionInterface::pressAction()));
        const bool picture = iface->role() == QAccessible::Graphic;
        // A combo box's own list and text field speak through the combo box.
        const bool inCombo = iface->parent() && iface->parent()->role() == QAccessible::ComboBox;
        if ((operable || picture) && !inCombo && iface->text(QAccessible::Name).isEmpty())
            missing << QStringLiteral("%1 (role %2)")
                           .arg(QLatin1String(iface->object()->metaObject()->className()))
                           .arg(int(iface->role()));
    }
    return missing;
}

// The control a reader is told has the focus when it asks the window, as the AT-SPI bridge does
// on each focus change; it must be the one the keyboard reached, and be named.
QObject* heardAsFocused(QWidget& window) {
    QAccessibleInterface* focused = accessible(&window)->focusChild();
    if (!focused)
        return nullptr;
    EXPECT_TRUE(focused->state().focused);
    EXPECT_FALSE(focused->text(QAccessible::Name).isEmpty())
        << focused->object()->metaObject()->className();
    return focused->object();
}

class AccessibilityTest : public testsupport::LauncherFolderTest {
protected:
    void SetUp() override {
        LauncherFolderTest::SetUp();
        exec = std::make_unique<Executive>(fake, fake, StartupPacing{},
                                           StringSection::PathStyle::Posix);
        gExecutive = exec.get();
        exec->setbrowserpath(QStringLiteral("/opt/browser"));
    }
    void TearDown() override {
        wizard.reset();
        menu.reset();
        exec.reset();
        LauncherFolderTest::TearDown();
    }

    installer& showWizard() {
        wizard = std::make_unique<installer>(fake, fake, exec->learnplatformversion());
        testsupport::showActive(*wizard);
        return *wizard;
    }
    orvanemenuform& showMenu(bool installed) {
        QDir(folder.path()).rmdir(QStringLiteral("ambertides"));
        if (installed) {
            EXPECT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("ambertides")));
        }
        menu = std::make_unique<orvanemenuform>();
        exec->attach(*menu);
        testsupport::showActive(*menu);
        return *menu;
    }

    std::unique_ptr<Executive> exec;
    std::unique_ptr<installer> wizard;
    std::unique_ptr<orvanemenuform> menu;
};

} // namespace

TEST_F(AccessibilityTest, EveryWizardStepNamesItsControlsAndPictures) {
    fake.browsers = {{"Firefox is installed", "/bin/sh"}};
    installer& w = showWizard();
    // Each step's picture is named for what that step's picture shows, as its steps' table says
    // (the first, as a reader hears it).
    EXPECT_EQ(QString(wizardsteps::kSteps[0].pictureShows), QString("A processor chip"));
    for (int step = 0; step < wizardsteps::kCount; ++step) {
        SCOPED_TRACE(testing::Message() << "step " << step + 1);
        EXPECT_EQ(unnamed(w), QStringList());
        const QAccessibleInterface* picture = accessible(findControl<QLabel>(w, "imgStep", step));
        EXPECT_EQ(picture->role(), QAccessible::Graphic);
        EXPECT_EQ(picture->text(QAccessible::Name), wizardsteps::kSteps[step].pictureShows);
        if (step + 1 < wizardsteps::kCount)
            findControl<QPushButton>(w, "Command1", step)->click();
    }

    // The lists and boxes take a short name; where a label sits beside them it is the label that
    // names them, and the sentence that explains them is their description.
    struct Row {
        const char* control;
        QWidget* widget;
        const char* name;
        QLabel* label;
        QLabel* explanation;
    };
    const Row rows[] = {
        {"Combo1(0)", findControl<QComboBox>(w, "Combo1", 0), "Platform",
         findControl<QLabel>(w, "lblStep", 0), findControl<QLabel>(w, "Label2", 0)},
        {"Combo1(1)", findControl<QComboBox>(w, "Combo1", 1), "Browser", nullptr,
         findControl<QLabel>(w, "Label2", 1)},
        {"Text1", findControl<QLineEdit>(w, "Text1"), "Browser location", nullptr,
         findControl<QLabel>(w, "Label2", 2)},
        {"Text2(0)", findControl<QWidget>(w, "Text2", 0), "Current screen resolution",
         findControl<QLabel>(w, "Label3", 0), findControl<QLabel>(w, "Label2", 3)},
        {"Text2(1)", findControl<QWidget>(w, "Text2", 1), "Additional instructions",
         findControl<QLabel>(w, "Label3", 1), nullptr},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.control);
        QAccessibleInterface* iface = accessible(row.widget);
        EXPECT_EQ(iface->text(QAccessible::Name), row.name);
        EXPECT_EQ(iface->text(QAccessible::Description),
                  row.explanation ? row.explanation->text().simplified() : QString());
        if (row.label) {
            const auto labels = iface->relations(QAccessible::Label);
            ASSERT_EQ(labels.size(), 1);
            EXPECT_EQ(labels.front().first->object(), row.label);
        }
    }
}

// The object a reader hears as focused is the control the keyboard has reached, on every step.
TEST_F(AccessibilityTest, WizardFocusFollowsTheKeyboard) {
    installer& w = showWizard();
    for (int step = 0; step < wizardsteps::kCount; ++step) {
        SCOPED_TRACE(testing::Message() << "step " << step + 1);
        QSet<QObject*> reached;
        for (int presses = 0; presses < 8 && QApplication::focusWidget() !=
                                                 findControl<QPushButton>(w, "Command1", step);
             ++presses) {
            pressKey(*QApplication::focusWidget(), Qt::Key_Tab);
            QObject* heard = heardAsFocused(w);
            ASSERT_NE(heard, nullptr);
            EXPECT_EQ(heard, QApplication::focusWidget());
            reached.insert(heard);
        }
        EXPECT_TRUE(reached.contains(findControl<QPushButton>(w, "Command1", step)));
        pressKey(*findControl<QPushButton>(w, "Command1", step), Qt::Key_Return);
    }
    EXPECT_EQ(w.result(), QDialog::Accepted);
}

TEST_F(AccessibilityTest, TheResolutionBoxHoldsOneLine) {
    installer& w = showWizard();
    findControl<QPushButton>(w, "Command1", 0)->click();
    findControl<QPushButton>(w, "Command1", 1)->click();
    ASSERT_EQ(QApplication::focusWidget(), findControl<QWidget>(w, "Text2", 0));
    const QString shown = testsupport::textOf(*findControl<QWidget>(w, "Text2", 0));
    pressKey(*findControl<QWidget>(w, "Text2", 0), Qt::Key_Return);
    pressKey(*findControl<QWidget>(w, "Text2", 0), Qt::Key_Enter);
    EXPECT_EQ(testsupport::textOf(*findControl<QWidget>(w, "Text2", 0)), shown);
    EXPECT_TRUE(w.isVisible());
    EXPECT_FALSE(accessible(findControl<QWidget>(w, "Text2", 0))->state().multiLine);
    EXPECT_TRUE(accessible(findControl<QWidget>(w, "Text2", 1))->state().multiLine);
}

TEST_F(AccessibilityTest, CoversAreButtonsAndTheBannerAPicture) {
    orvanemenuform& m = showMenu(true);
    EXPECT_EQ(unnamed(m), QStringList());
    for (PictureBox* cover : findControls<PictureBox>(m, "Picture1")) {
        SCOPED_TRACE(cover->accessibleName().toStdString());
        QAccessibleInterface* iface = accessible(cover);
        EXPECT_EQ(iface->role(), QAccessible::Button);
        EXPECT_EQ(iface->text(QAccessible::Name), cover->accessibleName());
        EXPECT_EQ(iface->actionInterface()->actionNames(),
                  QStringList{QAccessibleActionInterface::pressAction()});
        // A reader hears only the covers that show.
        EXPECT_EQ(iface->state().invisible, !cover->isVisible());
    }
    QAccessibleInterface* banner = accessible(findControl<PictureBox>(m, "Picture2"));
    EXPECT_EQ(banner->role(), QAccessible::Graphic);
    EXPECT_EQ(banner->text(QAccessible::Name), "Orvane, interactive story volumes");
    EXPECT_TRUE(banner->actionInterface()->actionNames().isEmpty());
}

// A reader's press on a hidden cover does nothing: neither a launch nor a countdown. (On a shown
// cover it is one click, one row of the menu suite's table of ways of clicking.)
TEST_F(AccessibilityTest, PressingAHiddenCoverDoesNothing) {
    orvanemenuform& m = showMenu(true);
    ASSERT_TRUE(findControl<PictureBox>(m, "Picture1", 5)->isHidden());
    testsupport::readerPress(*findControl<PictureBox>(m, "Picture1", 5));
    EXPECT_TRUE(fake.starts.empty());
    EXPECT_FALSE(findControl<QTimer>(m, "Timer1")->isActive());
    m.close();
}

// The shown covers take the focus left to right, with Tab and the arrow keys and backwards with
// Shift+Tab, the hidden ones never; the first shown cover has it when the menu appears. A reader
// hears each move: the control it is told has the focus is the cover the keyboard reached, named,
// and a button.
TEST_F(AccessibilityTest, MenuFocusWalksTheShownCoversLeftToRightAndIsHeard) {
    struct Row {
        bool installed;
        std::vector<int> order;
    };
    // Each volume's shown cover, in the table's order, which is the menu's from left to right:
    // volume 1's colour cover when it is installed, every other volume's grey one.
    std::vector<Row> rows;
    for (const bool installed : {true, false}) {
        Row row{installed, {}};
        for (const volumes::Volume& volume : volumes::kVolumes)
            row.order.push_back(&volume == &volumes::kVolumes[0] && installed ? volume.colourCover
                                                                              : volume.greyCover);
        rows.push_back(row);
    }
    EXPECT_EQ(rows[0].order.front(), 0);
    EXPECT_EQ(rows[1].order.front(), 5);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.installed ? "volume 1 installed" : "volume 1 not installed");
        orvanemenuform& m = showMenu(row.installed);
        const auto focusedIndex = [&m] {
            QObject* heard = heardAsFocused(m);
            EXPECT_EQ(heard, QApplication::focusWidget());
            if (heard) {
                EXPECT_EQ(accessible(heard)->role(), QAccessible::Button);
            }
            for (int index = 0; index < int(std::size_t(volumes::kCovers)); ++index)
                if (findControl<PictureBox>(m, "Picture1", index)->hasFocus())
                    return index;
            return -1;
        };
        const auto walk = [&](int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
            std::vector<int> seen{focusedIndex()};
            for (std::size_t step = 1; step <= row.order.size(); ++step) {
                QWidget* focused = QApplication::focusWidget();
                if (!focused)
                    break;
                QKeyEvent press(QEvent::KeyPress, key, modifiers);
                QApplication::sendEvent(focused, &press);
                seen.push_back(focusedIndex());
            }
            return seen;
        };
        std::vector<int> forwards = row.order;
        forwards.push_back(row.order.front()); // round to the first again
        std::vector<int> backwards(row.order.rbegin(), row.order.rend());
        backwards.insert(backwards.begin(), row.order.front());

        EXPECT_EQ(focusedIndex(), row.order.front());
        EXPECT_EQ(walk(Qt::Key_Tab), forwards);
        EXPECT_EQ(walk(Qt::Key_Right), forwards);
        EXPECT_EQ(walk(Qt::Key_Down), forwards);
        EXPECT_EQ(walk(Qt::Key_Backtab, Qt::ShiftModifier), backwards);
        EXPECT_EQ(walk(Qt::Key_Left), backwards);
        EXPECT_EQ(walk(Qt::Key_Up), backwards);
        m.close();
    }
}

// The ring shows on the focused cover only once the keyboard is used, and goes with a mouse press.
TEST_F(AccessibilityTest, FocusRingShowsOnceTheKeyboardIsUsed) {
    orvanemenuform& m = showMenu(true);
    PictureBox& cover = *findControl<PictureBox>(m, "Picture1", 0);
    // Whatever earlier tests pressed: a mouse press makes the pointer the last input.
    QMouseEvent pointer(QEvent::MouseButtonPress, QPointF(1, 1), QPointF(1, 1), Qt::LeftButton,
                        Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(findControl<PictureBox>(m, "Picture2"), &pointer);
    ASSERT_TRUE(cover.hasFocus());
    const auto ringPixel = [&cover] { return cover.grab().toImage().pixelColor(0, 40); };
    const QColor highlight = cover.palette().color(QPalette::Highlight);
    EXPECT_NE(ringPixel(), highlight);

    // A key that moves nothing still shows where the focus is.
    pressKey(cover, Qt::Key_Shift);
    EXPECT_EQ(ringPixel(), highlight);

    QApplication::sendEvent(findControl<PictureBox>(m, "Picture2"), &pointer);
    EXPECT_NE(ringPixel(), highlight);
}

TEST_F(AccessibilityTest, TheConsoleTextIsNamed) {
    consoleform console;
    console.show();
    EXPECT_EQ(unnamed(console), QStringList());
    findControl<ConsoleTextBox>(console, "Text1")
        ->appendRecord(QStringLiteral("first line"), ConsoleTextBox::Record::NewLine);
    EXPECT_EQ(unnamed(console), QStringList());
    QAccessibleInterface* text =
        accessible(findControl<ConsoleTextBox>(console, "Text1"))->child(0);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text(QAccessible::Name), "Start-up messages");
    console.close();
}
