/*
 * Checks the campaign's win and defeat screens: stars, rewards, the guard fight's outcome, fight
 * again, the tutorial hook, music and the share offer. fight() sets the battle type through its
 * init call and waits for the scene, record() builds the server's verdict, and openResult() opens
 * the panel by name. The order matters, since the screen chooses its look from the current fight
 * as well as from the record. An open win panel ignores a second opening, so tests that loop over
 * cases close it at the end of each round. The last test loads the layouts directly and checks the
 * name lookups that result screens rely on.
 */
#include "support/NodeCheck.h"
#include "support/ScreenEnv.h"
#include "tutorial/TutorialManager.h"

#include "battle/BattleSystem.h"
#include "campaign/BattleOverLostPanel.h"
#include "campaign/BattleOverWinPanel.h"
#include "campaign/MainWorldSystem.h"
#include "campaign/UnlockSystem.h"
#include "engine/Audio.h"
#include "engine/ClippingNode.h"
#include "engine/Label.h"
#include "frame/Config.h"
#include "frame/LayoutLoader.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "player/DropOptData.h"
#include "player/ItemDataLib.h"
#include "player/PlayerOptData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace {

// Result screens opened the way the battle controller opens them: the fight kind is set up by
// its init call, then the screen comes through the result hook.
class ResultScreensTest : public testsupport::ScreenEnv {
protected:
    // Level 25 is high enough for the fight-again button, which the special-fight test hides by
    // going down to 12. The star count starts at -1, a value no win gives, so a 2 read later must
    // have been written by the screen.
    void SetUp() override {
        ScreenEnv::SetUp();
        ItemDataLib::load();
        ItemDataLib::processData("normal/config/", "item.txt");
        PlayerOptData::load();
        BattleSystem::load();
        BattleOver::load();
        PlayerOptData::setLevel(25);
        MainWorldSystem::newStar() = -1;
    }
    // Closes both panels, since a test may leave either open, before the systems and the item
    // table beneath them are reset.
    void TearDown() override {
        BattleOverWinPanel::closePanelOnClick();
        BattleOverLostPanel::closePanelOnClick();
        BattleOver::load();
        BattleSystem::load();
        MainWorldSystem::newStar() = 0;
        ItemDataLib::load();
        ScreenEnv::TearDown();
    }

    // The condition reaches only the guard fight; the other kinds ignore it. A failed check here
    // leaves this helper, not the calling test.
    void fight(int type, int condition = 0) {
        const TacticInfo none;
        const BattleSystem::Drops noDrops;
        switch (type) {
            case BattleSystem::BATTLE_TYPE_MAIN_PVE: BattleSystem::initMainBattle(none, none, noDrops, 0, 0, 0); break;
            case BattleSystem::BATTLE_TYPE_MAIN_SPECIAL:
                BattleSystem::initMainSpecialBattle(none, none, noDrops, 0, 0, 0);
                break;
            case BattleSystem::BATTLE_TYPE_GUARD_OIL:
                BattleSystem::initGuardOilBattle(none, none, noDrops, 0, 0, 0, condition);
                break;
            default: FAIL() << "no set-up for type " << type;
        }
        // Guards against an init call that sets another type, which would make the screen take a
        // different branch from the one the test means to see.
        ASSERT_EQ(BattleSystem::getBattleType(), type);
        seconds(3);  // the switch to the battle scene is over
    }
    static void openResult(std::string_view panel, const BattleSystem::BattleResult& r) {
        BattleOver::openScreen(panel, r);
    }
    // A campaign record clears isSpecal; with campaign false the field keeps its default. Special
    // and guard fights pass false.
    static BattleSystem::BattleResult record(int star, int exp = 0, int gold = 0, bool campaign = true) {
        BattleSystem::BattleResult r;
        r.star = star;
        r.exp = exp;
        r.gold = gold;
        if (campaign) r.isSpecal = false;
        return r;
    }
    // Stars are numbered from 1, as in the layout.
    static engine::Node* star(int i) { return widget("star" + std::to_string(i)); }

};

