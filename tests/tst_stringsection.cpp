/*
 * Runs StringSection and RuntimeError against tables that pair inputs with exact results or error
 * numbers. The path, argument and text tests work on strings and Qt widgets in memory, while the
 * settings tests write byte-exact files into a temporary folder and read them back through
 * GetIniValue. Where a call is expected to raise, errorNumberOf turns the exception into a number,
 * so failures compare like ordinary values. Rows are checked with non-fatal expectations under a
 * SCOPED_TRACE, so one bad row names itself and the rest still run. The widget tests need a
 * QApplication to exist before they build a label or an edit box.
 */
#include "strings/runtimeerror.h"
#include "strings/stringsection.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <ostream>

// Readable failure output for Qt text and parameter slots.
void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

namespace {

using Style = StringSection::PathStyle;

const char* styleName(Style style) {
    return style == Style::Windows ? "Windows" : "Posix";
}

// The run-time error number fn raises, or 0 when it returns.
int errorNumberOf(const std::function<void()>& fn) {
    // Only RuntimeError is translated; any other exception leaves this function and fails the
    // test. Zero cannot be mistaken for an error here, because the numbers these tests expect
    // start at 5.
    try {
        fn();
    } catch (const RuntimeError& e) {
        return e.number();
    }
    return 0;
}

// ---- Paths ---------------------------------------------------------------------------------

// nullopt in a GetPath / GetFileFromPath column: raises InvalidProcedureCall.
struct PathCase {
    Style style;
    const char* text;
    // Expected from GetPath, the text before the last separator of the style.
    std::optional<QString> path;
    // Expected from GetFileFromPath, the text after that separator; empty when the path ends in
    // one, which differs from nullopt.
    std::optional<QString> file;
    // Not optional, because GetContainingDirectory must return for every row, including those
    // where the other two raise.
    QString directory;
};

TEST(StringSectionPaths, SplitsPathsInBothStyles) {
    // GetPath and GetFileFromPath cut at the last separator and raise when there is none.
    // GetContainingDirectory falls back to the first two characters instead, or fewer if the text
    // is shorter: "Launcher" gives "La" and "L" stays "L". In the Windows style a colon after the
    // last separator takes the same route, so "C:\a\b:c" gives "C:" although GetPath gives "C:\a".
    // The Posix style ignores the colon: "a:b/c:d" gives "a:b" from both.
    const PathCase cases[] = {
        {Style::Windows, R"(C:\Games\Launcher)", R"(C:\Games)", "Launcher", R"(C:\Games)"},
        {Style::Windows, R"(C:\Games\Launcher\)", R"(C:\Games\Launcher)", "",
         R"(C:\Games\Launcher)"},
        {Style::Windows, R"(C:\Launcher)", "C:", "Launcher", "C:"},
        {Style::Windows, R"(C:\)", "C:", "", "C:"},
        {Style::Windows, "C:", std::nullopt, std::nullopt, "C:"},
        {Style::Windows, "Launcher", std::nullopt, std::nullopt, "La"},
        {Style::Windows, "L", std::nullopt, std::nullopt, "L"},
        {Style::Windows, "", std::nullopt, std::nullopt, ""},
        {Style::Windows, R"(\)", "", "", ""},
        // A colon after the last separator names a drive: the directory is the drive.
        {Style::Windows, R"(C:\a\b:c)", R"(C:\a)", "b:c", "C:"},
        // "/" and ":" are ordinary characters for the other style.
        {Style::Windows, "a:b/c:d", std::nullopt, std::nullopt, "a:"},
        {Style::Windows, R"(a/b\c)", "a/b", "c", "a/b"},
        {Style::Posix, "/home/a/b", "/home/a", "b", "/home/a"},
        {Style::Posix, "/home/a/", "/home/a", "", "/home/a"},
        {Style::Posix, "/home", "", "home", ""},
        {Style::Posix, "/", "", "", ""},
        {Style::Posix, "a", std::nullopt, std::nullopt, "a"},
        {Style::Posix, "abc", std::nullopt, std::nullopt, "ab"},
        {Style::Posix, "", std::nullopt, std::nullopt, ""},
        {Style::Posix, "a:b/c:d", "a:b", "c:d", "a:b"},
        {Style::Posix, R"(C:\Games)", std::nullopt, std::nullopt, "C:"},
    };
    for (const PathCase& c : cases) {
        SCOPED_TRACE(std::string(styleName(c.style)) + " '" + c.text + "'");
        const StringSection s(c.style);
        const QString text = QString::fromUtf8(c.text);

        EXPECT_EQ(s.GetContainingDirectory(text), c.directory);
        if (c.path)
            EXPECT_EQ(s.GetPath(text), *c.path);
        else
            EXPECT_EQ(errorNumberOf([&] { s.GetPath(text); }), RuntimeError::InvalidProcedureCall);
        if (c.file)
            EXPECT_EQ(s.GetFileFromPath(text), *c.file);
        else
            EXPECT_EQ(errorNumberOf([&] { s.GetFileFromPath(text); }),
                      RuntimeError::InvalidProcedureCall);
    }
}

// ---- Arguments -----------------------------------------------------------------------------

TEST(StringSectionArguments, SplitsNameAndArguments) {
    // Slot 0 of a non-empty result holds no value, so the name sits at index 1 and the arguments
    // from 2. A text with nothing but spaces and commas gives a list without even that slot.
    const ParameterSlot unset;
    const struct {
        const char* text;
        // The first space ends the name, and commas before it are dropped: "na,me a" gives "name"
        // and "a". After it, commas separate arguments, spaces vanish and empty pieces are left
        // out, so "go a b, c d" gives "go", "ab", "cd". With a leading space the name is empty and
        // is left out too, and "  name a,b" becomes "namea" and "b". A text without a space is
        // split at its commas alone.
        ParameterList expected;
    } cases[] = {
        {"name a, b, c", {unset, "name", "a", "b", "c"}},
        {"name a", {unset, "name", "a"}},
        {"name  a , b ,c ", {unset, "name", "a", "b", "c"}},
        {"go a b, c d", {unset, "go", "ab", "cd"}},
        {"cmd a,b c,d", {unset, "cmd", "a", "bc", "d"}},
        {"a,b,c", {unset, "a", "b", "c"}},
        {"abc", {unset, "abc"}},
        {"abc ", {unset, "abc"}},
        {"name a,,b", {unset, "name", "a", "b"}},
        {"name a,", {unset, "name", "a"}},
        {"a,b,,", {unset, "a", "b"}},
        {"name ,", {unset, "name"}},
        {"na,me a", {unset, "name", "a"}},
        {"name, a", {unset, "name", "a"}},
        {",a b", {unset, "a", "b"}},
        {"  name a,b", {unset, "namea", "b"}},
        {" a", {unset, "a"}},
        {"a", {unset, "a"}},
        {" ", {}},
        {",", {}},
        {"", {}},
        {", ", {}},
        // Only space and comma mean anything: tabs stay where they are.
        {"na\tme a\tb", {unset, "na\tme", "a\tb"}},
        {"go a\t,\tb", {unset, "go", "a\t", "\tb"}},
        {"\t a", {unset, "\t", "a"}},
    };
    const StringSection s;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("'") + c.text + "'");
        const ParameterList got = s.GetArguments(QString::fromUtf8(c.text));
        EXPECT_EQ(got.size(), c.expected.size());
        EXPECT_EQ(got, c.expected);
    }
}

