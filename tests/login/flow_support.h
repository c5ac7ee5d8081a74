#pragma once
// Fixture of the login controller's tests: the screen harness, a device store of its own, the
// stand-in web service (accounts in memory) and the stand-in game server on free loopback ports,
// the build's own channel, the login screens loaded afresh and the login HUD built, so that the
// screens the controller opens and refreshes are the real ones.

#include "Server.h"
#include "WebService.h"

#include "support/ScreenEnv.h"

#include "frame/Config_LocaleText.h"
#include "frame/EventDefines.h"
#include "frame/EventManager.h"
#include "frame/IODefines.h"
#include "frame/MainSystem.h"
#include "frame/StartUp.h"
#include "engine/Label.h"
#include "login/BindEmailPanel.h"
#include "login/LoginChoosePanel.h"
#include "login/LoginForQQPanel.h"
#include "login/LoginScene.h"
#include "login/LoginSystem.h"
#include "login/LoginUI.h"
#include "login/PasswordLoginPanel.h"
#include "login/RegistBindEmailPanel.h"
#include "login/ServerChoosePanel.h"
#include "net/BasicWatcher.h"
#include "net/GameConnection.h"
#include "net/HeartBeat.h"
#include "net/NetServices.h"
#include "net/ProtocolMgr.h"
#include "net/Transport.h"
#include "platform/HostBridge.h"
#include "platform/Http.h"
#include "platform/KeyValueStore.h"
#include "platform/Log.h"
#include "platform/Platform.h"
#include "toolkit/BasePanel.h"
#include "toolkit/LoadingFrame.h"
#include "toolkit/SceneSystem.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <thread>
#include <unistd.h>

namespace logintest {

class FlowTest : public testsupport::ScreenEnv {
protected:
    void SetUp() override {
        ScreenEnv::SetUp();
        platform::KeyValueStore::open(writableDir());
        platform::HostBridge::reset();
        platform::Http::reset();
        loadConnection();
        platform::Platform::setTarget("mac");
        m_globals = StartUp::globals();
        StartUp::globals().LOGIN_CHANNEL = StartUp::OLNA_SERVER;
        StartUp::globals().LOGIN_PACKBAG_CHANNEL = StartUp::OLNA_SERVER;
        StartUp::globals().active = 7;

        m_game = std::make_unique<standin::Server>(standin::Scenario{});
        standin::registerAllReplies(*m_game);
        ASSERT_TRUE(m_game->listen(0));
        web.login().useMemory();
        web.login().setGameServer({"127.0.0.1", m_game->port(), m_game->uid(), m_game->secret()});
        std::vector<standin::WebRegion> regions;
        for (int id = 1; id <= 8; ++id) regions.push_back({id, "Harbour " + std::to_string(id), id % 3});
        web.login().setRegions(regions, 3);
        ASSERT_GT(web.start(0), 0);
        StartUp::globals().SERVER_ADDRESS = web.base();

        loadScreens();
        LoginSystem::load();
        m_loginUI = std::make_unique<LoginUI>();
        SceneSystem::uiLayer()->addChild(m_loginUI->container());
        EventManager::addEventListener(EventDefines::BASE_ENTER, this, [this] { ++entered; });
    }

    void TearDown() override {
        BasePanel::CloseAllPanel();
        BasePanel::flushClosed();
        m_loginUI->clear();
        m_loginUI.reset();
        loadScreens();
        web.stop();
        m_game.reset();
        loadConnection();
        StartUp::globals() = m_globals;
        platform::Http::reset();
        platform::HostBridge::reset();
        platform::KeyValueStore::load();
        ScreenEnv::TearDown();
    }

    static void loadScreens() {
        LoginScene::load();
        BindEmailPanel::load();
        RegistBindEmailPanel::load();
    }
    static void loadConnection() {
        IODefines::load();
        NetServices::load();
        Transport::load();
        HeartBeat::load();
        BasicWatcher::resetRows();
        BasicWatcher::load();
        MainSystem::resetRows();
        MainSystem::load();
        GameConnection::load();
        ProtocolMgr::load();
    }

    // Frames (test clock) with the game server answering, until the condition holds or a few
    // wall seconds pass.
    bool until(const std::function<bool()>& cond) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!cond() && std::chrono::steady_clock::now() < end) {
            frames(1);
            m_game->poll(0);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return cond();
    }
    // Lets every web request in flight finish.
    bool settle() { return until([] { return platform::Http::pending() == 0; }); }

    static standin::WebAccount account(std::string name, std::string openid = "",
                                       std::vector<std::string> merged = {}) {
        standin::WebAccount a;
        a.account = std::move(name);
        a.openid = std::move(openid);
        a.merged = std::move(merged);
        return a;
    }
    static std::string stored(std::string_view key) { return LoginSystem::get(key); }
    static void store(std::string_view key, std::string_view value) { LoginSystem::set(key, value); }
    // Whether the busy overlay is still up once a hide would have run its fade.
    bool busy() {
        seconds(LoadingFrame::HIDE_DELAY + 0.2);
        return LoadingFrame::overlay() != nullptr;
    }
    static std::string text(std::string_view key) { return Config_LocaleText::lang(key); }
    // The login HUD's server line, "" until the controller refreshes it.
    static std::string serverLine() {
        engine::Node* line = LoginUI::tree() ? toolkit::findWidget(LoginUI::tree(), "btn_choose_server") : nullptr;
        auto* label = line ? dynamic_cast<engine::Label*>(toolkit::findWidget(line, "txt_serve")) : nullptr;
        return label ? label->string() : "<none>";
    }

    // The members of the last request to a path, in the order sent.
    std::vector<std::pair<std::string, std::string>> lastParams(std::string_view path) const {
        auto list = web.requests(path);
        return list.empty() ? std::vector<std::pair<std::string, std::string>>{} : list.back().params;
    }
    static std::vector<std::string> names(const std::vector<std::pair<std::string, std::string>>& params) {
        std::vector<std::string> out;
        for (const auto& p : params) out.push_back(p.first);
        return out;
    }

    // The members of a request to the web service, which travel in its query string, the body
    // empty.
    static std::vector<std::string> queryNames(const standin::RecordedRequest& r) {
        EXPECT_TRUE(r.body.empty()) << r.path;
        return names(r.params);
    }

    // The log never shows a secret of this run.
    void expectNoSecretLogged(const std::vector<std::string>& secrets) const {
        for (const auto& line : platform::Log::captured())
            for (const auto& s : secrets)
                if (!s.empty()) {
                    EXPECT_EQ(line.find(s), std::string::npos) << line;
                }
    }

    standin::WebService web;
    std::unique_ptr<standin::Server> m_game;
    int entered = 0;

private:
    StartUp::Globals m_globals;
    std::unique_ptr<LoginUI> m_loginUI;
};

}  // namespace logintest
