// Every text the wizard and the menu show, wrapped as its control wraps it, against the box the
// layout gives that control and the controls the layout stacks over part of it: at 96 DPI with the
// fonts the project installs, nothing may be cut off or hidden.
#include "launcher/executive.h"
#include "tests/fakeservices.h"
#include "tests/testsupport.h"
#include "windows/controlname.h"
#include "windows/installer.h"
#include "windows/orvanemenuform.h"

#include <QApplication>
#include <QComboBox>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <gtest/gtest.h>

#include <vector>

namespace {

// Where a control draws its text, and how it breaks it into lines.
struct TextBox {
    // In widget coordinates, so the measured text can be compared with it and with the control's
    // siblings.
    QRect room;
    // Qt alignment and text flags, in the form QFontMetrics::boundingRect takes them.
    int flags;
};

// The label's own alignment is carried over, so the text is measured where the label puts it.
// Without word wrap a long line stays one line and shows up as too wide.
TextBox labelRoom(const QLabel& label) {
    int flags = int(label.alignment());
    if (label.wordWrap())
        flags |= Qt::TextWordWrap;
    return {label.contentsRect(), flags};
}

// The style decides how much of the button its bevel and padding use up. The mnemonic flag keeps
// the ampersand of a shortcut from being measured as a character.
TextBox buttonRoom(const QPushButton& button) {
    QStyleOptionButton option;
    // Takes over what any widget has, such as state, font metrics and rectangle; what only a
    // button has must be set by hand.
    option.initFrom(&button);
    option.text = button.text();
    option.rect = button.rect();
    const QRect room =
        button.style()->subElementRect(QStyle::SE_PushButtonContents, &option, &button);
    return {room, Qt::AlignCenter | Qt::TextShowMnemonic};
}

// The edit field leaves out the drop-down arrow and the frame. Being editable or framed changes
// what the style answers, so both are copied from the combo box.
TextBox comboRoom(const QComboBox& combo) {
    QStyleOptionComboBox option;
    option.initFrom(&combo);
    option.editable = combo.isEditable();
    option.frame = combo.hasFrame();
    const QRect room = combo.style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                     QStyle::SC_ComboBoxEditField, &combo);
    return {room, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine};
}

// The viewport already leaves out the frame and any scroll bar; the document's margin is then
// taken off each side, since text never starts closer to the edge than that.
TextBox textBoxRoom(const QPlainTextEdit& box) {
    const int margin = int(box.document()->documentMargin());
    const QRect room = box.viewport()->rect().adjusted(margin, margin, -margin, -margin);
    const bool wraps = box.lineWrapMode() != QPlainTextEdit::NoWrap;
    return {room,
            int(Qt::AlignLeft | Qt::AlignTop) | (wraps ? Qt::TextWordWrap : Qt::TextSingleLine)};
}

TextBox lineEditRoom(const QLineEdit& edit) {
    // The typed text scrolls sideways; what has to fit is a line of it.
    return {edit.rect().marginsRemoved(edit.textMargins()),
            Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine};
}

// The first control stacked above `control` (a later sibling, not hidden) that covers part of
// `area`, given in the control's own coordinates.
const QWidget* coveringSibling(const QWidget& control, const QRect& area) {
    // Sibling geometry is in the parent's coordinates: an area at (2,2) of a control placed at
    // (10,30) becomes (12,32) before the comparison.
    const QRect inParent = area.translated(control.pos());
    const QObjectList& siblings = control.parentWidget()->children();
    // Qt keeps children in stacking order, later ones on top, so the search starts just past the
    // control itself.
    for (qsizetype i = siblings.indexOf(&control) + 1; i < siblings.size(); ++i) {
        const auto* sibling = qobject_cast<const QWidget*>(siblings[i]);
        // isHidden rather than isVisible: the children of a window not yet shown are not visible,
        // yet do not count as hidden.
        if (sibling && !sibling->isHidden() && sibling->geometry().intersects(inParent))
            return sibling;
    }
    return nullptr;
}

// One text to check. The text is held apart from the control because a combo box gives a row for
// each item and an edit field may be given a sample. The control is not owned, so rows are only
// good while its window exists.
struct Shown {
    QString name;
    const QWidget* control;
    QString text;
    TextBox box;
};

using TextFit = testsupport::LauncherFolderTest;

