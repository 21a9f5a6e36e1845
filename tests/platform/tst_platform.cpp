// The platform layer's behaviour that is the same on every host: the version classification table,
// pausing, code-page round trips of plain text, and starting a program.
#include "platform/platform.h"
#include "tests/platform/platformsupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

namespace {

using platformtest::ScratchFolder;

struct VersionCase {
    std::uint32_t platformId, major, minor;
    int expected;
};

TEST(ClassifyPlatform, FollowsTheTableForEveryFamily) {
    const VersionCase cases[] = {
        // The consumer family: only 4.10 and 4.90 are told apart from 95, whatever the build.
        {1, 4, 0, 0},
        {1, 4, 10, 1},
        {1, 4, 90, 2},
        {1, 4, 3, 0},
        {1, 4, 11, 0},
        {1, 3, 10, 0},
        {1, 5, 90, 0},
        // The NT family: NT 3.x and 4.x, 2000 and XP; later releases fall back to the first entry,
        // including Windows 10 reporting 6.2 (no manifest) or 6.1 (Wine's default).
        {2, 3, 51, 3},
        {2, 4, 0, 3},
        {2, 5, 0, 4},
        {2, 5, 1, 4},
        {2, 6, 0, 0},
        {2, 6, 1, 0},
        {2, 6, 2, 0},
        {2, 10, 0, 0},
        // Any other family is unknown.
        {0, 4, 10, -1},
        {0, 0, 0, -1},
        {3, 5, 0, -1},
        {3, 4, 90, -1},
    };
    for (const VersionCase& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "family " << c.platformId << ", version " << c.major << "." << c.minor);
        EXPECT_EQ(platform::classifyPlatform(c.platformId, c.major, c.minor), c.expected);
    }
}

TEST(Pause, BlocksForAtLeastAboutTheTimeAsked) {
    // Only a lower bound, with room for a coarse system timer: how much longer is not this test's
    // business.
    const auto before = std::chrono::steady_clock::now();
    platform::pause(60);
    EXPECT_GE(std::chrono::steady_clock::now() - before, std::chrono::milliseconds(40));
}

TEST(CodePage, PlainTextRoundTripsUnchanged) {
    const std::string text = "C:\\Games\\Amber Tides 1.0 (start).html";
    EXPECT_EQ(platform::fromCodePage(text), text);
    EXPECT_EQ(platform::fromCodePage(""), "");
}

// Starting a program, against the recording stand-in for a browser that CMake builds beside this
// suite. A copy of it lives in a folder whose name has blanks, shell characters and a letter
// outside the 8-bit code pages, so that nothing on the way may re-split or re-encode the path.
class StartProgram : public testing::Test {
protected:
    void SetUp() override {
        const std::filesystem::path built =
            std::filesystem::u8path(platform::executableDirectory()) / ORVANE_RECORDER_NAME;
        ASSERT_TRUE(std::filesystem::exists(built)) << built.u8string();
        const std::filesystem::path folder =
            scratch.path() / std::filesystem::u8path("a folder; $(touch x) & \xd0\x96");
        std::filesystem::create_directories(folder);
        recorder = (folder / ORVANE_RECORDER_NAME).u8string();
        std::filesystem::copy_file(built, std::filesystem::u8path(recorder));
        std::filesystem::permissions(std::filesystem::u8path(recorder),
                                     std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add);
    }

    // Starts the recorder and returns its record, or nothing when no record came.
    std::vector<std::string> startAndRecord(const std::string& argument) {
        const std::string record = scratch.file("record" + std::to_string(++starts));
        platformtest::setEnvironment("ORVANE_RECORD_FILE", record);
        std::string error;
        EXPECT_TRUE(platform::startProgram(recorder, argument, &error)) << error;
        const std::vector<std::string> fields = platformtest::awaitRecord(record);
        EXPECT_FALSE(fields.empty()) << "the program did not run";
        return fields;
    }

    ScratchFolder scratch;
    std::string recorder;
    int starts = 0;
};

TEST_F(StartProgram, PassesExactlyOneArgumentUnchanged) {
    for (const std::string& argument : platformtest::awkwardArguments()) {
        SCOPED_TRACE("argument: [" + argument + "]");
        const std::vector<std::string> record = startAndRecord(argument);
        ASSERT_GE(record.size(), 2u);
        EXPECT_EQ(record[0], "1") << "argument count";
        EXPECT_EQ(record[1], argument);
    }
}

TEST_F(StartProgram, ReportsWhatCannotBeStartedAndRunsNothing) {
    // Would leave a mark if a shell or the system ran it anyway.
    const std::string mark = scratch.file("ran");
    const std::string script = scratch.file("notes.txt");
    platformtest::writeFile(script, "#!/bin/sh\necho ran > '" + mark + "'\n");
    const std::string missing = scratch.file("no such browser");
    const std::string folder = scratch.path().u8string();
    const std::string record = scratch.file("record");
    platformtest::setEnvironment("ORVANE_RECORD_FILE", record);

    for (const std::string& program : {missing, folder, script, std::string()}) {
        SCOPED_TRACE("program: [" + program + "]");
        std::string error;
        EXPECT_FALSE(platform::startProgram(program, "http://example.invalid/", &error));
        EXPECT_FALSE(error.empty());
    }
    EXPECT_FALSE(platform::startProgram(missing, "x")) << "without a place for the reason";
    // The failures above were reported after the start had already failed, so a brief look is
    // enough to see that nothing went on running.
    platform::pause(200);
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::u8path(mark)));
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::u8path(record)));
}

} // namespace
