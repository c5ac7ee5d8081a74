/*
 * Checks the arena victory screen, first its reward arithmetic on plain values and then the opened
 * panel. The rules pick a band by rank, add the VIP share to its honour and choose whose place and
 * score count. The fixture installs the same bands from the config table, stores the arena values,
 * starts the battle, waits out the scene switch and opens the panel with a result. A mail replay
 * takes its own path, with both sides recorded and no arena values stored.
 */
#include "support/ScreenEnv.h"
#include "campaign/result_env.h"
#include "tutorial/TutorialManager.h"

#include "arena/ArenaSystem.h"
#include "arena/ArenaTables.h"
#include "frame/Config.h"
#include "channels/ViplDataLib.h"

#include "battle/BattleSystem.h"
#include "campaign/BattleOver.h"
#include "campaign/BattleOverPvpWinPanel.h"
#include "engine/Label.h"
#include "player/PlayerOptData.h"

#include <gtest/gtest.h>

#include <fstream>

#include <string>
#include <vector>

namespace {

using resulttest::side;

using BattleOver::ArenaBand;
using BattleOver::ArenaValue;

// All label texts under a node, in tree order; a label's own children are its shadow.
std::string allText(engine::Node* n) {
    // A missing node reads as empty text, so a caller can compare with "" without first checking
    // that the line exists.
    if (!n) return "";
    if (auto* l = dynamic_cast<engine::Label*>(n)) return l->string();
    std::string out;
    for (const auto& c : n->children()) out += allText(c.get());
    return out;
}

// Each row opens with its first rank and closes with its honour; a band runs up to the next row's
// start. Rank 95 thus lies in the row of 51 and yields 120.
const std::vector<ArenaBand> kBands{{1, 900, 0, 300}, {11, 700, 0, 200}, {51, 500, 0, 120}, {101, 300, 0, 50}};

TEST(ArenaRewardRules, BandIsTheLastStartAtOrBelowTheRank) {
    struct Case {
        int rank;
        int bandStart;
    };
    // Both edges are covered: 10 still belongs to 1, while 11 starts its own band. Rank 0 lies
    // below every start and falls to the last band, 101, not the best one.
    for (const Case c : {Case{1, 1}, Case{10, 1}, Case{11, 11}, Case{95, 51}, Case{100, 51}, Case{101, 101},
                         Case{5000, 101}, Case{0, 101}}) {
        auto band = BattleOver::bandFor(kBands, c.rank);
        ASSERT_TRUE(band.has_value()) << c.rank;
        EXPECT_EQ(band->rank, c.bandStart) << c.rank;
    }
    EXPECT_FALSE(BattleOver::bandFor({}, 5).has_value());
}

TEST(ArenaRewardRules, VipBonusAddsTheCeilingOfItsShare) {
    // 15% of 50 is 7.5, which rounds up to 8 and gives 58; 10% is exactly 5, so nothing is
    // rounded.
    EXPECT_EQ(BattleOver::withVipBonus(50, 15), 58);
    EXPECT_EQ(BattleOver::withVipBonus(50, 10), 55);
    EXPECT_EQ(BattleOver::withVipBonus(50, 0), 50);
    EXPECT_EQ(BattleOver::withVipBonus(0, 15), 0);
}

TEST(ArenaRewardRules, PlaceYieldFollowsTheClimb) {
    // Climbed from 120 to 95: the target's score and the band of 95.
    auto up = BattleOverPvpWinPanel::rewardFor({"t", 0, 1, 95, 120, 640, 410}, kBands, 15);
    // The climb is the player's old place minus the target's, 120 - 95 = 25. The band of 95 gives
    // 120 honour, and 15% of that adds 18.
    EXPECT_EQ(up.climbed, 25);
    EXPECT_EQ(up.score, 640);
    EXPECT_EQ(up.honour, 120 + 18);
    // Beat a worse-placed target: the player's own score and band.
    auto stay = BattleOverPvpWinPanel::rewardFor({"t", 0, 1, 120, 95, 410, 640}, kBands, 0);
    // Here the player stands at 95 and the target at 120, so the player's own score of 640 counts
    // and, with no VIP share, the plain 120.
    EXPECT_LE(stay.climbed, 0);
    EXPECT_EQ(stay.score, 640);
    EXPECT_EQ(stay.honour, 120);
    // No bands known: nothing to yield, no crash.
    EXPECT_EQ(BattleOverPvpWinPanel::rewardFor({"t", 0, 1, 95, 120, 640, 410}, {}, 15).honour, 0);
}

class ArenaWinTest : public testsupport::ScreenEnv {
protected:
    void SetUp() override {
        ScreenEnv::SetUp();
        PlayerOptData::load();
        BattleSystem::load();
        BattleOver::load();
        PlayerOptData::setName("Admiral");
        PlayerOptData::setPower(400);
        PlayerOptData::setCamp(2);
        PlayerOptData::setLevel(30);
        // The installed bands are those of kBands.
        ArenaScoreDataLib::load();
        // Fills the table that was just loaded; the place yield in the reward line is worked out
        // from these bands.
        ArenaScoreDataLib::processData(std::string(Config::CONFIG_PATH), "arenaScoreData.txt");
        ArenaSystem::load();
    }
    void TearDown() override {
        // honourPercent works on the VIP data, so it is loaded anew here, keeping one test's
        // percentage out of the next.
        ViplDataLib::load();
        BattleOverPvpWinPanel::closePanelOnClick();
        BattleOver::load();
        BattleSystem::load();
        ScreenEnv::TearDown();
    }
    void openArenaWin(int honour) {
        // An empty m_value leaves the arena values unset. A test must therefore change or reset it
        // before calling this, and they are stored before the battle starts.
        if (m_value)
            ArenaSystem::setArena_value(m_value->name, m_value->power, m_value->camp, m_value->targetRank, m_value->selfRank,
                                        m_value->targetScore, m_value->selfScore, "20000095");
        const TacticInfo none;
        BattleSystem::initArenaBattle(none, none, 0, 0, 3, honour);
        seconds(3);
        BattleSystem::BattleResult r;
        r.star = 3;
        r.honour = honour;
        BattleOver::openScreen("BattleOverPvpWinPanel", r);
    }
    void openMailWin() {
        const TacticInfo none;
        BattleSystem::EmailRepalybattleInit(side("Raider", 777, 1), side("Keeper", 555, 3));
        seconds(3);
        BattleOver::openScreen("BattleOverPvpWinPanel", BattleSystem::BattleResult{});
    }
    static std::string power(std::string_view side) {
        auto* digits = dynamic_cast<engine::BitmapLabel*>(findNamed(widget(side, "txt_zhandouli"), "power"));
        return digits ? digits->string() : "<none>";
    }
    // The line is made of separate labels for words and numbers, so their texts are joined before
    // comparing.
    static std::string rewardLine() { return allText(findNamed(widget("middle_comment_2"), "reward_line")); }

