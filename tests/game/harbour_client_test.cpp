// The client around the level-30 player's harbour: what entering the game loads, the feature
// switches the server sends, the back key, the home menu's red dot, the screen behind panels and
// the where-to-get popup of the research centre.

#include "client_env.h"
#include "support/ClientStandinEnv.h"
#include "support/StandinEnv.h"

#include "engine/Audio.h"
#include "frame/AudioManager.h"
#include "toolkit/Alerts.h"
#include "frame/ConfigAtlas.h"
#include "frame/ModelManager.h"
#include "frame/StartUp.h"
#include "harbour/BuildingOptData.h"
#include "harbour/OilPanel.h"
#include "harbour/ScienceCenterPanel.h"
#include "harbour/SupplyPanel.h"
#include "harbour/SupplySystem.h"
#include "platform/HostBridge.h"
#include "platform/Platform.h"
#include "player/PlayerOptData.h"

#include "timedevents/YYActivitySystem.h"

#include <algorithm>
#include <vector>

namespace {

using clienttest::ClientTest;

// A time-limited event as the registry sees it: on or off, as the switches say. The events that
// register with the registry are not built yet; the probes stand where they will.
class EventProbe : public ModelManager::Model {
public:
    bool isOnline() const override { return m_on; }
    void online(bool) override { m_on = true; }
    void offline(bool) override { m_on = false; }

private:
    bool m_on = false;
};

class HarbourTest : public ClientTest {
protected:
    static std::vector<std::string> preloaded(const std::string& op) {
        std::vector<std::string> out;
        for (const auto& c : static_cast<engine::HeadlessAudio&>(engine::audio()).calls())
            if (c.op == op) out.push_back(c.file);
        return out;
    }
    static std::vector<std::string> preloadedSounds() { return preloaded("preloadEffect"); }
    void tapResearchCentre() {
        const auto& views = BaseScene::getBuildingList();
        auto it = views.find(BUILD_TECH);
        ASSERT_NE(it, views.end());
        tap(it->second->dio());
        ASSERT_TRUE(playUntil([] { return ScienceCenterPanel::instance() != nullptr; })) << "the research centre";
        play(5);
    }
    // The time-limited events' icon grid, folded out by its button.
    void unfoldEventIcons() {
        tap(hud("topLeft", "btn_limt_active/btn"));
        play(5);
        ASSERT_TRUE(visible(hud("topLeft", "list_bg")));
    }
};

TEST_F(HarbourTest, EnteringTheGameLoadsTheCommonAtlasesAndTheSounds) {
    std::vector<std::string> frames;
    for (const std::string& base : Config::commonAtlases()) {
        frames.push_back(base.substr(base.rfind('/') + 1) + "_frame.png");
        ASSERT_NO_FATAL_FAILURE(writeAtlas(base, frames.back()));
    }
    ASSERT_NO_FATAL_FAILURE(startServer());
    ASSERT_NO_FATAL_FAILURE(passNotice());
    ASSERT_TRUE(playUntil([] { return PasswordLoginPanel::instance() != nullptr; }));
    // Before the game is entered only start-up's and the login's own atlases are there (the
    // common, localization and frame atlases of their screens), and no sound.
    for (const char* atlasOfEntry : {"headImg", "icon", "tutorial", "ui_full_frame"})
        EXPECT_FALSE(hasFrame(std::string(atlasOfEntry) + "_frame.png")) << atlasOfEntry;
    EXPECT_TRUE(preloadedSounds().empty());
    EXPECT_TRUE(preloaded("preloadMusic").empty());

    ASSERT_NO_FATAL_FAILURE(openLogin());
    ASSERT_TRUE(playUntil([] { return BaseScene::shown() != nullptr; })) << "the harbour";
    play(10);
    for (const std::string& frame : frames) EXPECT_TRUE(hasFrame(frame)) << frame;
    std::vector<std::string> sounds;
    for (int id = 1; id <= AudioManager::SOUND_COUNT; ++id)
        sounds.push_back(std::string(Config::RES_AUDIO_PATH) + std::string(AudioManager::soundFile(id)));
    EXPECT_EQ(preloadedSounds(), sounds);
    // The music tracks too, as streams: no track is decoded into memory as an effect.
    std::vector<std::string> music;
    for (int id = 1; id <= AudioManager::MUSIC_COUNT; ++id)
        music.push_back(std::string(Config::RES_AUDIO_PATH) + std::string(AudioManager::musicFile(id)));
    EXPECT_EQ(preloaded("preloadMusic"), music);
}

TEST_F(HarbourTest, FeatureSwitchesFollowTheServerClockThePlayersChannelAndTheServerOpening) {
    // The device's clock is 200 days ahead of the server's; the switches name the server's time.
    clock().setWallSeconds(clienttest::kServerTime + 200 * 86400);
    auto shipModelRecharge = std::make_shared<EventProbe>();  // 21: within its hour, the player's channel 5
    ModelManager::registerModel(21, shipModelRecharge);
    ASSERT_NO_FATAL_FAILURE(logIn());
    ASSERT_TRUE(ModelManager::getModelDataByID(21).has_value()) << "the server's switches";
    EXPECT_TRUE(shipModelRecharge->isOnline());
    // 26, the login card flip, began a day before this server opened.
    EXPECT_FALSE(YYActivitySystem::getDenglufanpaiIsOpenFlag());
    EXPECT_TRUE(YYActivitySystem::getTanbaoIsOpenFlag()) << "the treasure hunt runs within its window";
    // 25, the red envelopes, began after the server's opening event: its icon is in the grid.
    ASSERT_NO_FATAL_FAILURE(unfoldEventIcons());
    EXPECT_TRUE(visible(hud("topLeft", "btn_hong_bao/btn")));

    // Its window closes ten seconds after the server's login time: the next ticks switch it off.
    playSeconds(12);
    EXPECT_FALSE(shipModelRecharge->isOnline());
    EXPECT_FALSE(YYActivitySystem::getDenglufanpaiIsOpenFlag());
}

// Red envelopes that began before the server's opening event (its start from the welfare centre)
// are not this server's: no icon, whatever the rest of the switch says.
TEST_F(HarbourTest, RedEnvelopesThatBeganBeforeTheServersOpeningEventStayOff) {
    for (auto& sw : scenario()["switches"])
        if (sw["index"] == YYActivitySystem::RED_BAG) sw["start"] = player()["serverstarttime"].get<long long>() - 86400;
    ASSERT_NO_FATAL_FAILURE(logIn());
    playSeconds(2);
    ASSERT_NO_FATAL_FAILURE(unfoldEventIcons());
    EXPECT_FALSE(visible(hud("topLeft", "btn_hong_bao/btn")));
    EXPECT_TRUE(visible(hud("topLeft", "btn_tanbao/btn"))) << "the other events run";
}

// A phone build in the harbour of the stand-in's sample player (level 12), entered as a finished
// login enters it: the main scene's key layer takes the device's back key.
class PhoneHarbourTest : public testsupport::ClientStandinEnv {
protected:
    void beforeLaunch() override { platform::Platform::setTarget("android"); }
    // The device's back key, as the phone's key (or the window's Escape) reaches the engine.
    void pressBackKey() {
        engine::Director::instance().backKeyPressed();
        play(2);
    }
    void tap(engine::Node* node) {
        ASSERT_NE(node, nullptr);
        const engine::Vec2 at = testsupport::boxCentre(node);
        engine::Director::instance().touchDispatcher().began(at);
        engine::Director::instance().touchDispatcher().ended(at);
        play(2);
    }
};

// Above level 6 the back key hands the exit to the build's channel: its SDK's exit dialog, or, for
// the 360 build, the client's own alert whose OK asks the SDK.
TEST_F(PhoneHarbourTest, TheBackKeyHandsTheExitToTheChannel) {
    ASSERT_GT(PlayerOptData::getLevel(), 6);
    playUntil([] { return false; }, 30);  // the key layer comes half a second after the main scene
    const struct {
        int channel;
        const char* helper;
        const char* method;
        bool alertFirst;
    } exits[] = {{StartUp::UC_SERVER, "com/tolvane/games/velmora/UCHelper", "ucSdkExit", false},
                 {StartUp::ANDGAME_SERVER, "com/tolvane/games/velmora/AndgameHelper", "exit", false},
                 {StartUp::KS_SERVER, "com/tolvane/games/velmora/KSHelper", "ExitGame", false},
                 {StartUp::M360_SERVER, "com/tolvane/games/qihoo/QihooHelper", "sdkExit", true}};
    for (const auto& c : exits) {
        SCOPED_TRACE(c.method);
        StartUp::globals().LOGIN_CHANNEL = c.channel;  // a build of a channel whose SDK has an exit dialog
        platform::HostBridge::clearCalls();
        pressBackKey();
        if (c.alertFirst) {
            ASSERT_NE(alert(), nullptr);
            auto* text = dynamic_cast<engine::Label*>(toolkit::findWidget(alert(), GlobalSystem::ALERT_TEXT));
            ASSERT_NE(text, nullptr);
            EXPECT_EQ(text->string(), Config_LocaleText::lang("system_alert_gameExit"));
            EXPECT_TRUE(platform::HostBridge::calls().empty());
            tap(toolkit::findWidget<engine::Button>(toolkit::findWidget(alert(), GlobalSystem::ALERT_OK),
                                                    GlobalSystem::ALERT_OK_BUTTON));
        }
        const auto& calls = platform::HostBridge::calls();
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].className, c.helper);
        EXPECT_EQ(calls[0].method, c.method);
        EXPECT_EQ(calls[0].signature, "(I)V");
        EXPECT_FALSE(Velmora::exitRequested()) << "the SDK decides";
    }
}

