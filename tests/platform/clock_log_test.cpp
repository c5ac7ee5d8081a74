#include "support/TestEnv.h"

namespace {

using testsupport::TestEnv;

class ClockLogTest : public TestEnv {};

TEST_F(ClockLogTest, TestClockWallTimeMovesWithMonotonicAndCanJump) {
    platform::TestClock c(1000, 8 * 3600);
    c.advance(0.5);
    EXPECT_EQ(c.wallSeconds(), 1000);
    c.advance(0.5);
    EXPECT_EQ(c.wallSeconds(), 1001);
    c.setWallSeconds(500);  // device clock set back: monotonic time does not move
    EXPECT_EQ(c.wallSeconds(), 500);
    EXPECT_DOUBLE_EQ(c.monotonicSeconds(), 1.0);
    c.advance(-3);  // never backwards
    EXPECT_DOUBLE_EQ(c.monotonicSeconds(), 1.0);
    EXPECT_EQ(c.utcOffsetSeconds(0), 8 * 3600);
}

TEST_F(ClockLogTest, InstalledTestClockIsTheClockInForce) {
    EXPECT_EQ(&platform::clock(), &clock());
    EXPECT_EQ(platform::testClock(), &clock());
    platform::setClock(nullptr);
    EXPECT_EQ(platform::testClock(), nullptr);
    EXPECT_GT(platform::clock().wallSeconds(), 1700000000);
    platform::setClock(&clock());
}

TEST_F(ClockLogTest, CaptureKeepsLinesUntilCleared) {
    platform::Log::write("first line");
    platform::Log::writef("value {} of {}", 3, "x");
    EXPECT_TRUE(logged("value 3 of x"));
    EXPECT_EQ(platform::Log::count("line"), 1);
    auto lines = platform::Log::captured();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "first line");
    platform::Log::clear();
    EXPECT_FALSE(logged("first line"));
}

}  // namespace
