#pragma once
// Base fixture of the client's tests: a test clock that moves only with the frames a test runs,
// a fresh headless director, and a cleared log capture.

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

private:
    platform::TestClock m_clock;
};

}  // namespace testsupport
