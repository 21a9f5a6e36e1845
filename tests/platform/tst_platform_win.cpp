// The Windows implementation against the real Win32 calls (on Windows or under Wine). Its pure
// steps are tested on every host, in tst_platform_win_detail.cpp.
#include "platform/platform.h"
#include "platform/platform_win_detail.h"
#include "tests/platform/platformsupport.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <shellapi.h>

#include <cstring>
#include <iostream>

namespace platformtest {
// Goes through UTF-16, so a value the active code page cannot spell arrives whole. The call
// changes this process's own environment block, which a program started afterwards inherits.
void setEnvironment(const std::string& name, const std::string& utf8Value) {
    const std::wstring wideName = std::filesystem::u8path(name).wstring();
    const std::wstring wideValue = std::filesystem::u8path(utf8Value).wstring();
    SetEnvironmentVariableW(wideName.c_str(), wideValue.c_str());
}
} // namespace platformtest

namespace {

namespace fs = std::filesystem;

// Takes the wide call because the path is UTF-8, which the 8-bit call would read in the active
// code page. A path that does not exist gives INVALID_FILE_ATTRIBUTES.
DWORD attributesOf(const std::string& utf8Path) {
    return GetFileAttributesW(fs::u8path(utf8Path).wstring().c_str());
}

bool isFolder(const std::string& utf8Path) {
    const DWORD attributes = attributesOf(utf8Path);
    // INVALID_FILE_ATTRIBUTES has every bit set, the directory bit too, so without the first test
    // a missing path would pass for a folder.
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

TEST(ExecutableWin, NamesThisSuitesFileAndFolder) {
    const std::string folder = platform::executableDirectory();
    const std::string name = platform::executableBaseName();
    EXPECT_EQ(name, ORVANE_TEST_NAME);
    ASSERT_GT(folder.size(), 3u);
    EXPECT_NE(folder.back(), '\\');
    EXPECT_TRUE(isFolder(folder)) << folder;
    // The base name comes without its extension, so the two answers joined with .exe must lead
    // back to an existing file.
    EXPECT_TRUE(platform::isOrdinaryFile(folder + "\\" + name + ".exe")) << folder;
}

TEST(FoldersWin, AreExistingFoldersEndingInABackslash) {
    const std::string windows = platform::windowsDirectory();
    const std::string system = platform::systemDirectory();
    std::cout << "Windows folder " << windows << ", system folder " << system << "\n";
    for (const std::string& folder : {windows, system}) {
        SCOPED_TRACE(folder);
        ASSERT_GT(folder.size(), 1u);
        EXPECT_EQ(folder.back(), '\\');
        EXPECT_TRUE(isFolder(folder));
    }
    EXPECT_EQ(CompareStringOrdinal(fs::u8path(system.substr(0, windows.size())).c_str(), -1,
                                   fs::u8path(windows).c_str(), -1, TRUE),
              CSTR_EQUAL)
        << "the system folder lies in the Windows folder";
}

// The one answer that depends on the Windows code page; the others are in the suite every host
// runs.
TEST(FoldersWin, ReadsTheAnswerInTheWesternCodePage) {
    // Byte E9 is an accented e in code page 1252; other code pages may give it another character,
    // so the expected text holds only there.
    if (GetACP() != 1252)
        GTEST_SKIP() << "the active code page is " << GetACP() << ", not 1252";
    // The 7 passed below is the answer's length without its terminator: D, colon, backslash, C, a,
    // f and the one byte E9. In the result that byte becomes two, and a backslash is added.
    char buffer[145] = "D:\\Caf\xe9";
    EXPECT_EQ(platform::win::folderFromAnswer(buffer, sizeof buffer, 7), "D:\\Caf\xc3\xa9\\");
}

TEST(VersionWin, TheSystemAnswersForTheNtFamily) {
    platform::VersionRecord record;
    ASSERT_TRUE(platform::queryVersion(record));
    std::cout << "version record: family " << record.platformId << ", " << record.majorVersion
              << "." << record.minorVersion << " build " << record.buildNumber << ", ["
              << record.servicePack << "]\n";
    EXPECT_EQ(record.size, 148u);
    EXPECT_EQ(record.platformId, 2u);
    // The range is wide because the answer depends on how the system reports itself: Windows 10
    // may answer 6.2 to a program without a manifest.
    EXPECT_GE(record.majorVersion, 5u);
    EXPECT_LE(record.majorVersion, 10u);
    EXPECT_GT(record.buildNumber, 0u);
    // A length below the array's size shows that the terminator lies inside the array.
    EXPECT_LT(std::strlen(record.servicePack), sizeof record.servicePack);
}

TEST(VersionWin, ARecordOfAnotherSizeIsRefusedAndLeftAsGiven) {
    platform::VersionRecord record;
    record.size = 156; // the extended record's size: not this layout
    record.majorVersion = 7;
    std::strcpy(record.servicePack, "as given");
    EXPECT_FALSE(platform::queryVersion(record));
    EXPECT_EQ(record.size, 156u);
    EXPECT_EQ(record.majorVersion, 7u);
    // The test never set this field, so 0 is the record's own starting value; a query that had
    // gone ahead would have left 2 here.
    EXPECT_EQ(record.platformId, 0u);
    EXPECT_STREQ(record.servicePack, "as given");
}

TEST(OrdinaryFileWin, ReadOnlyAndArchiveCountHiddenSystemAndFoldersDoNot) {
    platformtest::ScratchFolder scratch;
    const struct {
        const char* name;
        DWORD attributes;
        bool expected;
    } cases[] = {
        {"normal", FILE_ATTRIBUTE_NORMAL, true},
        {"read-only", FILE_ATTRIBUTE_READONLY, true},
        {"archive", FILE_ATTRIBUTE_ARCHIVE, true},
        {"read-only archive", FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_ARCHIVE, true},
        {"hidden", FILE_ATTRIBUTE_HIDDEN, false},
        {"system", FILE_ATTRIBUTE_SYSTEM, false},
        {"hidden read-only", FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_READONLY, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = scratch.file(c.name);
        platformtest::writeFile(path, "x");
        // This call reads the path in the active code page, unlike attributesOf, so names in the
        // table should stay plain ASCII.
        ASSERT_TRUE(SetFileAttributesA(path.c_str(), c.attributes));
        EXPECT_EQ(platform::isOrdinaryFile(path), c.expected);
        // Read-only files would keep the scratch folder from being removed.
        SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
    }

    const std::string folder = scratch.file("folder");
    fs::create_directory(fs::u8path(folder));
    EXPECT_FALSE(platform::isOrdinaryFile(folder));
    EXPECT_FALSE(platform::isOrdinaryFile(scratch.file("missing")));
    EXPECT_FALSE(platform::isOrdinaryFile(""));

    // A name the 8-bit code page cannot spell is still found.
    const std::string foreign = scratch.file("\xd0\x96\xe4\xb8\xad.exe");
    platformtest::writeFile(foreign, "x");
    EXPECT_TRUE(platform::isOrdinaryFile(foreign));
}

TEST(QuoteArgumentWin, CommandLineToArgvWGivesEachArgumentBack) {
    for (const std::string& argument : platformtest::awkwardArguments()) {
        SCOPED_TRACE("argument: [" + argument + "]");
        // The argument under test comes second because CommandLineToArgvW splits the program name
        // by simpler rules, in which a backslash does not escape a quote.
        const std::wstring line =
            fs::u8path("\"C:\\a b\\browser.exe\" " + platform::win::quoteArgument(argument))
                .wstring();
        int count = 0;
        wchar_t** parts = CommandLineToArgvW(line.c_str(), &count);
        ASSERT_NE(parts, nullptr);
        // An argument split at a blank would raise the count, and an empty one that vanished would
        // lower it to 1.
        ASSERT_EQ(count, 2);
        EXPECT_EQ(fs::path(parts[0]).u8string(), "C:\\a b\\browser.exe");
        EXPECT_EQ(fs::path(parts[1]).u8string(), argument);
        // The array and its strings are one block, so a single call frees them, and only after
        // both parts have been compared.
        LocalFree(parts);
    }
}

TEST(StartProgramWin, QuotesTheProgramAndShowsItMaximised) {
    platformtest::ScratchFolder scratch;
    const std::string recorder = scratch.file("in a folder\\browser.exe");
    fs::create_directories(fs::u8path(recorder).parent_path());
    fs::copy_file(fs::u8path(platform::executableDirectory()) / ORVANE_RECORDER_NAME,
                  fs::u8path(recorder));
    const std::string record = scratch.file("record");
    // Must come before the start: the recorder gets its environment when it is created, and
    // without this variable it exits with 2 and writes nothing.
    platformtest::setEnvironment("ORVANE_RECORD_FILE", record);

    std::string error;
    ASSERT_TRUE(platform::startProgram(recorder, "file:///C|\\a b\\start.html", &error)) << error;
    const std::vector<std::string> fields = platformtest::awaitRecord(record);
    // One argument makes five fields: the count, the argument, the raw command line, the show
    // flags and the show command.
    ASSERT_EQ(fields.size(), 5u);
    // Only the raw line can show the quotes, since splitting removes them.
    EXPECT_EQ(fields[2], "\"" + recorder + "\" \"file:///C|\\a b\\start.html\"");
    // The show command in the next field means something only when this flag is set, so both are
    // checked.
    EXPECT_NE(std::stoul(fields[3]) & STARTF_USESHOWWINDOW, 0u);
    EXPECT_EQ(std::stoul(fields[4]), static_cast<unsigned long>(SW_SHOWMAXIMIZED));
}

TEST(StartProgramWin, TheReasonIsTheSystemsMessageWithItsNumber) {
    platformtest::ScratchFolder scratch;
    std::string error;
    // The scratch folder exists and only the file is missing, which gives error 2; a missing
    // folder would give error 3.
    EXPECT_FALSE(platform::startProgram(scratch.file("browser.exe"), "x", &error));
    const std::string number = " (error 2)"; // ERROR_FILE_NOT_FOUND
    ASSERT_GT(error.size(), number.size()) << error;
    // Only the last ten characters are compared, as the system's wording before them varies with
    // its language. The size check above requires some wording to be there.
    EXPECT_EQ(error.substr(error.size() - number.size()), number) << error;
}

TEST(CodePageWin, ConvertsWithTheWesternCodePage) {
    if (GetACP() != 1252)
        GTEST_SKIP() << "the active code page is " << GetACP() << ", not 1252";
    // Byte 80 is the euro sign in code page 1252 but a control character in Latin-1, so it tells
    // the two apart.
    EXPECT_EQ(platform::fromCodePage("caf\xe9 \x80"), "caf\xc3\xa9 \xe2\x82\xac");
    // Every byte is one character: 255 bytes give 255 characters, none of them a mark.
    const std::string every = [] {
        std::string bytes;
        for (int c = 1; c < 256; ++c)
            bytes.push_back(static_cast<char>(c));
        return bytes;
    }();
    const std::string text = platform::fromCodePage(every);
    std::size_t characters = 0;
    // Counts UTF-8 characters by skipping continuation bytes, whose top two bits are 10. For C3
    // A9, C3 masks to C0 and counts, A9 masks to 80 and does not, so the pair is one character.
    for (const char byte : text)
        characters += (static_cast<unsigned char>(byte) & 0xC0) != 0x80;
    EXPECT_EQ(characters, every.size());
    EXPECT_EQ(text.find('?'), every.find('?'));
}

TEST(BrowsersWin, OffersTheTwoFixedInstallations) {
    // The first label keeps its trailing blank: the wizard shows and stores it as it is.
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"Internet Explorer is installed ", "c:\\program files\\internet explorer\\iexplore.exe"},
        {"Mozilla is installed", "c:\\program files\\mozilla\\bin\\mozilla.exe"},
    };
    // Comparing whole vectors checks order and number as well as text. The test puts neither
    // program in place, so both entries are expected whether or not they are installed.
    EXPECT_EQ(platformtest::offeredBrowsers(), expected);
}

} // namespace