TEST_F(HarbourTest, TheHomeMenusRedDotGoesOutOnceTheFreeSupplyIsTaken) {
    scenario().erase("mail");  // no attachment and no friend's stamina waiting: the supply alone
    ASSERT_NO_FATAL_FAILURE(logIn());
    playSeconds(2);  // the supply check of the first seconds
    // Nothing to do but one free supply: the menu's own mark shows it.
    engine::Node* dot = hud("bottomRight", "sys_btn/hav_flag_7");
    ASSERT_NE(dot, nullptr);
    EXPECT_TRUE(dot->isVisible());

    tap(hud("topLeft", "gold_btn"));
    ASSERT_TRUE(playUntil([] { return SupplyPanel::instance() != nullptr; })) << "the supply window";
    play(5);
    tap(toolkit::findWidget<engine::Button>(SupplyPanel::instance()->getChild("btn_normal_supply"), "btn_blue"));
    ASSERT_TRUE(playUntil([] { return PlayerOptData::getCentergoldcount() == 0; })) << "the record after the supply";
    tap(SupplyPanel::instance()->getChild("top"));
    ASSERT_TRUE(playUntil([] { return SupplyPanel::instance() == nullptr; }));
    // Past the supply button's cool-down: no free supply, no mail, no paper points, nothing else.
    playSeconds(SupplySystem::LOCK_TICKS + 5);
    EXPECT_FALSE(dot->isVisible());
}

