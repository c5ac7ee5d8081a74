/*
 * Builds the home HUD on a test screen and checks what it draws and what its buttons set off.
 * Player values go into the PlayerOptData statics, build() lays out a HUD from them, and the tests
 * read widgets back by group and path or press them. Since no server answers, an action is judged
 * by its trace: a logged message, a toast, the layout on top or a flag in its feature's system.
 * That state is shared between modules, so the fixture reloads it around each test, and message
 * counts add up within a test.
 */
#include "support/ScreenEnv.h"

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Touch.h"
#include "engine/Widgets.h"
#include "frame/EventDefines.h"
#include "frame/EventManager.h"
#include "frame/MainSystem.h"
#include "campaign/AtlasSystem.h"
#include "channels/VipPayPanel.h"
#include "harbour/BaseUI.h"
#include "harbour/CanUseSystem.h"
#include "social/FriendsSystem.h"
#include "harbour/OilPanel.h"
#include "harbour/SupplyPanel.h"
#include "harbour/SupplySystem.h"
#include "medals/DecorationSystems.h"
#include "medals/MedalDataLib.h"
#include "frame/StartUp.h"
#include "platform/HostBridge.h"
#include "net/ProtocolMgr.h"
#include "net/Transport.h"
#include "platform/Log.h"
#include "player/PlayerOptData.h"
#include "profile/PersonInfPanel.h"
#include "social/ChatPanel.h"
#include "social/RadioSystem.h"
#include "toolkit/AlertFrame.h"
#include "toolkit/LoadingFrame.h"
#include "toolkit/SceneSystem.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

// Holds at most one HUD at a time, with the transport its requests go through. A test sets player
// values, calls build(), then presses or updates; the helpers below read through m_ui and need a
// built HUD.
class HudTest : public testsupport::ScreenEnv {
protected:
    // The player's values go in after loadModules(), so nothing PlayerOptData::load() does can
    // undo them. No month card is set here: the tests that need one set its id themselves.
    void SetUp() override {
        ScreenEnv::SetUp();
        loadModules();
        ProtocolMgr::load();
        Transport::load();
        m_transport = std::make_unique<Transport>(ProtocolMgr::create(), "127.0.0.1", 9);
        PlayerOptData::setName("Admiral Vance");
        PlayerOptData::setLevel(25);
        PlayerOptData::setOil(85);
        PlayerOptData::setGold(1234567);
        PlayerOptData::setCash(999999);
        PlayerOptData::setViplevel(3);
        PlayerOptData::setPower(4200);
    }
    // The HUD goes first, while the transport and the screen it was built on still stand. The
    // modules are then loaded once more, so that the levels, flags and requests of this test do
    // not reach the next one.
    void TearDown() override {
        m_ui.reset();
        m_transport.reset();
        Transport::load();
        ProtocolMgr::load();
        loadModules();
        ScreenEnv::TearDown();
    }
    // Counts the log lines of one message type. The count runs on through a test, so a second
    // request of the same type reads 2, not 1.
    static int sent(const std::string& type) { return platform::Log::count("message sent..." + type); }
    static void loadModules() {
        PlayerOptData::load();
        CanUseSystem::load();
        FriendsSystem::load();
        BaseUI::load();
        SupplySystem::load();
        SupplyPanel::load();
        MedalDataLib::load();
        DecorationControllers::load();
        OilPanel::load();
        AlertFrame::load();
        AtlasSystem::load();
        PersonInfPanel::load();
    }
    // Lays out a HUD from the current player state, in place of any earlier one. The old HUD is
    // cleared first because the assignment constructs the new BaseUI before it destroys the old
    // object: for a moment both exist, and the old one must have let go by then. The returned
    // reference holds until the next build.
    BaseUI& build() {
        if (m_ui) m_ui->clear();
        m_ui = std::make_unique<BaseUI>();
        SceneSystem::uiLayer()->addChild(m_ui->container());
        return *m_ui;
    }
    engine::Node* w(std::string_view group, std::string_view path) { return m_ui->widget(group, path); }
    std::string label(std::string_view group, std::string_view path) {
        auto* l = dynamic_cast<engine::Label*>(w(group, path));
        return l ? l->string() : "<none>";
    }
    // Taps a button as the player would. A failed ASSERT leaves only this helper, not the calling
    // test, so the checks after a press still run.
    void press(std::string_view group, std::string_view path) {
        auto* b = dynamic_cast<engine::Button*>(w(group, path));
        ASSERT_NE(b, nullptr) << path;
        // The menu's items need the menu folded out, so it is opened by a nested press. The nested
        // path starts with "sys_btn/open_btn", which this condition leaves out, and so the
        // recursion ends after one step.
        if (path.starts_with("sys_btn/") && !path.starts_with("sys_btn/open_btn") && !m_ui->menuOpen())
            press("bottomRight", "sys_btn/open_btn/btn");
        tap(b);
    }
    std::string vipNumber() {
        engine::Node* holder = w("topLeft", "btn_vip/txt_name");
        if (!holder || holder->children().size() != 1) return "<none>";
        auto* l = dynamic_cast<engine::BitmapLabel*>(holder->children()[0].get());
        return l ? l->string() : "<none>";
    }

