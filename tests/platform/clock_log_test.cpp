#include "support/TestEnv.h"

#include <fcntl.h>
#include <unistd.h>

#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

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

// A hand-made line reads as the same line formatted, numbers of every width and sign included,
// also when it outgrows its room on the stack (at the name, at a number, right after filling it).
TEST_F(ClockLogTest, ALinePutTogetherByHandIsTheFormattedLine) {
    for (const std::string& name : {std::string("DseHeartbeat"), std::string(), std::string(200, 'a'),
                                    std::string(250, 'b'), std::string(300, 'c')}) {
        SCOPED_TRACE(name.size());
        platform::Log::clear();
        (platform::Log::Line() << "receive header: length: " << std::uint32_t{4294967295u} << ", type: " << name
                               << ", index: " << std::uint16_t{65535} << " " << -7 << " " << std::int64_t{INT64_MIN}
                               << " " << 0u)
            .write();
        const auto lines = platform::Log::captured();
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0], fmt::format("receive header: length: 4294967295, type: {}, index: 65535 -7 {} 0", name,
                                        INT64_MIN));
    }
}

// Whatever the mix of line lengths, the capture is the newest stretch of what was written, each
// line whole (or cut to its bound), within the bounds of lines and bytes.
TEST_F(ClockLogTest, CaptureIsTheNewestLinesWithinItsBounds) {
    using platform::Log::kCaptureBytes;
    using platform::Log::kCaptureLineBytes;
    using platform::Log::kCaptureLines;
    struct Case {
        const char* name;
        std::size_t lines;
        std::size_t shortest, longest;
    };
    const Case cases[] = {
        {"many short lines", kCaptureLines + 1000, 0, 12},
        {"long lines", 120, 20000, 120000},
        {"lines past the cut", 40, kCaptureLineBytes - 10, kCaptureLineBytes + 5000},
        {"a mix", 30000, 0, 2000},
    };
    std::mt19937 rng(3);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform::Log::clear();
        std::vector<std::string> written;
        for (std::size_t i = 0; i < c.lines; ++i) {
            const std::size_t n = c.shortest + rng() % (c.longest - c.shortest + 1);
            std::string line = std::to_string(i) + ":";
            line.resize(std::max(n, line.size()), static_cast<char>('a' + i % 26));
            platform::Log::write(line);
            written.push_back(std::move(line));
        }
        const std::vector<std::string> kept = platform::Log::captured();
        ASSERT_FALSE(kept.empty());
        EXPECT_LE(kept.size(), kCaptureLines);
        std::size_t bytes = 0;
        const std::size_t from = written.size() - kept.size();
        for (std::size_t i = 0; i < kept.size(); ++i) {
            const std::string& w = written[from + i];
            ASSERT_EQ(kept[i], w.substr(0, kCaptureLineBytes)) << "line " << from + i;
            bytes += kept[i].size();
        }
        EXPECT_LE(bytes, kCaptureBytes);
        // Not emptied when full: one of its bounds is reached, give or take the room of two lines
        // (the end of the arena a line did not fit into, the part of a line given way).
        const std::size_t longest = std::min(c.longest, kCaptureLineBytes);
        EXPECT_TRUE(kept.size() == kCaptureLines || bytes + 2 * (longest + 1) > kCaptureBytes)
            << kept.size() << " lines, " << bytes << " bytes";
    }
}

class LogEcho : public TestEnv {
protected:
    void SetUp() override {
        TestEnv::SetUp();
        m_file = writableDir() + "stderr.txt";
        std::fflush(stderr);
        m_saved = ::dup(STDERR_FILENO);
        const int fd = ::open(m_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ASSERT_GE(fd, 0);
        ::dup2(fd, STDERR_FILENO);
        ::close(fd);
        platform::Log::setEcho(true);
    }
    void TearDown() override {
        platform::Log::setEcho(false);
        ::dup2(m_saved, STDERR_FILENO);
        ::close(m_saved);
        TestEnv::TearDown();
    }
    std::string written() const {
        std::ifstream in(m_file, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }

    std::string m_file;
    int m_saved = -1;
};

TEST_F(LogEcho, StderrGetsTheLinesWhenTheFrameEnds) {
    platform::Log::write("during the frame");
    platform::Log::writef("value {}", 7);
    EXPECT_EQ(written(), "");
    frames(1);
    EXPECT_EQ(written(), "during the frame\nvalue 7\n");

    // A flood does not wait for the frame: what no longer fits pushes the buffer out.
    const std::string line(1000, 'x');
    for (int i = 0; i < 200; ++i) platform::Log::write(line);
    EXPECT_GT(written().size(), 100u * line.size());
    frames(1);
    EXPECT_EQ(written().size(), std::string("during the frame\nvalue 7\n").size() + 200 * (line.size() + 1));
}

// Run in a child process of its own, whose stderr the test reads.
TEST_F(ClockLogTest, LinesAreWrittenAtExitAndOnACrash) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            platform::Log::setEcho(true);
            platform::Log::write("said before exit");
            std::exit(3);
        },
        testing::ExitedWithCode(3), "said before exit");
    EXPECT_DEATH(
        {
            platform::Log::setEcho(true);
            platform::Log::write("said before the crash");
            std::abort();
        },
        "said before the crash");
}

TEST_F(ClockLogTest, ALineWrittenAsAThreadEndsAfterItsBufferIsGoneIsStillCaptured) {
    // Destructors of a thread's objects run in the reverse order of their making: one made before
    // the thread first logged ends after the thread's format buffer and logs from its destructor
    // (as exit handlers and statics do when the process ends).
    struct LogsAtEnd {
        ~LogsAtEnd() { platform::Log::writef("said at the end of {}", "the thread"); }
    };
    std::thread([] {
        thread_local LogsAtEnd last;
        (void)&last;
        platform::Log::writef("said by {}", "the thread");
    }).join();
    EXPECT_TRUE(logged("said by the thread"));
    EXPECT_TRUE(logged("said at the end of the thread"));
}

}  // namespace
