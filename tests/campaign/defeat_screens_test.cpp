/*
 * Opens the defeat screens of a campaign fight, a guard wave, an arena fight, a mail replay and a
 * plunder, and checks what they show and do. The fixtures load the player and battle data, start a
 * battle of the wanted kind, let the scene switch run out, then open the panel by name through
 * BattleOver with a hand-made result. Names, powers and camps reach the panel through the systems,
 * while rewards also travel in that result. Closing is checked through shared state: the
 * fight-again flag, the tutorial pause and, for plunder, the refresh flag.
 */
#include "support/ScreenEnv.h"
#include "campaign/result_env.h"
#include "tutorial/TutorialManager.h"

#include "arena/ArenaSystem.h"
#include "arena/PlunderSystem.h"
#include "battle/BattleSystem.h"
#include "campaign/BattleOver.h"
#include "campaign/BattleOverLostPanel.h"
#include "campaign/BattleOverPvpLostPanel.h"
#include "campaign/BattleOverQiangduoLostPanel.h"
#include "campaign/BattleOverWinPanel.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "parts/PartsSystem.h"
#include "player/PlayerOptData.h"
#include "ships/ShipSystem.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using resulttest::side;

// The holders are empty in the layout; the screen adds the touchable icon.
engine::Node* shortcut(int i) {
    // Gives null when no panel is on top, when the holder is absent and when it has no button. The
    // number matches the captions: 2 belongs to txt_opt2, the training shortcut.
    auto* panel = BasePanel::topPanel();
    engine::Node* holder = panel ? panel->getChild("optBack" + std::to_string(i)) : nullptr;
    return holder ? holder->getChildByName("btn") : nullptr;
}

class DefeatScreenTest : public testsupport::ScreenEnv {
protected:
    void SetUp() override {
        ScreenEnv::SetUp();
        PlayerOptData::load();
        BattleSystem::load();
        BattleOver::load();
        // Set after the load, and high enough for a campaign defeat to offer the fight again. A
        // test that needs a lower level sets it before opening the panel.
        PlayerOptData::setLevel(25);
    }
    void TearDown() override {
        // The panel goes first, while the battle data it was opened on is still in place; only
        // then are the systems loaded anew for the next test.
        BattleOverLostPanel::closePanelOnClick();
        BattleOver::load();
        BattleSystem::load();
        ScreenEnv::TearDown();
    }
    // The same exp and gold go to the battle and to the result, so both sources agree whichever
    // one the panel reads.
    void openLost(bool guard, int exp = 0, int gold = 0) {
        const TacticInfo none;
        const BattleSystem::Drops noDrops;
        if (guard) BattleSystem::initGuardOilBattle(none, none, noDrops, exp, gold, 0, 0);
        else BattleSystem::initMainBattle(none, none, noDrops, exp, gold, 0);
        seconds(3);  // the switch to the battle scene is over
        BattleSystem::BattleResult r;
        r.exp = exp;
        r.gold = gold;
        // A guard wave keeps the default that BattleResult gives this field; only the campaign
        // fight sets it explicitly.
        if (!guard) r.isSpecal = false;
        BattleOver::openScreen("BattleOverLostPanel", r);
    }
};

TEST_F(DefeatScreenTest, CampaignDefeatShowsLevelRewardsAndShortcuts) {
    // Exp comes before gold here. The two differ, so a panel that swapped them would fail: 40 must
    // appear in txt_exp and 70 in txt_gold.
    openLost(false, 40, 70);
    ASSERT_NE(BattleOverLostPanel::instance(), nullptr);
    EXPECT_EQ(topLayout(), "panel_game_over_lost");
    EXPECT_EQ(text("txt_gold"), "70");
    EXPECT_EQ(text("txt_exp"), "40");
    EXPECT_EQ(text("txt_tip"), lang("panel_game_over_getUp"));
    EXPECT_FALSE(shown(widget("liteContainerBack")));
    EXPECT_EQ(text("txt_opt1"), lang("panel_game_over_part"));
    EXPECT_EQ(text("txt_opt2"), lang("panel_game_over_train"));
    EXPECT_EQ(text("txt_opt3"), lang("panel_game_over_getShip"));
    EXPECT_TRUE(shown(widget("btn_fight")));
    EXPECT_EQ(text("btn_fight", "txt_name"), lang("panel_game_over_fight"));
    // The red result line belongs to guard waves; the next test finds it under this same name.
    EXPECT_EQ(findNamed(BattleOverLostPanel::instance()->layout(), "guard_result"), nullptr);
}

