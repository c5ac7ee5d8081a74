/*
 * Enters the campaign map through MainWorldSystem with made-up progress and checks what
 * MainWorldCampaignScene and its HUD draw from it. The normal map comes from initCampaign, the
 * special one from initSpecialCampaign, which builds on the campaigns already won. Icons, stars
 * and marks are looked up by name or tag among the children of the scene's elements node. Scene,
 * unlock and tutorial state is shared between modules, so the fixture loads its modules before and
 * after each test, and a pending unlock has to be raised before the map is entered.
 */
#include "campaign/AreaDataLib.h"
#include "campaign/CampaignDataLib.h"
#include "campaign/MainWorldCampaignScene.h"
#include "campaign/MainWorldCampaignUI.h"
#include "campaign/MainWorldScene.h"
#include "campaign/MainWorldStageSelectSpecialPanel.h"
#include "campaign/MainWorldUI.h"
#include "campaign/MainWorldSystem.h"
#include "campaign/StageDataLib.h"
#include "campaign/StageSpecialDataLib.h"
#include "campaign/UnlockSystem.h"
#include "engine/Label.h"
#include "frame/EventDefines.h"
#include "frame/EventManager.h"
#include "player/PlayerOptData.h"
#include "support/ScreenEnv.h"
#include "tutorial/TutorialManager.h"

#include <gtest/gtest.h>

