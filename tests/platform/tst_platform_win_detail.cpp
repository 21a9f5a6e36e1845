// The Windows implementation's pure steps: how a module file name splits, how a folder query's
// answer becomes a folder, how one argument is quoted for a command line. They ask nothing of the
// system, so every host runs them, and the Windows side's faults show without Wine.
#include "platform/platform_win_detail.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

TEST(ModuleFileNameWin, SplitsIntoFolderAndBaseName) {
    const struct {
        const char* path;
        const char* folder;
        const char* name;
    } cases[] = {
        {"C:\\Games\\Orvane\\orvanemenu.exe", "C:\\Games\\Orvane", "orvanemenu"},
        {"C:\\orvanemenu.exe", "C:\\", "orvanemenu"},
        {"\\\\?\\D:\\ORVANE.EXE", "\\\\?\\D:\\", "ORVANE"},
        {"\\\\server\\share\\menu.Exe", "\\\\server\\share", "menu"},
        {"C:\\a.exe folder\\menu.exe.exe", "C:\\a.exe folder", "menu.exe"},
        {"C:\\tools\\menu.com", "C:\\tools", "menu.com"},
        {"C:\\tools\\.exe", "C:\\tools", ".exe"},
        {"C:\\tools\\a.exe", "C:\\tools", "a"},
        {"\\menu.exe", "\\", "menu"},
        {"menu.exe", "", "menu"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(platform::win::moduleDirectory(c.path), c.folder);
        EXPECT_EQ(platform::win::moduleBaseName(c.path), c.name);
    }
}

TEST(FolderAnswerWin, BecomesAFolderEndingInABackslash) {
    constexpr std::size_t kCapacity = 145;
    const struct {
        const char* written;
        std::size_t answer;
        const char* expected;
    } cases[] = {
        {"C:\\WINDOWS", 10, "C:\\WINDOWS\\"},
        {"C:\\WINDOWS\\", 11, "C:\\WINDOWS\\"},
        {"C:\\", 3, "C:\\"},
        {"C:\\WINDOWS\\system32", 10, "C:\\WINDOWS\\"}, // the count rules, not the NUL
        {"", 0, "\\"},                                  // nothing written: the current drive's root
        // A buffer too small is answered with the size needed, the NUL included, and nothing is
        // written: at exactly the capacity as well as beyond it.
        {"C:\\WINDOWS", kCapacity, "\\"},
        {"C:\\WINDOWS", kCapacity + 1, "\\"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.written << ", answer " << c.answer);
        char buffer[kCapacity] = {};
        std::memcpy(buffer, c.written, std::strlen(c.written));
        EXPECT_EQ(platform::win::folderFromAnswer(buffer, sizeof buffer, c.answer), c.expected);
    }
}

TEST(QuoteArgumentWin, QuotesOnlyWhatNeedsIt) {
    const struct {
        const char* argument;
        const char* quoted;
    } cases[] = {
        {"http://example.com/a?b=1&c=2", "http://example.com/a?b=1&c=2"},
        {"C:\\path\\", "C:\\path\\"},
        {"", "\"\""},
        {"a b", "\"a b\""},
        {"a\tb", "\"a\tb\""},
        {"a\nb", "\"a\nb\""},
        {"a\\ b\\", "\"a\\ b\\\\\""},
        {"say \"hi\"", "\"say \\\"hi\\\"\""},
        {"x\\\"y", "\"x\\\\\\\"y\""},
        {"x\\\\\"y", "\"x\\\\\\\\\\\"y\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.argument);
        EXPECT_EQ(platform::win::quoteArgument(c.argument), c.quoted);
    }
}

} // namespace