    // Declared before m_ui, so it outlives the HUD in member destruction too.
    std::unique_ptr<Transport> m_transport;
    std::unique_ptr<BaseUI> m_ui;
};

TEST_F(HudTest, BuildShowsThePlayerBarFromThePlayerState) {
    build();
    EXPECT_EQ(BaseUI::current(), m_ui.get());
    EXPECT_EQ(label("topLeft", "txt_userName"), "Admiral Vance");
    EXPECT_EQ(label("topLeft", "txt_user_lvl"), "25");
    EXPECT_EQ(label("topLeft", "txt_oil"), "85/" + std::to_string(PlayerOptData::getOilMax()));
    // 1234567 is cut to whole thousands, not rounded, which would give 1235K. The 999999 below
    // stays under the million and is written out.
    EXPECT_EQ(label("topLeft", "txt_gold"), "1234K");
    EXPECT_EQ(label("topLeft", "txt_gem"), "999999");
    EXPECT_EQ(label("topLeft", "txt_fighting_capacity"), lang("ui_main_power").replace(lang("ui_main_power").find("#0#"), 3, "4200"));
    EXPECT_EQ(vipNumber(), "3");
    EXPECT_EQ(BaseUI::getHuadong(), w("topLeft", "huadong"));
    // The single child is the portrait, the node that the touch test further down presses.
    EXPECT_EQ(w("topLeft", "headImg")->children().size(), 1u);
}

TEST_F(HudTest, AmountsAboveAMillionShowInThousands) {
    build();
    // Both sides of the limit: 999999 in full, 1000000 as 1000K. Each value also fits an int,
    // which the cast for the cash relies on.
    const std::pair<long long, const char*> cases[] = {{999999, "999999"}, {1000000, "1000K"}, {1234567, "1234K"}, {0, "0"}};
    for (auto [gold, shown] : cases) {
        PlayerOptData::setGold(gold);
        PlayerOptData::setCash(static_cast<int>(gold));
        m_ui->update();
        EXPECT_EQ(label("topLeft", "txt_gold"), shown);
        EXPECT_EQ(label("topLeft", "txt_gem"), shown);
    }
}

TEST_F(HudTest, TheSecondTickRedrawsTheBarAndReplacesTheVipNumberOnlyOnChange) {
    build();
    // The label's address stands for its identity: equal text alone would not tell a kept label
    // from a new one. The pointer is compared only while the level is unchanged, as the label may
    // be gone after that.
    engine::Node* before = w("topLeft", "btn_vip/txt_name")->children()[0].get();
    m_ui->update();
    EXPECT_EQ(w("topLeft", "btn_vip/txt_name")->children()[0].get(), before) << "unchanged level keeps its label";

    PlayerOptData::setOil(90);
    PlayerOptData::setViplevel(4);
    m_ui->update();
    EXPECT_EQ(label("topLeft", "txt_oil"), "90/" + std::to_string(PlayerOptData::getOilMax()));
    EXPECT_EQ(vipNumber(), "4");

    // A rebuild in the same run lays out the build's number; update keeps it while unchanged.
    build();
    EXPECT_EQ(vipNumber(), "4");
}

