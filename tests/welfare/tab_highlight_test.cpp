// The welfare centre's column lights the row of the tab its content area shows, in the running
// client: the level-8 tutorial opens the centre on its daily sign-in, past the first charge.

#include "game/client_env.h"

#include "engine/Label.h"
#include "toolkit/List.h"
#include "tutorial/TutorialManager.h"
#include "tutorial/TutorialOverlay.h"
#include "welfare/ActivityPanel.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

constexpr int kStage = 100101;  // won before: no story talk before its fight

class WelfareTabHighlightTest : public clienttest::ClientTest {
protected:
    // The titles of the column's rows that show their highlight.
    static std::vector<std::string> litRows() {
        std::vector<std::string> out;
        ActivityPanel* p = ActivityPanel::instance();
        for (int i = 1; p && i <= static_cast<int>(p->visibleTabs().size()); ++i) {
            ListItem* row = p->tabList()->getItemAt(i);
            engine::Node* face = row ? toolkit::findWidget(row->view().get(), "item") : nullptr;
            engine::Node* light = face ? toolkit::findWidget(face, "light_box") : nullptr;
            if (light && visible(light))
                out.push_back(labelText(toolkit::findWidget(row->view().get(), "item_name")));
        }
        return out;
    }
    // Taps at the middle of the screen until the step's talk is read.
    void readTalk() {
        const engine::Size size = engine::Director::instance().visibleSize();
        auto& touch = engine::Director::instance().touchDispatcher();
        for (int page = 0; page < 5 && TutorialManager::dialogueShown(); ++page) {
            touch.began({size.width / 2, size.height / 2});
            touch.ended({size.width / 2, size.height / 2});
            play(2);
        }
    }
};

TEST_F(WelfareTabHighlightTest, TheLevelEightTutorialLightsTheSignInItShows) {
    // A player past the main line and its first charge still to take, a fight short of level 8.
    player()["guidestep"] = 150;
    player()["level"] = 7;
    player()["exp"] = 1980;
    ASSERT_NO_FATAL_FAILURE(logIn());
    ASSERT_NO_FATAL_FAILURE(openStageList());
    ASSERT_NO_FATAL_FAILURE(fightStage(kStage));
    ASSERT_TRUE(playUntil([] { return PlayerLevelUpPanel::instance() != nullptr; })) << "the level-up";
    ASSERT_NO_FATAL_FAILURE(closeLevelUp());
    ASSERT_TRUE(playUntil([] { return BattleOverWinPanel::instance() != nullptr; }));
    play(30);
    tap(toolkit::findWidget<engine::Button>(BattleOverWinPanel::instance()->getChild("btn_close"), "btn_red"));
    ASSERT_TRUE(playUntil([] { return MainWorldStageSelectNormalPanel::shown() != nullptr; })) << "the stage list";
    play(30);
    readTalk();
    tap(toolkit::findWidget<engine::Button>(panelWidget("topLeft"), "btn_back"));
    ASSERT_TRUE(playUntil([] { return BaseScene::shown() != nullptr && SceneSystem::currentUIAs<BaseUI>(); })) << "the harbour";
    ASSERT_TRUE(playUntil([] { return TutorialManager::state().currentOverlay != nullptr; })) << "the welfare button's step";
    readTalk();

    tap(hud("bottomRight", "btn_huodong/btn"));
    ASSERT_TRUE(playUntil([] { return ActivityPanel::instance() != nullptr; })) << "the welfare centre";
    play(5);
    ASSERT_EQ(ActivityPanel::instance()->visibleTabs().front(), 1) << "the first charge heads the column";
    EXPECT_EQ(ActivityPanel::instance()->shownTab(), 5);
    EXPECT_EQ(litRows(), std::vector<std::string>{}) << "the rows in view, the sign-in's below them";
    // Down the column to the sign-in's row.
    const auto& tabs = ActivityPanel::instance()->visibleTabs();
    const int row = static_cast<int>(std::find(tabs.begin(), tabs.end(), 5) - tabs.begin()) + 1;
    List* column = ActivityPanel::instance()->tabList();
    for (int tries = 0; tries < 12 && !column->getItemAt(row); ++tries) {
        column->rollListByindexForHead(1);
        play(20);
    }
    EXPECT_EQ(litRows(), std::vector<std::string>{lang("panel_reward_txt_comment_title_5")});
}

}  // namespace
