// The whole client as the benchmarks play it: launched from its module list against the
// in-process stand-in game server with the sample scenario, in the harbour, on a test clock and in
// a writable folder of its own; headless, or in a window opened as the program opens it (the
// renderer it picks on this machine). Start-up's web requests are left out: the game starts at the
// first frame. Without the stand-in's web service the login is skipped (connected as a finished
// login connects); with it, the client reaches the service at the addresses its version reply
// gives and the player logs in as a visitor. On destruction every module goes back to its initial
// state while all of them are alive: the screens must not be left to the destructors that run as
// the process ends.
#pragma once

#include "Scenario.h"
#include "Server.h"
#include "WebService.h"

#include "battle/BattleScene.h"
#include "campaign/BattleSweepSystem.h"
#include "campaign/MainWorldCampaignScene.h"
#include "campaign/MainWorldStageSelectNormalPanel.h"
#include "engine/Director.h"
#include "engine/Widgets.h"
#include "engine/sdl/SdlBackend.h"
#include "frame/EventDefines.h"
#include "frame/EventManager.h"
#include "frame/IODefines.h"
#include "frame/MainScene.h"
#include "frame/StartUp.h"
#include "game/Includes.h"
#include "harbour/BaseScene.h"
#include "harbour/BaseUI.h"
#include "login/LoginSystem.h"
#include "login/LoginUI.h"
#include "login/PasswordLoginPanel.h"
#include "platform/Clock.h"
#include "platform/FileSystem.h"
#include "platform/Http.h"
#include "support/TapCheck.h"
#include "toolkit/BasePanel.h"
#include "toolkit/List.h"
#include "toolkit/SceneSystem.h"
#include "toolkit/Velmora.h"

#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <thread>
#include <utility>

namespace benchsupport {

class BenchClient {
public:
    struct Options {
        const char* name = "bench";                       // for the line that says what never came
        std::function<void(standin::Scenario&)> adjust;  // changes to the sample scenario
        bool window = false;  // in a window (the caller provides the display), else headless
        bool web = false;     // the stand-in's web service answers
        int yieldEvery = 0;   // frames between short sleeps that let the server thread run (0: none)
        // Each frame's step on the test clock lengthened by up to this share of the frame interval
        // (a fixed sequence), as the frames of a real loop overrun their time; 0: the interval.
        double frameJitter = 0;
    };

    // A player for fight after fight: past the levels whose level-up starts a tutorial branch,
    // which would hold the stage list under its pointer, with oil for every fight.
    static void pastTheTutorialBranches(standin::Scenario& s) {
        s.player["level"] = 20;
        s.player["oil"] = 1000;
    }

    explicit BenchClient(Options o) : m_o(std::move(o)) {
        platform::setClock(&m_clock);
        engine::Director::instance().reset();
        std::string tmpl = (std::filesystem::temp_directory_path() / "velmora-bench-XXXXXX").string();
        if (!mkdtemp(tmpl.data())) std::abort();
        m_writable = tmpl + "/";
        platform::FileSystem::setWritablePath(m_writable);

        std::string error;
        auto scenario = standin::loadScenario(VELMORA_RES_DIR "/../tools/standin/scenarios/sample.json", &error);
        if (!scenario) std::abort();
        if (m_o.adjust) m_o.adjust(*scenario);
        m_server = std::make_unique<standin::Server>(std::move(*scenario));
        standin::registerAllReplies(*m_server);
        if (!m_server->listen(0)) std::abort();
        if (m_o.web) {
            m_web.login().useMemory();
            m_web.login().setGameServer({"127.0.0.1", m_server->port(), m_server->uid(), m_server->secret()});
            m_web.login().setRegions({{1, "Harbour 1", 1}}, 1);
            if (m_web.start(0) <= 0) fail("the web service's port");
        }
        if (m_o.window) {
            m_window = engine::installWindowBackend(engine::WindowOptions{});  // as the program opens it
            if (!m_window) fail("a window");
        }

        Velmora::setStartUpStandIn([] {
            engine::Director::instance().scheduler().scheduleOnce(
                [](double) { EventManager::dispatchGameEvent(EventDefines::GAME_START); }, 0);
        });
        Velmora::launch(includes);
        if (m_o.web) {
            // What start-up takes from the build and from the service's version reply; then the
            // login as a player makes it: the visitor's account, then the login screen's start.
            StartUp::readSettings();
            StartUp::Globals& g = StartUp::globals();
            g.SERVER_ADDRESS = m_web.base();
            g.ActiveURL = "127.0.0.1:" + std::to_string(m_web.port());
            frames(1);
            until([] { return PasswordLoginPanel::instance() != nullptr; }, "the account choice");
            frames(5);
            tap(toolkit::findWidget<engine::Button>(
                    toolkit::findWidget(PasswordLoginPanel::instance()->layout(), "btn_exper"), "btn"),
                "the visitor's account");
            until([] { return PasswordLoginPanel::instance() == nullptr; }, "the login screen");
            frames(5);
            tap(toolkit::findWidget<engine::Button>(toolkit::findWidget(LoginUI::tree(), "btn_red"), "btn_red"),
                "the start button");
        } else {
            // The login is skipped: a device that asks for no default server, connected as a
            // finished login connects it.
            LoginSystem::setFirstStart(false);
            frames(1);
            IODefines::Values& io = IODefines::values();
            io.server_ip = "127.0.0.1";
            io.server_port = m_server->port();
            io.uid = m_server->uid();
            io.secret = m_server->secret();
            GameLogin();
        }
        until([] { return BaseScene::shown() && hud(); }, "the harbour");
        frames(60);
    }
    BenchClient(const BenchClient&) = delete;
    BenchClient& operator=(const BenchClient&) = delete;
    ~BenchClient() {
        Velmora::shutdown();
        engine::Director::instance().reset();
        includes();
        Velmora::shutdown();
        MainScene::load();
        engine::Director::instance().setAnimationInterval(kInterval);
        m_window.reset();  // after the client's shutdown
        platform::Http::reset();
        m_web.stop();
        std::error_code ec;
        std::filesystem::remove_all(m_writable, ec);
    }