TEST_F(HudTest, GatedButtonsToastTheLevelBelowItAndOpenFromIt) {
    struct Case {
        const char* group;
        const char* path;
        int below;   // a level that is refused
        int gate;    // the level named in the toast and from which it opens
        // Either the layout that ends up on top or the message that is sent first or last; the
        // branches below tell them apart by this text.
        const char* opens;
    } cases[] = {
        {"topLeft", "gold_btn", 8, 9, "panel_supply"},
        {"bottomRight", "sys_btn/supply_btn/btn", 8, 9, "panel_supply"},
        {"bottomRight", "btn_ship/btn", 11, 12, "DceEnterArena"},
        {"bottomRight", "sys_btn/friends_btn/btn", 19, 20, "DceFriendList"},
        {"bottomRight", "sys_btn/medal_btn/btn_medal", 34, 35, "DceMedalData"},
    };
    // Each button is pressed twice on the same HUD, one level below its gate and at it. There is
    // no build between the two, so the gate has to read the level at the press. For the friends
    // button, level 19 gives a toast naming 20, and level 20 sends the requests.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        PlayerOptData::setLevel(c.below);
        build();
        press(c.group, c.path);
        std::string want = lang("ui_main_function_scientific");
        want.replace(want.find("#0#"), 3, std::to_string(c.gate));
        EXPECT_EQ(lastToast(), want);
        EXPECT_EQ(topLayout(), "");
        // Holds in each round only because the medal case comes last: its request stays in the
        // count, so a case placed after it would find 1 here.
        EXPECT_EQ(sent("DceMedalData"), 0);

        PlayerOptData::setLevel(c.gate);
        press(c.group, c.path);
        if (std::string(c.opens) == "DceEnterArena") {
            // The hub's counts and the arena standing are asked for; the first reply opens the hub.
            EXPECT_EQ(sent("DceEnterArena"), 1);
            EXPECT_EQ(sent("DceStageList"), 1);
        } else if (std::string(c.opens) == "DceMedalData") {
            // The medal chain is asked for; its screen opens on the reply.
            EXPECT_EQ(sent("DceMedalData"), 1);
            EXPECT_TRUE(MedalDataLib::getIsToOpen());
        } else if (std::string(c.opens) == "DceFriendList") {
            // The four friend lists are asked for, the friend list last; its reply opens the screen.
            for (const char* m : {"DceRecElectricList", "DceInvitedList", "DceRecommandInviteList", "DceFriendList"})
                EXPECT_EQ(sent(m), 1) << m;
            EXPECT_TRUE(FriendsSystem::getFriendsPanelFlag());
            LoadingFrame_NoImg_Hide();  // no server here: the overlay the requests show goes now
        } else {
            EXPECT_EQ(topLayout(), "panel_supply");
            // The next round expects no layout on top, so the panel is closed and flushed before
            // it starts.
            SupplyPanel::close();
            BasePanel::flushClosed();
        }
    }
}

TEST_F(HudTest, MedalGenerationOpensFromLevelFortyAndEveryBuildThenAsksForTheSoulList) {
    PlayerOptData::setLevel(39);
    build();
    press("bottomRight", "btn_dec/btn");
    EXPECT_EQ(lastToast(), lang("btn_dec_tips"));
    EXPECT_EQ(sent("DceSoulList"), 0);
    PlayerOptData::setLevel(40);
    build();
    // The build alone sends this request once the level is 40; the press below adds the second.
    EXPECT_EQ(sent("DceSoulList"), 1);
    // The search screen asks for the decorations, the ships and the fleet, and opens on the reply.
    press("bottomRight", "btn_dec/btn");
    EXPECT_EQ(sent("DceSoulList"), 2);
    EXPECT_EQ(sent("DceShipList"), 1);
    EXPECT_EQ(sent("DceSoldierList"), 1);
    EXPECT_TRUE(DecorationGenerateSystem::isOpen());
}

TEST_F(HudTest, OilButtonOpensTheOilWindowAndChatPicksItsTab) {
    build();
    press("topLeft", "oil_btn");
    EXPECT_EQ(topLayout(), "alert_buy_oil");
    OilPanel::close();
    BasePanel::flushClosed();
    press("bottomLeft", "btn_chat/btn_chat");
    EXPECT_EQ(topLayout(), "panel_chat");
    EXPECT_EQ(ChatPanel::getOpenType(), ChatPanel::TAB_WORLD);
    ChatPanel::onCloseBtnClicked();
    BasePanel::flushClosed();
    // Set with the HUD already built: the tab is chosen at the press, not at the build.
    CanUseSystem::setChatUseFlag(true);
    press("bottomLeft", "btn_chat/btn_chat");
    EXPECT_EQ(ChatPanel::getOpenType(), ChatPanel::TAB_PERSONAL);
}

