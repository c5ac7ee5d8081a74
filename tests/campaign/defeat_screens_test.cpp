#include "support/ScreenEnv.h"

#include "battle/BattleSystem.h"
#include "campaign/BattleOverLostPanel.h"
#include "campaign/BattleOverWinPanel.h"
#include "engine/Label.h"
#include "player/PlayerOptData.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

engine::Node* findNamed(engine::Node* n, const std::string& name) {
    if (!n) return nullptr;
    if (n->name() == name) return n;
    for (const auto& c : n->children())
        if (auto* hit = findNamed(c.get(), name)) return hit;
    return nullptr;
}

class DefeatScreenTest : public testsupport::ScreenEnv {
protected:
    void SetUp() override {
        ScreenEnv::SetUp();
        PlayerOptData::load();
        BattleSystem::load();
        BattleOver::load();
        BattleOverLostPanel::shortcuts() = {};
        auto& h = BattleSystem::hooks();
        h.playerLevel = [this] { return m_level; };
        h.tutorialSetPause = [this](bool on) { m_paused = on; };
    }
    void TearDown() override {
        BattleOverLostPanel::closePanelOnClick();
        BattleOverLostPanel::shortcuts() = {};
        BattleOver::load();
        BattleSystem::load();
        ScreenEnv::TearDown();
    }
    void openLost(bool guard, int exp = 0, int gold = 0) {
        const TacticInfo none;
        const BattleSystem::Drops noDrops;
        if (guard) BattleSystem::initGuardOilBattle(none, none, noDrops, exp, gold, 0, 0);
        else BattleSystem::initMainBattle(none, none, noDrops, exp, gold, 0);
        seconds(3);  // the switch to the battle scene is over
        BattleSystem::BattleResult r;
        r.exp = exp;
        r.gold = gold;
        if (!guard) r.isSpecal = false;
        BattleSystem::hooks().openResultPanel("BattleOverLostPanel", r);
    }

    int m_level = 25;
    bool m_paused = false;
};

TEST_F(DefeatScreenTest, CampaignDefeatShowsLevelRewardsAndShortcuts) {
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
    EXPECT_EQ(findNamed(BattleOverLostPanel::instance()->layout(), "guard_result"), nullptr);
}

TEST_F(DefeatScreenTest, FightAgainHiddenBelowLevelTwentyAndForGuardWaves) {
    m_level = 12;
    openLost(false);
    EXPECT_FALSE(shown(widget("btn_fight")));
    BattleOverLostPanel::closePanelOnClick();

    m_level = 25;
    openLost(true);
    EXPECT_FALSE(shown(widget("btn_fight")));
    auto* line = dynamic_cast<engine::Label*>(findNamed(BattleOverLostPanel::instance()->layout(), "guard_result"));
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->string(), lang("panel_oilfiled_battle_result_2"));
    EXPECT_EQ(line->color(), (engine::Color3B{255, 0, 0}));
}

TEST_F(DefeatScreenTest, ShortcutLeavesTheBattleThenOpensItsScreen) {
    int trains = 0, parts = 0;
    BattleOverLostPanel::shortcuts().openTrain = [&] { ++trains; };
    BattleOverLostPanel::shortcuts().openParts = [&] { ++parts; };
    openLost(false);
    seconds(0.5);
    tap("optBack2", "btn");
    frames(3);
    seconds(2.0);
    EXPECT_EQ(trains, 1);
    EXPECT_EQ(parts, 0);
    EXPECT_EQ(BattleOverLostPanel::instance(), nullptr);
}

TEST_F(DefeatScreenTest, ClosingClearsTheFightAgainFlag) {
    openLost(false);
    BattleSystem::flags().onemoreplay_flag_lost = true;
    BattleSystem::hooks().closePanel("BattleOverLostPanel");
    EXPECT_EQ(BattleOverLostPanel::instance(), nullptr);
    EXPECT_FALSE(BattleSystem::flags().onemoreplay_flag_lost);
    EXPECT_TRUE(m_paused);
}

}  // namespace
