// The libraries the desktop program loads, as the dynamic loader reports them (LD_DEBUG=files):
// headless it needs none of SDL's, not even for text; in a window it loads SDL and SDL_ttf, and the
// sound mixer with its codec libraries only once a sound is played (none is, before the notice).

#include "SdlEnv.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::string programPath() {
    return (fs::read_symlink("/proc/self/exe").parent_path() / ".." / "app" / "velmora").lexically_normal().string();
}

class ProgramLibrariesTest : public testsupport::TestEnv {
protected:
    // What the loader said while the program ran a few frames (it has no web service to reach).
    std::string loaded(std::vector<std::string> extra) {
        const std::string log = writableDir() + "loader.log";
        std::vector<std::string> args{programPath(), "--frames", "5", "--data", writableDir()};
        args.insert(args.end(), extra.begin(), extra.end());
        const pid_t pid = ::fork();
        if (pid == 0) {
            std::vector<char*> argv;
            for (auto& a : args) argv.push_back(a.data());
            argv.push_back(nullptr);
            const int out = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            if (out >= 0) {
                ::dup2(out, 1);
                ::dup2(out, 2);
            }
            ::setenv("LD_DEBUG", "files", 1);
            ::setenv("SDL_AUDIODRIVER", "dummy", 1);
            ::execv(argv[0], argv.data());
            ::_exit(127);
        }
        int status = 0;
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (::waitpid(pid, &status, WNOHANG) != pid) {
            if (std::chrono::steady_clock::now() > until) {
                ::kill(pid, SIGKILL);
                ::waitpid(pid, &status, 0);
                ADD_FAILURE() << "the program did not end";
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        std::ifstream in(log);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    static bool has(const std::string& log, const std::string& library) {
        return log.find("file=" + library + " ") != std::string::npos;
    }
};

TEST_F(ProgramLibrariesTest, HeadlessLoadsNoSdlAndAWindowLoadsItsSoundOnlyForASound) {
    if (::access(programPath().c_str(), X_OK) != 0) GTEST_SKIP() << "the program is not built: " << programPath();
    const std::string headless = loaded({"--headless"});
    ASSERT_NE(headless.find("velmora: exit after 5 frames"), std::string::npos) << headless.substr(0, 4000);
    for (const char* lib : {"libSDL2-2.0.so.0", "libSDL2_ttf-2.0.so.0", "libSDL2_image-2.0.so.0", "libSDL2_mixer-2.0.so.0"})
        EXPECT_FALSE(has(headless, lib)) << lib;
    EXPECT_TRUE(has(headless, "libcurl.so.4"));
    EXPECT_TRUE(has(headless, "libfreetype.so.6"));

    if (const std::string& why = sdltest::displayProblem(); !why.empty()) VELMORA_NO_DISPLAY(why);
    const std::string window = loaded({});
    ASSERT_NE(window.find("velmora: exit after 5 frames"), std::string::npos) << window.substr(0, 4000);
    EXPECT_TRUE(has(window, "libSDL2-2.0.so.0"));
    EXPECT_TRUE(has(window, "libSDL2_ttf-2.0.so.0"));
    EXPECT_FALSE(has(window, "libSDL2_mixer-2.0.so.0"));
}

}  // namespace
