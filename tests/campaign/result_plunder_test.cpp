/*
 * Plays a won plunder fight through to its result screen and checks the piece line, the three
 * boxes, replay, closing and the tutorial steps. The fixture fills the tables from the shipped
 * config and names the raided piece; win() then sets up a fight and opens the result by name
 * through BattleOver. From there a test touches a box, waits out the reveal and reads both the
 * widgets and the panel's static state. That state outlives a single panel object, so rounds
 * within one test close the panel, and the fixture resets it between tests.
 */
#include "support/ScreenEnv.h"
#include "campaign/result_env.h"
#include "tutorial/TutorialManager.h"

#include "channels/ViplDataLib.h"

#include "arena/PlunderSystem.h"
#include "battle/BattleSystem.h"
#include "campaign/BattleOver.h"
#include "campaign/BattleOverQiangduoWinPanel.h"
#include "player/ClientDropDataLib.h"
#include "engine/Label.h"
#include "engine/Random.h"
#include "engine/Sprite.h"
#include "engine/Widgets.h"
#include "parts/PartTables.h"
#include "toolkit/LoadingFrame.h"
#include "player/DropOptData.h"
#include "player/ItemDataLib.h"
#include "player/PlayerOptData.h"
#include "player/VirtualDataLib.h"

#include <gtest/gtest.h>

#include <fstream>

#include <set>
#include <string>
#include <vector>

namespace {

using Panel = BattleOverQiangduoWinPanel;
// Two pieces of the heavy turret's set in the part-piece table.
constexpr int kWanted = 110301;
// Differs from the raided piece, so a drop of it shows that the piece line compares ids and does
// not accept just any piece.
constexpr int kOther = 110302;

// Keeps no members: everything under test sits in static systems, so isolation between tests rests
// on SetUp and TearDown alone.
class PlunderWinTest : public testsupport::ScreenEnv {
protected:
    // Each table is first reset with load() and then filled with processData(); a table that was
    // only reset yields no rows.
    void SetUp() override {
        ScreenEnv::SetUp();
        ItemDataLib::load();
        ItemDataLib::processData("normal/config/", "item.txt");
        VirtualDataLib::load();
        VirtualDataLib::processData("normal/config/", "virtualData.txt");
        ClientDropDataLib::load();
        ClientDropDataLib::processData("normal/config/", "ClientDropData.txt");
        PlayerOptData::load();
        BattleSystem::load();
        BattleOver::load();
        Panel::load();
        PlunderSystem::load();
        // A fixed seed makes the decoys the same on every run;
        // DecoysAreDrawnOnlyFromThePlunderPool reseeds for itself.
        engine::Random::seed(7);
        PartDataLib::load();
        PartDataLib::processData("normal/config/", "parts.txt");
        PartspiecesDataLib::load();
        PartspiecesDataLib::processData("normal/config/", "partspieces.txt");
        // The piece raided for, as the piece popup's raid button leaves it.
        PlunderSystem::GetRobberyList(kWanted);
        LoadingFrame_Hide();
    }
    // The panel closes before its own state and the tables it was built from are reset. The VIP
    // table is reset here although SetUp never fills it, because honourPercent() does so from
    // inside a test.
    void TearDown() override {
        ViplDataLib::load();
        Panel::closePanelOnClick();
        Panel::load();
        BattleOver::load();
        BattleSystem::load();
        PartspiecesDataLib::load();
        PartDataLib::load();
        ClientDropDataLib::load();
        VirtualDataLib::load();
        ItemDataLib::load();
        ScreenEnv::TearDown();
    }

