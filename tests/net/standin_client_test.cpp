#include "Scenario.h"
#include "Server.h"
#include "frame/Config_LocaleText.h"
#include "frame/DirectConnect.h"
#include "frame/EventDefines.h"
#include "frame/EventManager.h"
#include "frame/IODefines.h"
#include "frame/MainSystem.h"
#include "net/GameConnection.h"
#include "net/SocketSender.h"
#include "net/Transport.h"
#include "support/ChildProcess.h"
#include "support/GamePeer.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

extern char** environ;

namespace {

namespace fs = std::filesystem;

// The stand-in program, started for one test and ended by its pid.
class StandinProcess {
public:
    explicit StandinProcess(const std::string& settings) {
        // No web service: the client connects directly, and the fixed web port stays free for
        // whatever else runs on the machine (the stand-in does not share a port). What it keeps
        // goes beside the settings, not into the machine's data folder.
        std::vector<std::string> args{VELMORA_STANDIN_EXE, "--port", "0", "--web-port", "0", "--scenario",
                                      std::string(VELMORA_STANDIN_SCENARIOS) + "/sample.json", "--settings", settings,
                                      "--data", fs::path(settings).parent_path().string()};
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        if (posix_spawn(&m_pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) m_pid = -1;
    }
    ~StandinProcess() { testsupport::stopChild(m_pid); }
    bool started() const { return m_pid > 0; }

private:
    pid_t m_pid = -1;
};

class StandinClientTest : public testsupport::NetEnv {
protected:
    void SetUp() override {
        NetEnv::SetUp();
        m_dir = fs::temp_directory_path() / ("velmora-standin-" + std::to_string(::getpid()));
        fs::create_directories(m_dir);
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(m_dir, ec);
        NetEnv::TearDown();
    }
    // Runs frames (test clock) until the condition holds or a few wall seconds pass.
    bool frameUntil(const std::function<bool()>& cond) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!cond() && std::chrono::steady_clock::now() < end) {
            frames(3);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return cond();
    }
    fs::path m_dir;
};

TEST_F(StandinClientTest, TheClientConnectsAuthenticatesAndEntersTheGameOnce) {
    const std::string settings = (m_dir / "direct-connect.json").string();
    StandinProcess standin(settings);
    ASSERT_TRUE(standin.started());
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!fs::exists(settings) && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_TRUE(fs::exists(settings));

    IODefines::load();
    ASSERT_TRUE(DirectConnect::configure({"--settings", settings}));
    EXPECT_EQ(IODefines::server_ip(), "127.0.0.1");
    EXPECT_FALSE(IODefines::secret().empty());
    int entered = 0;
    EventManager::addEventListener(EventDefines::BASE_ENTER, &entered, [&] { ++entered; });
    ASSERT_TRUE(GameConnection::startDirect());
    EXPECT_FALSE(GameConnection::start());

    ASSERT_TRUE(frameUntil([] { return MainSystem::inited(); }));
    EXPECT_TRUE(logged("Login Success !"));
    EXPECT_EQ(recorded().zones, std::vector<int>{8});
    EXPECT_EQ(entered, 1);

    // The heartbeat's answer sets the clock again.
    const std::size_t times = recorded().serverTimes.size();
    SocketSender::heartBeat();
    ASSERT_TRUE(frameUntil([&] { return recorded().serverTimes.size() > times; }));

    // A lost connection: the client reconnects and authenticates; the new player record
    // refreshes but starts no second main loop.
    const int records = platform::Log::count("type: DseUserData");
    Transport::Close();
    ASSERT_TRUE(frameUntil([&] { return platform::Log::count("type: DseUserData") > records; }));
    EXPECT_EQ(platform::Log::count("Login Success !"), 2);
    EXPECT_EQ(platform::Log::count("MainSystem.init"), 1);
    EXPECT_EQ(entered, 1);
    for (const auto& line : platform::Log::captured())
        EXPECT_EQ(line.find(IODefines::secret()), std::string::npos) << line;
}

TEST_F(StandinClientTest, TheServerRefusesCredentialsItDidNotIssueAndFollowsTheScenario) {
    auto scenario = standin::parseScenario(R"({"auth": {"pass": false, "type": 2, "leftMin": 15},
                                               "player": {"name": "X", "level": 3}})");
    ASSERT_TRUE(scenario);
    EXPECT_FALSE(standin::parseScenario("[1]"));
    EXPECT_FALSE(standin::parseScenario(R"({"player": 3})"));

    standin::Server server(*scenario);
    standin::registerAllReplies(server);
    ASSERT_TRUE(server.listen(0));
    IODefines::values().server_port = server.port();
    IODefines::values().uid = server.uid();
    IODefines::values().secret = server.secret();
    startConnection();
    ASSERT_TRUE(frameUntil([&] {
        server.poll(0);
        return !recorded().okAlerts.empty();
    }));
    EXPECT_EQ(recorded().okAlerts, std::vector<std::string>{Config_LocaleText::lang("system_alert_ban", 15)});
    EXPECT_EQ(Transport::GetState(), Transport::STATE_CLOSED);

    // A secret the server did not issue is refused as a failed login.
    standin::Server other(standin::Scenario{});
    ASSERT_TRUE(other.listen(0));
    testsupport::GamePeer unused;
    TearDown();
    SetUp();
    IODefines::values().server_port = other.port();
    startConnection();
    ASSERT_TRUE(frameUntil([&] {
        other.poll(0);
        return !recorded().okAlerts.empty();
    }));
    EXPECT_EQ(recorded().okAlerts, std::vector<std::string>{Config_LocaleText::lang("system_alert_loginFail")});
}

}  // namespace
