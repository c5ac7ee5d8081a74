// The whole client against the stand-in, at the window's default size (1136x640) and at the
// narrowest screen (960x640): the elite stage's card reads within its panel, and Leave after its
// fight brings the card back over the elite map, not over the battle that was left.

#include "game/client_env.h"
#include "support/ScreenSizes.h"

#include "battle/BattleScene.h"
#include "campaign/BattleOverWinPanel.h"
#include "campaign/MainWorldCampaignScene.h"
#include "campaign/MainWorldCampaignUI.h"
#include "campaign/MainWorldStageSelectSpecialPanel.h"
#include "campaign/MainWorldSystem.h"
#include "support/NodeCheck.h"
#include "support/WindowEdges.h"

#include <string>

namespace {

using Panel = MainWorldStageSelectSpecialPanel;

class EliteCardTest : public testsupport::AtScreenSize<clienttest::ClientTest> {
protected:
    // From the harbour: the campaign map, its elite tab and the first elite stage's card.
    void openEliteCard() {
        tap(hud("bottomRight", "btn_campaign/btn_campaign"));
        ASSERT_TRUE(playUntil([] { return MainWorldCampaignUI::shown() != nullptr && MainWorldCampaignScene::getGuidestep(); }))
            << "the campaign map";
        play(10);
        tap(toolkit::findWidget<engine::Button>(MainWorldCampaignUI::shown()->root()->getChild("btn_special"), "btn_redLab"));
        ASSERT_TRUE(playUntil([] {
            return MainWorldSystem::getCurrentBattleType() == MainWorldSystem::BATTLE_TYPE_SPECIAL &&
                   MainWorldCampaignScene::getGuidestep() != nullptr;
        })) << "the elite map";
        play(10);
        tap(MainWorldCampaignScene::getGuidestep());
        ASSERT_TRUE(playUntil([] { return Panel::shown() != nullptr && !busy(); })) << "the elite card";
        play(20);
    }
    static engine::Node* cardWidget(std::string_view name) { return toolkit::findWidget(Panel::shown()->layout(), name); }
    // The card as the player reads it: every text within the window and the panel's picture, and
    // the node check.
    static void expectCardReads(const std::string& when) {
        EXPECT_EQ(testsupport::labelsPastWindow() + testsupport::screenFaults(Panel::shown()->layout()), "") << when;
        const auto panel = engine::Director::instance().drawnRect(*cardWidget("background"));
        ASSERT_TRUE(panel.has_value()) << when;
        for (const char* name : {"btn_back", "btn_close"}) {
            const auto button = engine::Director::instance().drawnRect(*cardWidget(name));
            ASSERT_TRUE(button.has_value()) << when << ": " << name;
            EXPECT_TRUE(button->minX() >= 0 && button->maxX() <= GetParam().width)
                << when << ": " << name << " drawn from x " << button->minX() << " to " << button->maxX();
        }
        for (const char* name : {"txt_title", "txt_oil", "txt_oilCost", "txt_CountLimit", "txt_desc", "txt_exp", "txt_gold",
                                 "txt_getTip"}) {
            engine::Node* label = cardWidget(name);
            ASSERT_NE(label, nullptr) << name;
            EXPECT_FALSE(labelText(label).empty()) << when << ": " << name;
            const auto box = engine::Director::instance().drawnRect(*label);
            ASSERT_TRUE(box.has_value()) << when << ": " << name << " is not drawn";
            EXPECT_TRUE(box->minX() >= panel->minX() && box->maxX() <= panel->maxX() && box->minY() >= panel->minY() &&
                        box->maxY() <= panel->maxY())
                << when << ": " << name << " \"" << labelText(label) << "\" at (" << box->minX() << "," << box->minY() << ")-("
                << box->maxX() << "," << box->maxY() << ") runs out of the panel (" << panel->minX() << "," << panel->minY()
                << ")-(" << panel->maxX() << "," << panel->maxY() << ")";
        }
    }
};

TEST_P(EliteCardTest, TheCardReadsWithinItsPanelAndLeaveBringsItBackOverTheEliteMap) {
    ASSERT_NO_FATAL_FAILURE(logIn());
    ASSERT_NO_FATAL_FAILURE(openEliteCard());
    ASSERT_NO_FATAL_FAILURE(expectCardReads("the card from the map"));

    tap(toolkit::findWidget<engine::Button>(cardWidget("btn_fight"), "btn_red"));
    ASSERT_TRUE(playUntil([] { return BattleOverWinPanel::instance() != nullptr; }, 30 * 180)) << "the won fight";
    ASSERT_NO_FATAL_FAILURE(closeLevelUp());
    play(30);
    tap(toolkit::findWidget<engine::Button>(BattleOverWinPanel::instance()->getChild("btn_close"), "btn_red"));
    // The card opens over the screen it stands on: the first panel keeps a picture of what lies
    // under it. When it opens, the elite map the fight was started from is built, and nothing of
    // the battle is left.
    ASSERT_TRUE(playUntil([] { return Panel::shown() != nullptr; })) << "the card after Leave";
    EXPECT_EQ(BattleScene::current(), nullptr) << "the card opened over the battle";
    EXPECT_EQ(named("speedTitle"), nullptr) << "the fleets' plates of the fight left";
    EXPECT_NE(MainWorldCampaignScene::shown(), nullptr);
    EXPECT_EQ(MainWorldSystem::getCurrentBattleType(), MainWorldSystem::BATTLE_TYPE_SPECIAL);
    EXPECT_NE(MainWorldCampaignScene::getGuidestep(), nullptr) << "the elite map's stage under the card";
    ASSERT_TRUE(playUntil([] { return !busy() && !SceneSystem::checkSceneIsLock(); })) << "the way back over";
    play(30);
    EXPECT_EQ(topPanel(), Panel::shown());
    ASSERT_NO_FATAL_FAILURE(expectCardReads("the card after Leave"));
}

INSTANTIATE_TEST_SUITE_P(Sizes, EliteCardTest, testsupport::kScreenSizes, testsupport::screenSizeName);

}  // namespace