    // A won plunder fight, opened the way the battle controller opens its result.
    void win(std::vector<BattleSystem::BattleDrop> drops) {
        // Fleets and drops stay empty at set-up: the boxes are filled from the BattleResult that
        // reopen() passes, not from these.
        const TacticInfo none;
        const BattleSystem::Drops noDrops;
        BattleSystem::initRobbertyBattle(none, none, noDrops, 0, 0, 1);
        // Lets the switch to the battle scene finish before the result opens over it.
        seconds(3);
        reopen(std::move(drops));
    }
    // Opens the result without setting up a fight. After win() it stands for the replay's return:
    // the fight is still the same one, so boxes kept for a replay come back, whereas another win()
    // starts fresh.
    void reopen(std::vector<BattleSystem::BattleDrop> drops) {
        BattleSystem::BattleResult r;
        r.star = 1;
        r.dropList = std::move(drops);
        BattleOver::openScreen("BattleOverQiangduoWinPanel", r);
        seconds(0.3);  // the opening animation is over
    }
    // Boxes count from 1 here, while Panel::boxEntries() counts from 0. Gives null when no panel
    // is open.
    static engine::Node* cell(int i) {
        return Panel::instance() ? findNamed(Panel::instance()->layout(), "box" + std::to_string(i)) : nullptr;
    }
    // Passes a null cell through, so in(cell(i), name) is null instead of a crash when the panel
    // or the cell is missing.
    static engine::Node* in(engine::Node* c, const char* name) { return c ? toolkit::findWidget(c, name) : nullptr; }
    // Gives an empty string when the widget is missing or is no label, so a comparison with real
    // text fails cleanly.
    static std::string label(engine::Node* c, const char* name) {
        auto* l = dynamic_cast<engine::Label*>(in(c, name));
        return l ? l->string() : "";
    }
    // False for a missing button as well as for a disabled one.
    static bool enabled(const char* group, const char* button) {
        auto* b = dynamic_cast<engine::Button*>(widget(group, button));
        return b && b->isEnabled();
    }
    void touchBox(int i) { tap(in(cell(i), "bg_box")); }
    // What stands at each place, left to right: the name in each cell ordered by x.
    static std::vector<std::string> namesByPlace() {
        // Needs an open panel with all three cells, since the sort reads each one's position.
        // Cells change places on a touch: after box 3 is touched, cell 1 stands rightmost and its
        // name comes last.
        std::vector<engine::Node*> cells{cell(1), cell(2), cell(3)};
        std::sort(cells.begin(), cells.end(), [](auto* a, auto* b) { return a->position().x < b->position().x; });
        std::vector<std::string> out;
        for (auto* c : cells) out.push_back(label(c, "txt_name"));
        return out;
    }

