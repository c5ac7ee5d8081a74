// The stand-in program restarted under a client that plays on, as a player restarts it beside a
// running client: the restarted one takes the uid, secret and port it handed out before, so the
// client's reconnect authenticates and the session goes on without a "login failed" alert.

#include "HarbourDesktopEnv.h"

#include "frame/Config_LocaleText.h"
#include "support/ChildProcess.h"
#include "toolkit/AlertFrame.h"
#include "toolkit/Alerts.h"

#include <nlohmann/json.hpp>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

extern char** environ;

namespace {

// A port of 127.0.0.1 that nothing listens on now.
int freePort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof a;
    int port = 0;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 &&
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len) == 0)
        port = ntohs(a.sin_port);
    ::close(fd);
    return port;
}

std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

class StandinRestartTest : public sdltest::HarbourDesktopEnv {
protected:
    StandinRestartTest() : HarbourDesktopEnv("velmora-standin-restart") {}
    void TearDown() override {
        stopProgram();
        HarbourDesktopEnv::TearDown();
    }

    // Starts the program as scripts/run does (a game port of its choosing, the sample scenario,
    // settings in a scratch file), its output in the data folder; true once it serves logins.
    bool startProgram() {
        const std::string log = m_data + "standin.log";
        std::vector<std::string> args{VELMORA_STANDIN_EXE, "--port", "0", "--web-port", std::to_string(m_webPort),
                                      "--scenario", VELMORA_RES_DIR "/../tools/standin/scenarios/sample.json",
                                      "--settings", m_data + "direct.json", "--data", m_data};
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t io;
        posix_spawn_file_actions_init(&io);
        posix_spawn_file_actions_addopen(&io, 1, log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
        posix_spawn_file_actions_adddup2(&io, 1, 2);
        const int started = posix_spawn(&m_pid, argv[0], &io, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&io);
        if (started != 0) {
            m_pid = -1;
            return false;
        }
        const std::string ready = "web service and CDN on 127.0.0.1:" + std::to_string(m_webPort);
        const std::size_t before = m_starts++;
        return playUntil([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            std::size_t n = 0;
            const std::string text = readAll(log);
            for (std::size_t at = text.find(ready); at != std::string::npos; at = text.find(ready, at + 1)) ++n;
            return n > before;
        });
    }
    void stopProgram() { testsupport::stopChild(m_pid); }
    static std::string alertText() {
        AlertFrame* a = AlertFrame::instance();
        auto* l = a ? a->getChild<engine::Label>(GlobalSystem::ALERT_TEXT) : nullptr;
        return l ? l->string() : std::string();
    }

    std::string m_data;
    int m_webPort = 0;
    pid_t m_pid = -1;
    std::size_t m_starts = 0;
};

TEST_F(StandinRestartTest, AReconnectToTheRestartedStandInKeepsTheSession) {
    m_data = writableDir() + "standin/";
    ASSERT_TRUE(std::filesystem::create_directories(m_data));
    m_webPort = freePort();
    ASSERT_GT(m_webPort, 0);
    ASSERT_TRUE(startProgram());
    StartUp::globals().SERVER_ADDRESS = "http://127.0.0.1:" + std::to_string(m_webPort) + "/";
    ASSERT_NO_FATAL_FAILURE(enterHarbour());
    const int passes = platform::Log::count("Login Success !");
    ASSERT_GE(passes, 1);
    // What it keeps is its owner's alone.
    struct stat st {};
    ASSERT_EQ(::stat((m_data + "standin-credentials.json").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);

    stopProgram();
    // The client finds the connection gone, tries again and again, and says so.
    ASSERT_TRUE(playUntil([] { return GlobalSystem::alertOpen(); }));
    EXPECT_EQ(alertText(), Config_LocaleText::lang("alert_conectFail"));
    ASSERT_TRUE(startProgram());
    play(15);  // the busy overlay of the attempts stays a moment after the alert opened
    // "Try again", where it is drawn.
    click(toolkit::findWidget<engine::Button>(AlertFrame::instance()->getChild(GlobalSystem::ALERT_CANCEL), GlobalSystem::ALERT_CANCEL_BUTTON));
    ASSERT_TRUE(playUntil([&] { return platform::Log::count("Login Success !") > passes || GlobalSystem::alertOpen(); }));
    play(10);
    shot("1-after-restart.png");
    EXPECT_EQ(platform::Log::count("Login Success !"), passes + 1);
    EXPECT_FALSE(GlobalSystem::alertOpen()) << alertText();
    EXPECT_NE(BaseScene::shown(), nullptr) << "the harbour stays";
    EXPECT_NE(SceneSystem::currentUIAs<BaseUI>(), nullptr);

    // Neither the stand-in's log nor the client's names the secret.
    nlohmann::json kept = nlohmann::json::parse(readAll(m_data + "standin-credentials.json"), nullptr, false);
    ASSERT_TRUE(kept.is_object());
    const std::string secret = kept.value("secret", std::string());
    ASSERT_FALSE(secret.empty());
    EXPECT_EQ(readAll(m_data + "standin.log").find(secret), std::string::npos);
    for (const auto& line : platform::Log::captured()) EXPECT_EQ(line.find(secret), std::string::npos) << line;
}

}  // namespace
