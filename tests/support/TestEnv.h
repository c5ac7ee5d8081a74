#pragma once
// Base fixture of the client's tests: a test clock that moves only with the frames a test runs,
// a fresh headless director, a cleared log capture, and a writable folder of its own (so tests
// running side by side never share the device store or downloaded files).

#include "engine/Director.h"
#include "platform/Clock.h"
#include "platform/Log.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace testsupport {

// Runs `step` (a frame and whatever the test's peers answer between frames) until `cond` holds or
// `wallSeconds` of the machine's clock have passed; true when it holds. A `maxSteps` of 0 or more
// also ends the wait after that many steps: a bound on the client's own clock, for what the client
// does by itself. A wait on a peer that acts on wall time (the web service, the pay service's
// tick, a window system) gives none: a fast build runs its frames faster than such a peer answers.
bool stepUntil(const std::function<void()>& step, const std::function<bool()>& cond, int wallSeconds, int maxSteps = -1);

// --- a device that cannot keep what the client writes -------------------------------------------
// Makes this process's mounts its own, invisible outside it: as root, or else (when
// `userNamespace`, in a process of its own with one thread) as root of a user namespace of its
// own. "" when done, else a text starting with "skip" that says why it may not be.
std::string privateMounts(bool userNamespace = true);
// Fills the file system of `dir` to the last byte (a file "filler" in it).
void fillFileSystem(const std::string& dir);
// Root passes every permission check: the calling thread gives up the powers that do so and meets
// the files' modes as their owner does, whatever the folders above them allow others; for good,
// or until ownerPowersBack(). Nothing to do for an ordinary user. False when they cannot be given up.
bool ownerPowersOnly(bool forGood);
void ownerPowersBack();
// The text the key-value store's file `file` holds under `key`, as another program reads it from
// the disk; "(missing)" for none.
std::string storedInFile(const std::string& file, const std::string& key);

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

    // The test's own writable folder, ending with '/' as FileSystem::writablePath() does (removed
    // when the test ends).
    const std::string& writableDir() const { return m_writable; }

private:
    platform::TestClock m_clock;
    std::string m_writable;
};

}  // namespace testsupport
