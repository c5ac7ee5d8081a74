#pragma once
// A private X server for the tests (and benchmarks) that need a display: Xvfb on a free display
// number, DISPLAY pointed at it while it runs. Plain C++ (no test framework), so a benchmark can
// use it too.

#include <string>
#include <sys/types.h>

namespace testsupport {

class Xvfb {
public:
    // With `noReset` the server keeps its state when its last client goes (Xvfb's -noreset), so that
    // programs started one after another all meet it ready; without, the next one to connect after
    // the last has gone waits for the server's reset.
    explicit Xvfb(bool noReset = false) : m_noReset(noReset) {}
    Xvfb(const Xvfb&) = delete;
    Xvfb& operator=(const Xvfb&) = delete;
    ~Xvfb() { stop(); }

    // The Xvfb program found on PATH (or in /usr/bin); empty when it is not installed.
    static std::string program();
    // Whether a test that gets no display fails rather than skips: VELMORA_REQUIRE_DISPLAY is set
    // (and not "0"), as scripts/test sets it. Run by hand without it, such a test skips.
    static bool required();

    // Starts a server (1280x720x24, no TCP) and waits, bounded, until it accepts connections; then
    // sets DISPLAY. False with the reason in `why` when Xvfb is missing or never came up.
    bool start(std::string* why = nullptr);
    // Stops the server (bounded wait) and puts DISPLAY back as it was.
    void stop();

    bool running() const { return m_pid > 0; }
    const std::string& display() const { return m_display; }  // ":N"

private:
    bool tryNumber(const std::string& exe, int number, std::string* why);

    bool m_noReset = false;
    pid_t m_pid = -1;
    std::string m_display;
    bool m_hadDisplay = false;
    std::string m_oldDisplay;
};

}  // namespace testsupport

// In a test's set-up that got no display (`why`, a string): fails it where a display is required,
// else skips it. Returns from the enclosing function, as GTEST_SKIP does (a gtest file's macro).
#define VELMORA_NO_DISPLAY(why)                                                                        \
    do {                                                                                               \
        if (::testsupport::Xvfb::required())                                                           \
            GTEST_FAIL() << "no display, and VELMORA_REQUIRE_DISPLAY asks for one: " << (why);       \
        GTEST_SKIP() << "display tests skipped: " << (why);                                            \
    } while (0)
