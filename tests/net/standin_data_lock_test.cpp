// One stand-in program per data folder: a second one started on the folder of a running one (on
// other ports) refuses, as it refuses a taken web port, and leaves the first one's kept port and
// credentials as they are; the folder is free again once the first has ended, even when it died.

#include "support/ChildProcess.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

constexpr const char* kScenario = VELMORA_RES_DIR "/../tests/game/level30.json";

std::string readAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

class StandinDataLockTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_dir = fs::temp_directory_path() / ("velmora-datalock-" + std::to_string(::getpid()));
        fs::remove_all(m_dir);
        fs::create_directories(m_dir / "data");
    }
    void TearDown() override {
        for (pid_t& pid : m_pids) testsupport::stopChild(pid);
        std::error_code ec;
        fs::remove_all(m_dir, ec);
    }

    // The program on the shared data folder, with settings and stderr of its own (`name`).
    pid_t spawn(const std::string& name) {
        std::vector<std::string> args{VELMORA_STANDIN_EXE, "--port", "0", "--web-port", "0", "--scenario", kScenario,
                                      "--settings", (m_dir / (name + ".json")).string(), "--data",
                                      (m_dir / "data").string() + "/"};
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t fa;
        posix_spawn_file_actions_init(&fa);
        const std::string err = (m_dir / (name + ".err")).string();
        posix_spawn_file_actions_addopen(&fa, STDERR_FILENO, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        posix_spawn_file_actions_addopen(&fa, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        pid_t pid = -1;
        const bool ok = posix_spawn(&pid, argv[0], &fa, nullptr, argv.data(), environ) == 0;
        posix_spawn_file_actions_destroy(&fa);
        m_pids.push_back(ok ? pid : -1);
        return ok ? pid : -1;
    }
    // True once the program named `name` serves (its settings file is there).
    bool serving(const std::string& name) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!fs::exists(m_dir / (name + ".json")) && std::chrono::steady_clock::now() < end)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return fs::exists(m_dir / (name + ".json"));
    }
    // Its exit status once it has ended by itself within 10 s; -1 while it still runs.
    static int exitStatus(pid_t pid) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        int status = 0;
        while (std::chrono::steady_clock::now() < end) {
            if (::waitpid(pid, &status, WNOHANG) == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : 128;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return -1;
    }
    // Forgets the pid of a program that ended (it was reaped).
    void ended(pid_t pid) {
        for (pid_t& p : m_pids)
            if (p == pid) p = -1;
    }

    fs::path m_dir;
    std::vector<pid_t> m_pids;
};

TEST_F(StandinDataLockTest, ASecondStandInOnTheSameDataFolderRefusesUntilTheFirstHasEnded) {
    const pid_t first = spawn("first");
    ASSERT_GT(first, 0);
    ASSERT_TRUE(serving("first"));
    const fs::path credentials = m_dir / "data" / "standin-credentials.json";
    const std::string kept = readAll(credentials);
    ASSERT_FALSE(kept.empty());
    const std::string firstSettings = readAll(m_dir / "first.json");

    const pid_t second = spawn("second");
    ASSERT_GT(second, 0);
    EXPECT_EQ(exitStatus(second), 1) << "the second one runs on";
    ended(second);
    EXPECT_NE(readAll(m_dir / "second.err").find("is in use (another stand-in serves from it); stop that one first"),
              std::string::npos)
        << readAll(m_dir / "second.err");
    EXPECT_FALSE(fs::exists(m_dir / "second.json"));
    EXPECT_EQ(readAll(credentials), kept);
    EXPECT_EQ(readAll(m_dir / "first.json"), firstSettings);

    // The first one dies without a word: the kernel lets go of its lock.
    ASSERT_EQ(::kill(first, SIGKILL), 0);
    ASSERT_EQ(::waitpid(first, nullptr, 0), first);
    ended(first);
    ASSERT_GT(spawn("third"), 0);
    EXPECT_TRUE(serving("third")) << readAll(m_dir / "third.err");
}

}  // namespace
