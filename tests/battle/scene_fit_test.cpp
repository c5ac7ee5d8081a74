// The whole client against the stand-in, at the window's default size (1136x640) and at the
// narrowest screen (960x640): once a fight's opening is over, every ship's name, both fleets'
// titles and the oil field's stage title stand whole within the window.

#include "game/hub_client.h"
#include "support/ScreenSizes.h"

#include "arena/ActiveGamePanel.h"
#include "battle/BattleScene.h"
#include "battle/BattleUI.h"
#include "battle/ViewUnitTitle.h"
#include "frame/Config_LocaleText.h"
#include "guard/GuardOilFieldPanel.h"
#include "support/NodeCheck.h"
#include "support/WindowEdges.h"

#include <fmt/format.h>

#include <string>

namespace {

class BattleSceneFitTest : public testsupport::AtScreenSize<clienttest::HubClientTest> {
protected:
    // The opening over: the round counter is up and the first round plays.
    void awaitFirstRound() {
        ASSERT_TRUE(playUntil([] { return battleHud() && visible(battleHud()->root()->getChild("txt_round")); }))
            << "the first round";
        play(3);
    }
    // What stands past the window or breaks the node check in the battle now.
    static std::string faults() { return testsupport::labelsPastWindow() + testsupport::screenFaults(); }
};

// From the moment a ship's plate fades in, through the opening's zoom, its name is drawn whole
// within the window; at the first round so is every other text of the scene.
TEST_P(BattleSceneFitTest, EveryShipsNameIsDrawnWithinTheWindowFromItsFadeInToTheFirstRound) {
    ASSERT_NO_FATAL_FAILURE(logIn());
    ASSERT_NO_FATAL_FAILURE(openStageList());
    ASSERT_NO_FATAL_FAILURE(fightStage(100101));
    std::string cut;
    for (int frame = 0; frame < 30 * 5 && !visible(battleHud()->root()->getChild("txt_round")); frame += 3) {
        play(3);
        engine::Director::instance().measureDrawn();
        for (const auto& [id, title] : BattleScene::state().titlesById) {
            const auto box = engine::Director::instance().drawnRect(*title->nameLabel());
            if (box && title->container()->opacity() > 0 &&
                (box->minX() < -1 || box->maxX() > GetParam().width + 1 || box->maxY() > GetParam().height + 1))
                cut += fmt::format("frame {}: \"{}\" at ({:.0f},{:.0f} {:.0f}x{:.0f})\n", frame, title->nameLabel()->string(),
                                   box->origin.x, box->origin.y, box->size.width, box->size.height);
        }
    }
    EXPECT_EQ(cut, "") << "names drawn past the window during the opening";
    ASSERT_NO_FATAL_FAILURE(awaitFirstRound());
    EXPECT_EQ(faults(), "");
    int names = 0;
    for (const auto& [id, title] : BattleScene::state().titlesById) {
        EXPECT_TRUE(visible(title->nameLabel())) << id;
        EXPECT_EQ(title->container()->opacity(), 255) << id;
        ++names;
    }
    EXPECT_EQ(names, 5);
}

TEST_P(BattleSceneFitTest, TheOilFieldsStageTitleReadsWholeAtTheTopRight) {
    scenario()["guard"] = {{"curstage", 3}, {"maxstage", 5}};
    ASSERT_NO_FATAL_FAILURE(logIn());
    ASSERT_NO_FATAL_FAILURE(openOilField());
    tap(toolkit::findWidget<engine::Button>(GuardOilFieldPanel::instance()->getChild("startBt"), "btn"));
    ASSERT_NO_FATAL_FAILURE(awaitFirstRound());
    EXPECT_EQ(faults(), "");

    engine::Node* title = named("txt_oil_stage", battleHud()->container().get());
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(labelText(title), Config_LocaleText::lang("panel_oilfiled_battle_ui_txt_1", 4));
    const auto box = engine::Director::instance().drawnRect(*title);
    ASSERT_TRUE(box.has_value());
    // In the top right corner: its right end 80 points in from the window's right edge.
    EXPECT_NEAR(box->maxX(), GetParam().width - 80, 2);
    EXPECT_GT(box->minX(), GetParam().width / 2);
}

INSTANTIATE_TEST_SUITE_P(Sizes, BattleSceneFitTest, testsupport::kScreenSizes, testsupport::screenSizeName);

}  // namespace
