// The medal screens as a player reaches them on the desktop: the whole client in a real window
// (software renderer on a private X server) against the in-process stand-in game server and web
// service of the sample scenario, its player raised to level 45. Mouse clicks posted to the window
// take the player from the harbour's decoration button to the search screen, its list tab and an
// upgrade, and from the harbour's menu to the medal chain; the saved frames show each screen.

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
#include "harbour/BuildingOptData.h"
#include "login/LoginScene.h"
#include "login/LoginUI.h"
#include "login/PasswordLoginPanel.h"
#include "platform/HostBridge.h"
#include "platform/Http.h"
#include "platform/KeyValueStore.h"
#include "medals/DecorationGeneratePanel.h"
#include "medals/DecorationListPanel.h"
#include "medals/DecorationUpgradePanel.h"
#include "medals/MedalPanel.h"
#include "toolkit/BasePanel.h"
#include "toolkit/List.h"
#include "toolkit/SceneSystem.h"

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>

namespace {

using sdltest::Rgb;

constexpr const char* kScenario = VELMORA_RES_DIR "/../tools/standin/scenarios/sample.json";

class MedalsDesktopTest : public testsupport::AppEnv {
protected:
    void SetUp() override {
        if (const std::string& why = sdltest::displayProblem(); !why.empty())
            GTEST_SKIP() << "display tests skipped: " << why;
        m_set = true;
        std::string error;
        auto scenario = standin::loadScenario(kScenario, &error);
        ASSERT_TRUE(scenario.has_value()) << error;
        scenario->player["level"] = 45;
        scenario->player["gold"] = "500000";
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
        ASSERT_TRUE(m_shots.make("velmora-medals"));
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

TEST_F(MedalsDesktopTest, ThePlayerReachesTheMedalScreensFromTheHarbour) {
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
    BaseUI* ui = SceneSystem::currentUIAs<BaseUI>();

    // The decoration button opens the search screen on the stand-in's list.
    click(ui->widget("bottomRight", "btn_dec/btn"));
    ASSERT_TRUE(playUntil([] { return DecorationGeneratePanel::instance() != nullptr; })) << "the search screen";
    play(15);
    DecorationGeneratePanel* search = DecorationGeneratePanel::instance();
    EXPECT_EQ(search->unequipped().size(), 5u);
    const sdltest::Picture searched = shot("2-search.png");
    EXPECT_EQ(sdltest::clearedSamples(searched, 1136, 640), 0);
    EXPECT_GT(changed(searched, harbour, search->layout()->cascadeBoundingBox(), 24), 60) << "the screen covers the harbour";
    // Its list cells are drawn inside the list's region, two a row.
    for (int i = 1; i <= 4; ++i) {
        ListItem* cell = search->list()->getItemAt(i);
        ASSERT_NE(cell, nullptr) << i;
        engine::Node* name = toolkit::findWidget(cell->view().get(), "name");
        ASSERT_NE(name, nullptr) << i;
        const engine::Rect box = name->cascadeBoundingBox();
        EXPECT_GT(box.origin.x, 1136 / 2 + 100) << i;
        EXPECT_LT(box.origin.y + box.size.height, 545) << i;
    }

    // A single search, answered by the stand-in.
    click(toolkit::findWidget(search->getChild("btn_explore"), "btn_red"));
    ASSERT_TRUE(playUntil([&] { return search->unequipped().size() == 6u; })) << "the search";
    play(20);

    // The list tab, then a row's upgrade button.
    click(toolkit::findWidget(search->getChild("btn_tab2"), "btn"));
    ASSERT_TRUE(playUntil([] { return DecorationListPanel::instance() != nullptr; })) << "the list";
    play(15);
    DecorationListPanel* list = DecorationListPanel::instance();
    const sdltest::Picture listed = shot("3-list.png");
    EXPECT_EQ(sdltest::clearedSamples(listed, 1136, 640), 0);
    for (int i = 1; i <= 4; ++i) {
        ListItem* row = list->list()->getItemAt(i);
        ASSERT_NE(row, nullptr) << i;
        EXPECT_GT(row->view()->cascadeBoundingBox().size.height, 90) << i;
    }
    click(toolkit::findWidget(toolkit::findWidget(list->list()->getItemAt(2)->view().get(), "btn_upgrade"), "btn_red"));
    ASSERT_TRUE(playUntil([] { return DecorationUpgradePanel::instance() != nullptr; })) << "the upgrade";
    play(15);
    const sdltest::Picture upgrade = shot("4-upgrade.png");
    EXPECT_GT(changed(upgrade, listed, DecorationUpgradePanel::instance()->layout()->cascadeBoundingBox(), 24), 30);
    click(DecorationUpgradePanel::instance()->getChild("btn_close"));
    ASSERT_TRUE(playUntil([] { return DecorationUpgradePanel::instance() == nullptr; }));
    play(5);
    click(list->getChild("btn_close"));
    ASSERT_TRUE(playUntil([] { return DecorationListPanel::instance() == nullptr; }));
    play(10);

    // The medal chain from the harbour's menu.
    click(ui->widget("bottomRight", "sys_btn/open_btn/btn"));
    play(15);
    click(ui->widget("bottomRight", "sys_btn/medal_btn/btn_medal"));
    ASSERT_TRUE(playUntil([] { return MedalPanel::instance() != nullptr; })) << "the chain";
    play(20);
    const sdltest::Picture chain = shot("5-chain.png");
    EXPECT_EQ(sdltest::clearedSamples(chain, 1136, 640), 0);
    EXPECT_GT(changed(chain, harbour, MedalPanel::instance()->layout()->cascadeBoundingBox(), 24), 60);
    // Lighting the next medal moves the row on.
    const int before = MedalPanel::instance()->current();
    click(MedalPanel::instance()->spriteAt(4));
    ASSERT_TRUE(playUntil([&] { return MedalPanel::instance()->current() != before; })) << "the lighting";
    play(90);
    shot("6-lit.png");
}

}  // namespace