// A two-star win: the level, rewards and button are there at once, while the stars come in by
// time.
TEST_F(ResultScreensTest, CampaignWinShowsSilverStarsOneAfterAnother) {
    fight(BattleSystem::BATTLE_TYPE_MAIN_PVE);
    openResult("BattleOverWinPanel", record(2, 50, 30));
    ASSERT_NE(BattleOverWinPanel::instance(), nullptr);
    EXPECT_EQ(topLayout(), "panel_game_over_win");
    EXPECT_EQ(MainWorldSystem::newStar(), 2);
    EXPECT_EQ(text("txt_exp"), "50");
    EXPECT_EQ(text("txt_gold"), "30");
    EXPECT_EQ(text("txt_player_lvl"), lang("banshuduiying_dengji") + ":" + std::to_string(PlayerOptData::getLevel()));
    EXPECT_EQ(text("btn_fight", "txt_name"), lang("panel_game_over_fight"));
    EXPECT_TRUE(shown(widget("btn_fight")));
    auto* s1 = dynamic_cast<engine::Sprite*>(star(1));
    ASSERT_NE(s1, nullptr);
    // Checked before any wait: the silver picture is set while the star is still hidden.
    EXPECT_EQ(s1->spriteFrame()->name, "Silver-star_03.png");

    // Clock from opening: at 0.45 s no star is out, at 0.55 s the first is, and at 1.05 s the
    // second, so they start about half a second apart.
    seconds(0.45);
    EXPECT_FALSE(shown(star(1)));
    seconds(0.1);
    EXPECT_TRUE(shown(star(1)));
    EXPECT_FALSE(shown(star(2)));
    seconds(0.5);
    EXPECT_TRUE(shown(star(2)));
    // At 2.05 s the first star's entrance has ended and it must rest at full opacity and natural
    // size.
    seconds(1.0);
    EXPECT_EQ(star(1)->opacity(), 255);
    EXPECT_FLOAT_EQ(star(1)->scaleX(), 1.f);
    // The star that was not won stays hidden, but its empty backing still shows.
    EXPECT_FALSE(shown(star(3)));
    EXPECT_TRUE(shown(widget("starBack3")));
}

// The level is lowered before the screen opens, because the button is decided then. The record is
// not a campaign one, so the layout's own star pictures must stay.
TEST_F(ResultScreensTest, SpecialWinKeepsLayoutStarsAndLowLevelHidesFightAgain) {
    PlayerOptData::setLevel(12);
    fight(BattleSystem::BATTLE_TYPE_MAIN_SPECIAL);
    openResult("BattleOverWinPanel", record(3, 0, 0, false));
    auto* s3 = dynamic_cast<engine::Sprite*>(star(3));
    ASSERT_NE(s3, nullptr);
    EXPECT_NE(s3->spriteFrame()->name, "Silver-star_03.png");
    seconds(2.0);
    for (int i = 1; i <= 3; ++i) EXPECT_TRUE(shown(star(i))) << i;
    EXPECT_FALSE(shown(widget("btn_fight")));
}

TEST_F(ResultScreensTest, FirstWinMarkNeedsBothValuesAboveTwiceTheCard) {
    struct Case {
        int exp, gold;
        bool mark;
    };
    // Twice the base of 100 and 60 is 200 and 120, and both values must lie strictly above: 201
    // with 121 earns the mark, 200 with 121 or 201 with 120 misses it by one.
    for (const Case c : {Case{201, 121, true}, Case{200, 121, false}, Case{201, 120, false}}) {
        fight(BattleSystem::BATTLE_TYPE_MAIN_PVE);
        // The base rewards belong to the fight just set up and have to be in place before the
        // screen opens, which is when the mark is decided.
        BattleSystem::setFirstBaseData(100, 60);
        openResult("BattleOverWinPanel", record(3, c.exp, c.gold));
        EXPECT_EQ(shown(widget("first_win_1")), c.mark) << c.exp << "/" << c.gold;
        // The mark and the rewards' title stand apart on their line.
        if (c.mark) {
            EXPECT_EQ(testsupport::screenFaults(), "");
        }
        // Without closing, the next case's record would be ignored and the first one's mark
        // checked again.
        BattleOverWinPanel::closePanelOnClick();
    }
}

TEST_F(ResultScreensTest, DropsFillTheGridInOrderAndUnknownOnesAreLeftOut) {
    fight(BattleSystem::BATTLE_TYPE_MAIN_PVE);
    auto r = record(1);
    // Gold (3), diamonds (4) and research points (5) are their kind: a cell with its word each.
    r.dropList = {{1, 1001, 3}, {1, 999999, 1}, {3, 0, 600}, {4, 0, 20}, {5, 0, 15}, {1, 1002, 7}};
    openResult("BattleOverWinPanel", r);
    engine::Node* content = widget("item1Container");
    ASSERT_NE(content, nullptr);
    std::vector<std::string> counts, names;
    // The container holds holders and each holder holds cells; walking both levels in child order
    // gives the cells in the order the drops were placed.
    for (const auto& holder : content->children())
        for (const auto& cell : holder->children()) {
            counts.push_back(dynamic_cast<engine::Label*>(toolkit::findWidget(cell.get(), "txt_num"))->string());
            names.push_back(dynamic_cast<engine::Label*>(toolkit::findWidget(cell.get(), "txt_name"))->string());
        }
    // Six drops make five cells: 999999 has no row and leaves no gap, so 600 follows 3 directly.
    EXPECT_EQ(counts, (std::vector<std::string>{"3", "600", "20", "15", "7"}));
    // The first and last names belong to items and come from the item table, so they are cut off;
    // the middle three must be the words for gold, diamonds and research points.
    EXPECT_EQ(std::vector<std::string>(names.begin() + 1, names.end() - 1),
              (std::vector<std::string>{lang("panel_reward_txt_comment_1"), lang("panel_reward_txt_comment_2"),
                                        lang("panel_reward_txt_comment_3")}));
}