namespace {

class CampaignMapTest : public testsupport::ScreenEnv {
protected:
    // The tables are read after loadModules, because that call loads the table modules afresh.
    void SetUp() override {
        ScreenEnv::SetUp();
        loadModules();
        AreaDataLib::processData("normal/config/", "areaData.txt");
        CampaignDataLib::processData("normal/config/", "campaignData.txt");
        StageDataLib::processData("normal/config/", "stageData.txt");
        StageSpecialDataLib::processData("normal/config/", "stageSpecialData.txt");
    }
    void TearDown() override {
        loadModules();
        ScreenEnv::TearDown();
    }
    // The registering calls, init and registerPair, follow the load of their own module so that
    // the load cannot undo them.
    static void loadModules() {
        AreaDataLib::load();
        CampaignDataLib::load();
        StageDataLib::load();
        StageSpecialDataLib::load();
        MainWorldSystem::load();
        MainWorldSystem::init();
        UnlockSystem::load();
        MainWorldCampaignScene::load();
        MainWorldCampaignScene::registerPair();
    }
    static StageData record(int id, int star) {
        StageData d;
        d.set_stageid(id);
        d.set_star(star);
        return d;
    }
    // Campaign 1 of area 10 won with 7 of 9 stars; campaign 2 in progress.
    static void enterMap() {
        // The first list holds the last stage of each campaign won and the final argument the
        // latest stage won. Stage 100103 ends campaign 1, so campaign 2 becomes the current one.
        // The stars add up to 3 + 3 + 1 = 7.
        MainWorldSystem::initCampaign({100103}, {record(100101, 3), record(100102, 3), record(100103, 1)}, 100103);
    }
    // Compares node names, not engine tags, and looks at direct children only. The result keeps
    // child order, and its pointers hold only until the map redraws its icons.
    static std::vector<engine::Node*> tagged(engine::Node* parent, const std::string& name) {
        std::vector<engine::Node*> out;
        for (const auto& c : parent->children())
            if (c->name() == name) out.push_back(c.get());
        return out;
    }
};

TEST_F(CampaignMapTest, AtlasAndStarRulesFollowTheirThresholds) {
    for (auto [area, atlas] : std::vector<std::pair<int, int>>{{10, 1}, {13, 1}, {14, 2}, {21, 3}})
        EXPECT_EQ(MainWorldCampaignScene::areaAtlasIndex(area), atlas) << area;
    // Out of 30 stars, a third (10) rates 1 and two thirds (20) rate 2. The top rating needs all
    // of them, so 29 still rates 2.
    for (auto [won, rating] : std::vector<std::pair<int, int>>{{0, 0}, {10, 1}, {20, 2}, {29, 2}, {30, 3}})
        EXPECT_EQ(MainWorldCampaignScene::starRating(won, 30), rating) << won;
}

TEST_F(CampaignMapTest, OpenCampaignsShowIconsAndWonOnesTheirStars) {
    enterMap();
    auto* scene = MainWorldCampaignScene::shown();
    ASSERT_NE(scene, nullptr);
    ASSERT_NE(scene->elements(), nullptr);
    auto* elements = scene->elements();
    EXPECT_EQ(tagged(elements, "campaignIcon").size(), 2u);
    EXPECT_EQ(tagged(elements, "starSlot").size(), 3u);  // only the won campaign
    // 7 of 9 lies between two thirds (6) and the full count, hence two lit stars in three slots.
    EXPECT_EQ(tagged(elements, "star").size(), 2u);      // 7 of 9
    EXPECT_EQ(tagged(elements, "inProgress").size(), 1u);
    EXPECT_NE(elements->getChildByTag(UnlockSystem::TAG_HOLDER), nullptr);
    EXPECT_EQ(MainWorldCampaignScene::getGuidestep(), tagged(elements, "campaignIcon").front());
    ASSERT_NE(MainWorldCampaignUI::shown(), nullptr);
    EXPECT_FALSE(UnlockSystem::shared().campaign_name.empty());
}

// The scene manager clears the open map before it builds the next, so the guard is met only by a
// second map built while one is open: it builds nothing and leaves the open one as it is.
TEST_F(CampaignMapTest, ASecondMapWhileOneIsOpenBuildsNothing) {
    enterMap();
    auto* open = MainWorldCampaignScene::shown();
    ASSERT_NE(open, nullptr);
    const size_t icons = tagged(open->elements(), "campaignIcon").size();
    {
        // Built directly, past the scene manager, which is how it can exist beside the open map.
        // It is cleared and destroyed within this block, and neither step may take the open map's
        // shared pointers with it.
        MainWorldCampaignScene second;
        EXPECT_TRUE(second.container()->children().empty());
        EXPECT_EQ(MainWorldCampaignScene::shown(), open);
        second.clear();
    }
    EXPECT_EQ(MainWorldCampaignScene::shown(), open);
    ASSERT_NE(MainWorldCampaignScene::getGuidestep(), nullptr);
    // The open map alone answers the next area request.
    EventManager::dispatchGameEvent(EventDefines::MAINWORLD_SHOW_CAMPAIGN, 10);
    // An equal count shows that the redraw replaced the icons instead of adding a second set.
    EXPECT_EQ(tagged(open->elements(), "campaignIcon").size(), icons);
}

TEST_F(CampaignMapTest, PendingShowHidesTheNewIconThenRevealsIt) {
    // Has to be set before the map is entered: building the map consumes the flag, and on a first
    // visit the flag also makes the map look at the newly opened area 11 instead of area 10.
    UnlockSystem::shared().CampaignOpen = true;
    // Campaign 2 just won: campaign 3 of area 11 opens.
    MainWorldSystem::initCampaign({100103, 100203}, {record(100101, 3), record(100203, 3)}, 100203);
    auto* scene = MainWorldCampaignScene::shown();
    ASSERT_NE(scene, nullptr);
    auto* elements = scene->elements();
    EXPECT_FALSE(UnlockSystem::shared().CampaignOpen);
    EXPECT_TRUE(tagged(elements, "inProgress").empty());
    // The unlock state holds the icon weakly. Locking it keeps the node alive for the visibility
    // check after the time has passed.
    auto icon = UnlockSystem::shared().campaignIcon.lock();
    ASSERT_NE(icon, nullptr);
    EXPECT_FALSE(icon->isVisible());
    EXPECT_NE(elements->getChildByTag(UnlockSystem::TAG_GRAY_NAME), nullptr);

    seconds(2.3);
    EXPECT_TRUE(icon->isVisible());
    EXPECT_EQ(elements->getChildByTag(UnlockSystem::TAG_GRAY_NAME), nullptr);
    EXPECT_NE(lastToast().find(UnlockSystem::shared().campaign_name), std::string::npos);
    // The animations end at once without their files, which frees the touches again.
    seconds(1.0);
    // The touch layer hangs on the scene's container, not on the elements node that carries the
    // holder and the gray name.
    EXPECT_EQ(scene->container()->getChildByTag(UnlockSystem::TAG_TOUCH_LAYER), nullptr);
    EXPECT_EQ(elements->getChildByTag(UnlockSystem::TAG_HOLDER), nullptr);
}

// Walks depth first, a node before its children, so the texts come out in child order. The test is
// on the blue channel alone, so a coloured run with less than full blue is skipped along with the
// shadows.
void collectLabels(engine::Node* node, std::vector<std::string>& out) {
    // The white runs only, not their shadows.
    if (auto* label = dynamic_cast<engine::Label*>(node); label && label->color().b == 255)
        out.push_back(label->string());
    for (const auto& c : node->children()) collectLabels(c.get(), out);
}

TEST_F(CampaignMapTest, ShowingAnAreaMovesTheTutorialOnAfterTheIconsAreDrawn) {
    // The map is entered before the tutorial runs, so the single step counted below belongs to the
    // dispatched event and not to the first drawing.
    enterMap();
    runTutorial();
    showTutorialOverlay();
    EventManager::dispatchGameEvent(EventDefines::MAINWORLD_SHOW_CAMPAIGN, 10);
    // The old overlay went with the icons it pointed at: forgotten, not removed, then one step.
    EXPECT_EQ(tutorialOverlay(), Overlay::Forgotten);
    EXPECT_EQ(tutorialSteps(), 1);
    EXPECT_NE(MainWorldCampaignScene::getGuidestep(), nullptr);
}

TEST_F(CampaignMapTest, CloseButtonClearsThePauseOnlyAtLevelTwo) {
    for (int level : {2, 3}) {
        // Tapping the close button takes the map down, so each level needs a map of its own.
        enterMap();
        PlayerOptData::setLevel(level);
        TutorialManager::SetPause(true);
        // Raised beforehand so that finding it false later proves the button cleared it, at both
        // levels. The pause behaves differently: it is lifted at level 2 and stays at level 3.
        TutorialManager::setFirst(true);
        showTutorialOverlay();
        ASSERT_NE(MainWorldCampaignUI::shown(), nullptr);
        tap(MainWorldCampaignUI::shown()->root()->getChild<engine::Button>("btn_close"));
        EXPECT_EQ(TutorialManager::state().pause, level != 2) << level;
        EXPECT_FALSE(TutorialManager::state().first) << level;
        EXPECT_EQ(tutorialOverlay(), Overlay::Forgotten) << level;
        EXPECT_EQ(MainWorldCampaignScene::shown(), nullptr) << level;
    }
}

TEST_F(CampaignMapTest, StarLineReplacesTheTotalWithTheNewCounts) {
    enterMap();
    auto* ui = MainWorldCampaignUI::shown();
    ASSERT_NE(ui, nullptr);
    auto* holder = ui->root()->getChild("all_star");
    ASSERT_NE(holder, nullptr);
    ui->setStar(7, 9);
    // The second call has to replace the first line. If it added to it, the holder would have two
    // children and the joined text would read "7/98/9".
    ui->setStar(8, 9);
    ASSERT_EQ(holder->children().size(), 1u);
    std::vector<std::string> texts;
    collectLabels(holder, texts);
    std::string joined;
    for (const auto& t : texts) joined += t;
    EXPECT_EQ(joined, "8/9");
}

TEST_F(CampaignMapTest, SpecialModeWithTheFirstCampaignClosedHasNoGuideButton) {
    // No campaign won yet: no special stage is open.
    MainWorldSystem::initCampaign({}, {}, 0);
    // The special map opens campaigns according to those won on the normal map, so the normal
    // progress is entered first. With none won the special map is still shown, but without icons.
    MainWorldSystem::initSpecialCampaign({});
    auto* scene = MainWorldCampaignScene::shown();
    ASSERT_NE(scene, nullptr);
    ASSERT_EQ(MainWorldSystem::getCurrentBattleType(), MainWorldSystem::BATTLE_TYPE_SPECIAL);
    EXPECT_TRUE(tagged(scene->elements(), "campaignIcon").empty());
    // Null is required here, not a pointer left over from the normal map entered just before.
    EXPECT_EQ(MainWorldCampaignScene::getGuidestep(), nullptr);
}

TEST_F(CampaignMapTest, SpecialIconOpensItsStageScreenWithoutARequest) {
    enterMap();  // campaign 1 won: its special stage is open
    StageData special;
    special.set_stageid(100001);
    special.set_star(2);
    MainWorldSystem::initSpecialCampaign({special});
    auto* scene = MainWorldCampaignScene::shown();
    ASSERT_NE(scene, nullptr);
    const auto icons = tagged(scene->elements(), "campaignIcon");
    ASSERT_EQ(icons.size(), 1u);
    // This fixture makes no connection to a server, so the screen has to be built from the records
    // already handed to initSpecialCampaign.
    tap(icons.front());
    auto* screen = MainWorldStageSelectSpecialPanel::shown();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->getChild<engine::Label>("txt_title")->string(), StageSpecialDataLib::getDataById(100001)->name);
    // The two stars of the record are remembered as the count from before a fight on this stage.
    EXPECT_EQ(MainWorldSystem::oldStar(), 2);
    MainWorldStageSelectSpecialPanel::close();
}