TEST_F(HudTest, CampaignAtlasAndMenuButtonsCallTheirFeatures) {
    build();
    const auto sent = [](const char* type) { return platform::Log::count(std::string("message sent...") + type); };
    press("bottomRight", "btn_campaign/btn_campaign");
    EXPECT_EQ(sent("DceAllLastID"), 1);
    EXPECT_EQ(LoadingFrame::mode(), LoadingFrame::Mode::One);
    // Takes away the overlay of the campaign request and lets a second pass before the next taps.
    LoadingFrame_Hide();
    seconds(1);

    runTutorial();
    press("bottomRight", "sys_btn/tj_btn/atlen");  // opens the menu first, which steps the tutorial
    EXPECT_EQ(tutorialSteps(), 1);
    EXPECT_EQ(sent("DceOwnedPaper"), 1);
    EXPECT_TRUE(AtlasSystem::getAtlasPanelFlag());
    EXPECT_EQ(AtlasSystem::getAtlasPanelType(), 1);
}

TEST_F(HudTest, AStoreBuildNewerThanTheAnnouncedOneHidesTheMonthCard) {
    // Without a card id the button is hidden whatever the builds are, and the cases would show
    // nothing.
    PlayerOptData::setMonthCardId(7);
    struct Case {
        // The expected values follow the order of std::optional, where an empty value is less than
        // a set one: the card is hidden when client > server. So 20 against 19 hides it, 20
        // against nothing hides it too, and two empty values are equal and leave it shown.
        std::optional<int> client, server;
        bool shown;
    } cases[] = {{std::nullopt, std::nullopt, true}, {20, 20, true}, {20, 21, true},
                 {20, 19, false},                    {20, std::nullopt, false}};
    // The globals outlive the test, so they are saved here and put back after the loop. The loop
    // uses EXPECT, which does not return early and skip that.
    const StartUp::Globals saved = StartUp::globals();
    for (const Case& c : cases) {
        StartUp::globals().ClientBuild = c.client;
        StartUp::globals().ServerBuild = c.server;
        build();
        EXPECT_EQ(w("topRight", "btn_month")->isVisible(), c.shown)
            << c.client.value_or(0) << " " << c.server.value_or(0);
    }
    StartUp::globals() = saved;
}

TEST_F(HudTest, PayOpensOnTouchDownAndThePortraitOnTouchEndOnIt) {
    build();
    engine::Node* pay = w("topRight", "btn_pay");
    ASSERT_NE(pay, nullptr);
    // Touches go to the dispatcher one phase at a time, so that the state between finger down and
    // finger up can be checked.
    auto& touch = engine::Director::instance().touchDispatcher();
    touch.began(centreOf(pay));
    ASSERT_NE(VipPayPanel::instance(), nullptr) << "the recharge screen opens on touch down";
    touch.ended(centreOf(pay));
    VipPayPanel::instance()->closePanel();
    BasePanel::flushClosed();
    engine::Node* portrait = w("topLeft", "headImg")->children()[0].get();
    const engine::Vec2 on = centreOf(portrait);
    touch.began(on);
    EXPECT_FALSE(PersonInfPanel::openRequested());
    EXPECT_EQ(sent("DceSoldierList"), 0);
    touch.ended(on);
    // The player card asks for its lists and opens on the fleet reply.
    EXPECT_TRUE(PersonInfPanel::openRequested());
    EXPECT_EQ(sent("DceShipList"), 1);
    EXPECT_EQ(sent("DceSoldierList"), 1);
    EXPECT_EQ(sent("DcePropList"), 1);

    // A finger that slides off the portrait before it is lifted asks for nothing.
    touch.began(on);
    touch.moved({on.x + 300, on.y - 200});
    touch.ended({on.x + 300, on.y - 200});
    // Still the one request from the touch before: the slide added none.
    EXPECT_EQ(sent("DceSoldierList"), 1);
}

