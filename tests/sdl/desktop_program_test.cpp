// The desktop program as CI and a player start it: it opens its window, draws, saves a frame when
// asked and exits 0.

#include "SdlEnv.h"

#include <chrono>
#include <csignal>
#include <sys/wait.h>
#include <filesystem>
#include <thread>

namespace {

// Each test starts the built program as a child process and judges it by its exit status and the
// files it leaves. The program is found relative to the test's own executable, so the working
// directory does not matter. SetUp skips the test when the program or a display is not there, then
// makes a fresh directory that the runs get as their --data and TearDown removes. The helper that
// runs the program blocks until the child ends or 120 seconds pass.
std::string programPath() {
    char self[4096] = {};
    const ssize_t n = ::readlink("/proc/self/exe", self, sizeof(self) - 1);
    if (n <= 0) return {};
    std::string dir(self, static_cast<size_t>(n));
    dir = dir.substr(0, dir.find_last_of('/'));
    return dir + "/../app/velmora";
}

// Runs the program (output discarded) and gives its exit status; -1 when it had to be killed.
int run(const std::vector<std::string>& args) {
    const std::string exe = programPath();
    pid_t pid = ::fork();
    if (pid == 0) {
        // The pointers borrow from exe and args, which live until execv replaces the process; the
        // closing null marks the end of the list.
        std::vector<char*> argv{const_cast<char*>(exe.c_str())};
        for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        if (FILE* null = std::fopen("/dev/null", "w")) {
            ::dup2(fileno(null), 1);
            ::dup2(fileno(null), 2);
        }
        ::execv(exe.c_str(), argv.data());
        ::_exit(127);
    }
    if (pid < 0) return -1;
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    int status = 0;
    while (::waitpid(pid, &status, WNOHANG) == 0) {
        // SIGKILL cannot be ignored, so the blocking wait that follows returns soon and reaps the
        // child, leaving no zombie.
        if (std::chrono::steady_clock::now() > until) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // A child ended by a signal has no exit code and gives -1, and a failed execv gives 127, so
    // neither passes for the 0 or 2 that the tests expect.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class DesktopProgramTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (::access(programPath().c_str(), X_OK) != 0) GTEST_SKIP() << "the program is not built: " << programPath();
        if (const std::string& why = sdltest::displayProblem(); !why.empty()) VELMORA_NO_DISPLAY(why);
        // mkdtemp writes the final name over the X's, so this has to be a writable array.
        char dir[] = "/tmp/velmora-app-XXXXXX";
        ASSERT_NE(::mkdtemp(dir), nullptr);
        m_dir = dir;
    }
    void TearDown() override {
        // TearDown also runs after a skip in SetUp, when no directory was made and the name is
        // still empty.
        if (!m_dir.empty()) {
            std::error_code ec;
            std::filesystem::remove_all(m_dir, ec);
        }
    }

    std::string m_dir;
};

TEST_F(DesktopProgramTest, DrawsItsFramesInAWindowAndExitsZero) {
    EXPECT_EQ(run({"--frames", "60", "--data", m_dir}), 0);
    EXPECT_EQ(run({"--headless", "--frames", "30", "--data", m_dir}), 0);
}

TEST_F(DesktopProgramTest, SavesTheLastFrameAsPngOfTheWindowSize) {
    const std::string file = m_dir + "/shot.png";
    ASSERT_EQ(run({"--window", "800x480", "--frames", "5", "--screenshot", file, "--data", m_dir}), 0);
    SDL_Surface* s = IMG_Load(file.c_str());
    ASSERT_NE(s, nullptr) << IMG_GetError();
    EXPECT_EQ(s->w, 800);
    EXPECT_EQ(s->h, 480);
    SDL_FreeSurface(s);
}

// scripts/run hands the client its scenario as the host script: a scenario without "host" (the
// level-30 player of the tests) runs on the desktop's answers; a file that is no scenario is refused.
TEST_F(DesktopProgramTest, TakesAScenarioWithoutAHostScriptAsScriptsRunHandsIt) {
    const std::string level30 = VELMORA_RES_DIR "/../tests/game/level30.json";
    ASSERT_EQ(::access(level30.c_str(), R_OK), 0) << level30;
    EXPECT_EQ(run({"--host-script", level30, "--frames", "10", "--data", m_dir}), 0);
    // A lone opening brace is a file that can be read but not parsed; the missing.json run covers
    // the file that cannot be opened.
    const std::string broken = m_dir + "/broken.json";
    if (FILE* f = std::fopen(broken.c_str(), "w")) {
        std::fputs("{", f);
        std::fclose(f);
    }
    EXPECT_EQ(run({"--host-script", broken, "--headless", "--frames", "3", "--data", m_dir}), 2);
    EXPECT_EQ(run({"--host-script", m_dir + "/missing.json", "--headless", "--frames", "3", "--data", m_dir}), 2);
}

TEST_F(DesktopProgramTest, RefusesOptionsItCannotHonour) {
    const std::string file = m_dir + "/shot.png";
    // The failure message reads args[0] and args[1], so a new case needs at least two arguments.
    for (const auto& args : std::vector<std::vector<std::string>>{
             {"--window", "800"},
             {"--window", "0x600"},
             {"--window", "800x600x2"},
             {"--screenshot", file},  // no frame count
             {"--headless", "--frames", "3", "--screenshot", file},
         })
        EXPECT_EQ(run(args), 2) << args[0] << " " << args[1];
    // access gives 0 for an existing file, so this checks that no refused run left a picture.
    EXPECT_NE(::access(file.c_str(), F_OK), 0);
}

}  // namespace