// A VIP 3 player at a rank with a gold-supply privilege: the paid supply brings the gold the
// window names, the level's base raised by the rank's bonus and the VIP percent.
TEST_F(HarbourTest, APaidSupplyBringsTheGoldTheSupplyWindowShows) {
    player()["militaryranktype"] = 13;
    ASSERT_NO_FATAL_FAILURE(logIn());
    tap(hud("topLeft", "gold_btn"));
    ASSERT_TRUE(playUntil([] { return SupplyPanel::instance() != nullptr; })) << "the supply window";
    play(5);
    SupplyPanel* window = SupplyPanel::instance();
    engine::Node* paid = window->getChild("middle_down");
    const long long shown = std::stoll(labelText(toolkit::findWidget(paid, "txt_supply_earnings")));
    engine::Node* coins = toolkit::findWidget(window->getChild("up"), "txt_coin");
    const long long before = std::stoll(labelText(coins));
    tap(toolkit::findWidget<engine::Button>(window->getChild("btn_strong_supply"), "btn_red"));
    ASSERT_TRUE(playUntil([&] { return labelText(coins) != std::to_string(before); }, 30 * 5)) << "the gold after the supply";
    EXPECT_EQ(std::stoll(labelText(coins)), before + shown);
    EXPECT_EQ(labelText(hud("topLeft", "txt_gold")), std::to_string(before + shown));
}