    void frames(int n) {
        engine::Director& d = engine::Director::instance();
        for (int i = 0; i < n; ++i) {
            if (m_o.frameJitter > 0)
                d.setAnimationInterval(kInterval * (1 + m_o.frameJitter * std::uniform_real_distribution<double>()(m_jitter)));
            d.runFrames(1);
            m_server->poll(0);
            if (m_o.yieldEvery > 0 && ++m_steps % m_o.yieldEvery == 0)
                std::this_thread::sleep_for(std::chrono::microseconds(300));
        }
    }
    // Frames until the condition holds; a benchmark that never gets there stops the program.
    // Bound in frames and in time: the web service answers on its own thread.
    void until(const std::function<bool()>& cond, const char* what) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::minutes(3);
        for (int i = 0; i < 30 * 600 && !cond() && std::chrono::steady_clock::now() < end; ++i) frames(1);
        if (!cond()) fail(what);
    }
    // A press and release where the last frame drew the widget, then a few frames.
    void tap(engine::Node* widget, const char* what) {
        if (!widget) fail(what);
        engine::Director::instance().measureDrawn();
        const auto at = testsupport::clickPoint(widget);
        if (!at) fail(what);
        auto& touch = engine::Director::instance().touchDispatcher();
        touch.began(*at);
        touch.ended(*at);
        frames(2);
    }

    static BaseUI* hud() { return SceneSystem::currentUIAs<BaseUI>(); }
    // A node of that name under the running scene; null when none.
    static engine::Node* named(std::string_view name) {
        engine::Node* scene = engine::Director::instance().runningScene();
        return scene ? scene->findChild(name) : nullptr;
    }

    // From the harbour to the first campaign's stage list: the campaign map, its first campaign
    // and, the first time, its opening talk, each line tapped on.
    void openStageList() {
        tap(hud()->widget("bottomRight", "btn_campaign/btn_campaign"), "the campaign button");
        until([] { return MainWorldCampaignScene::shown() && MainWorldCampaignScene::getGuidestep(); }, "the map");
        frames(10);
        tap(MainWorldCampaignScene::getGuidestep(), "the first campaign");
        for (int line = 0; line < 20 && !MainWorldStageSelectNormalPanel::shown(); ++line) {
            until([] { return MainWorldStageSelectNormalPanel::shown() || named("talkDim"); }, "the stage list or talk");
            frames(5);
            if (engine::Node* dim = named("talkDim")) tap(dim, "the talk");
        }
        until([] { return MainWorldStageSelectNormalPanel::shown() != nullptr; }, "the stage list");
        frames(10);
    }
    // From the stage list, the first stage's fight button: the battle scene.
    void fightFirstStage() {
        tap(fightButton(kFirstStage), "the first stage's fight button");
        until([] { return BattleScene::current() != nullptr; }, "the battle");
    }
    // Back to the harbour from any screen, its panels closed.
    void backToHarbour() {
        BasePanel::CloseAllPanel();
        SceneSystem::initBaseScene();
        until([] { return BaseScene::shown() && hud(); }, "the harbour again");
    }

    // SDL's name of the renderer that draws the window; "headless" without one.
    std::string renderer() const {
        SDL_RendererInfo info{};
        if (!m_window) return "headless";
        return SDL_GetRendererInfo(m_window->sdlRenderer(), &info) == 0 && info.name ? info.name : "?";
    }

private:
    static constexpr int kFirstStage = 100101;
    static constexpr double kInterval = 1.0 / 30.0;

    [[noreturn]] void fail(const char* what) const {
        std::fprintf(stderr, "%s: %s never came\n", m_o.name, what);
        std::abort();
    }
    // The fight button of the stage's card in the open stage list; null when it has none.
    static engine::Node* fightButton(int stageId) {
        auto* panel = MainWorldStageSelectNormalPanel::shown();
        const auto& cards = BattleSweepSystem::stageList();
        for (size_t n = 1; panel && panel->list() && n < cards.size(); ++n) {
            if (cards[n].id() != stageId) continue;
            ListItem* card = panel->list()->getItemAt(static_cast<int>(n) + 1);
            engine::Node* front = card ? toolkit::findWidget(card->view().get(), "liteFront") : nullptr;
            return toolkit::findWidget(toolkit::findWidget(front, "btn_25_fight"), "btn_fight");
        }
        return nullptr;
    }

    Options m_o;
    platform::TestClock m_clock;
    std::string m_writable;
    std::unique_ptr<standin::Server> m_server;
    standin::WebService m_web;
    std::shared_ptr<engine::SdlWindow> m_window;
    long m_steps = 0;
    std::minstd_rand m_jitter;
};

}  // namespace benchsupport
