// Error reporting, the parameter store, window centring and the reserved slots of the Executive.
#include "core/twips.h"
#include "launcher/executive.h"
#include "launcher/menu.h"
#include "strings/stringsection.h"
#include "tests/fakeservices.h"
#include "tests/testsupport.h"

#include <QScreen>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

const QString kTitle = QStringLiteral("Orvane Game Launcher "); // with its trailing space

// The error log is appended to through the services, which record it. Its folder is the log
// server's, a slot nothing in the launcher assigns: the log is at the root.
class ErrorsTest : public testing::Test {
protected:
    // What was appended to the error log, each append by itself.
    QList<QByteArray> errorLog() const {
        QList<QByteArray> appended;
        for (const FakeSystemServices::Append& append : fake.appends) {
            EXPECT_EQ(append.path, QString("/errors.log"));
            appended << append.bytes;
        }
        return appended;
    }

    // In a launcher folder of its own, which is not where the error log goes.
    FakeServices fake = [] {
        FakeServices inLauncher;
        inLauncher.directory = "/opt/orvane";
        return inLauncher;
    }();
    Executive executive{fake, fake, {}, StringSection::PathStyle::Posix};
};

TEST_F(ErrorsTest, NumberAndOptionDecideWhatIsShownLoggedOrRaised) {
    const QString unexpected53 = "Unexpected Error: \r\nFile not found53";
    const QString reserved32761 = "Reserved\r\n\r\nError 32761";
    enum Outcome { Shown, Logged, Silent, Raised };
    struct Case {
        int number;
        const char* description;
        std::optional<QVariant> option;
        Outcome outcome;
        QString prompt;
    };
    const Case cases[] = {
        {53, "File not found", std::nullopt, Shown, unexpected53},
        {53, "File not found", QVariant(0), Shown, unexpected53},
        {53, "File not found", QVariant(1), Logged, unexpected53},
        {53, "File not found", QVariant(2), Silent, {}},
        {53, "File not found", QVariant(3), Silent, {}},
        {53, "File not found", QVariant("1"), Logged, unexpected53},
        {53, "File not found", QVariant("one"), Raised, {}},
        {32761, "Reserved", std::nullopt, Shown, reserved32761},
        {32761, "Reserved", QVariant(1), Logged, reserved32761},
        {32761, "Reserved", QVariant(3), Silent, {}},
        {32762, "Reserved", QVariant(4), Shown, "Reserved\r\n\r\nError 32762"},
        {65535, "Reserved", std::nullopt, Shown, "Reserved\r\n\r\nError 65535"},
        {32763, "Other", std::nullopt, Shown, "Unexpected Error: \r\nOther32763"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.number << " option "
                     << (c.option ? c.option->toString().toStdString() : "absent"));
        fake.appends.clear();
        fake.informations.clear();
        fake.titles.clear();
        const RuntimeError error(c.number, c.description);
        try {
            const RuntimeError& returned = executive.Errors(error, c.option);
            EXPECT_NE(c.outcome, Raised);
            EXPECT_EQ(&returned, &error);
        } catch (const RuntimeError& raised) {
            EXPECT_EQ(c.outcome, Raised);
            EXPECT_EQ(raised.number(), 13);
        }
        EXPECT_EQ(fake.informations, c.outcome == Shown ? QStringList{c.prompt} : QStringList{});
        EXPECT_EQ(fake.titles, c.outcome == Shown ? QStringList{kTitle} : QStringList{});
        const QList<QByteArray> log = errorLog();
        if (c.outcome == Logged) {
            QString escaped = c.prompt;
            escaped.replace("\r", "\\r").replace("\n", "\\n");
            ASSERT_EQ(log.size(), 1);
            EXPECT_TRUE(log[0].endsWith("\torvanemenu\t" + escaped.toLocal8Bit() + "\r\n"))
                << log[0].data();
        } else {
            EXPECT_TRUE(log.isEmpty());
        }
    }
}

TEST_F(ErrorsTest, LogKeepsOneLinePerErrorAndAppends) {
    executive.Errors(RuntimeError(5, "Tab\there, C:\\dir\\new"), QVariant(1));
    executive.Errors(RuntimeError(6, "Overflow"), QVariant(1));
    // Two appends, each one whole line.
    const QList<QByteArray> appends = errorLog();
    ASSERT_EQ(appends.size(), 2);
    QByteArray log;
    for (const QByteArray& append : appends)
        log += append;
    const QList<QByteArray> lines = log.split('\n');
    ASSERT_EQ(lines.size(), 3); // two lines and the empty rest after the last line end
    EXPECT_TRUE(
        lines[0].endsWith("\torvanemenu\tUnexpected Error: \\r\\nTab\\there, C:\\\\dir\\\\new5\r"));
    EXPECT_EQ(lines[0].count('\t'), 2);
    EXPECT_TRUE(lines[1].endsWith("\torvanemenu\tUnexpected Error: \\r\\nOverflow6\r"));
}