// A purchase of a harbour window whose reply is lost with the connection (the server drops it
// instead of answering): its button stays disabled until the client has made a new connection, on
// which that reply can no longer come; the next press buys.
struct LostPurchase {
    const char* request;
    std::uint16_t id;
    const char* hudButton;  // of the top-left group
    BasePanel* (*window)();
    const char* group;  // the button's, in the window
};

void PrintTo(const LostPurchase& c, std::ostream* os) { *os << c.request; }

class LostPurchaseTest : public HarbourTest, public ::testing::WithParamInterface<LostPurchase> {};

TEST_P(LostPurchaseTest, ItsButtonIsEnabledAgainByTheNextConnection) {
    const LostPurchase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(logIn());
    tap(hud("topLeft", c.hudButton));
    ASSERT_TRUE(playUntil([&c] { return c.window() != nullptr; })) << "the window";
    play(5);
    auto* button = toolkit::findWidget<engine::Button>(c.window()->getChild(c.group), "btn_red");
    ASSERT_NE(button, nullptr);
    const int cash = PlayerOptData::getCash();
    testsupport::dropOnNext(game(), c.id);
    tap(button);
    ASSERT_TRUE(playUntil([&c] { return received(c.request) == 1; }));
    EXPECT_FALSE(button->isEnabled()) << "drawn as it is: locked";
    ASSERT_TRUE(playUntil([button] { return button->isEnabled(); }, 30 * 15)) << "still locked after the client connected again";
    EXPECT_EQ(PlayerOptData::getCash(), cash);
    ASSERT_TRUE(playUntil([] { return LoadingFrame::overlay() == nullptr; })) << "the reconnect's busy overlay";
    tap(button);
    ASSERT_TRUE(playUntil([cash] { return PlayerOptData::getCash() < cash; }, 30 * 5))
        << "the second press; sent " << received(c.request);
    EXPECT_EQ(received(c.request), 2);
}

INSTANTIATE_TEST_SUITE_P(
    Windows, LostPurchaseTest,
    ::testing::Values(LostPurchase{"DceBuyOil", ID_DceBuyOil, "oil_btn", []() -> BasePanel* { return OilPanel::instance(); }, "btn_buy"},
                      LostPurchase{"DceGetCenterGold", ID_DceGetCenterGold, "gold_btn",
                                   []() -> BasePanel* { return SupplyPanel::instance(); }, "btn_strong_supply"}),
    [](const auto& info) { return std::string(info.param.request); });

TEST_F(HarbourTest, PanelsOfStartUpAndLoginLeaveTheScreenLiveAndTheHarboursTakeAStill) {
    ASSERT_NO_FATAL_FAILURE(startServer());
    ASSERT_TRUE(playUntil([] { return NoticePanel::instance() != nullptr; })) << "the start-up notice";
    EXPECT_EQ(BasePanel::snapshot(), nullptr);
    ASSERT_NO_FATAL_FAILURE(passNotice());
    ASSERT_TRUE(playUntil([] { return PasswordLoginPanel::instance() != nullptr; })) << "the account screen";
    play(5);
    EXPECT_EQ(BasePanel::snapshot(), nullptr);
    EXPECT_TRUE(SceneSystem::sceneLayer()->isVisible());
    EXPECT_TRUE(SceneSystem::uiLayer()->isVisible());

    ASSERT_NO_FATAL_FAILURE(openLogin());
    ASSERT_TRUE(playUntil([] { return BaseScene::shown() != nullptr && SceneSystem::currentUIAs<BaseUI>(); }));
    play(10);
    // In the game the first panel replaces the harbour with a still picture.
    ASSERT_NO_FATAL_FAILURE(tapResearchCentre());
    EXPECT_NE(BasePanel::snapshot(), nullptr);
    EXPECT_FALSE(SceneSystem::sceneLayer()->isVisible());
}