TEST_F(TextFit, EveryTextFitsItsControl) {
    // Point sizes turn into pixels through this value (9 pt is 12 pixels at 96 DPI), so at another
    // one the measurements would say nothing about the layout.
    ASSERT_EQ(QGuiApplication::primaryScreen()->logicalDotsPerInchY(), 96);
    fake.browsers = {{"Firefox is installed", "/bin/sh"},
                     {"Chromium is installed", "/bin/sh"},
                     {"The system's default browser", "/bin/sh"}};
    Executive exec(fake, fake);
    // The block below destroys both windows while the Executive they may reach through this
    // pointer still exists.
    gExecutive = &exec;
    {
        std::vector<Shown> shown;
        installer wizard(fake, fake, exec.learnplatformversion());
        // The longest texts the resolution step can show.
        testsupport::toResolutionStep(wizard, fake, {800, 600});
        // Showing polishes the widgets and delivers pending resizes, so the boxes are read only
        // after it.
        wizard.show();

        const auto name = [](const char* group, int index) {
            return QStringLiteral("%1(%2)").arg(QLatin1String(group)).arg(index);
        };
        const auto addLabels = [&](const char* group, const auto& labels) {
            for (std::size_t i = 0; i < labels.size(); ++i)
                shown.push_back(
                    {name(group, int(i)), labels[i], labels[i]->text(), labelRoom(*labels[i])});
        };
        // Rows are added without asking whether the control is visible at this step.
        addLabels("lblStep", findControls<QLabel>(wizard, "lblStep"));
        addLabels("Label1", findControls<QLabel>(wizard, "Label1"));
        addLabels("Label2", findControls<QLabel>(wizard, "Label2"));
        addLabels("Label3", findControls<QLabel>(wizard, "Label3"));
        for (std::size_t i = 0; i < std::size_t(wizardsteps::kCount); ++i)
            shown.push_back({name("Command1", i), findControl<QPushButton>(wizard, "Command1", i),
                             findControl<QPushButton>(wizard, "Command1", i)->text(),
                             buttonRoom(*findControl<QPushButton>(wizard, "Command1", i))});
        shown.push_back({"command2", findControl<QPushButton>(wizard, "command2"),
                         findControl<QPushButton>(wizard, "command2")->text(),
                         buttonRoom(*findControl<QPushButton>(wizard, "command2"))});
        shown.push_back({"Command3", findControl<QPushButton>(wizard, "Command3"),
                         findControl<QPushButton>(wizard, "Command3")->text(),
                         buttonRoom(*findControl<QPushButton>(wizard, "Command3"))});
        for (std::size_t i = 0; i < std::size_t(2); ++i) {
            // Each item is measured, not just the selected one, as the player can pick any of
            // them.
            const QComboBox& combo = *findControl<QComboBox>(wizard, "Combo1", i);
            for (int item = 0; item < combo.count(); ++item)
                shown.push_back({name("Combo1", i) + QStringLiteral(" item %1").arg(item), &combo,
                                 combo.itemText(item), comboRoom(combo)});
        }
        // The two Text2 controls are of different classes, a line edit and a multi-line box, so
        // each is looked up as a plain QWidget and then cast.
        const auto& resolution =
            *qobject_cast<const QLineEdit*>(findControl<QWidget>(wizard, "Text2", 0));
        shown.push_back({"Text2(0)", &resolution, resolution.text(), lineEditRoom(resolution)});
        const auto& instructions =
            dynamic_cast<const QPlainTextEdit&>(*findControl<QWidget>(wizard, "Text2", 1));
        shown.push_back(
            {"Text2(1)", &instructions, instructions.toPlainText(), textBoxRoom(instructions)});
        // A sample path stands for what a player would enter here.
        shown.push_back({"Text1", findControl<QLineEdit>(wizard, "Text1"),
                         QStringLiteral("/usr/bin/firefox"),
                         lineEditRoom(*findControl<QLineEdit>(wizard, "Text1"))});

        orvanemenuform menu;

        exec.attach(menu);
        // The wizard has a Label1 group too; the prefix tells the two apart in a failure.
        for (std::size_t i = 0; i < volumes::kVolumes.size(); ++i)
            shown.push_back({QStringLiteral("menu ") + name("Label1", i),
                             findControl<QLabel>(menu, "Label1", i),
                             findControl<QLabel>(menu, "Label1", i)->text(),
                             labelRoom(*findControl<QLabel>(menu, "Label1", i))});

        for (const Shown& row : shown) {
            SCOPED_TRACE(row.name.toStdString());
            const QFontMetrics metrics(row.control->font());
            // The result is not clipped to the room: three 15-pixel lines in a room 30 high come
            // back 45 high, and the containment check fails.
            const QRect needed = metrics.boundingRect(row.box.room, row.box.flags, row.text);
            EXPECT_TRUE(row.box.room.contains(needed))
                << '"' << row.text.toStdString() << "\" needs " << needed.width() << 'x'
                << needed.height() << " at " << needed.x() << ',' << needed.y() << ", has "
                << row.box.room.width() << 'x' << row.box.room.height() << " at "
                << row.box.room.x() << ',' << row.box.room.y() << " in "
                << QFontInfo(row.control->font()).family().toStdString() << ' '
                << row.control->font().pointSizeF() << "pt";
            // Only the area the text takes up is tested, so a sibling may overlap an unused part
            // of the control.
            const QWidget* cover = coveringSibling(*row.control, needed);
            // The streamed values are evaluated only when the check fails, and then there is a
            // covering control to describe.
            EXPECT_EQ(cover, nullptr)
                << '"' << row.text.toStdString() << "\" is partly under a "
                << cover->metaObject()->className() << " at " << cover->x() << ',' << cover->y();
        }
        wizard.close();
    }
    // The Executive is local to this test, so the global pointer must not outlive it.
    gExecutive = nullptr;
}

} // namespace
