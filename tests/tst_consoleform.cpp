// The console window: its first frame, drawn before any text has arrived, and the text its box
// shows for the text it is given.
#include "consoleform.h"

#include <QApplication>
#include <QImage>
#include <QPlainTextEdit>
#include <gtest/gtest.h>

#include <memory>

namespace {

void expectNoWindowLeft() {
    for (QWidget* widget : QApplication::topLevelWidgets())
        ADD_FAILURE() << "top-level window left open: " << widget->metaObject()->className();
}

QImage frameOf(consoleform& console) {
    console.show();
    QApplication::processEvents();
    return console.grab().toImage();
}

// The pointer shape over the middle of the text box.
Qt::CursorShape pointerOverText(consoleform& console) {
    QWidget* const under = console.childAt(console.Text1->geometry().center());
    return under ? under->cursor().shape() : Qt::BlankCursor;
}

class ConsoleFormTest : public testing::Test {
protected:
    void TearDown() override {
        QApplication::processEvents();
        expectNoWindowLeft();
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
    emptyView->Text1->setText(QString());
    ASSERT_NE(emptyView->findChild<QPlainTextEdit*>(), nullptr);
    const QImage after = frameOf(*emptyView);

    ASSERT_EQ(before.size(), after.size());
    EXPECT_TRUE(before == after) << "the console's first frame differs from its empty text view";
    EXPECT_EQ(pointerBefore, pointerOverText(*emptyView));
}

// Each row sets the box's text, in order, on the same box; the view shows CR LF, a lone CR and a
// lone LF each as one line break, whether the new text extends the old or replaces it.
TEST_F(ConsoleFormTest, ShowsEachLineBreakOnceWhetherTextIsExtendedOrReplaced) {
    struct Row {
        const char* set;
        const char* shown;
    };
    const Row rows[] = {
        {"\r\nA", "\nA"},           {"\r\nAB", "\nAB"}, // extends
        {"\r\nAB\r\nC", "\nAB\nC"},                     // extends with a new line
        {"X\rY", "X\nY"},                               // replaces; a lone CR is a break
        {"X\rY\r", "X\nY\n"},                           // extends, ending in a CR
        {"X\rY\r\nZ", "X\nY\nZ"},                       // the LF completes that CR: still one break
        {"X\nY\nZ\n", "X\nY\nZ\n"},                     // replaces; lone LFs
    };
    consoleform console;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.set);
        console.Text1->setText(QString::fromLatin1(row.set));
        EXPECT_EQ(console.Text1->text(), QString::fromLatin1(row.set));
        const auto views = console.findChildren<QPlainTextEdit*>();
        ASSERT_EQ(views.size(), 1);
        EXPECT_EQ(views.front()->toPlainText(), QString::fromLatin1(row.shown));
    }
}

} // namespace