TEST_F(HarbourTest, TheWhereToGetPopupsCampaignButtonLeadsToTheCampaignMap) {
    ASSERT_NO_FATAL_FAILURE(logIn());
    ASSERT_NO_FATAL_FAILURE(tapResearchCentre());
    tap(ScienceCenterPanel::instance()->layout()->getChildByName("link_get"));
    ASSERT_EQ(topLayout(), "panel_get_good_from");
    // Opening asks for the challenge hub's stages (and the arena, not built yet).
    EXPECT_TRUE(playUntil([this] { return logged("standin: stage list type 3 campaign 0"); }));

    const int asked = received("DceAllLastID");
    tap(toolkit::findWidget<engine::Button>(panelWidget("btn_1"), "btn_red"));
    EXPECT_EQ(topPanel(), nullptr) << "every panel closes";
    EXPECT_TRUE(playUntil([] { return MainWorldCampaignScene::shown() != nullptr; }, 30 * 5)) << "the campaign map";
    EXPECT_EQ(received("DceAllLastID"), asked + 1);
    playSeconds(LoadingFrame::HIDE_DELAY + 0.2);
    EXPECT_FALSE(busy()) << "the busy overlay goes with the reply";
    // Past the busy overlay's ten seconds: it was not left to time out.
    playSeconds(5);
    EXPECT_NE(lastToast(), lang("loading_frame_error_1"));
}

// The App Store build asks the host for its store build while it starts; the version reply
// announces the newest one. A client newer than announced shows no month card, whose purchase its
// store would not know yet.
class StoreBuildTest : public HarbourTest, public testing::WithParamInterface<std::pair<int, bool>> {
protected:
    nlohmann::json buildSettings() override {
        nlohmann::json b = ClientTest::buildSettings();
        b["channel"] = StartUp::APPSTORE_SERVER;
        return b;
    }
    void beforeLaunch() override {
        standin::VersionReply reply;
        reply.build = GetParam().first;
        web().setVersionReply(reply);
        ClientTest::beforeLaunch();
    }
    void afterModules() override {
        platform::HostBridge::setResponder("IOSPayUtil", "getBuild", [](const platform::BridgeCall&) {
            return platform::BridgeResult{true, platform::BridgeValue(20)};
        });
    }
};

TEST_P(StoreBuildTest, TheMonthCardShowsOnlyForAStoreBuildTheServerAnnounced) {
    player()["monthcardid"] = 7;
    ASSERT_NO_FATAL_FAILURE(logIn());
    engine::Node* month = hud("topRight", "btn_month");
    ASSERT_NE(month, nullptr);
    EXPECT_EQ(month->isVisible(), GetParam().second) << "announced " << GetParam().first << ", client 20";
}

INSTANTIATE_TEST_SUITE_P(Announced, StoreBuildTest,
                         testing::Values(std::pair<int, bool>{19, false}, std::pair<int, bool>{20, true},
                                         std::pair<int, bool>{21, true}));

TEST_F(HarbourTest, TheProcessEndsCleanlyFromTheHarbour) {
    ASSERT_NO_FATAL_FAILURE(logIn());
    // As the program ends, its statics go; the screens shown then must not be torn down after
    // what they use.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(std::exit(0), testing::ExitedWithCode(0), "");
    // And with a window open over it.
    tap(hud("topLeft", "gold_btn"));
    ASSERT_TRUE(playUntil([] { return SupplyPanel::instance() != nullptr; })) << "the supply window";
    EXPECT_EXIT(std::exit(0), testing::ExitedWithCode(0), "");
}

}  // namespace