    // In order: name, power, camp, the target's and the player's rank, then their scores in the
    // same order.
    std::optional<ArenaValue> m_value = ArenaValue{"Rival", 0, 1, 95, 120, 640, 410};
    // The deployment's VIP table: the player's level 0 adds `percent` to honour rewards.
    void honourPercent(int percent) { resulttest::honourPercent(writableDir(), percent); }
};

TEST_F(ArenaWinTest, ClimbShowsPlacesSidesHonourAndThePlaceYield) {
    // Has to come before the panel opens. The 15% raises only the place yield, 120 to 138; the
    // fight's own 12 honour is shown unchanged as "+12".
    honourPercent(15);
    openArenaWin(12);
    ASSERT_NE(BattleOverPvpWinPanel::instance(), nullptr);
    EXPECT_EQ(topLayout(), "panel_game_over_win_pvp");
    EXPECT_EQ(lastToast(), lang("arenaBattleResult_1"));
    EXPECT_EQ(text("left_item", "txt_name"), "Admiral");
    EXPECT_EQ(power("left_item"), "400");
    EXPECT_EQ(text("right_item", "txt_name"), "Rival");
    EXPECT_EQ(power("right_item"), "380");  // listed with power 0: 95% of the player's
    EXPECT_TRUE(shown(widget("honour")));
    EXPECT_EQ(text("honour"), "+12");
    EXPECT_EQ(text("honour_comment"), lang("panel_game_over_pvp_5"));
    EXPECT_EQ(text("middle_comment"), lang("panel_game_over_pvp_1"));
    EXPECT_TRUE(shown(widget("middle_arrow")));
    EXPECT_EQ(text("middle_mingci"), "25");
    EXPECT_EQ(rewardLine(), lang("panel_game_over_pvp_2") + "640" + lang("panel_game_over_pvp_3") + "138" +
                                lang("panel_game_over_pvp_7"));
    EXPECT_FALSE(shown(widget("btn_fight")));
    EXPECT_TRUE(shown(widget("btn_replay")));
}

TEST_F(ArenaWinTest, NoClimbHidesTheArrowAndUsesTheOwnPlace) {
    // The listed power of 900 is shown as it stands, since only a power of 0 is replaced by a
    // share of the player's.
    m_value = ArenaValue{"Rival", 900, 3, 120, 95, 410, 640};
    openArenaWin(5);
    EXPECT_FALSE(shown(widget("middle_arrow")));
    EXPECT_FALSE(shown(widget("middle_mingci")));
    EXPECT_EQ(text("middle_comment"), lang("panel_game_over_pvp_4"));
    EXPECT_EQ(power("right_item"), "900");
    EXPECT_EQ(rewardLine(), lang("panel_game_over_pvp_2") + "640" + lang("panel_game_over_pvp_3") + "120" +
                                lang("panel_game_over_pvp_7"));
}

TEST_F(ArenaWinTest, MailReplayShowsBothRecordedSidesAndNoArenaLines) {
    openMailWin();
    ASSERT_NE(BattleOverPvpWinPanel::instance(), nullptr);
    EXPECT_EQ(text("left_item", "txt_name"), "Raider");
    EXPECT_EQ(power("left_item"), "777");
    EXPECT_EQ(text("right_item", "txt_name"), "Keeper");
    EXPECT_EQ(power("right_item"), "555");
    EXPECT_EQ(text("middle_comment"), lang("panel_game_over_pvp_4"));
    EXPECT_FALSE(shown(widget("middle_arrow")));
    EXPECT_FALSE(shown(widget("honour")));
    EXPECT_FALSE(shown(widget("honour_comment")));
    // Also holds when the panel has no reward line at all, because a missing node reads as "".
    EXPECT_EQ(rewardLine(), "");
    EXPECT_EQ(lastToast(), "");
    EXPECT_FALSE(shown(widget("btn_fight")));
}

TEST_F(ArenaWinTest, MissingArenaValuesStillOpenTheScreen) {
    m_value.reset();
    // Loads the table again without processing the config file, so the bands installed in set-up
    // are not put back before the screen opens.
    ArenaScoreDataLib::load();
    openArenaWin(0);
    ASSERT_NE(BattleOverPvpWinPanel::instance(), nullptr);
    // With no rival stored, the power is worked out as for a listed 0: 95% of 400.
    EXPECT_EQ(power("right_item"), "380");
    EXPECT_EQ(text("honour"), "+0");
}

TEST_F(ArenaWinTest, ClosingClearsTheFlagAndPausesTheTutorial) {
    openArenaWin(1);
    // The overlay has to be up before the close, so that Forgotten can be put down to closing the
    // panel.
    showTutorialOverlay();
    BattleSystem::flags().onemoreplay_flag_win = true;
    BattleOver::closeScreen("BattleOverPvpWinPanel");
    EXPECT_EQ(BattleOverPvpWinPanel::instance(), nullptr);
    EXPECT_FALSE(BattleSystem::flags().onemoreplay_flag_win);
    EXPECT_TRUE(TutorialManager::state().pause);
    EXPECT_EQ(tutorialOverlay(), Overlay::Forgotten);
}

}  // namespace
