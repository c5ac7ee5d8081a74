// The campaign end to end as a player meets it on the desktop: the whole client, launched from its
// module list in a real window (software renderer on a private X server), against the in-process
// stand-in game server and web service. Every step is a mouse click posted to the window at the
// centre of what the player presses; each step checks the screen now shown, its widgets and a few
// pixels of the saved frame.

#include "SdlEnv.h"

#include "Server.h"
#include "WebService.h"
#include "support/AppEnv.h"

#include "battle/BattleScene.h"
#include "battle/BattleSystem.h"
#include "campaign/BattleOverWinPanel.h"
#include "campaign/MainWorldCampaignScene.h"
#include "campaign/MainWorldStageSelectNormalPanel.h"
#include "campaign/StageDataLib.h"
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
#include "platform/Log.h"
#include "player/PlayerOptData.h"
#include "toolkit/BasePanel.h"
#include "toolkit/List.h"
#include "toolkit/SceneSystem.h"
#include "support/StandinEnv.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <thread>

namespace {

using sdltest::Rgb;

constexpr const char* kScenario = VELMORA_RES_DIR "/../tools/standin/scenarios/sample.json";

class CampaignDesktopTest : public testsupport::AppEnv {
protected:
    void SetUp() override {
        if (const std::string& why = sdltest::displayProblem(); !why.empty()) VELMORA_NO_DISPLAY(why);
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

        AppEnv::SetUp();  // the window first (beforeLaunch), then the module list and the run
        ASSERT_TRUE(m_window);
        // What start-up leaves behind (it is replaced here): the build's settings, with the web
        // service at the stand-in's address.
        const StartUp::BuildSettings b = StartUp::platformSettings();
        StartUp::Globals& g = StartUp::globals();
        g.SERVER_ADDRESS = m_web.base();
        g.LOGIN_CHANNEL = b.channel;
        g.LOGIN_PACKBAG_CHANNEL = b.channel;
        g.PAY_CHANNEL = b.channel_1;
        g.active = b.active;

        ASSERT_TRUE(m_shots.make("velmora-campaign"));
    }
    void beforeLaunch() override {
        engine::WindowOptions o;
        o.renderer = engine::RendererChoice::Software;  // the client's default size, 1136x640: one pixel per design point
        m_window = engine::installWindowBackend(o);
    }
    void TearDown() override {
        if (!m_set) return;
        printLogTailOnFailure(300);
        AppEnv::TearDown();  // resets the director, which drops the backend before its window
        m_window.reset();
        platform::Http::reset();
        platform::HostBridge::reset();
        platform::KeyValueStore::load();
        m_web.stop();
        m_game.reset();
    }