TEST_F(HudTest, DuePromptsShowOnceAtTheNextBuildAndOnlyTheFirstOfSeveral) {
    PlayerOptData::setLevel(5);
    // False means that a prompt is still due, so three are due at once. At level 5 the atlas one
    // has to wait, the formation one is shown, and the captain one loses its turn to it.
    BaseUI::setOwnedPaperFirstFlag(false);  // needs level 20: stays due
    BaseUI::setOwnedFormationFirstFlag(false);
    BaseUI::setJianZhangFirstFlag(false);
    build();
    ASSERT_NE(AlertFrame::instance(), nullptr);
    EXPECT_EQ(topLayout(), "alert_frame");
    // The closed window is flushed away, so that the null check after the next build speaks for
    // that build alone.
    AlertFrame::instance()->closePanel();
    BasePanel::flushClosed();

    build();  // the captain prompt was refused and spent; the atlas one waits for level 20
    EXPECT_EQ(AlertFrame::instance(), nullptr);
    PlayerOptData::setLevel(20);
    build();
    EXPECT_NE(AlertFrame::instance(), nullptr);
}

TEST_F(HudTest, AwardButtonTakesTheMonthCardPlaceWithoutAMonthCard) {
    build();
    engine::Node* award = w("topRight", "btn_award_center");
    engine::Node* month = w("topRight", "btn_month");
    const engine::Vec2 own{-200, -60};  // its place in the layout
    EXPECT_FALSE(award->isVisible());
    // The flag alone is not looked at: update() is what brings the button out. With no month card
    // set, it lands on the month button's position.
    BaseUI::onAward(true);
    m_ui->update();
    EXPECT_TRUE(award->isVisible());
    EXPECT_FALSE(month->isVisible());
    EXPECT_EQ(award->position(), month->position());

    PlayerOptData::setMonthCardId(7);
    // The event alone moves the button back to its own place, with neither a build nor an
    // update().
    EventManager::dispatchGameEvent(EventDefines::EVENT_MONTH_CARD_REFRESH);
    EXPECT_TRUE(month->isVisible());
    EXPECT_EQ(award->position(), own);
}

TEST_F(HudTest, ClearForgetsTheHudStopsTheTickerAndDropsItsListeners) {
    build();
    RadioSystem::setRunFlag(true);
    // clear() is called while the object still lives, so the checks below show its own work and
    // not the destructor's.
    m_ui->clear();
    EXPECT_FALSE(RadioSystem::getRunFlag());
    EXPECT_EQ(BaseUI::current(), nullptr);
    EXPECT_EQ(BaseUI::getHuadong(), nullptr);
    m_ui.reset();
    // Nothing left to touch: neither the listeners nor the refresh functions reach the old tree.
    EventManager::dispatchGameEvent(EventDefines::EVENT_MAIN_UI_FALG);
    // No expectation follows these calls: the test holds if they return with no HUD there.
    EventManager::dispatchGameEvent(EventDefines::EVENT_MONTH_CARD_REFRESH);
    BaseUI::ShowBagCanUse();
    BaseUI::RefreshHuoDongPos();
    BaseUI::refreshAwardBtn();
}

TEST_F(HudTest, UcBuildsReportThePlayerToTheHostAtEveryBuild) {
    // The list of calls is shared, so it is emptied before the first build; from then on the six
    // calls can only come from the second.
    platform::HostBridge::clearCalls();
    build();
    EXPECT_TRUE(platform::HostBridge::calls().empty()) << "other channels report nothing";

    const int saved = StartUp::globals().LOGIN_CHANNEL;
    StartUp::globals().LOGIN_CHANNEL = StartUp::UC_SERVER;
    build();
    // Put back before the first check, so that a failing ASSERT below cannot leave the channel
    // changed.
    StartUp::globals().LOGIN_CHANNEL = saved;
    std::vector<std::string> methods;
    for (const auto& c : platform::HostBridge::calls()) {
        EXPECT_EQ(c.className, "com/tolvane/games/velmora/UCHelper");
        methods.push_back(c.method);
    }
    EXPECT_EQ(methods, (std::vector<std::string>{"setUserId", "setUserName", "setUserLevel", "setZoneId", "setZoneName",
                                                 "ucSdkSubmitExtendData"}));
    // An ASSERT, because the lines below index into the calls and must not run on a shorter list.
    ASSERT_EQ(platform::HostBridge::calls().size(), 6u);
    EXPECT_EQ(platform::HostBridge::calls()[1].args[0].text(), "Admiral Vance");
    EXPECT_EQ(platform::HostBridge::calls()[2].args[0].text(), "25");
}

}  // namespace