TEST(StringSectionArguments, RejectsTextsOver32765Characters) {
    // "name a,a,...,a,b": the last argument shows that the whole text was read.
    const auto textOf = [](int length) {
        QString text = QStringLiteral("name ");
        // Each round adds two characters to the initial five, and stopping here leaves one or two
        // for the closing b's. For 32765 the loop ends at 32763 and "bb" follows; for 32766 it
        // ends at 32765 and a single "b" follows. The final argument is therefore never empty.
        while (text.size() < length - 2)
            text += QStringLiteral("a,");
        text += QString(length - text.size(), QLatin1Char('b'));
        return text;
    };
    const StringSection s;

    const ParameterList longest = s.GetArguments(textOf(32765));
    // Fatal, since the next lines index the list and read its last entry.
    ASSERT_GE(longest.size(), 3u);
    EXPECT_EQ(longest[1], QString("name"));
    EXPECT_TRUE(longest.back().value_or(QString()).endsWith(QLatin1Char('b')));

    // Starts one past the longest accepted text and crosses 32767, the largest signed 16-bit
    // value, so the refusal must hold on both sides of it.
    for (int length : {32766, 32767, 32768, 40000}) {
        SCOPED_TRACE(length);
        const QString text = textOf(length);
        // A QString copy shares its data until one of the two is modified, so this keeps the old
        // content even if the call were to change its argument.
        const QString before = text;
        EXPECT_EQ(errorNumberOf([&] { s.GetArguments(text); }), RuntimeError::Overflow);
        EXPECT_EQ(text, before);
    }
}

// ---- Settings files ------------------------------------------------------------------------

class StringSectionIni : public testing::Test {
protected:
    // Gives each content a new file, so no case sees bytes of an earlier one. The file is opened
    // without the Text flag, which keeps line ends as given on every platform. The local QFile
    // closes on return, so the bytes are flushed before the caller reads the path.
    QString write(const QByteArray& bytes) {
        const QString path = mDir.filePath(QString::number(mCount++) + ".ini");
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    }

    // Created anew for each test and removed with its files when the fixture goes.
    QTemporaryDir mDir;
    int mCount = 0;
    const StringSection s;
};

