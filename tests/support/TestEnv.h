#pragma once
// Base fixture of the client's tests: a test clock that moves only with the frames a test runs,
// a fresh headless director, a cleared log capture, and a writable folder of its own (so tests
// running side by side never share the device store or downloaded files).

#include "engine/Director.h"
#include "platform/Clock.h"
#include "platform/Log.h"

#include <gtest/gtest.h>

#include <string>

namespace testsupport {

class TestEnv : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Runs n frames of 1/30 s; the clock moves with them.
    void frames(int n) { engine::Director::instance().runFrames(n); }
    // Lets whole seconds pass, frame by frame.
    void seconds(double s);

    platform::TestClock& clock() { return m_clock; }
    bool logged(const std::string& text) const { return platform::Log::contains(text); }

    // The test's own writable folder (removed when the test ends).
    const std::string& writableDir() const { return m_writable; }

private:
    platform::TestClock m_clock;
    std::string m_writable;
};

}  // namespace testsupport
