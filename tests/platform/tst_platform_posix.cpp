// The POSIX stand-ins for the Windows services.
#include "platform/platform.h"
#include "tests/platform/platformsupport.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <filesystem>
#include <fstream>
#include <spawn.h>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

// Stands in for the C library's call, so that a test can make it fail as the system may; with no
// failure set it passes the call on. Linked into this suite, it answers the platform layer's calls.
static int gSetFlagsFailure = 0;
extern "C" int posix_spawnattr_setflags(posix_spawnattr_t* attributes, short flags) noexcept {
    if (gSetFlagsFailure != 0)
        return gSetFlagsFailure;
    using Call = int (*)(posix_spawnattr_t*, short);
    static const auto real = reinterpret_cast<Call>(dlsym(RTLD_NEXT, "posix_spawnattr_setflags"));
    return real(attributes, flags);
}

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

// The folder and name the helper program reports when started from `program`, a path without
// quotes; nothing when it could not be run.
std::vector<std::string> whereIs(const std::string& program) {
    std::FILE* pipe = ::popen(("'" + program + "'").c_str(), "r");
    if (!pipe)
        return {};
    std::string output;
    char buffer[512];
    for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        output.append(buffer, got);
    if (::pclose(pipe) != 0)
        return {};
    std::vector<std::string> fields;
    for (std::size_t start = 0, end; (end = output.find('\0', start)) != std::string::npos;
         start = end + 1)
        fields.push_back(output.substr(start, end - start));
    return fields;
}

// The program's path is read into a buffer that grows: a folder of any length is reported whole,
// also where the path just fills, or just overflows, the buffer's first sizes.
TEST(ExecutablePosix, NamesItsFolderWhateverItsLength) {
    platformtest::ScratchFolder scratch;
    const fs::path built = fs::path(ORVANE_TEST_DIR) / ORVANE_WHEREAMI_NAME;
    const std::string name = ORVANE_WHEREAMI_NAME;
    for (const std::size_t length : {255u, 256u, 257u, 511u, 512u, 513u, 1500u}) {
        SCOPED_TRACE(testing::Message() << "a program path of " << length << " characters");
        // Folders of at most 200 characters each, down to a program path of `length` characters.
        std::string folder = scratch.path().string() + "/" + std::to_string(length);
        ASSERT_LT(folder.size() + 2 + name.size(), length);
        std::size_t left = length - folder.size() - 1 - name.size();
        while (left >= 2) {
            const std::size_t part = std::min<std::size_t>(left - 1, 200);
            folder += "/" + std::string(part, 'd');
            left -= part + 1;
        }
        folder += std::string(left, 'd'); // the last character, where no folder fits
        const std::string program = folder + "/" + name;
        ASSERT_EQ(program.size(), length);
        fs::create_directories(folder);
        fs::copy_file(built, program);

        EXPECT_EQ(whereIs(program), (std::vector<std::string>{folder, name}));
    }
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

// The processes this one started that are still there: running, or ended and not waited for.
std::vector<int> childProcesses() {
    std::vector<int> children;
    const std::string self = std::to_string(::getpid());
    for (const fs::directory_entry& entry : fs::directory_iterator("/proc")) {
        const std::string name = entry.path().filename().string();
        if (name.find_first_not_of("0123456789") != std::string::npos)
            continue;
        std::ifstream in(entry.path() / "stat");
        std::string stat;
        std::getline(in, stat);
        // "pid (name) state ppid ...": the name may hold blanks and brackets of its own.
        const std::size_t close = stat.rfind(')');
        if (close == std::string::npos)
            continue;
        char state = 0;
        std::string parent;
        std::istringstream(stat.substr(close + 1)) >> state >> parent;
        if (parent == self)
            children.push_back(std::stoi(name));
    }
    return children;
}

// The browser leads a session of its own, so that it outlives the terminal the launcher was
// started from; once it ends it is waited for, so that the launcher, still open, keeps no zombie.
TEST(StartProgramPosix, TheBrowserHasItsOwnSessionAndLeavesNoZombie) {
    platformtest::ScratchFolder scratch;
    const std::string recorder = (fs::path(ORVANE_TEST_DIR) / ORVANE_RECORDER_NAME).string();
    const std::string record = scratch.file("record");
    platformtest::setEnvironment("ORVANE_RECORD_FILE", record);
    std::string error;
    ASSERT_TRUE(platform::startProgram(recorder, "file:///tmp/start.html", &error)) << error;
    const std::vector<std::string> fields = platformtest::awaitRecord(record);
    ASSERT_EQ(fields.size(), 3u);
    EXPECT_EQ(fields[2], "own session");

    // The recorder ends right after its record; a zombie would stay among the children for good.
    std::vector<int> children = childProcesses();
    for (int tries = 0; !children.empty() && tries < 500; ++tries) {
        platform::pause(20);
        children = childProcesses();
    }
    EXPECT_TRUE(children.empty()) << "a started program was left unwaited for";
}

// Attributes the system would not take fail the start with their reason, and nothing runs.
TEST(StartProgramPosix, SpawnAttributesThatCannotBeSetFailTheStart) {
    platformtest::ScratchFolder scratch;
    const std::string recorder = (fs::path(ORVANE_TEST_DIR) / ORVANE_RECORDER_NAME).string();
    const std::string record = scratch.file("record");
    platformtest::setEnvironment("ORVANE_RECORD_FILE", record);
    std::string error;
    gSetFlagsFailure = EINVAL;
    const bool started = platform::startProgram(recorder, "file:///tmp/start.html", &error);
    gSetFlagsFailure = 0;
    EXPECT_FALSE(started);
    EXPECT_EQ(error, std::strerror(EINVAL));
    platform::pause(500);
    EXPECT_FALSE(fs::exists(record)) << "the program ran all the same";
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
    EXPECT_EQ(platform::fromCodePage("caf\xe9!"), "caf?!");
    // In a UTF-8 locale a broken character leaves one mark, whatever its length: é (2 bytes),
    // € (3 bytes) and 😀 (4 bytes), each cut before its last byte.
    if (use("C.UTF-8")) {
        EXPECT_EQ(platform::fromCodePage("caf\xc3 \xe2\x82 \xf0\x9f\x98!"), "caf? ? ?!");
    }
}

// The conversion goes through a fixed buffer: texts that fill it, and characters that straddle
// its end, come out whole.
TEST_F(CodePagePosix, TextsLongerThanTheBufferConvertWhole) {
    for (const std::size_t ascii : {250u, 254u, 255u, 256u, 257u, 511u, 1000u}) {
        SCOPED_TRACE(testing::Message() << ascii << " plain characters, then an accented one");
        const std::string text = std::string(ascii, 'a') + "caf\xc3\xa9" + std::string(300, 'z');
        const std::string latin = std::string(ascii, 'a') + "caf\xe9" + std::string(300, 'z');
        const std::string marked = std::string(ascii, 'a') + "caf?" + std::string(300, 'z');
        ASSERT_TRUE(use("C"));
        EXPECT_EQ(platform::fromCodePage(latin), marked);
        if (use("C.UTF-8")) {
            EXPECT_EQ(platform::fromCodePage(text), text);
        }
    }
}

TEST_F(CodePagePosix, AUtf8LocaleKeepsTheText) {
    if (!use("C.UTF-8"))
        GTEST_SKIP() << "no C.UTF-8 locale here";
    const std::string text = "caf\xc3\xa9 \xe2\x82\xac \xd0\x96";
    EXPECT_EQ(platform::fromCodePage(text), text);
}

} // namespace
