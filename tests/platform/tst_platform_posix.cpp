// The POSIX stand-ins for the Windows services.
#include "platform.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace platformtest {
void setEnvironment(const std::string& name, const std::string& utf8Value) {
    ::setenv(name.c_str(), utf8Value.c_str(), 1);
}
} // namespace platformtest

namespace {

namespace fs = std::filesystem;

TEST(ExecutablePosix, NamesThisSuitesFileAndFolder) {
    const std::string folder = platform::executableDirectory();
    EXPECT_TRUE(fs::equivalent(folder, ORVANE_TEST_DIR)) << folder;
    EXPECT_NE(folder.back(), '/');
    EXPECT_EQ(platform::executableBaseName(), ORVANE_TEST_NAME);
}

TEST(FoldersPosix, StandInsAreTheSystemWideConfigurationFolders) {
    EXPECT_EQ(platform::windowsDirectory(), "/etc/");
    EXPECT_EQ(platform::systemDirectory(), "/usr/local/etc/");
}

TEST(VersionPosix, FailsAndLeavesTheRecordAsGiven) {
    platform::VersionRecord record;
    record.majorVersion = 7;
    record.platformId = 9;
    std::strcpy(record.servicePack, "as given");
    EXPECT_FALSE(platform::queryVersion(record));
    EXPECT_EQ(record.size, 148u);
    EXPECT_EQ(record.majorVersion, 7u);
    EXPECT_EQ(record.platformId, 9u);
    EXPECT_STREQ(record.servicePack, "as given");
}

TEST(OrdinaryFilePosix, IsARegularFileWithLinksFollowed) {
    platformtest::ScratchFolder scratch;
    const fs::path root = scratch.path();
    platformtest::writeFile((root / "file").string(), "x");
    fs::create_directory(root / "folder");
    fs::create_symlink(root / "file", root / "link to file");
    fs::create_directory_symlink(root / "folder", root / "link to folder");
    fs::create_symlink(root / "gone", root / "dangling link");
    platformtest::writeFile((root / ".dot file").string(), "x");

    const struct {
        std::string name;
        bool expected;
    } cases[] = {
        {"file", true},     {"link to file", true},    {".dot file", true},
        {"folder", false},  {"link to folder", false}, {"dangling link", false},
        {"missing", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(platform::isOrdinaryFile((root / c.name).string()), c.expected);
    }
    EXPECT_FALSE(platform::isOrdinaryFile(""));
    EXPECT_FALSE(platform::isOrdinaryFile("/dev/null")) << "a device is no ordinary file";
}

// Runs a test body under one LC_CTYPE locale and puts the previous one back.
class CodePagePosix : public testing::Test {
protected:
    void TearDown() override { std::setlocale(LC_CTYPE, previous.c_str()); }
    bool use(const char* locale) { return std::setlocale(LC_CTYPE, locale) != nullptr; }
    std::string previous = std::setlocale(LC_CTYPE, nullptr);
};

TEST_F(CodePagePosix, TheCLocaleMarksEachCharacterItLacksOnce) {
    ASSERT_TRUE(use("C"));
    // é (2 bytes), € (3 bytes) and 😀 (4 bytes) each become one '?'.
    EXPECT_EQ(platform::toCodePage("caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80!"), "caf? ? ?!");
    EXPECT_EQ(platform::fromCodePage("caf\xe9!"), "caf?!");
}

TEST_F(CodePagePosix, AUtf8LocaleKeepsTheText) {
    if (!use("C.UTF-8"))
        GTEST_SKIP() << "no C.UTF-8 locale here";
    const std::string text = "caf\xc3\xa9 \xe2\x82\xac \xd0\x96";
    EXPECT_EQ(platform::toCodePage(text), text);
    EXPECT_EQ(platform::fromCodePage(text), text);
}

} // namespace
