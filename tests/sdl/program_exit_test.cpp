// The desktop program quit by the player once the game is entered: from the harbour and from a
// running battle, in the window and headless. It goes the player's way, start-up, the notice (its
// button tapped by --tap) and the direct connection, against the in-process stand-in game server
// and web service; the quit comes as SIGTERM once the screen is up. The process must end with
// status 0 and the sanitizers must have nothing to say.

#include "SdlEnv.h"

#include "Server.h"
#include "WebService.h"

#include "battle.pb.h"
#include "frame/Config.h"
#include "net/PacketIds.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/wait.h>
#include <thread>

namespace {

constexpr const char* kScenario = VELMORA_RES_DIR "/../tools/standin/scenarios/sample.json";

std::string programPath() {
    char self[4096] = {};
    const ssize_t n = ::readlink("/proc/self/exe", self, sizeof(self) - 1);
    if (n <= 0) return {};
    std::string dir(self, static_cast<size_t>(n));
    dir = dir.substr(0, dir.find_last_of('/'));
    return dir + "/../app/velmora";
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

enum class Mode { Headless, Window };
enum class Where { Harbour, Battle, Chat };

class ProgramExitTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (::access(programPath().c_str(), X_OK) != 0) GTEST_SKIP() << "the program is not built: " << programPath();
        char dir[] = "/tmp/velmora-exit-XXXXXX";
        ASSERT_NE(::mkdtemp(dir), nullptr);
        m_dir = dir;

        std::string error;
        auto scenario = standin::loadScenario(kScenario, &error);
        ASSERT_TRUE(scenario.has_value()) << error;
        m_game = std::make_unique<standin::Server>(std::move(*scenario));
        standin::registerAllReplies(*m_game);
        ASSERT_TRUE(m_game->listen(0));
        m_game->watch(ID_DseUserData, [this](standin::Connection& c, const google::protobuf::Message&) { m_conn = &c; });
        m_web.login().useMemory();
        ASSERT_GT(m_web.start(0), 0);

        // The build file as installed, with the web service at the stand-in's address: the
        // writable res/ folder comes first on the search path.
        nlohmann::json build = nlohmann::json::parse(readFile(VELMORA_RES_DIR "/normal/platform.json"));
        build["web"] = m_web.base();
        ASSERT_EQ(std::system(("mkdir -p '" + m_dir + "/res/normal'").c_str()), 0);
        std::ofstream(m_dir + "/res/normal/platform.json") << build.dump(2);
        ASSERT_TRUE(m_game->writeClientSettings(m_dir + "/direct.json"));
    }
    void TearDown() override {
        if (m_pid > 0) {
            ::kill(m_pid, SIGKILL);
            ::waitpid(m_pid, nullptr, 0);
        }
        m_web.stop();
        m_game.reset();
        if (!m_dir.empty()) {
            std::error_code ec;
            std::filesystem::remove_all(m_dir, ec);
        }
    }

    std::string logPath() const { return m_dir + "/client.log"; }

