// The libraries the desktop program loads, as the dynamic loader reports them (LD_DEBUG=files):
// its own start names neither the digest's nor the archives' library (opened when first used) nor
// fmt's (used from its headers); headless it needs none of SDL's, not even for text; in a window
// it loads SDL and SDL_ttf, and the sound mixer with its codec libraries only once a sound is
// played (none is, before the notice).

#include "SdlEnv.h"
#include "support/Program.h"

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

class ProgramLibrariesTest : public testsupport::TestEnv {
protected:
    // What the loader said while the program ran a few frames (it has no web service to reach).
    std::string loaded(std::vector<std::string> extra) {
        const std::string log = writableDir() + "loader.log";
        std::vector<std::string> args{"--frames", "5", "--data", writableDir()};
        args.insert(args.end(), extra.begin(), extra.end());
        const pid_t pid = testsupport::startProgram(args, log, {"LD_DEBUG=files", "SDL_AUDIODRIVER=dummy"});
        if (pid <= 0) {
            ADD_FAILURE() << "the program did not start";
            return {};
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
    if (::access(testsupport::programPath().c_str(), X_OK) != 0)
        GTEST_SKIP() << "the program is not built: " << testsupport::programPath();
    const std::string own = loaded({"--help"});
    ASSERT_NE(own.find("usage: velmora"), std::string::npos) << own.substr(0, 4000);
    for (const char* lib : {"libcrypto.so.3", "libzip.so.4", "libfmt.so.9", "libcurl.so.4"})
        EXPECT_FALSE(has(own, lib)) << lib;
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
