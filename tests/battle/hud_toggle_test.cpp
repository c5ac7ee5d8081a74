// The battle HUD as the player meets it over the real scene.
#include "fixture_battle_env.h"

#include "platform/KeyValueStore.h"
#include "toolkit/BasePanel.h"

namespace {

class HudTest : public fixture::SceneEnv {
protected:
    engine::Node* hudWidget(std::string_view name) { return hud()->root()->getChild(name); }
    // Gives the number of the one visible image, or 0 when none is. Because -1 is non-zero too, a
    // third visible image leaves the result at -1.
    int speedShown() {
        int shown = 0;
        for (int i = 1; i <= 3; ++i)
            if (hudWidget("speed" + std::to_string(i))->isVisible()) shown = shown ? -1 : i;
        return shown;  // -1: more than one
    }
    std::string stored() { return platform::KeyValueStore::getString("BattleSpeed"); }
};

// Each row plays a fight of its own: start at the stored speed, tap the image showing, then
// compare image, store, time factor and toast.
TEST_F(HudTest, TheSpeedToggleStepsUpAndFallsBackToX1WhenRefused) {
    struct Case {
        int level, storedSpeed, tapped;
        int shownAfter;
        double factorAfter;
        bool toast;
    };
    // A granted tap moves one step up and x3 wraps round to x1 without a toast. A refused step
    // does not stay where it was: level 20 at x2 asks for x3, gets a toast and drops to x1.
    const Case cases[] = {
        {30, 1, 1, 2, BattleSystem::BATTLE_SPEED_X2, false},
        {30, 2, 2, 3, BattleSystem::BATTLE_SPEED_X3, false},
        {30, 3, 3, 1, BattleSystem::BATTLE_SPEED_X1, false},
        {20, 2, 2, 1, BattleSystem::BATTLE_SPEED_X1, true},  // x3 refused below 25
        {3, 1, 1, 1, BattleSystem::BATTLE_SPEED_X1, true},   // x2 refused below 5
    };
    // In the shipped level table x2 comes at level 5 and x3 at level 25; each stored speed is
    // within its level's cap.
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level) + " tapping x" + std::to_string(c.tapped));
        // Set before the tap, because the level decides whether the next speed is granted.
        PlayerOptData::setLevel(c.level);
        begin(c.storedSpeed);
        EXPECT_EQ(speedShown(), c.storedSpeed);  // a stored speed shows its own image
        tap(hudWidget("speed" + std::to_string(c.tapped)));
        EXPECT_EQ(speedShown(), c.shownAfter);
        EXPECT_EQ(stored(), std::to_string(c.shownAfter));
        // The factor multiplies durations, so a faster speed has a smaller one.
        EXPECT_DOUBLE_EQ(BattleSystem::PLAYFRAMES(), c.factorAfter);
        EXPECT_EQ(!lastToast().empty(), c.toast);
        // Leave this fight and let the clock run on before the next row begins its own.
        BattleSystem::existBattle();
        seconds(3);
    }
}

TEST_F(HudTest, EndButtonAndRoundsWaitForTheOpeningAndAReplayShowsItsMark) {
    begin(1);
    EXPECT_FALSE(hudWidget("bottomRight")->isVisible());
    EXPECT_FALSE(hudWidget("txt_round")->isVisible());
    EXPECT_FALSE(hudWidget("replay")->isVisible());
    EXPECT_TRUE(hudWidget("btn_change_ship_name")->isVisible());
    // The opening lasts 4.5 s, 135 frames at 30 a second, so this lands just past its end.
    seconds(4.6);
    EXPECT_TRUE(hudWidget("txt_round")->isVisible());
    EXPECT_TRUE(hudWidget("roundBack")->isVisible());
    runFight();

    BattleSystem::replay();
    // The replay builds a new scene, so the HUD may be absent for some frames: hud() is tested
    // before use, for at most 60 frames (2 s). The assertion below stops the test if it never
    // came.
    for (int i = 0; i < 60 && !(hud() && hudWidget("replay")->isVisible()); ++i) frames(1);
    ASSERT_NE(hud(), nullptr);
    EXPECT_TRUE(hudWidget("replay")->isVisible());
    EXPECT_FALSE(hudWidget("bottomRight")->isVisible());
    seconds(4.6);
    EXPECT_TRUE(hudWidget("bottomRight")->isVisible());  // whatever checkEndButtonShow says
}

TEST_F(HudTest, TheNameButtonSwitchesTheTitlesAndBack) {
    begin(1);
    auto* label = toolkit::findWidget<engine::Label>(hudWidget("btn_change_ship_name"), "txt_name");
    ASSERT_NE(label, nullptr);
    auto* name = BattleScene::state().titlesById.at("a1")->nameLabel();
    // A copy of the text, since the label itself changes with the tap and the last check needs the
    // first title.
    const std::string className = name->string();
    EXPECT_EQ(label->string(), lang("panel_oilfiled_battle_ui_btn_changename"));
    auto* btn = hudWidget("btn_change_ship_name")->getChildByName("btn");
    tap(btn);
    EXPECT_EQ(label->string(), lang("panel_oilfiled_battle_ui_btn_changename_2"));
    // Aurora is the name the fixture gives a1; a search is enough, as the title may hold more than
    // the name.
    EXPECT_NE(BattleScene::state().titlesById.at("a1")->nameLabel()->string().find("Aurora"), std::string::npos);
    tap(btn);
    EXPECT_EQ(label->string(), lang("panel_oilfiled_battle_ui_btn_changename"));
    EXPECT_EQ(BattleScene::state().titlesById.at("a1")->nameLabel()->string(), className);
}

}  // namespace