// The label may stand anywhere in a line, with case respected, and the first such line decides.
// The value is what follows the first delimiter in that line: "browserpath=C:\a=b\x.exe" searched
// for "path" gives "C:\a=b\x.exe", keeping the second "=". A matching line without the delimiter
// is returned whole, and no match gives an empty string. Matching is done per line, so a label
// containing a line break finds nothing.
TEST_F(StringSectionIni, ReturnsTheValueOnTheFirstMatchingLine) {
    const struct {
        QByteArray content;
        QString label;
        QString delimiter;
        QString expected;
    } cases[] = {
        {"platform=3\n", "platform", "=", "3"},
        {"x=1\nbrowserpath=C:\\b.exe\n", "path", "=", "C:\\b.exe"},
        {"browserpath=C:\\a=b\\x.exe", "path", "=", "C:\\a=b\\x.exe"},
        {"no delimiter here\nlabel=2\n", "delim", "=", "no delimiter here"},
        {"a=1\nb=2\n", "c", "=", ""},
        {"", "a", "=", ""},
        {"a=1\npath=2\npath=3\n", "path", "=", "2"},
        {"PATH=1\npath=2\n", "path", "=", "2"},
        {"key := value", "key", ":=", " value"},
        {"key=value", "key", "", "key=value"},
        {"first\nsecond\n", "", "=", "first"},
        {"pa\nth=1\n", "pa\nth", "=", ""},
        // Line ends: CR LF, LF and a lone CR; no line end on the last line.
        {"x=1\r\nlabel only\r\nq", "label", "=", "label only"},
        {"x=1\rlabel only\rq", "label", "=", "label only"},
        {"x=1\nlabel only\nq", "label", "=", "label only"},
        {"x=1\n\r\nlabel only", "label", "=", "label only"},
        {"x=1\n\rlabel=\r\r\n", "label", "=", ""},
        // Non-ASCII text in the locale's code page.
        {QStringLiteral("x=1\nGröße=Bücher für Zoë\n").toLocal8Bit(), QStringLiteral("Größe"), "=",
         QStringLiteral("Bücher für Zoë")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.content.toStdString() + " | label '" + c.label.toStdString() + "'");
        EXPECT_EQ(s.GetIniValue(write(c.content), c.label, c.delimiter), c.expected);
    }
}

TEST_F(StringSectionIni, MatchesUndecodableBytesAsTheReplacementCharacter) {
    // In UTF-8 the byte 0xFF is never valid and decodes to U+FFFD. A single-byte code page may map
    // it to a real character, and then there is nothing to match.
    if (QString::fromLocal8Bit("\xff") != QString(QChar::ReplacementCharacter))
        GTEST_SKIP() << "the locale's code page decodes every byte";
    EXPECT_EQ(s.GetIniValue(write("a=1\nb\xff=2\n"), QString(QChar::ReplacementCharacter), "="),
              "2");
}

// Deep in a long file: the target line moved byte by byte across the 64 KiB mark, so that each of
// its parts (line end before it, label, value, line end after it) lands there once.
TEST_F(StringSectionIni, LinesAcrossBlockEnds) {
    constexpr int kBlock = 64 * 1024;
    for (const QByteArray lineEnd : {"\r\n", "\n", "\r"}) {
        // With CR LF and a pad of 65535, the CR is the last byte before the mark and the LF the
        // first after it; with 65519 the same happens to the line end behind the target line.
        for (int pad = kBlock - 24; pad <= kBlock + 1; ++pad) {
            SCOPED_TRACE(testing::Message() << "line end " << lineEnd.toHex().constData()
                                            << ", target line at " << pad + lineEnd.size());
            // The target line has no "=", so it must come back whole. The line after it also
            // contains the label, so missing the target would show as "second", and a damaged line
            // end as extra or lost characters.
            const QByteArray content = QByteArray(pad, 'x') + lineEnd + "the label line" + lineEnd +
                                       "label=second" + lineEnd;
            EXPECT_EQ(s.GetIniValue(write(content), "label", "="), "the label line");
        }
    }
}

TEST_F(StringSectionIni, LineLongerThanManyBlocks) {
    const QByteArray value(1024 * 1024, 'v');
    const QString path = write("a=1\nk=" + QByteArray(300000, 'x') + "label=" + value + "\nz\n");
    // The delimiter is a whole word here, so the value starts after "label=" and not after the
    // earlier "k=". Both the label and the value lie far beyond the first 64 KiB of the line.
    const QString got = s.GetIniValue(path, "label", "label=");
    EXPECT_EQ(got.size(), value.size());
    EXPECT_EQ(got, QString::fromLatin1(value));
}