    // The deployment's VIP table: the player's level 0 adds `percent` to honour rewards.
    void honourPercent(int percent) { resulttest::honourPercent(writableDir(), percent); }
};

TEST_F(PlunderWinTest, WantedPieceTakenHidesFightAgainAndTheTouchedBoxRevealsTheSpoils) {
    // A drop is type, id, count. With two known drops the first decides the piece line and the
    // second is the spoils, so the boxes hold five of item 1002.
    win({{10, kWanted, 1}, {1, 1002, 5}});
    ASSERT_NE(Panel::instance(), nullptr);
    EXPECT_EQ(topLayout(), "panel_game_over_win_qiangduo");
    EXPECT_EQ(text("txt_getpiece_1"), lang("panel_game_over_txt_suipian_comment_1"));
    // The caption and its colon on one line, before the piece's name.
    auto* taken = dynamic_cast<engine::Label*>(widget("txt_getpiece_1"));
    ASSERT_NE(taken, nullptr);
    EXPECT_EQ(taken->lines().size(), 1u);
    EXPECT_EQ(text("txt_getpiece_2"), PartspiecesDataLib::getDataByid(kWanted)->name);
    EXPECT_FALSE(shown(widget("txt_nopieces")));
    EXPECT_FALSE(shown(widget("btn_fight")));
    EXPECT_EQ(Panel::pieceResult(), Panel::Piece::Taken);
    EXPECT_TRUE(shown(widget("comment")));
    for (int i = 1; i <= 3; ++i) {
        EXPECT_TRUE(shown(in(cell(i), "bg_box"))) << i;
        EXPECT_FALSE(shown(in(cell(i), "image"))) << i;
    }
    // Closed boxes: the buttons do nothing.
    EXPECT_FALSE(enabled("btn_replay", "btn_blue"));
    EXPECT_FALSE(enabled("btn_close", "btn_red"));
    // The tap on a disabled button must leave the panel open and no replay pending.
    tap("btn_replay", "btn_blue");
    EXPECT_NE(Panel::instance(), nullptr);
    EXPECT_FALSE(Panel::replayPending());

    // Copied before the touch, because the touch moves the cells.
    const engine::Vec2 third = cell(3)->position();
    // Entries follow the places, cells keep their numbers: the spoils are now entry 2, the third
    // place, but the cell that shows them is still cell 1, moved there. The checks below therefore
    // read the prize from cell(1) and a decoy from cell(3).
    touchBox(3);
    ASSERT_EQ(Panel::boxEntries().size(), 3u);
    EXPECT_TRUE(Panel::boxEntries()[2].light);
    EXPECT_EQ(Panel::boxEntries()[2].count, 5);
    EXPECT_EQ(cell(1)->position(), third);
    EXPECT_FALSE(enabled("btn_close", "btn_red"));  // still revealing
    // The extra tenth puts the checks safely past the end of the reveal, when the buttons come
    // alive.
    seconds(Panel::REVEAL + 0.1);

    EXPECT_TRUE(enabled("btn_replay", "btn_blue"));
    EXPECT_TRUE(enabled("btn_close", "btn_red"));
    EXPECT_FALSE(shown(widget("comment")));
    EXPECT_EQ(label(cell(1), "txt_num"), "5");
    EXPECT_TRUE(shown(in(cell(1), "numBack")));
    EXPECT_TRUE(shown(findNamed(cell(1), "shine")));
    // The decoy moved to the first place is greyed under a mask.
    auto* decoyName = dynamic_cast<engine::Label*>(in(cell(3), "txt_name"));
    ASSERT_NE(decoyName, nullptr);
    EXPECT_EQ(decoyName->color(), (engine::Color3B{150, 150, 150}));
    EXPECT_TRUE(shown(findNamed(cell(3), "mask")));
    // The prize's cell has no mask node at all, so this looks for null and not for a hidden node.
    EXPECT_EQ(findNamed(cell(1), "mask"), nullptr);
    for (int i = 1; i <= 3; ++i) {
        EXPECT_FALSE(shown(in(cell(i), "bg_box"))) << i;
        EXPECT_TRUE(shown(in(cell(i), "image"))) << i;
        // The badge only for counts other than 1.
        EXPECT_EQ(shown(in(cell(i), "numBack")), label(cell(i), "txt_num") != "1") << i;
    }
}

// Runs each drop list through a whole round. Unknown drops are left out first; then one drop is
// the spoils, two give a piece and the spoils, and none or three light no box. The last case loses
// 999999 and is left with two, so the box shows the 2 of item 1002.
TEST_F(PlunderWinTest, PieceLineAndGrantedBoxFollowTheDrops) {
    struct Case {
        std::vector<BattleSystem::BattleDrop> drops;
        bool granted;
        int count;
    };
    const Case cases[] = {
        {{{10, kOther, 1}, {1, 1001, 4}}, true, 4},             // another piece: not the wanted one
        {{{1, 1002, 6}}, true, 6},                           // one drop: the spoils alone
        {{}, false, 0},                                      // nothing granted
        {{{1, 1001, 1}, {1, 1002, 1}, {1, 1003, 1}}, false, 0},  // three: none of them is shown
        {{{10, kWanted, 1}, {1, 1002, 2}, {1, 999999, 3}}, true, 2},  // an unknown drop is left out
    };
    for (const Case& c : cases) {
        win(c.drops);
        // Picks out the last case, the one list with the wanted piece: the three plain items also
        // number three but grant nothing, and the list with the other piece has two drops.
        const bool pieceTaken = c.drops.size() == 3 && c.granted;
        EXPECT_EQ(Panel::pieceResult(), pieceTaken ? Panel::Piece::Taken : Panel::Piece::NotTaken) << c.drops.size();
        if (!pieceTaken) {
            EXPECT_EQ(text("txt_nopieces"), lang("panel_game_over_txt_suipian_comment_2"));
            EXPECT_FALSE(shown(widget("txt_getpiece_1")));
            EXPECT_TRUE(shown(widget("btn_fight")));
        }
        touchBox(2);
        seconds(Panel::REVEAL + 0.1);
        ASSERT_EQ(Panel::boxEntries().size(), 3u);
        // With nothing granted the touched box opens like the others but stays unlit.
        EXPECT_EQ(Panel::boxEntries()[1].light, c.granted);
        if (c.granted) {
            EXPECT_EQ(Panel::boxEntries()[1].count, c.count);
        }
        EXPECT_FALSE(shown(findNamed(cell(1), "mask")));  // box 1 is never greyed
        // Closes the round's panel so that the next win() opens a new one with its own drops.
        Panel::closePanelOnClick();
    }
}

// Replay closes the panel but keeps the opened boxes, and reopening must show the same names at
// the same places, with the buttons live and no new choice to make.
TEST_F(PlunderWinTest, ReplayReopensTheSameOpenBoxesUntilFightAgainOrClose) {
    win({{10, kWanted, 1}, {3, 0, 800}});
    touchBox(2);
    seconds(Panel::REVEAL + 0.1);
    const auto before = namesByPlace();
    // Index 1 is the middle place, the one touched. Gold has no row of its own, so its name is the
    // word for its kind.
    EXPECT_EQ(before[1], lang("panel_reward_txt_comment_1"));

    tap("btn_replay", "btn_blue");
    EXPECT_EQ(Panel::instance(), nullptr);
    EXPECT_TRUE(Panel::replayPending());
    EXPECT_TRUE(PlunderSystem::refresh());
    // Same drops and no new fight set-up, as when the replay of this fight ends.
    reopen({{10, kWanted, 1}, {3, 0, 800}});
    ASSERT_NE(Panel::instance(), nullptr);
    EXPECT_EQ(namesByPlace(), before);
    EXPECT_FALSE(shown(widget("comment")));
    EXPECT_TRUE(enabled("btn_close", "btn_red"));
    EXPECT_FALSE(shown(widget("btn_fight")));
    EXPECT_EQ(text("txt_getpiece_2"), PartspiecesDataLib::getDataByid(kWanted)->name);
    for (int i = 1; i <= 3; ++i) EXPECT_FALSE(shown(in(cell(i), "bg_box"))) << i;
    EXPECT_TRUE(shown(findNamed(cell(2), "shine")));
    EXPECT_TRUE(shown(findNamed(cell(1), "mask")));
    // Called directly because the closed-box picture is hidden by now and a tap would have nothing
    // to hit.
    Panel::OpenBoxAction(1);  // open boxes take no touch
    EXPECT_EQ(namesByPlace(), before);

    // Leaving forgets the boxes: the next result starts afresh.
    tap("btn_close", "btn_red");
    EXPECT_FALSE(Panel::replayPending());
    Panel::closePanelOnClick();
    EXPECT_TRUE(Panel::boxEntries().empty());
    EXPECT_EQ(Panel::pieceResult(), Panel::Piece::Undecided);
}

// Leaves five of item 1002 pending for a replay, then wins another fight with nine of item 1001.
// Setting up the new fight has to drop the pending boxes, or the old prize would be shown as the
// new one.
TEST_F(PlunderWinTest, PendingBoxesAreNotShownForADifferentFight) {
    win({{1, 1002, 5}});
    touchBox(1);
    seconds(Panel::REVEAL + 0.1);
    tap("btn_replay", "btn_blue");
    ASSERT_TRUE(Panel::replayPending());
    // The replay never came back (left mid-fight): a new plunder win must offer fresh boxes.
    win({{1, 1001, 9}});
    ASSERT_NE(Panel::instance(), nullptr);
    EXPECT_TRUE(shown(in(cell(1), "bg_box")));
    EXPECT_TRUE(shown(widget("comment")));
    EXPECT_FALSE(enabled("btn_close", "btn_red"));
    // Before any touch the spoils are entry 0, so the new count is read there.
    EXPECT_EQ(Panel::boxEntries()[0].count, 9);
}

// The name is built when the panel opens, so the percentage is set before win(). At 10 percent,
// 100 honour becomes 110 and the name is that amount with its word; at 0 the row's plain name
// stays.
TEST_F(PlunderWinTest, HonourRewardIsNamedWithTheVipBonus) {
    honourPercent(10);
    win({{8, 8, 1}});  // military honour worth 100
    EXPECT_EQ(Panel::boxEntries()[0].name, "110" + lang("panel_Military_upgrade_2"));
    Panel::closePanelOnClick();
    honourPercent(0);
    win({{8, 8, 1}});
    EXPECT_EQ(Panel::boxEntries()[0].name, VirtualDataLib::getDataById(8)->name);
}

TEST_F(PlunderWinTest, PieceIconsCarryThePieceMark) {
    // The second piece is the spoils and sits in cell 1 until a touch. Its picture is already
    // built while the box is closed, only hidden, so no reveal is needed to find the mark.
    win({{10, kWanted, 1}, {10, kOther, 3}});
    EXPECT_NE(findNamed(in(cell(1), "image"), "piece_mark"), nullptr);
}

// Gold, diamonds and research points have no row: the box that holds them shows their kind's word
// and picture in the top quality, as the other result screens' reward cells do.
TEST_F(PlunderWinTest, AmountsWonShowTheirKindsWordAndPicture) {
    struct Case {
        int type;
        const char* word;
        const char* picture;
    };
    const Case cases[] = {{3, "panel_reward_txt_comment_1", "jinbi"},
                          {4, "panel_reward_txt_comment_2", "zuanshi5"},
                          {5, "panel_reward_txt_comment_3", "science"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.picture);
        // A single drop is the spoils. The id is 0 because these kinds are told apart by type
        // alone.
        win({{c.type, 0, 300}});
        touchBox(2);
        seconds(Panel::REVEAL + 0.1);
        EXPECT_EQ(namesByPlace()[1], lang(c.word));
        EXPECT_EQ(Panel::boxEntries()[1].quality, 5);
        // Box 2 was touched, yet the picture is looked up in cell 1, the prize's cell, which has
        // moved to the middle.
        auto* icon = dynamic_cast<engine::Sprite*>(findNamed(in(cell(1), "image"), "icon"));
        ASSERT_NE(icon, nullptr);
        ASSERT_NE(icon->spriteFrame(), nullptr);
        EXPECT_NE(icon->spriteFrame()->name.find(c.picture), std::string::npos) << icon->spriteFrame()->name;
        Panel::closePanelOnClick();
    }
}

// Follows the branch from 9 to 10 on opening and to 11 after the reveal. The overlay is put up
// again before each step, because the step before took it away and its fate is what is checked.
TEST_F(PlunderWinTest, TutorialStepsOnOpeningAndAfterTheReveal) {
    using TutorialManager::state;
    runTutorialBranch(9);
    showTutorialOverlay();
    win({{1, 1002, 5}});
    EXPECT_EQ(tutorialOverlay(), Overlay::Forgotten);
    EXPECT_EQ(state().branch_index, 10);
    showTutorialOverlay();
    touchBox(1);
    seconds(Panel::REVEAL + 0.1);
    EXPECT_EQ(tutorialOverlay(), Overlay::Removed);
    EXPECT_EQ(state().branch_index, 11);
    showTutorialOverlay();
    Panel::closePanelOnClick();
    EXPECT_TRUE(state().pause);
    EXPECT_EQ(tutorialOverlay(), Overlay::Forgotten);

    // Closing left the tutorial paused; without this the second half would show nothing about
    // branch 7.
    TutorialManager::SetPause(false);
    runTutorialBranch(7);  // another step of the branch: nothing
    showTutorialOverlay();
    win({{1, 1002, 5}});
    touchBox(1);
    seconds(Panel::REVEAL + 0.1);
    EXPECT_EQ(tutorialOverlay(), Overlay::Shown);
    EXPECT_EQ(state().branch_index, 7);
}

TEST_F(PlunderWinTest, ClosingClearsTheFlagAndRefreshesThePlunderList) {
    win({{1, 1002, 5}});
    // Set by hand, as a press of the fight-again button would leave it, so that the clearing on
    // close shows.
    BattleSystem::flags().onemoreplay_flag_win = true;
    BattleOver::closeScreen("BattleOverQiangduoWinPanel");
    EXPECT_EQ(Panel::instance(), nullptr);
    EXPECT_FALSE(BattleSystem::flags().onemoreplay_flag_win);
    EXPECT_TRUE(PlunderSystem::refresh());
    EXPECT_EQ(topLayout(), "");
}

// win() passes unnamed fleets, so both names must come from elsewhere: the target's from
// PlunderSystem, set before the panel opens, and the player's from PlayerOptData.
TEST_F(PlunderWinTest, SidesShowThePlayerAndTheTarget) {
    PlunderSystem::set_value("Raider", 0, 2);
    win({{1, 1002, 5}});
    EXPECT_EQ(text("right_item", "txt_name"), "Raider");
    EXPECT_EQ(text("left_item", "txt_name"), PlayerOptData::getName());
}

TEST_F(PlunderWinTest, DecoysAreDrawnOnlyFromThePlunderPool) {
    // An emptied table must give null, not a row or a crash.
    ClientDropDataLib::load();
    EXPECT_EQ(ClientDropDataLib::getDataBy(), nullptr);
    ClientDropDataLib::processData("normal/config/", "ClientDropData.txt");
    std::set<int> seen;
    // One draw for each of 60 seeds: every row must belong to the plunder pool, and more than one
    // index must turn up, so the draw really varies.
    for (uint64_t s = 0; s < 60; ++s) {
        engine::Random::seed(s);
        const ClientDropRow* row = ClientDropDataLib::getDataBy();
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->id, ClientDropDataLib::POOL_PLUNDER_BOX);
        seen.insert(row->index);
    }
    EXPECT_GT(seen.size(), 1u);
}

}  // namespace
