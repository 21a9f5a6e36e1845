// The guard at the event loop's edge: what each kind of failure becomes in the report, and that a
// failure with no report to go to, or with none left once its owner has gone, is not swallowed.
#include "core/eventedge.h"
#include "strings/runtimeerror.h"

#include <gtest/gtest.h>

#include <new>
#include <optional>
#include <stdexcept>

namespace {

// Sets a report that records the error number it is given, for the life of the test.
class EventEdgeTest : public testing::Test {
protected:
    void SetUp() override {
        outer =
            setEventEdgeReport([this](const RuntimeError& error) { reported = error.number(); });
    }
    void TearDown() override { setEventEdgeReport(std::move(outer)); }

    EventEdgeReport outer;
    std::optional<int> reported;
};

TEST_F(EventEdgeTest, EachFailureReachesTheReportAsItsRuntimeError) {
    const struct {
        const char* name;
        void (*handler)();
        std::optional<int> reported;
    } cases[] = {
        {"no failure", [] {}, std::nullopt},
        {"run-time error", [] { throw RuntimeError(RuntimeError::PathNotFound); }, 76},
        {"out of memory", [] { throw std::bad_alloc(); }, 7},
        {"other failure", [] { throw std::logic_error("unexpected"); }, 51},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        reported.reset();
        EXPECT_NO_THROW(runAtEventEdge(c.handler));
        EXPECT_EQ(reported, c.reported);
    }
}

TEST_F(EventEdgeTest, TheReportReplacedComesBackAndWithoutOneAFailurePassesOn) {
    // An inner owner sets its own report and, going, puts back the one it replaced.
    bool innerReported = false;
    EventEdgeReport replaced =
        setEventEdgeReport([&](const RuntimeError&) { innerReported = true; });
    runAtEventEdge([] { throw std::bad_alloc(); });
    EXPECT_TRUE(innerReported);
    EXPECT_FALSE(reported.has_value());
    setEventEdgeReport(std::move(replaced));
    runAtEventEdge([] { throw std::bad_alloc(); });
    EXPECT_EQ(reported, 7);

    // With no report at all, nothing is swallowed.
    EventEdgeReport mine = setEventEdgeReport(nullptr);
    EXPECT_THROW(runAtEventEdge([] { throw RuntimeError(RuntimeError::FileNotFound); }),
                 RuntimeError);
    EXPECT_THROW(runAtEventEdge([] { throw std::bad_alloc(); }), std::bad_alloc);
    setEventEdgeReport(std::move(mine));
}

} // namespace