TEST_F(DefeatScreenTest, FightAgainHiddenBelowLevelTwentyAndForGuardWaves) {
    PlayerOptData::setLevel(12);
    openLost(false);
    EXPECT_FALSE(shown(widget("btn_fight")));
    // The first panel must be gone before the second opens, or the checks below could read the
    // campaign screen instead of the guard one.
    BattleOverLostPanel::closePanelOnClick();

    // Back at 25, where a campaign defeat shows the button, so its absence now comes from the
    // guard wave and not from the level.
    PlayerOptData::setLevel(25);
    openLost(true);
    EXPECT_FALSE(shown(widget("btn_fight")));
    auto* line = dynamic_cast<engine::Label*>(findNamed(BattleOverLostPanel::instance()->layout(), "guard_result"));
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->string(), lang("panel_oilfiled_battle_result_2"));
    EXPECT_EQ(line->color(), (engine::Color3B{255, 0, 0}));
}

TEST_F(DefeatScreenTest, ShortcutLeavesTheBattleThenOpensItsScreen) {
    openLost(false);
    seconds(0.5);
    tap(shortcut(2));
    frames(3);
    EXPECT_EQ(ShipSystem::pendingScreen(), std::nullopt);  // not before the battle is left
    // Time for the way out of the battle. The dock becomes pending during this wait, not at the
    // tap, which the check above pins down.
    seconds(2.0);
    // The training shortcut makes the dock pending on its training tab.
    EXPECT_EQ(ShipSystem::pendingScreen(), ShipSystem::SHIPSYSTEM_DOCK);
    EXPECT_TRUE(ShipSystem::dockTrain());
    EXPECT_FALSE(PartsSystem::isOpenFlag());  // the parts shortcut did not run
    EXPECT_EQ(BattleOverLostPanel::instance(), nullptr);
}

TEST_F(DefeatScreenTest, ClosingClearsTheFightAgainFlag) {
    openLost(false);
    // Raised by hand, so that the false expected after the close proves that closing cleared it.
    BattleSystem::flags().onemoreplay_flag_lost = true;
    BattleOver::closeScreen("BattleOverLostPanel");
    EXPECT_EQ(BattleOverLostPanel::instance(), nullptr);
    EXPECT_FALSE(BattleSystem::flags().onemoreplay_flag_lost);
    EXPECT_TRUE(TutorialManager::state().pause);
}

// The arena and plunder defeat screens, opened after their fights are set up.
class PvpDefeatTest : public DefeatScreenTest {
protected:
    void SetUp() override {
        // The base set-up loads the player data, so the name, power and camp below have to come
        // after it.
        DefeatScreenTest::SetUp();
        PlayerOptData::setName("Admiral");
        PlayerOptData::setPower(400);
        PlayerOptData::setCamp(1);
        // Power 0 makes the screen derive a figure from the player's own 400. Camp 2 is the one
        // drawn with the Iron emblem, and 95 and 120 are the rival's and the player's places.
        ArenaSystem::setArena_value("Rival", 0, 2, 95, 120, 640, 410, "20000095");
        PlunderSystem::load();
        PlunderSystem::set_value("Pirate king", 0, 3);
    }
    void TearDown() override {
        // A test may have opened either panel, so both are closed before the base class closes its
        // own and reloads the battle data.
        BattleOverPvpLostPanel::closePanelOnClick();
        BattleOverQiangduoLostPanel::closePanelOnClick();
        DefeatScreenTest::TearDown();
    }
    // Any type other than arena or mail replay falls through to plunder, the one case that changes
    // the panel name. Honour always goes into the result, but only the arena battle is also
    // started with it.
    void open(int type, int honour = 0) {
        const TacticInfo none;
        const BattleSystem::Drops noDrops;
        const char* panel = "BattleOverPvpLostPanel";
        if (type == BattleSystem::BATTLE_TYPE_ARENA) BattleSystem::initArenaBattle(none, none, 0, 0, 0, honour);
        else if (type == BattleSystem::BATTLE_TYPE_EMAIL_REPLAY)
            BattleSystem::EmailRepalybattleInit(side("Raider", 777, 1), side("Keeper", 555, 3));
        else {
            BattleSystem::initRobbertyBattle(none, none, noDrops, 0, 0, 0);
            panel = "BattleOverQiangduoLostPanel";
        }
        seconds(3);
        BattleSystem::BattleResult r;
        r.honour = honour;
        BattleOver::openScreen(panel, r);
    }
    static std::string power(std::string_view side) {
        auto* digits = dynamic_cast<engine::BitmapLabel*>(findNamed(widget(side, "txt_zhandouli"), "power"));
        return digits ? digits->string() : "<none>";
    }
    static std::string emblem(std::string_view side) {
        // The camp is recognised by the name of the sprite's frame: in these tests 1 gives
        // Justice, 2 Iron and 3 Glory.
        auto* s = dynamic_cast<engine::Sprite*>(findNamed(widget(side, "img_camp"), "emblem"));
        return s && s->spriteFrame() ? s->spriteFrame()->name : "<none>";
    }
};

