// The console window: its first frame, drawn before any text has arrived, and the lines its box
// shows for the records narrated to it.
#include "tests/testsupport.h"
#include "windows/consoleform.h"
#include "windows/controlname.h"

#include <QApplication>
#include <QImage>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextCursor>
#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

namespace {

QImage frameOf(consoleform& console) {
    console.show();
    QApplication::processEvents();
    return console.grab().toImage();
}

// The pointer shape over the middle of the text box.
Qt::CursorShape pointerOverText(consoleform& console) {
    QWidget* const under =
        console.childAt(findControl<ConsoleTextBox>(console, "Text1")->geometry().center());
    return under ? under->cursor().shape() : Qt::BlankCursor;
}

class ConsoleFormTest : public testing::Test {
protected:
    void TearDown() override {
        QApplication::processEvents();
        testsupport::expectNoWindowLeft();
    }
};

// The box starts without its text view, which is made when the first text comes; the frame
// shown before must be the one the empty view draws, pixel for pixel, with the same pointer.
TEST_F(ConsoleFormTest, FirstFrameIsTheEmptyTextViewsFrame) {
    auto blank = std::make_unique<consoleform>();
    ASSERT_EQ(blank->findChild<QPlainTextEdit*>(), nullptr);
    const QImage before = frameOf(*blank);
    const Qt::CursorShape pointerBefore = pointerOverText(*blank);
    blank.reset();

    auto emptyView = std::make_unique<consoleform>();
    findControl<ConsoleTextBox>(*emptyView, "Text1")
        ->appendRecord(QString(), ConsoleTextBox::Record::Continued);
    ASSERT_NE(emptyView->findChild<QPlainTextEdit*>(), nullptr);
    const QImage after = frameOf(*emptyView);

    ASSERT_EQ(before.size(), after.size());
    EXPECT_TRUE(before == after) << "the console's first frame differs from its empty text view";
    EXPECT_EQ(pointerBefore, pointerOverText(*emptyView));
}

// The console shows the narrated text as lines: a CR LF pair, a lone CR and a lone LF each break
// the line once, also when a pair is split between two records.
TEST_F(ConsoleFormTest, ShowsRecordsAsLines) {
    using Record = ConsoleTextBox::Record;
    struct Case {
        const char* name;
        std::vector<std::pair<QString, Record>> records;
        QString shown;
    };
    const Case cases[] = {
        {"new-line and continued records",
         {{"A", Record::NewLine}, {"B", Record::Continued}, {"", Record::NewLine}},
         "\nAB\n"},
        {"a record ending in its own line end",
         {{"locations:\r\n", Record::NewLine}, {"c", Record::NewLine}},
         "\nlocations:\n\nc"},
        {"a CR LF pair split between records",
         {{"a\r", Record::Continued}, {"\nb", Record::Continued}},
         "a\nb"},
        {"a lone CR before a new line",
         {{"a\r", Record::Continued}, {"b", Record::NewLine}},
         "a\n\nb"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        consoleform console;
        for (const auto& [record, mode] : c.records)
            findControl<ConsoleTextBox>(console, "Text1")->appendRecord(record, mode);
        EXPECT_EQ(testsupport::shownText(console), c.shown);
        EXPECT_EQ(console.findChildren<QPlainTextEdit*>().size(), 1);
    }
}

// A small fixed window of its own kind: a tool window, which keeps it out of the task bar, without
// minimise or maximise buttons, white around a green-on-black text box.
TEST_F(ConsoleFormTest, IsAFixedToolWindowWithGreenOnBlackText) {
    consoleform console;
    const Qt::WindowFlags flags = console.windowFlags();
    EXPECT_EQ(flags & Qt::WindowType_Mask, Qt::Tool);
    EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
    EXPECT_EQ(console.size(), QSize(449, 335));
    EXPECT_EQ(console.minimumSize(), console.maximumSize());
    EXPECT_EQ(console.palette().color(QPalette::Window), QColor(Qt::white));
    EXPECT_FALSE(console.windowIcon().isNull());

    EXPECT_EQ(findControl<ConsoleTextBox>(console, "Text1")->geometry(), QRect(8, 8, 432, 320));
    findControl<ConsoleTextBox>(console, "Text1")
        ->appendRecord("line", ConsoleTextBox::Record::NewLine);
    const QPlainTextEdit* view = console.findChild<QPlainTextEdit*>();
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->isReadOnly());
    EXPECT_EQ(view->palette().color(QPalette::Base), QColor(0, 0, 0));
    EXPECT_EQ(view->palette().color(QPalette::Text), QColor(0, 255, 0));
}

// The newest line stays in view as the narration grows past the box, also after the reader has
// scrolled back or clicked into the text; and it always goes at the end.
TEST_F(ConsoleFormTest, TheNewestLineIsAddedAtTheEndAndKeptInView) {
    consoleform console;
    console.show();
    for (int line = 1; line <= 40; ++line)
        findControl<ConsoleTextBox>(console, "Text1")
            ->appendRecord(QString("line %1").arg(line), ConsoleTextBox::Record::NewLine);
    QApplication::processEvents();
    auto* view = console.findChild<QPlainTextEdit*>();
    ASSERT_NE(view, nullptr);
    QScrollBar* bar = view->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 0) << "forty lines should not fit the box";
    EXPECT_EQ(bar->value(), bar->maximum());

    // Back at the top, with the text cursor at the start, as a click there leaves it.
    bar->setValue(0);
    QTextCursor start = view->textCursor();
    start.movePosition(QTextCursor::Start);
    view->setTextCursor(start);
    findControl<ConsoleTextBox>(console, "Text1")
        ->appendRecord("line 41", ConsoleTextBox::Record::NewLine);
    findControl<ConsoleTextBox>(console, "Text1")
        ->appendRecord(" and more", ConsoleTextBox::Record::Continued);
    QApplication::processEvents();
    EXPECT_TRUE(testsupport::shownText(console).endsWith("\nline 40\nline 41 and more"));
    EXPECT_TRUE(testsupport::shownText(console).startsWith("\nline 1\n"));
    EXPECT_EQ(bar->value(), bar->maximum());
}

} // namespace