    // Frames with both peers answering, until the condition holds or a minute passes (or the
    // frames, when given).
    bool playUntil(const std::function<bool()>& cond, int maxFrames = -1) {
        return testsupport::playUntil(*m_game, cond, maxFrames, 60);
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
    void post(Uint32 type, engine::Vec2 design) { sdltest::postMouseButton(m_window->id(), type, design); }
    // A mouse click at the centre of what the last frame drew for the widget, pressed and
    // released a few frames apart.
    void click(engine::Node* widget) {
        ASSERT_NE(widget, nullptr);
        const std::optional<engine::Vec2> at = sdltest::drawnClickPoint(widget);
        ASSERT_TRUE(at.has_value()) << "the last frame drew nothing for " << widget->name();
        post(SDL_MOUSEBUTTONDOWN, *at);
        play(2);
        post(SDL_MOUSEBUTTONUP, *at);
        play(2);
    }

    sdltest::Picture shot(const std::string& name) {
        return sdltest::captureFrame(m_shots.path() + "/" + name, [this] { play(1); });
    }
    static int cleared(const sdltest::Picture& p) { return sdltest::clearedSamples(p, 1136, 640); }
    // Samples inside the widget's box that differ from the same place in another frame.
    static int changed(const sdltest::Picture& now, const sdltest::Picture& before, engine::Node* widget) {
        return changed(now, before, widget->cascadeBoundingBox());
    }
    static int changed(const sdltest::Picture& now, const sdltest::Picture& before, const engine::Rect& box) {
        int n = 0;
        for (int i = 1; i < 10; ++i)
            for (int j = 1; j < 6; ++j) {
                const engine::Vec2 at{box.origin.x + box.size.width * static_cast<float>(i) / 10,
                                      box.origin.y + box.size.height * static_cast<float>(j) / 6};
                n += !sdltest::near(now.at(at), before.at(at), 2);
            }
        return n;
    }
    // The first node of that name under the running scene, depth first; null when none.
    static engine::Node* named(std::string_view name, engine::Node* from = nullptr) {
        if (!from) from = engine::Director::instance().runningScene();
        if (!from) return nullptr;
        if (from->name() == name) return from;
        for (const auto& child : from->children())
            if (engine::Node* n = named(name, child.get())) return n;
        return nullptr;
    }
    static bool visible(engine::Node* n) {
        for (; n; n = n->parent())
            if (!n->isVisible()) return false;
        return true;
    }

    standin::WebService m_web;
    std::unique_ptr<standin::Server> m_game;
    std::shared_ptr<engine::SdlWindow> m_window;
    sdltest::ShotDir m_shots;
    bool m_set = false;
};

TEST_F(CampaignDesktopTest, APlayerLogsInFightsTheFirstStageAndComesBackToTheStageList) {
    enterGame();
    ASSERT_TRUE(playUntil([] { return SceneSystem::currentSceneAs<LoginScene>() != nullptr; }));
    ASSERT_TRUE(playUntil([] { return PasswordLoginPanel::instance() != nullptr; }));
    play(5);

    // 1. The account screen: play as a visitor, then the login button.
    const sdltest::Picture accounts = shot("1-accounts.png");
    EXPECT_EQ(cleared(accounts), 0);
    engine::Node* visitor = toolkit::findWidget(PasswordLoginPanel::instance()->layout(), "btn_exper");
    ASSERT_NE(visitor, nullptr);
    click(toolkit::findWidget<engine::Button>(visitor, "btn"));
    ASSERT_TRUE(playUntil([] { return PasswordLoginPanel::instance() == nullptr; }));
    play(5);
    engine::Node* hud = LoginUI::tree();
    ASSERT_NE(hud, nullptr);
    engine::Node* loginGroup = toolkit::findWidget(hud, "btn_red");
    engine::Node* login = toolkit::findWidget<engine::Button>(loginGroup, "btn_red");
    ASSERT_NE(login, nullptr);
    ASSERT_TRUE(visible(login));
    const sdltest::Picture loginShot = shot("2-login.png");
    EXPECT_GT(changed(loginShot, accounts, login), 0) << "the login button is drawn once the cover is gone";
    EXPECT_EQ(cleared(loginShot), 0) << "the login background covers the window without its picture";
    click(login);

    // 2. The harbour, entered from the server's player record, with its HUD.
    ASSERT_TRUE(playUntil([] { return BaseScene::shown() != nullptr && SceneSystem::currentUIAs<BaseUI>(); }));
    play(10);
    BaseUI* base = SceneSystem::currentUIAs<BaseUI>();
    engine::Node* campaignButton = base->widget("bottomRight", "btn_campaign/btn_campaign");
    ASSERT_NE(campaignButton, nullptr);
    ASSERT_TRUE(visible(campaignButton));
    const sdltest::Picture harbour = shot("3-harbour.png");
    EXPECT_EQ(cleared(harbour), 0);
    EXPECT_EQ(m_game->connections(), 1u);
    click(campaignButton);

    // 3. The campaign map with the first campaign's icon.
    ASSERT_TRUE(playUntil([] { return MainWorldCampaignScene::shown() != nullptr; }));
    ASSERT_TRUE(playUntil([] { return MainWorldCampaignScene::getGuidestep() != nullptr; }));
    play(10);
    engine::Button* firstCampaign = MainWorldCampaignScene::getGuidestep();
    ASSERT_TRUE(visible(firstCampaign));
    const sdltest::Picture map = shot("4-map.png");
    // The sample data ships no map art: the icon and the campaign names are drawn over the
    // background that stands for the area's picture.
    EXPECT_FALSE(sdltest::near(map.at(centre(firstCampaign)), Rgb{0, 0, 0}, 2));
    EXPECT_EQ(cleared(map), 0) << "the area's picture covers the window without its art";
    EXPECT_GT(changed(map, harbour, firstCampaign), 0);
    click(firstCampaign);

    // A campaign opened for the first time starts with its talk: each click shows the next line.
    const auto stageListOrTalk = [] {
        return MainWorldStageSelectNormalPanel::shown() != nullptr || named("talkDim") != nullptr;
    };
    int talkClicks = 0;
    for (int line = 0; line < 20 && playUntil(stageListOrTalk) && !MainWorldStageSelectNormalPanel::shown(); ++line) {
        play(5);
        if (engine::Node* dim = named("talkDim")) {
            click(dim);
            ++talkClicks;
        }
    }
    EXPECT_GT(talkClicks, 0) << "the campaign's opening talk";

    // 4. The first campaign's stage list: the first stage's card and its fight button.
    ASSERT_TRUE(playUntil([] { return MainWorldStageSelectNormalPanel::shown() != nullptr; }));
    play(10);
    auto* panel = MainWorldStageSelectNormalPanel::shown();
    ASSERT_NE(panel->list(), nullptr);
    ListItem* card = panel->list()->getItemAt(2);
    ASSERT_NE(card, nullptr);
    auto* front = toolkit::findWidget(card->view().get(), "liteFront");
    auto* fight = toolkit::findWidget<engine::Button>(toolkit::findWidget(front, "btn_25_fight"), "btn_fight");
    ASSERT_NE(fight, nullptr);
    ASSERT_TRUE(visible(fight));
    const sdltest::Picture stages = shot("5-stages.png");
    EXPECT_GT(changed(stages, map, fight), 0);
    const int oilBefore = PlayerOptData::getOil();
    click(fight);

    // 5. The fight, played in the battle scene to its result.
    ASSERT_TRUE(playUntil([] { return SceneSystem::currentSceneAs<BattleScene>() != nullptr; }));
    play(20);
    const sdltest::Picture battle = shot("6-battle.png");
    EXPECT_EQ(cleared(battle), 0);
    ASSERT_TRUE(playUntil([] { return BattleOverWinPanel::instance() != nullptr; }));
    play(30);
    EXPECT_EQ(BattleSystem::getBattleType(), BattleSystem::BATTLE_TYPE_MAIN_PVE);
    engine::Node* closeGroup = BattleOverWinPanel::instance()->getChild("btn_close");
    ASSERT_NE(closeGroup, nullptr);
    engine::Node* close = toolkit::findWidget<engine::Button>(closeGroup, "btn_red");
    ASSERT_NE(close, nullptr);
    const sdltest::Picture result = shot("7-result.png");
    EXPECT_GT(changed(result, battle, close), 0);
    const engine::Rect closeBox = close->cascadeBoundingBox();
    click(close);

    // 6. Back on the campaign map with the first campaign's stage list open again.
    ASSERT_TRUE(playUntil([] {
        return BattleOverWinPanel::instance() == nullptr && MainWorldCampaignScene::shown() != nullptr &&
               MainWorldStageSelectNormalPanel::shown() != nullptr;
    }));
    play(10);
    EXPECT_EQ(SceneSystem::currentSceneAs<BattleScene>(), nullptr);
    // The list shows the fight won: the first stage with its stars, the second one open.
    const auto shownStage = [](int id) -> const MainStageOptData* {
        for (const auto& c : MainWorldStageSelectNormalPanel::getStageList())
            if (c.optData.id() == id) return &c.optData;
        return nullptr;
    };
    ASSERT_NE(shownStage(100101), nullptr);
    EXPECT_EQ(shownStage(100101)->star(), 3);
    ASSERT_NE(shownStage(100102), nullptr);
    EXPECT_FALSE(shownStage(100102)->isLock);
    EXPECT_EQ(platform::Log::count("standin: stage list type 1 campaign 1 "), 2);
    // The fight's oil, taken by the server and brought back in its player record.
    EXPECT_EQ(PlayerOptData::getOil(), oilBefore - StageDataLib::getDataById(100101)->costOil);
    const sdltest::Picture back = shot("8-back.png");
    EXPECT_EQ(cleared(back), 0);
    EXPECT_GT(changed(back, result, closeBox), 0) << "the result screen is gone";
    EXPECT_TRUE(platform::Log::contains("standin: <- DceBattleStart"));
    // The harbour's supply check asks for a free charge once, not at every tick of the run.
    EXPECT_LE(platform::Log::count("standin: <- DceCenterRecovery"), 1);
}

}  // namespace