TEST_F(StringSectionIni, RaisesWhenTheFileCannotBeRead) {
    EXPECT_EQ(errorNumberOf([&] { s.GetIniValue(mDir.filePath("missing.ini"), "a", "="); }),
              RuntimeError::FileNotFound);
    // A folder exists but cannot be read as a file, which has to give a different number from a
    // missing path.
    EXPECT_EQ(errorNumberOf([&] { s.GetIniValue(mDir.path(), "a", "="); }),
              RuntimeError::PathFileAccessError);
}

TEST_F(StringSectionIni, RaisesPermissionDeniedForAnUnreadableFile) {
    const QString path = write("a=1\n");
    QFile::setPermissions(path, QFileDevice::WriteOwner);
    // Removing the read permission does not stop every user, root for example, so the test first
    // tries a plain open and skips if it succeeds.
    if (QFile(path).open(QIODevice::ReadOnly))
        GTEST_SKIP() << "this user reads files regardless of their permissions";
    EXPECT_EQ(errorNumberOf([&] { s.GetIniValue(path, "a", "="); }),
              RuntimeError::PermissionDenied);
}

// ---- Widgets and message text --------------------------------------------------------------

TEST(StringSectionText, AppendsToABoxWithoutChangingIt) {
    const StringSection s;
    QLineEdit line;
    line.setText("abc");
    // AppendText only returns the joined text; showing it is left to the caller, for single-line
    // and multi-line boxes alike.
    EXPECT_EQ(s.AppendText(line, "def"), "abcdef");
    EXPECT_EQ(line.text(), "abc");

    QPlainTextEdit plain;
    plain.setPlainText("one\ntwo");
    EXPECT_EQ(s.AppendText(plain, "\nthree"), "one\ntwo\nthree");
    EXPECT_EQ(plain.toPlainText(), "one\ntwo");
}

TEST(StringSectionText, JoinsMessageParts) {
    const StringSection s;
    const struct {
        // The three functions share one signature, so a member pointer lets a single loop call
        // them. Each adds a fixed ending and does so without looking at the text, so an empty one
        // still gets its comma and space.
        QString (StringSection::*fn)(const QString&) const;
        QString text;
        QString expected;
    } cases[] = {
        {&StringSection::rfnc, "Error", "Error: "},
        {&StringSection::sfnc, "Error", "Error "},
        {&StringSection::cfnc, "Error", "Error, "},
        {&StringSection::cfnc, "", ", "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected.toStdString());
        EXPECT_EQ((s.*c.fn)(c.text), c.expected);
    }
}

TEST(StringSectionText, TelegraphTextShowsTheTextAtOnce) {
    const StringSection s;
    QLabel label("old");
    QTimer timer;
    timer.setInterval(40);
    // No event loop runs between this call and the checks, so the text must be set by the call
    // itself. The timer passed in is neither started nor given another interval.
    s.TelegraphText(&label, "new text", &timer);
    EXPECT_EQ(label.text(), "new text");
    EXPECT_FALSE(timer.isActive());
    EXPECT_EQ(timer.interval(), 40);
    // A null label must be tolerated; the check is simply that the call returns.
    s.TelegraphText(nullptr, "ignored", &timer);
}

} // namespace

// ---- Run-time errors -----------------------------------------------------------------------

// The report shows the description word for word, and support staff know the classic texts by
// heart; an error raised by number alone carries its standard one.
TEST(RuntimeErrorText, EachNumberCarriesItsClassicDescription) {
    const struct {
        RuntimeError::Number number;
        // Written out as a literal so that renumbering an enumerator fails here, even if its
        // description still follows it.
        int value;
        const char* description;
    } cases[] = {
        {RuntimeError::InvalidProcedureCall, 5, "Invalid procedure call or argument"},
        {RuntimeError::Overflow, 6, "Overflow"},
        {RuntimeError::OutOfMemory, 7, "Out of memory"},
        {RuntimeError::SubscriptOutOfRange, 9, "Subscript out of range"},
        {RuntimeError::TypeMismatch, 13, "Type mismatch"},
        {RuntimeError::InternalError, 51, "Internal error"},
        {RuntimeError::FileNotFound, 53, "File not found"},
        {RuntimeError::PermissionDenied, 70, "Permission denied"},
        {RuntimeError::PathFileAccessError, 75, "Path/File access error"},
        {RuntimeError::PathNotFound, 76, "Path not found"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.description);
        const RuntimeError error(c.number);
        EXPECT_EQ(error.number(), c.value);
        EXPECT_EQ(error.description(), QString(c.description));
        EXPECT_EQ(RuntimeError::standardDescription(c.value), QString(c.description));
    }
    // A number without a standard text gives an empty description instead of raising, and a
    // description passed to the constructor is kept for such a number.
    EXPECT_EQ(RuntimeError::standardDescription(1000), QString());
    EXPECT_EQ(RuntimeError(1000, "Custom").description(), QString("Custom"));
}
