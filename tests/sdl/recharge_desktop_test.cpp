// Recharge and VIP as a player reaches them on the desktop: the whole client in a real window
// (software renderer on a private X server) against the in-process stand-in game server and web
// service of the sample scenario. Mouse clicks take the player from the login to the harbour, onto
// the diamond button to the recharge screen, and from there to the VIP level browser; the saved
// frames show each screen.

#include "SdlEnv.h"

#include "Server.h"
#include "WebService.h"
#include "support/AppEnv.h"

#include "engine/Director.h"
#include "engine/Widgets.h"
#include "engine/sdl/SdlBackend.h"
#include "frame/StartUp.h"
#include "harbour/BaseScene.h"
#include "harbour/BaseUI.h"
#include "login/LoginScene.h"
#include "login/LoginUI.h"
#include "login/PasswordLoginPanel.h"
#include "platform/HostBridge.h"
#include "platform/Http.h"
#include "platform/KeyValueStore.h"
#include "channels/VipIntroducePanel.h"
#include "channels/VipPayPanel.h"
#include "toolkit/BasePanel.h"
#include "toolkit/SceneSystem.h"

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>

namespace {

using sdltest::Rgb;

constexpr const char* kScenario = VELMORA_RES_DIR "/../tools/standin/scenarios/sample.json";

class RechargeDesktopTest : public testsupport::AppEnv {
protected:
    void SetUp() override {
        if (const std::string& why = sdltest::displayProblem(); !why.empty())
            GTEST_SKIP() << "display tests skipped: " << why;
        m_set = true;
        std::string error;
        auto scenario = standin::loadScenario(kScenario, &error);
        ASSERT_TRUE(scenario.has_value()) << error;
        m_game = std::make_unique<standin::Server>(std::move(*scenario));
        standin::registerAllReplies(*m_game);
        ASSERT_TRUE(m_game->listen(0));
        m_web.login().useMemory();
        m_web.login().setGameServer({"127.0.0.1", m_game->port(), m_game->uid(), m_game->secret()});
        m_web.login().setRegions({{1, "Harbour 1", 1}}, 1);
        ASSERT_GT(m_web.start(0), 0);
        AppEnv::SetUp();
        ASSERT_TRUE(m_window);
        const StartUp::BuildSettings b = StartUp::platformSettings();
        StartUp::Globals& g = StartUp::globals();
        g.SERVER_ADDRESS = m_web.base();
        g.LOGIN_CHANNEL = b.channel;
        g.LOGIN_PACKBAG_CHANNEL = b.channel;
        g.PAY_CHANNEL = b.channel_1;
        g.active = b.active;
        ASSERT_TRUE(m_shots.make("velmora-recharge"));
    }
    void beforeLaunch() override {
        engine::WindowOptions o;
        o.softwareRenderer = true;  // 1136x640: one pixel per design point
        m_window = engine::installWindowBackend(o);
    }
    void TearDown() override {
        if (!m_set) return;
        printLogTailOnFailure(300);
        AppEnv::TearDown();
        m_window.reset();
        platform::Http::reset();
        platform::HostBridge::reset();
        platform::KeyValueStore::load();
        m_web.stop();
        m_game.reset();
    }

