// The installed resources chosen at start: the program run headless against a folder of its own
// (a copy of the repository's resources whose build file turns the resource update on, with the
// "update.zip" its first start unpacks), named on the command line or in the environment, against
// the stand-in web service and CDN. Its first start unpacks that archive into the writable folder,
// finds the CDN's version the same and starts the game; nothing is written into the source tree.

#include "../../tools/standin/web/WebService.h"
#include "support/Program.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class InstalledResTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (::access(testsupport::programPath().c_str(), X_OK) != 0)
            GTEST_SKIP() << "the program is not built: " << testsupport::programPath();
        char dir[] = "/tmp/velmora-installed-XXXXXX";
        ASSERT_NE(::mkdtemp(dir), nullptr);
        m_dir = dir;
        m_installed = m_dir + "/installed/";
        m_data = m_dir + "/data/";
        fs::copy(VELMORA_RES_DIR, m_installed, fs::copy_options::recursive);
        fs::create_directories(m_data);

        ASSERT_GT(m_web.start(0), 0);
        standin::VersionReply reply;
        reply.version = "1.0.0";
        m_web.setVersionReply(reply);
        m_web.cdn().setVersion("1.0.0", "1.0.0", "1.0.0");
        // The installed build, pointed at the stand-in, with the update on.
        nlohmann::json build = nlohmann::json::parse(readFile(m_installed + "normal/platform.json"));
        build["web"] = m_web.base();
        build["downloadUrl"] = m_web.cdnBase(1);
        build["desktopUpdate"] = true;
        std::ofstream(m_installed + "normal/platform.json") << build.dump(2);
        std::ofstream(m_installed + "update.zip", std::ios::binary)
            << standin::makeZip({{"version.txt", *m_web.cdn().versionFile("1.0.0")},
                                 {"res/normal/installed.txt", "from the archive"}});
    }
    void TearDown() override {
        if (m_pid > 0) {
            ::kill(m_pid, SIGKILL);
            ::waitpid(m_pid, nullptr, 0);
        }
        m_web.stop();
        std::error_code ec;
        if (!m_dir.empty()) fs::remove_all(m_dir, ec);
    }

    // The program headless, the notice closed as soon as it shows; `env` is added to its environment.
    void start(std::vector<std::string> extra, const std::string& env = "") {
        std::vector<std::string> args{"--headless", "--data", m_data, "--tap", "btn_yellow"};
        args.insert(args.end(), extra.begin(), extra.end());
        m_pid = testsupport::startProgram(args, m_dir + "/client.log",
                                          env.empty() ? std::vector<std::string>{} : std::vector<std::string>{env});
        ASSERT_GT(m_pid, 0);
    }
    bool reported(const std::string& step) const {
        for (const std::string& s : m_web.funnelSteps())
            if (s == step) return true;
        return false;
    }
    // Until the game starts or the update fails, the program ends or the time is up.
    void waitForTheUpdate() {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (std::chrono::steady_clock::now() < until && !reported("loadVersionFileSucc") && !reported("updateFail")) {
            if (::waitpid(m_pid, nullptr, WNOHANG) == m_pid) {
                m_pid = -1;
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }
    std::string tail() const {
        const std::string log = readFile(m_dir + "/client.log");
        return log.substr(log.size() > 4000 ? log.size() - 4000 : 0);
    }

    // A first start against the installed folder, named as `start` is told to name it.
    void firstStart(std::vector<std::string> args, const std::string& env) {
        ASSERT_NO_FATAL_FAILURE(start(std::move(args), env));
        waitForTheUpdate();
        EXPECT_TRUE(reported("loadVersionFileSucc")) << tail();
        EXPECT_FALSE(reported("updateFail")) << tail();
        EXPECT_EQ(readFile(m_data + "version.txt"), *m_web.cdn().versionFile("1.0.0"));
        EXPECT_EQ(readFile(m_data + "res/normal/installed.txt"), "from the archive");
    }

    std::string m_dir, m_installed, m_data;
    standin::WebService m_web;
    pid_t m_pid = -1;
};

TEST_F(InstalledResTest, AFirstStartWithTheUpdateOnUnpacksTheArchiveOfTheFolderOnTheCommandLine) {
    firstStart({"--res", m_installed}, "");
}

TEST_F(InstalledResTest, AFirstStartWithTheUpdateOnUnpacksTheArchiveOfTheFolderInTheEnvironment) {
    firstStart({}, "VELMORA_RES=" + m_installed);
}

}  // namespace