// A log that cannot be written (the real services' failures are their own suite's): the error
// raised goes to the caller, and nothing is shown instead.
TEST_F(ErrorsTest, UnopenableLogRaisesToTheCaller) {
    for (const RuntimeError::Number number :
         {RuntimeError::PathFileAccessError, RuntimeError::PathNotFound}) {
        SCOPED_TRACE(number);
        fake.appendFails = number;
        try {
            executive.Errors(RuntimeError(5, "x"), QVariant(1));
            ADD_FAILURE() << "no error raised";
        } catch (const RuntimeError& error) {
            EXPECT_EQ(error.number(), number);
        }
    }
    EXPECT_TRUE(fake.informations.isEmpty());
}

TEST(CommandParameters, RoundTripsTheArgumentList) {
    FakeServices fake;
    Executive executive(fake, fake);
    const StringSection strings;

    const ParameterList parsed = strings.GetArguments("name a, b, c");
    executive.CommandParameters(parsed);
    EXPECT_EQ(executive.GetCommandParameters(), parsed);
    EXPECT_EQ(executive.GetCommandParameter(2), ParameterSlot("a"));
    EXPECT_EQ(executive.GetCommandParameter(0), ParameterSlot());
    for (qint16 outside : {qint16(-1), qint16(5)}) {
        SCOPED_TRACE(outside);
        try {
            executive.GetCommandParameter(outside);
            ADD_FAILURE() << "read outside the bounds";
        } catch (const RuntimeError& error) {
            EXPECT_EQ(error.number(), 9);
        }
    }

    // Slot 0 of the source is never copied.
    executive.CommandParameters({QString("zero"), QString("one")});
    EXPECT_EQ(executive.GetCommandParameters(), (ParameterList{std::nullopt, QString("one")}));

    // Upper bound below 1: the store is left empty.
    executive.CommandParameters({QString("only slot 0")});
    EXPECT_TRUE(executive.GetCommandParameters().empty());

    // The list with no slots, as parsed from a text without entries: raises, store empty.
    executive.CommandParameters(parsed);
    try {
        executive.CommandParameters(strings.GetArguments(", "));
        ADD_FAILURE() << "no error for the list with no slots";
    } catch (const RuntimeError& error) {
        EXPECT_EQ(error.number(), 9);
    }
    EXPECT_TRUE(executive.GetCommandParameters().empty());
    EXPECT_THROW(executive.GetCommandParameter(0), RuntimeError);
}

TEST(Centring, FloorAgainstSinglePrecision) {
    struct Case {
        int screen, window;
        int floored;
        float single;
    };
    const Case cases[] = {
        {15360, 6735, 4312, 4312.5f}, // odd difference: the half twip floored or kept
        {15360, 6736, 4312, 4312.0f},
        {6735, 15360, -4313, -4312.5f}, // larger than the screen: negative, floored down
        {100, 100, 0, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.screen << " - " << c.window);
        EXPECT_EQ(twips::centredFloor(c.screen, c.window), c.floored);
        EXPECT_EQ(twips::centredSingle(c.screen, c.window), c.single);
    }
}

TEST(Centring, WindowsAreCentredOnTheScreen) {
    FakeServices fake;
    Executive executive(fake, fake);
    QWidget window;
    // The offscreen screen the suites run on: 800 x 800 pixels, 12000 x 12000 twips.
    ASSERT_EQ(window.screen()->geometry().size(), QSize(800, 800));
    struct Case {
        QSize size;
        QPoint onScreen; // CenterOnScreen: halves in twips floored, then pixels floored
        QPoint form;     // CenterForm: halves in pixels, cut towards zero
    };
    const Case cases[] = {
        {QSize(449, 335), QPoint(175, 232), QPoint(175, 232)}, // the console: odd differences
        {QSize(801, 801), QPoint(-1, -1), QPoint(0, 0)},       // a pixel larger than the screen
        {QSize(881, 841), QPoint(-41, -21), QPoint(-40, -20)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.size.width() << "x" << c.size.height());
        window.resize(c.size);
        menu::CenterOnScreen(window);
        EXPECT_EQ(window.pos(), c.onScreen);
        executive.CenterForm(window);
        EXPECT_EQ(window.pos(), c.form);
    }
}

} // namespace