    bool playUntil(const std::function<bool()>& cond, int maxFrames = 30 * 120) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        for (int i = 0; i < maxFrames && !cond() && std::chrono::steady_clock::now() < end; ++i) {
            frames(1);
            m_game->poll(0);
            if (i % 4 == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return cond();
    }
    void play(int n) {
        for (int i = 0; i < n; ++i) {
            frames(1);
            m_game->poll(0);
        }
    }
    static engine::Vec2 centre(engine::Node* n) {
        return n->convertToWorldSpace({n->contentSize().width / 2, n->contentSize().height / 2});
    }
    void click(engine::Node* widget) {
        ASSERT_NE(widget, nullptr);
        const engine::Vec2 at = centre(widget);
        sdltest::postMouseButton(m_window->id(), SDL_MOUSEBUTTONDOWN, at);
        play(2);
        sdltest::postMouseButton(m_window->id(), SDL_MOUSEBUTTONUP, at);
        play(2);
    }
    sdltest::Picture shot(const std::string& name) {
        return sdltest::captureFrame(m_shots.path() + "/" + name, [this] { play(1); });
    }
    // Samples of a box that differ between two frames.
    static int changed(const sdltest::Picture& now, const sdltest::Picture& before, const engine::Rect& box,
                       int across = 10) {
        const int down = std::max(6, across * 6 / 10);
        int n = 0;
        for (int i = 1; i < across; ++i)
            for (int j = 1; j < down; ++j) {
                const engine::Vec2 at{box.origin.x + box.size.width * static_cast<float>(i) / static_cast<float>(across),
                                      box.origin.y + box.size.height * static_cast<float>(j) / static_cast<float>(down)};
                n += !sdltest::near(now.at(at), before.at(at), 2);
            }
        return n;
    }

    standin::WebService m_web;
    std::unique_ptr<standin::Server> m_game;
    std::shared_ptr<engine::SdlWindow> m_window;
    sdltest::ShotDir m_shots;
    bool m_set = false;
};

TEST_F(RechargeDesktopTest, ThePlayerOpensTheRechargeScreenAndTheVipBrowserFromTheHarbour) {
    enterGame();
    ASSERT_TRUE(playUntil([] { return PasswordLoginPanel::instance() != nullptr; }));
    play(5);
    engine::Node* visitor = toolkit::findWidget(PasswordLoginPanel::instance()->layout(), "btn_exper");
    click(toolkit::findWidget<engine::Button>(visitor, "btn"));
    ASSERT_TRUE(playUntil([] { return PasswordLoginPanel::instance() == nullptr; }));
    play(5);
    click(toolkit::findWidget<engine::Button>(toolkit::findWidget(LoginUI::tree(), "btn_red"), "btn_red"));
    ASSERT_TRUE(playUntil([] { return BaseScene::shown() != nullptr && SceneSystem::currentUIAs<BaseUI>(); }));
    play(10);
    const sdltest::Picture harbour = shot("1-harbour.png");

    // The diamond button of the HUD.
    click(SceneSystem::currentUIAs<BaseUI>()->widget("topLeft", "gem_btn"));
    ASSERT_TRUE(playUntil([] { return VipPayPanel::instance() != nullptr; })) << "the recharge screen";
    play(15);
    VipPayPanel* pay = VipPayPanel::instance();
    ASSERT_EQ(pay->cards().size(), 7u);
    const sdltest::Picture recharge = shot("2-recharge.png");
    EXPECT_EQ(sdltest::clearedSamples(recharge, 1136, 640), 0);
    EXPECT_GT(changed(recharge, harbour, pay->layout()->cascadeBoundingBox(), 24), 60) << "the screen covers the harbour";
    // The first row's two cards lie inside the list's window, side by side.
    const engine::Rect left = pay->cards()[0]->cascadeBoundingBox();
    const engine::Rect right = pay->cards()[1]->cascadeBoundingBox();
    EXPECT_LT(left.origin.x + left.size.width, right.origin.x + right.size.width);

    // Its VIP button leads to the level browser.
    click(toolkit::findWidget<engine::Button>(pay->getChild("btn_red"), "btn"));
    ASSERT_TRUE(playUntil([] { return VipIntroducePanel::instance() != nullptr; })) << "the VIP browser";
    play(15);
    const sdltest::Picture vip = shot("3-vip.png");
    EXPECT_EQ(sdltest::clearedSamples(vip, 1136, 640), 0);
    EXPECT_GT(changed(vip, recharge, VipIntroducePanel::instance()->layout()->cascadeBoundingBox(), 24), 20);
    click(VipIntroducePanel::instance()->getChild("top"));
    ASSERT_TRUE(playUntil([] { return VipIntroducePanel::instance() == nullptr; }));
}

}  // namespace
