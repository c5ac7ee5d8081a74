// The whole client as the benchmarks play it: launched from its module list against the
// in-process stand-in game server with the sample scenario, logged in and in the harbour, on a
// test clock and in a writable folder of its own. Start-up's web requests are left out: the game
// starts at the first frame. On destruction every module goes back to its initial state while all
// of them are alive: the screens must not be left to the destructors that run as the process ends.
#pragma once

#include "Scenario.h"
#include "Server.h"

#include "engine/Director.h"
#include "frame/EventDefines.h"
#include "frame/EventManager.h"
#include "frame/IODefines.h"
#include "frame/MainScene.h"
#include "game/Includes.h"
#include "harbour/BaseScene.h"
#include "harbour/BaseUI.h"
#include "login/LoginSystem.h"
#include "platform/Clock.h"
#include "platform/FileSystem.h"
#include "toolkit/SceneSystem.h"
#include "toolkit/Velmora.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <utility>

namespace benchsupport {

class BenchClient {
public:
    struct Options {
        const char* name = "bench";                       // for the line that says what never came
        std::function<void(standin::Scenario&)> adjust;  // changes to the sample scenario
        std::function<void()> beforeLaunch;              // e.g. a window backend to install
        std::function<void()> afterShutdown;             // e.g. that window to close
        int yieldEvery = 0;  // frames between short sleeps that let the server thread run (0: none)
    };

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
        if (m_o.beforeLaunch) m_o.beforeLaunch();

        Velmora::setStartUpStandIn([] {
            engine::Director::instance().scheduler().scheduleOnce(
                [](double) { EventManager::dispatchGameEvent(EventDefines::GAME_START); }, 0);
        });
        Velmora::launch(includes);
        frames(1);
        IODefines::Values& io = IODefines::values();
        io.server_ip = "127.0.0.1";
        io.server_port = m_server->port();
        io.uid = m_server->uid();
        io.secret = m_server->secret();
        GameLogin();
        until([] { return BaseScene::shown() && SceneSystem::currentUIAs<BaseUI>(); }, "the harbour");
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
        if (m_o.afterShutdown) m_o.afterShutdown();
        std::error_code ec;
        std::filesystem::remove_all(m_writable, ec);
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            engine::Director::instance().runFrames(1);
            m_server->poll(0);
            if (m_o.yieldEvery > 0 && ++m_steps % m_o.yieldEvery == 0)
                std::this_thread::sleep_for(std::chrono::microseconds(300));
        }
    }
    // Frames until the condition holds; a benchmark that never gets there stops the program.
    void until(const std::function<bool()>& cond, const char* what) {
        for (int i = 0; i < 30 * 600 && !cond(); ++i) frames(1);
        if (!cond()) {
            std::fprintf(stderr, "%s: %s never came\n", m_o.name, what);
            std::abort();
        }
    }

private:
    Options m_o;
    platform::TestClock m_clock;
    std::string m_writable;
    std::unique_ptr<standin::Server> m_server;
    long m_steps = 0;
};

}  // namespace benchsupport