    void start(Mode mode, Where where) {
        std::vector<std::string> args{programPath(), "--data", m_dir, "--settings", m_dir + "/direct.json",
                                      "--tap", "btn_yellow"};
        // The chat from the HUD's chat button, once the harbour shows.
        if (where == Where::Chat) args.insert(args.end(), {"--tap", "btn_chat/btn_chat"});
        if (mode == Mode::Headless) args.emplace_back("--headless");
        m_pid = ::fork();
        if (m_pid == 0) {
            for (std::string& e : m_env) ::putenv(e.data());  // "NAME" alone unsets it
            std::vector<char*> argv;
            for (auto& a : args) argv.push_back(a.data());
            argv.push_back(nullptr);
            const int out = ::open(logPath().c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            if (out >= 0) {
                ::dup2(out, 1);
                ::dup2(out, 2);
            }
            ::execv(argv[0], argv.data());
            ::_exit(127);
        }
        ASSERT_GT(m_pid, 0);
    }

    // Serves the client until its log holds the line, or the process ends, or the time is up.
    bool serveUntil(const std::string& line, int seconds = 90) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
        while (std::chrono::steady_clock::now() < until && !exited()) {
            m_game->poll(5);
            if (readFile(logPath()).find(line) != std::string::npos) return true;
        }
        return false;
    }
    void serveFor(double seconds) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (std::chrono::steady_clock::now() < until && !exited()) m_game->poll(5);
    }
    bool exited() {
        if (m_pid <= 0) return true;
        if (::waitpid(m_pid, &m_status, WNOHANG) != m_pid) return false;
        m_pid = -1;
        return true;
    }
    // The player quits; the exit status, or -1 when the process had to be killed.
    int quit() {
        if (m_pid > 0) ::kill(m_pid, SIGTERM);
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!exited()) {
            if (std::chrono::steady_clock::now() > until) return -1;
            m_game->poll(5);
        }
        return WIFEXITED(m_status) ? WEXITSTATUS(m_status) : -1;
    }

    // The stand-in's answer to a stage fight, sent to the client as the server would.
    void serverStartsAFight() {
        ASSERT_NE(m_conn, nullptr);
        DceBattleStart request;
        request.set_type(1);
        request.set_targetid("100101");
        standin::Server::Reply reply = m_game->reply(ID_DceBattleStart);
        ASSERT_TRUE(reply);
        reply(*m_conn, request);
    }

    // Enters the game, goes where asked, quits there and reads what the process left behind.
    void quitFrom(Mode mode, Where where) {
        if (mode == Mode::Window) {
            if (const std::string& why = sdltest::displayProblem(); !why.empty()) VELMORA_NO_DISPLAY(why);
        }
        const std::string harbourHud = "GuiLoad:" + std::string(Config::UI_PATH) + "ui_main/ui_main.plist";
        const std::string battleHud = "GuiLoad:" + std::string(Config::UI_PATH) + "ui_mainbattle/ui_mainbattle.plist";
        start(mode, where);
        ASSERT_TRUE(serveUntil(harbourHud)) << tail();
        serveFor(1);
        if (where == Where::Battle) {
            serverStartsAFight();
            ASSERT_TRUE(serveUntil(battleHud)) << tail();
            serveFor(2);  // the ships are placed, the opening runs
        }
        if (where == Where::Chat) {
            ASSERT_TRUE(serveUntil("GuiLoad:" + std::string(Config::UI_PATH) + "panel_friend_mail/panel_friend_mail.plist"))
                << tail();
            serveFor(1);
        }
        ASSERT_TRUE(m_pid > 0) << "the program ended by itself\n" << tail();

        EXPECT_EQ(quit(), 0);
        const std::string log = readFile(logPath());
        EXPECT_NE(log.find("velmora: exit after"), std::string::npos);
        for (const char* report : {"AddressSanitizer", "LeakSanitizer", "runtime error:", "terminate called",
                                   "nodes still held at exit"})
            EXPECT_EQ(log.find(report), std::string::npos) << report << "\n" << tail();
    }
    std::string tail() const {
        const std::string log = readFile(logPath());
        return log.substr(log.size() > 8000 ? log.size() - 8000 : 0);
    }


    std::vector<std::string> m_env;  // the program's environment beside the test's
    std::string m_dir;
    std::unique_ptr<standin::Server> m_game;
    standin::WebService m_web;
    standin::Connection* m_conn = nullptr;
    pid_t m_pid = -1;
    int m_status = 0;
};

// Without a sound device (a device name that is none) the window says so once, calmly, and
// nothing else of it: neither the sound library's lines for each name it tries, nor the mixer
// that could not be opened; without a display, nothing of the video drivers SDL passed over.
TEST_F(ProgramExitTest, WithoutASoundDeviceOrADisplayItSaysSoOnce) {
    if (const std::string& why = sdltest::displayProblem(); !why.empty()) VELMORA_NO_DISPLAY(why);
    m_env = {"SDL_AUDIODRIVER=alsa", "AUDIODEV=velmora-no-such-device", "XDG_RUNTIME_DIR"};
    start(Mode::Window, Where::Harbour);
    // The notice's button was pressed: its sound looked for the device.
    ASSERT_TRUE(serveUntil("GuiLoad:" + std::string(Config::UI_PATH) + "ui_main/ui_main.plist")) << tail();
    serveFor(1);
    EXPECT_EQ(quit(), 0);
    const auto times = [](const std::string& log, const std::string& text) {
        int n = 0;
        for (std::size_t at = log.find(text); at != std::string::npos; at = log.find(text, at + 1)) ++n;
        return n;
    };
    std::string log = readFile(logPath());
    EXPECT_EQ(times(log, "Audio: no sound device; running without sound"), 1) << tail();
    for (const char* noise : {"ALSA lib", "cannot open the mixer", "no audio device"})
        EXPECT_EQ(log.find(noise), std::string::npos) << noise << "\n" << tail();

    m_env = {"DISPLAY", "WAYLAND_DISPLAY", "XDG_RUNTIME_DIR"};
    start(Mode::Window, Where::Harbour);
    ASSERT_TRUE(serveUntil("velmora: start")) << tail();
    serveFor(1);
    quit();
    log = readFile(logPath());
    EXPECT_NE(log.find("no display"), std::string::npos) << tail();
    EXPECT_EQ(log.find("XDG_RUNTIME_DIR"), std::string::npos) << tail();
}

TEST_F(ProgramExitTest, HeadlessFromTheHarbour) { quitFrom(Mode::Headless, Where::Harbour); }
TEST_F(ProgramExitTest, HeadlessFromABattle) { quitFrom(Mode::Headless, Where::Battle); }
TEST_F(ProgramExitTest, InTheWindowFromTheHarbour) { quitFrom(Mode::Window, Where::Harbour); }
TEST_F(ProgramExitTest, InTheWindowFromABattle) { quitFrom(Mode::Window, Where::Battle); }
TEST_F(ProgramExitTest, HeadlessWithTheChatOpen) { quitFrom(Mode::Headless, Where::Chat); }

}  // namespace