TEST_F(ResultScreensTest, GuardWinReplacesStarsWithItsOutcome) {
    struct Case {
        int condition;
        const char* key;
        engine::Color3B colour;
    };
    // Condition 1 means the wave broke through: red text and no next wave. Condition 0 gives green
    // text and the button.
    for (const Case c : {Case{1, "panel_oilfiled_battle_result_1", {255, 0, 0}},
                         Case{0, "panel_oilfiled_battle_result_3", {0, 255, 0}}}) {
        // The condition goes in twice, once with the fight's set-up and once in the record, so
        // both sources agree whichever the screen reads.
        fight(BattleSystem::BATTLE_TYPE_GUARD_OIL, c.condition);
        auto r = record(3, 0, 0, false);
        r.condition = c.condition;
        openResult("BattleOverWinPanel", r);
        seconds(2.0);
        // The record carries three stars and the wait is long enough for all of them, so hidden
        // stars here are a choice of the guard screen and not a matter of time.
        for (int i = 1; i <= 3; ++i) {
            EXPECT_FALSE(shown(star(i)));
            EXPECT_FALSE(shown(widget("starBack" + std::to_string(i))));
        }
        auto* line = dynamic_cast<engine::Label*>(findNamed(BattleOverWinPanel::instance()->layout(), "guard_result"));
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(line->string(), lang(c.key));
        EXPECT_EQ(line->color(), c.colour);
        // The next wave is offered unless the wave broke through.
        EXPECT_EQ(shown(widget("btn_fight")), c.condition != 1);
        // The caption is checked in both rounds, even where the button is hidden.
        EXPECT_EQ(text("btn_fight", "txt_name"), lang("panel_game_over_fight_3"));
        BattleOverWinPanel::closePanelOnClick();
    }
}

TEST_F(ResultScreensTest, OpenTwiceKeepsOneAndClosingClearsFlagAndPausesTutorial) {
    fight(BattleSystem::BATTLE_TYPE_MAIN_PVE);
    openResult("BattleOverWinPanel", record(1));
    auto* first = BattleOverWinPanel::instance();
    openResult("BattleOverWinPanel", record(3));
    // The same object with the first record: the second opening neither replaces the panel nor
    // updates it.
    EXPECT_EQ(BattleOverWinPanel::instance(), first);
    EXPECT_EQ(first->record().star, 1);

    // Raised by hand so that closing has something to clear.
    BattleSystem::flags().onemoreplay_flag_win = true;
    BattleOver::closeScreen("BattleOverWinPanel");
    EXPECT_EQ(BattleOverWinPanel::instance(), nullptr);
    EXPECT_FALSE(BattleSystem::flags().onemoreplay_flag_win);
    EXPECT_TRUE(TutorialManager::state().pause);
    EXPECT_EQ(topLayout(), "");
}

TEST_F(ResultScreensTest, FightAgainSetsTheFlagsAndKeepsTheScreen) {
    fight(BattleSystem::BATTLE_TYPE_MAIN_PVE);
    openResult("BattleOverWinPanel", record(2));
    // Set beforehand so that the press can be seen to clear it while raising the other flag. The
    // panel stays, because the button itself only leaves flags.
    BattleSystem::flags().replay_flag = true;
    seconds(0.5);
    tap("btn_fight", "btn_blue");
    EXPECT_TRUE(BattleSystem::flags().onemoreplay_flag_win);
    EXPECT_FALSE(BattleSystem::flags().replay_flag);
    EXPECT_NE(BattleOverWinPanel::instance(), nullptr);
}

