// The shipped newcomer scenario (tools/standin/scenarios/newcomer.json) as a new player meets it in
// a real window (software renderer on a private X server) against the in-process stand-in: the
// prologue's scripted fight, the role creation (camp, then portrait and name), the first campaign
// fight, and the harbour with the tutorial's first talk. Every move is a mouse click where the
// widget is drawn.

#include "HarbourDesktopEnv.h"

#include "Scenario.h"

#include "battle/BattleSystem.h"
#include "campaign/BattleOverWinPanel.h"
#include "login/ChooseCampPanel.h"
#include "login/ChoosePersonPanel.h"
#include "profile/PlayerLevelUpPanel.h"
#include "player/PlayerOptData.h"
#include "toolkit/LoadingFrame.h"
#include "tutorial/TutorialManager.h"
#include "tutorial/TutorialOverlay.h"

#include <string>

namespace {

class NewcomerDesktopTest : public sdltest::HarbourDesktopEnv {
protected:
    NewcomerDesktopTest() : HarbourDesktopEnv("velmora-newcomer") {}
    void adjustScenario(standin::Scenario& scenario) override { asNewcomer(scenario); }
    static engine::Node* captions() {
        engine::Node* ui = SceneSystem::uiLayer();
        return ui ? ui->getChildByName("demo_words") : nullptr;
    }
    // The guide's words shown, clicked away.
    void through(std::string_view key) {
        ASSERT_TRUE(playUntil([key] { return guideWords(key) != nullptr; })) << key;
        play(10);
        click(guideWords(key));
        ASSERT_TRUE(playUntil([key] { return guideWords(key) == nullptr; })) << key;
    }
    static engine::Button* confirm(BasePanel* panel) {
        return toolkit::findWidget<engine::Button>(toolkit::findWidget(panel->layout(), "btn_red"), "btn_red");
    }
};

TEST_F(NewcomerDesktopTest, ANewPlayerCreatesARoleAndMeetsTheTutorial) {
    ASSERT_NO_FATAL_FAILURE(logInAsVisitor());

    // The prologue: the scripted fight between the guide's words, then the story captions.
    ASSERT_NO_FATAL_FAILURE(through("demo_girl_words_1"));
    EXPECT_EQ(BattleSystem::getBattleType(), BattleSystem::BATTLE_TYPE_VIRTUAL);
    ASSERT_NO_FATAL_FAILURE(through("demo_girl_words_2"));
    ASSERT_TRUE(playUntil([] { return captions() && captions()->getChildByName("skip_demo_btn"); })) << "the captions";
    play(10);
    click(captions()->getChildByName("skip_demo_btn"));

    // The role: the camp the server recommends, then a portrait and a name.
    ASSERT_TRUE(playUntil([] { return ChooseCampPanel::instance() != nullptr && !LoadingFrame::overlay(); }))
        << "the camp choice";
    play(15);
    EXPECT_EQ(ChooseCampPanel::selectedCamp(), 2);
    shot("1-camp.png");
    click(confirm(ChooseCampPanel::instance()));
    ASSERT_TRUE(playUntil([] { return ChoosePersonPanel::instance() != nullptr; })) << "the portrait and name";
    play(15);
    shot("2-portrait-and-name.png");
    click(confirm(ChoosePersonPanel::instance()));

    // The first campaign fight, won, and the harbour.
    ASSERT_NO_FATAL_FAILURE(through("demo_girl_words_3"));
    EXPECT_EQ(BattleSystem::getBattleType(), BattleSystem::BATTLE_TYPE_MAIN_PVE);
    ASSERT_TRUE(playUntil([] { return BattleOverWinPanel::instance() != nullptr; }, 30 * 180)) << "the won fight";
    if (PlayerLevelUpPanel::instance()) {
        auto close = [] {
            return toolkit::findWidget<engine::Button>(PlayerLevelUpPanel::instance()->getChild("btn_close"), "btn_red");
        };
        ASSERT_TRUE(playUntil([&] { return close() && close()->isVisibleInTree() && PlayerLevelUpPanel::closesOnTouch(); }));
        play(5);
        click(close());
        ASSERT_TRUE(playUntil([] { return PlayerLevelUpPanel::instance() == nullptr; }));
    }
    play(30);
    click(toolkit::findWidget<engine::Button>(BattleOverWinPanel::instance()->getChild("btn_close"), "btn_red"));
    ASSERT_TRUE(playUntil([] { return BaseScene::shown() != nullptr && SceneSystem::currentUIAs<BaseUI>(); })) << "the harbour";
    EXPECT_EQ(PlayerOptData::getCamp(), 2);
    EXPECT_FALSE(PlayerOptData::getName().empty());

    // The tutorial's first talk over the harbour.
    ASSERT_TRUE(playUntil([] { return TutorialManager::dialogueShown(); })) << "the tutorial";
    play(10);
    shot("3-tutorial.png");
}

}  // namespace