TEST_F(CampaignMapTest, WorldMapClosesBackToTheSpecialMapOfTheSameArea) {
    // The fixture's loadModules does not cover the world map, so it is loaded here.
    MainWorldScene::load();
    enterMap();
    StageData special;
    special.set_stageid(100001);
    MainWorldSystem::initSpecialCampaign({special});
    // Read before the world map replaces the campaign map, to compare with the area shown after
    // returning.
    const int area = MainWorldSystem::getLookArea();
    MainWorldSystem::initWorld();
    ASSERT_NE(MainWorldScene::shown(), nullptr);
    EXPECT_EQ(MainWorldCampaignScene::shown(), nullptr);
    // The cast also checks that the HUD changed along with the scene; its close button leads back.
    auto* ui = dynamic_cast<MainWorldUI*>(SceneSystem::currentUI());
    ASSERT_NE(ui, nullptr);
    tap(ui->closeBtn());
    ASSERT_NE(MainWorldCampaignScene::shown(), nullptr);
    EXPECT_EQ(MainWorldSystem::getCurrentBattleType(), MainWorldSystem::BATTLE_TYPE_SPECIAL);
    EXPECT_EQ(MainWorldSystem::getLookArea(), area);
    EXPECT_EQ(MainWorldScene::shown(), nullptr);
}

}  // namespace