TEST_F(ResultScreensTest, TutorialHookRunsAFifthOfASecondAfterOpening) {
    struct Case {
        int level;
        bool first;
        int steps;
    };
    // Levels 1 and 2 keep the first-run hold on and run no step; 3 and 30 release it and run
    // exactly one. The neighbours 2 and 3 pin the boundary.
    for (const Case c : {Case{1, true, 0}, Case{2, true, 0}, Case{3, false, 1}, Case{30, false, 1}}) {
        // The hold starts the other way round, so the screen's own setting shows; the last
        // round's close left the tutorial paused.
        runTutorial();
        TutorialManager::SetPause(false);
        TutorialManager::setFirst(!c.first);
        PlayerOptData::setLevel(c.level);
        fight(BattleSystem::BATTLE_TYPE_MAIN_PVE);
        openResult("BattleOverWinPanel", record(1));
        // Looks on both sides of the 0.2 s delay: at 0.1 s the hold is still the opposite value
        // set above, at 0.3 s it is the screen's own.
        seconds(0.1);
        EXPECT_EQ(TutorialManager::state().first, !c.first) << c.level;
        seconds(0.2);
        EXPECT_EQ(TutorialManager::state().first, c.first) << c.level;
        EXPECT_EQ(tutorialSteps(), c.steps) << c.level;
        BattleOverWinPanel::closePanelOnClick();
    }
}

TEST_F(ResultScreensTest, VictoryStopsTheMusicAndMarksTheWinDefeatDoesNot) {
    UnlockSystem::shared().BattleWin = false;
    fight(BattleSystem::BATTLE_TYPE_MAIN_PVE);
    // The defeat goes first: once a victory has raised BattleWin, a defeat could no longer be
    // shown to leave it alone.
    BattleOver::openScreen("BattleOverLostPanel", record(0));
    EXPECT_FALSE(UnlockSystem::shared().BattleWin);
    BattleOverLostPanel::closePanelOnClick();
    openResult("BattleOverWinPanel", record(2));
    EXPECT_TRUE(UnlockSystem::shared().BattleWin);
    // The tests run on the headless audio, which records each call, so a stop can be found in its
    // list without any sound.
    auto& calls = static_cast<engine::HeadlessAudio&>(engine::audio()).calls();
    EXPECT_NE(std::find_if(calls.begin(), calls.end(), [](const auto& c) { return c.op == "stopMusic"; }),
              calls.end());
}

// The offer itself is the share rules' (tested with the client on a share channel): outside the
// share channels the group stays hidden, its caption and reward filled.
TEST_F(ResultScreensTest, ShareOfferIsHiddenOutsideTheShareChannels) {
    fight(BattleSystem::BATTLE_TYPE_MAIN_PVE);
    openResult("BattleOverWinPanel", record(3));
    EXPECT_FALSE(shown(widget("share")));
    // Texts are read from hidden widgets too, which shows the group is filled even though it is
    // not offered.
    EXPECT_EQ(text("share", "txt_name"), lang("btn_share_first"));
    EXPECT_EQ(text("share", "cointxt"), "100");
}

}  // namespace

namespace {

// Repeated names resolve from the root to the first in layout order: the leave button's label and
// the fight-again button; the drop list is the content of a clipped area.
TEST_F(ResultScreensTest, RootLookupsFindTheFrameWidgetsOfEveryResultLayout) {
    // Works on bare layouts without a panel, so a failure here points at the layout files or the
    // lookup order and not at a screen's code. Every win and defeat layout must answer the same
    // names.
    for (const char* name : {"panel_game_over_win", "panel_game_over_lost", "panel_game_over_win_pvp",
                             "panel_game_over_lost_pvp", "panel_game_over_win_qiangduo",
                             "panel_game_over_lost_qiangduo"}) {
        auto root = LayoutLoader::load(std::string(Config::LAYOUT_PATH) + name);
        // The group that holds the widget (a caption sits in its button, inside the group).
        auto parentName = [&](std::string_view w) {
            // Climbs from the widget to the nearest enclosing group and names it. For txt_name the
            // climb passes the button that holds the caption and ends at btn_close. A widget that
            // is missing or has no group gives a dash, which then shows in the failure message.
            engine::Node* n = root->getChild(w);
            engine::Node* p = n ? n->parent() : nullptr;
            while (p && !dynamic_cast<LayoutLoader::Group*>(p)) p = p->parent();
            return p ? p->name() : std::string("-");
        };
        EXPECT_EQ(parentName("btn_red"), "btn_close") << name;
        EXPECT_EQ(parentName("btn_blue"), "btn_fight") << name;
        EXPECT_EQ(parentName("txt_name"), "btn_close") << name;
        engine::Node* list = root->getChild("item1Container");
        ASSERT_NE(list, nullptr) << name;
        // The list must hang directly under the clipping node, or drops beyond the visible area
        // would be drawn over the rest of the panel.
        EXPECT_NE(dynamic_cast<engine::ClippingNode*>(list->parent()), nullptr) << name;
        for (const char* w : {"shade", "background", "liteContainerBack_2", "liteContainerBack"})
            EXPECT_NE(root->getChild(w), nullptr) << name << "/" << w;
    }
}

}  // namespace