TEST_F(PvpDefeatTest, ArenaDefeatShowsSidesHonourToastAndChallengeAtAnyLevel) {
    // A campaign defeat hides the fight-again button at level 12, so seeing it here at 10 shows
    // that the arena has no such limit.
    PlayerOptData::setLevel(10);
    open(BattleSystem::BATTLE_TYPE_ARENA, 7);
    ASSERT_NE(BattleOverPvpLostPanel::instance(), nullptr);
    EXPECT_EQ(topLayout(), "panel_game_over_lost_pvp");
    EXPECT_EQ(lastToast(), lang("arenaBattleResult_2"));
    EXPECT_EQ(text("left_item", "txt_name"), "Admiral");
    EXPECT_EQ(power("left_item"), "400");
    EXPECT_EQ(emblem("left_item"), "Justice-insets.png");
    EXPECT_EQ(text("right_item", "txt_name"), "Rival");
    EXPECT_EQ(power("right_item"), "420");  // listed with power 0: 105% of the player's
    EXPECT_EQ(emblem("right_item"), "Iron-insets.png");
    EXPECT_EQ(text("rongyu_comment"), lang("panel_game_over_pvp_5"));
    EXPECT_EQ(text("rongoyu"), "+7");
    EXPECT_TRUE(shown(widget("btn_fight")));
    EXPECT_EQ(text("btn_fight", "txt_name"), lang("panel_game_over_fight_4"));
    EXPECT_EQ(text("txt_opt2"), lang("panel_game_over_train"));
}

TEST_F(PvpDefeatTest, MailReplayWonByTheAttackerShowsTheRecordedSidesOnly) {
    // Set-up has also stored Admiral and Rival, so finding Raider and Keeper proves that the sides
    // come from the recording.
    open(BattleSystem::BATTLE_TYPE_EMAIL_REPLAY);
    ASSERT_NE(BattleOverPvpLostPanel::instance(), nullptr);
    EXPECT_EQ(text("left_item", "txt_name"), "Raider");
    EXPECT_EQ(power("left_item"), "777");
    EXPECT_EQ(text("right_item", "txt_name"), "Keeper");
    EXPECT_EQ(emblem("right_item"), "Glory-insets.png");
    EXPECT_FALSE(shown(widget("rongoyu")));
    EXPECT_FALSE(shown(widget("rongyu_comment")));
    EXPECT_FALSE(shown(widget("btn_fight")));
    EXPECT_EQ(lastToast(), "");
}

TEST_F(PvpDefeatTest, PlunderDefeatDrawsTheTargetAndRefreshesOnEveryClose) {
    PlayerOptData::setLevel(10);  // plunder is offered again below level 20
    open(BattleSystem::BATTLE_TYPE_ROBBERY);
    ASSERT_NE(BattleOverQiangduoLostPanel::instance(), nullptr);
    EXPECT_EQ(topLayout(), "panel_game_over_lost_qiangduo");
    EXPECT_EQ(text("right_item", "txt_name"), "Pirate king");
    // The target was stored with power 0, so the arena's rule applies: 105% of 400 is 420.
    EXPECT_EQ(power("right_item"), "420");
    EXPECT_TRUE(shown(widget("btn_fight")));
    EXPECT_EQ(text("btn_fight", "txt_name"), lang("panel_game_over_fight_2"));
    EXPECT_EQ(lastToast(), "");
    BattleSystem::flags().onemoreplay_flag_lost = true;
    BattleOver::closeScreen("BattleOverQiangduoLostPanel");
    EXPECT_TRUE(PlunderSystem::refresh());
    // Lowered by hand so that the second close, through the replay button, has to raise it again
    // by itself.
    PlunderSystem::setRefresh(false);
    EXPECT_FALSE(BattleSystem::flags().onemoreplay_flag_lost);
    EXPECT_TRUE(TutorialManager::state().pause);

    open(BattleSystem::BATTLE_TYPE_ROBBERY);
    seconds(0.5);
    tap("btn_replay", "btn_blue");
    EXPECT_EQ(BattleOverQiangduoLostPanel::instance(), nullptr);
    EXPECT_TRUE(PlunderSystem::refresh());
}

TEST_F(PvpDefeatTest, PlunderShortcutLeavesTheBattleThenOpensTheDock) {
    open(BattleSystem::BATTLE_TYPE_ROBBERY);
    seconds(0.5);
    tap(shortcut(2));
    frames(3);
    seconds(2.0);
    EXPECT_EQ(ShipSystem::pendingScreen(), ShipSystem::SHIPSYSTEM_DOCK);
    EXPECT_TRUE(ShipSystem::dockTrain());
    EXPECT_EQ(BattleOverQiangduoLostPanel::instance(), nullptr);
    // Leaving through a shortcut also counts as a close, so the plunder list is marked for refresh
    // here too.
    EXPECT_TRUE(PlunderSystem::refresh());
}

}  // namespace
