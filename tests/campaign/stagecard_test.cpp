/*
 * Tests a campaign's stage list: fight captions, rewards, the state of the cards, turning them
 * over, sweeping, and the tutorial's steps. A typical test turns stage records into card data with
 * MainStageOptData::processData, opens the panel with the result, runs two frames and then looks
 * at cards by list position. Position 1 is the campaign's own card, so stage n sits at n + 1. The
 * panel and BattleSweepSystem share the list and keep static state, which the fixture renews
 * around each test.
 */
#include "campaign/BattleSweepSystem.h"
#include "campaign/CampaignDataLib.h"
#include "campaign/MainStageOptData.h"
#include "campaign/MainWorldStageSelectNormalPanel.h"
#include "campaign/MainWorldSystem.h"
#include "campaign/StageDataLib.h"
#include "campaign/UnlockSystem.h"
#include "player/DropOptData.h"
#include "player/ItemDataLib.h"
#include "player/PlayerOptData.h"
#include "frame/EventDefines.h"
#include "frame/EventManager.h"
#include "support/RankTables.h"
#include "support/ScreenEnv.h"
#include "tutorial/TutorialManager.h"

#include <gtest/gtest.h>

namespace {

using Panel = MainWorldStageSelectNormalPanel;

class StageCardTest : public testsupport::ScreenEnv {
protected:
    void SetUp() override {
        ScreenEnv::SetUp();
        loadModules();
        CampaignDataLib::processData("normal/config/", "campaignData.txt");
        StageDataLib::processData("normal/config/", "stageData.txt");
    }
    // Both panels go before the modules are loaded again, because they show data that belongs to
    // those modules.
    void TearDown() override {
        BattleSweepPanel::panelClose();
        Panel::close();
        BasePanel::load();
        loadModules();
        ScreenEnv::TearDown();
    }
    static void loadModules() {
        CampaignDataLib::load();
        StageDataLib::load();
        MainWorldSystem::load();
        UnlockSystem::load();
        BattleSweepSystem::load();
        Panel::load();
    }
    // Builds what the server would report for a stage: used is today's attempts, bought is today's
    // refills. The mere presence of a record marks the stage as fought, even with no star.
    static StageData record(int id, int star, int used = 0, int bought = 0) {
        StageData d;
        d.set_stageid(id);
        d.set_star(star);
        d.set_todaycount(used);
        d.set_todaybuycnt(bought);
        return d;
    }
    // A row outside the loaded table, so that a test can choose its own daily limit and number of
    // refills.
    static StageRow row(int dayAtkCount, int resetCount) {
        StageRow r(LibraryManager::Fields{}, "stageData");
        r.dayAtkCount = dayAtkCount;
        r.resetCount = resetCount;
        return r;
    }
    // Looks the card up afresh on each call, so it stays right after a redraw. False may also mean
    // that no card is built at that position.
    static bool backShown(int position) {
        auto* item = Panel::shown()->list()->getItemAt(position);
        auto* back = item ? toolkit::findWidget(item->view().get(), "liteBack") : nullptr;
        return back && back->isVisible();
    }
};

TEST_F(StageCardTest, FightCaptionOffersPurchaseOnlyWhileOneRemains) {
    struct Case {
        int day, reset, used, bought;
        bool recorded;
        std::string caption;
    };
    // A purchase is offered when the attempts are spent and a refill remains: 3 of 3 used and 1 of
    // 2 bought. Refills bought are compared with resetCount and not added to the daily 3. The
    // other cases each take one condition away: both refills bought, an attempt left, no refills
    // on the stage, no daily limit, or no record.
    const std::vector<Case> cases = {
        {3, 2, 3, 1, true, "panel_stageselect_normal_fightBtn_2"},
        {3, 2, 3, 2, true, "panel_stageselect_normal_fightBtn"},
        {3, 2, 2, 0, true, "panel_stageselect_normal_fightBtn"},
        {3, 0, 3, 0, true, "panel_stageselect_normal_fightBtn"},
        {-1, 2, 5, 0, true, "panel_stageselect_normal_fightBtn"},
        {3, 2, 0, 0, false, "panel_stageselect_normal_fightBtn"},
    };
    for (const auto& c : cases) {
        // The record below is given the address of this row, so the row is a named local that
        // lives as long as the record.
        const StageRow r = row(c.day, c.reset);
        const MainStageOptData rec(&r, c.recorded ? std::optional(record(100101, 1, c.used, c.bought)) : std::nullopt,
                                   false);
        EXPECT_EQ(Panel::fightCaption(rec), c.caption) << c.day << " " << c.reset << " " << c.used << " " << c.bought;
    }
}

TEST_F(StageCardTest, RankRightsAddCeiledBonusesToDoubledRewards) {
    StageRow r = row(3, 0);
    r.exp = 50;
    r.gold = 33;
    EXPECT_EQ(Panel::shownReward(r), (Panel::Reward{100, 66}));
    // Bonuses are worked out from the doubled rewards. Type "1" goes to experience: 100 x 150 /
    // 1000 = 15, plus a flat 7, makes 122. Type "10" goes to gold: 66 x 125 / 1000 = 8.25, rounded
    // up to 9, makes 75. Type "2" changes neither.
    testsupport::holdRankWithRights(writableDir(), {{"1", 1, 150}, {"1", 2, 7}, {"10", 1, 125}, {"2", 2, 99}});
    EXPECT_EQ(Panel::shownReward(r), (Panel::Reward{122, 75}));
    testsupport::dropRankTables();
}

TEST_F(StageCardTest, OpenCampaignShowsItsCardThenStagesWithTheLockedPreview) {
    PlayerOptData::setLevel(19);
    // One record yields three entries: the fought stage, the open one after it, and the next one
    // as a locked preview.
    const auto& list = MainStageOptData::processData(1, {record(100101, 3)});
    ASSERT_EQ(list.size(), 3u);  // fought, open, locked
    Panel::open(CampaignDataLib::getDataById(1), list, 1);
    ASSERT_NE(Panel::shown(), nullptr);
    EXPECT_EQ(UnlockSystem::shared().StageCount, 3);
    EXPECT_EQ(BattleSweepSystem::stageList().size(), 4u);
    frames(2);
    // Every stage card filled once, in order.
    const auto& filled = Panel::getStageList();
    // The campaign's own card is not among the filled stages, so this holds 3 while the sweep
    // system's list holds 4.
    ASSERT_EQ(filled.size(), 3u);
    EXPECT_EQ(filled[0].optData.id(), 100101);
    EXPECT_TRUE(filled[2].optData.isLock);

    auto* lockedCard = Panel::shown()->list()->getItemAt(4);
    ASSERT_NE(lockedCard, nullptr);
    auto view = lockedCard->view();
    // The locked card is dimmed as a whole, through the colour of its view.
    EXPECT_EQ(view->color().r, 100);
    auto* front = toolkit::findWidget(view.get(), "liteFront");
    auto* fight = toolkit::findWidget<engine::Button>(toolkit::findWidget(front, "btn_25_fight"), "btn_fight");
    ASSERT_NE(fight, nullptr);
    EXPECT_FALSE(fight->isEnabled());
    auto* firstFront = toolkit::findWidget(Panel::shown()->list()->getItemAt(2)->view().get(), "liteFront");
    // The group and the button inside it are both named btn_sweep, hence the two lookups, the
    // inner one for the group and the outer one for the button.
    auto* sweep = toolkit::findWidget<engine::Button>(toolkit::findWidget(firstFront, "btn_sweep"), "btn_sweep");
    ASSERT_NE(sweep, nullptr);
    EXPECT_FALSE(sweep->isEnabled());  // level 19
    // Only the open stage carries the new-stage mark.
    auto markOf = [](ListItem* item) { return item->view()->findChild<engine::Node>("newStageMark"); };
    EXPECT_EQ(markOf(Panel::shown()->list()->getItemAt(2)), nullptr);
    EXPECT_NE(markOf(Panel::shown()->list()->getItemAt(3)), nullptr);
    EXPECT_EQ(markOf(lockedCard), nullptr);

    // No fight was pressed, so closing leaves no stage to return to and empties the lists of both
    // the panel and the sweep system.
    Panel::close();
    EXPECT_EQ(Panel::focusStage(), 0);
    EXPECT_TRUE(Panel::getStageList().empty());
    EXPECT_TRUE(BattleSweepSystem::stageList().empty());
}

TEST_F(StageCardTest, FightPressRemembersTheStageForTheNextOpening) {
    PlayerOptData::setOil(100);
    const auto& list = MainStageOptData::processData(1, {record(100101, 3)});
    Panel::open(CampaignDataLib::getDataById(1), list, 1);
    frames(2);
    auto* card = Panel::shown()->list()->getItemAt(3);  // the open stage 2
    ASSERT_NE(card, nullptr);
    auto* front = toolkit::findWidget(card->view().get(), "liteFront");
    auto* fight = toolkit::findWidget<engine::Button>(toolkit::findWidget(front, "btn_25_fight"), "btn_fight");
    ASSERT_NE(fight, nullptr);
    tap(fight);
    // The focus is a stage number, not a list position: the pressed card is at position 3, its
    // stage is 2.
    EXPECT_EQ(Panel::focusStage(), 2);
    Panel::close();
    // The focus outlives the screen, so that the next opening can return to the stage just fought.
    // It stays until setstageindex clears it.
    EXPECT_EQ(Panel::focusStage(), 2);
    Panel::setstageindex();
    EXPECT_EQ(Panel::focusStage(), 0);
}

TEST_F(StageCardTest, OpeningResumesTheTutorialAndTheCloseButtonAdvancesIt) {
    runTutorial();
    TutorialManager::SetPause(true);
    const auto& list = MainStageOptData::processData(1, {record(100101, 3)});
    Panel::open(CampaignDataLib::getDataById(1), list, 1);
    EXPECT_FALSE(TutorialManager::state().pause);
    // The resume is immediate but the tutorial's step comes later, within the quarter second that
    // follows.
    EXPECT_EQ(tutorialSteps(), 0);
    seconds(0.25);
    EXPECT_EQ(tutorialSteps(), 1);

    showTutorialOverlay();
    int bakes = 0;
    // Overlay and step count are noted inside the listener, because after the tap both have
    // reached their final state and no longer tell what came first. One step at the event and two
    // afterwards show that the tutorial advances after the bake.
    std::vector<std::pair<Overlay, int>> atBake;
    EventManager::addEventListener(EventDefines::MAINWORLD_BAKE, this, [&](const MainWorldSystem::BakeData&) {
        ++bakes;
        atBake.emplace_back(tutorialOverlay(), tutorialSteps());
    });
    tap("topRight", "btn_close");
    // The listener refers to locals of this test and must be removed before they go.
    EventManager::removeEventListener(EventDefines::MAINWORLD_BAKE, this);
    EXPECT_EQ(Panel::shown(), nullptr);
    EXPECT_EQ(bakes, 1);
    // Closing forgets the overlay before the map is baked; then the button moves the tutorial on.
    EXPECT_EQ(atBake, (std::vector<std::pair<Overlay, int>>{{Overlay::Forgotten, 1}}));
    EXPECT_EQ(tutorialOverlay(), Overlay::Forgotten);
    EXPECT_EQ(tutorialSteps(), 2);
}

TEST_F(StageCardTest, GuideCardIsTheOpenStageOrTheLastWhenNoneIsLocked) {
    // Without an open panel there is no guide card.
    EXPECT_EQ(Panel::getGuidestep(), nullptr);
    Panel::open(CampaignDataLib::getDataById(1), MainStageOptData::processData(1, {record(100101, 3)}), 1);
    frames(2);
    ASSERT_NE(Panel::getGuidestep(), nullptr);
    EXPECT_EQ(Panel::getGuidestep(), Panel::shown()->list()->getItemAt(3));  // stage 2, before the locked 3
    auto* front = toolkit::findWidget(Panel::getGuidestep()->view().get(), "liteFront");
    EXPECT_NE(toolkit::findWidget(toolkit::findWidget(front, "btn_25_fight"), "btn_fight"), nullptr);
    Panel::close();
    EXPECT_EQ(Panel::getGuidestep(), nullptr);

    // With three records the whole campaign is fought and nothing is locked. The guide card is
    // then the last one, at position 3 + 1 = 4.
    const auto& all = MainStageOptData::processData(1, {record(100101, 3), record(100102, 3), record(100103, 3)});
    ASSERT_FALSE(all.back().isLock);
    Panel::open(CampaignDataLib::getDataById(1), all, 1);
    frames(2);
    EXPECT_EQ(Panel::getGuidestep(), Panel::shown()->list()->getItemAt(static_cast<int>(all.size()) + 1));
}

TEST_F(StageCardTest, BackFaceShowsTheDropsThatHaveARecord) {
    ItemDataLib::load();
    ItemDataLib::processData("normal/config/", "item.txt");
    // Stage 1 may drop item 1001 (shown) and gold (no record to picture).
    Panel::open(CampaignDataLib::getDataById(1), MainStageOptData::processData(1, {record(100101, 3)}), 1);
    frames(2);
    auto* back = toolkit::findWidget(Panel::shown()->list()->getItemAt(2)->view().get(), "liteBack");
    ASSERT_NE(back, nullptr);
    auto* first = toolkit::findWidget(back, "reward1");
    auto* second = toolkit::findWidget(back, "reward2");
    ASSERT_TRUE(first && second);
    EXPECT_TRUE(first->isVisible());
    EXPECT_FALSE(second->isVisible());
    // The expected name comes from the same item data as the card, so the check does not depend on
    // the wording in the table.
    const auto drop = GlobalSystem::getDropDataByTypeAndId(1, 1001);
    ASSERT_TRUE(drop);
    EXPECT_EQ(toolkit::findWidget<engine::Label>(first, "txt_name")->string(), drop->name);
    auto* image = toolkit::findWidget(first, "image");
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->children().size(), 2u);  // quality frame and icon
    EXPECT_NE(Panel::shown()->getChild("all_star")->getChildByName("allStarIcon"), nullptr);
    // The fixture's teardown does not reload the item table, so this test does it itself.
    ItemDataLib::load();
}

TEST_F(StageCardTest, ATapTurnsAStageCardButADragOrTheCampaignCardDoesNot) {
    Panel::open(CampaignDataLib::getDataById(1), MainStageOptData::processData(1, {record(100101, 3)}), 1);
    frames(2);
    auto view = Panel::shown()->list()->getItemAt(2)->view();
    auto* front = toolkit::findWidget(view.get(), "liteFront");
    auto* back = toolkit::findWidget(view.get(), "liteBack");
    auto* picture = toolkit::findWidget(front, "imageContainer");
    ASSERT_TRUE(front && back && picture);
    ASSERT_FALSE(back->isVisible());

    // The drag starts on the same picture that is tapped later, so what differs is the movement of
    // 60 to the left, not the place that is touched.
    const engine::Vec2 at = centreOf(picture);
    drag(at, {at.x - 60, at.y});
    frames(30);
    EXPECT_FALSE(back->isVisible());

    // The drag has moved the list, which may have rebuilt its cards, so view and faces are looked
    // up again before the tap.
    view = Panel::shown()->list()->getItemAt(2)->view();
    front = toolkit::findWidget(view.get(), "liteFront");
    back = toolkit::findWidget(view.get(), "liteBack");
    tap(toolkit::findWidget(front, "imageContainer"));
    EXPECT_TRUE(back->isVisible());
    EXPECT_FALSE(front->isVisible());

    // The campaign card may no longer be built after the drag, so it is tapped just when it is
    // there.
    auto campaignView = Panel::shown()->list()->getItemAt(1);
    if (campaignView) {
        auto* campaignFront = toolkit::findWidget(campaignView->view().get(), "liteFront");
        tap(campaignView->view().get());
        EXPECT_TRUE(campaignFront->isVisible());
    }
}

TEST_F(StageCardTest, AtLevelTwentyEveryFoughtStageSweepsWhateverItsStars) {
    PlayerOptData::setLevel(20);
    // The record has 0 stars, so a sweep that depended on stars would stay disabled. Level 20 is
    // what opens it; the test with the locked preview sees the same button disabled at 19.
    Panel::open(CampaignDataLib::getDataById(1), MainStageOptData::processData(1, {record(100101, 0)}), 1);
    frames(2);
    // Both faces have their own sweep button, so the face is a parameter and the two are checked
    // alike.
    auto sweepOf = [](int position, const char* face) {
        auto* f = toolkit::findWidget(Panel::shown()->list()->getItemAt(position)->view().get(), face);
        return toolkit::findWidget<engine::Button>(toolkit::findWidget(f, "btn_sweep"), "btn_sweep");
    };
    for (const char* face : {"liteFront", "liteBack"}) {
        ASSERT_NE(sweepOf(2, face), nullptr);
        EXPECT_TRUE(sweepOf(2, face)->isEnabled()) << face;   // fought, no star
        EXPECT_FALSE(sweepOf(3, face)->isEnabled()) << face;  // open, never fought
    }
}

// After a sweep from a card's back, that card (not its neighbour) is drawn again on its back, once.
TEST_F(StageCardTest, SweepRefillsTheSweptStagesOwnCardOnItsBackOnce) {
    PlayerOptData::setLevel(20);
    Panel::open(CampaignDataLib::getDataById(1),
                MainStageOptData::processData(1, {record(100101, 3), record(100102, 3)}), 1);
    frames(2);
    ASSERT_EQ(BattleSweepSystem::normallist(), Panel::shown()->list());
    auto& cards = BattleSweepSystem::stageList();
    // Campaign 1 has three stages: the two fought ones and the open one follow the campaign's
    // entry at index 0.
    ASSERT_EQ(cards.size(), 4u);
    ASSERT_EQ(cards[2].id(), 100102);  // 5 a day

    BattleSweepSystem::isOpen() = true;
    // The last argument says that the sweep was started from the card's back. It sets the side for
    // the refresh that follows.
    BattleSweepSystem::openPanel(cards[2], CampaignDataLib::getDataById(1), true);
    EXPECT_NE(BattleSweepPanel::instance(), nullptr);
    BattleSweepSystem::getRealBattleCount(1);
    // Draws the swept card again with its new count and uses up the mark for the back, so a later
    // redraw falls back to the front.
    BattleSweepSystem::RefreshItem();

    EXPECT_TRUE(backShown(3));   // card of stageList()[2]
    EXPECT_FALSE(backShown(2));  // the stage before it
    EXPECT_EQ(cards[2].todayCount(), 1);
    EXPECT_FALSE(cards[2].isback);  // shown once: the next drawing shows the front
    Panel::shown()->redrawCard(3);
    EXPECT_FALSE(backShown(3));

    Panel::close();
    EXPECT_EQ(BattleSweepSystem::normallist(), nullptr);
}

// The challenge hub builds its screen on this layout and reaches these widgets by name.
TEST_F(StageCardTest, LayoutOffersTheWidgetsTheChallengeHubUses) {
    // The layout is loaded on its own, without opening the panel, which is how another screen
    // would use it.
    auto root = toolkit::loadLayout(Panel::LAYOUT);
    ASSERT_NE(root, nullptr);
    auto* main = toolkit::findWidget(toolkit::findWidget(root.get(), "top"), "main");
    ASSERT_NE(main, nullptr);
    for (const char* name : {"txt_title", "txt_oil", "oil_back", "oil_back_2"})
        EXPECT_NE(toolkit::findWidget(main, name), nullptr) << name;
    for (const char* name : {"topLeft", "liteContainer"}) EXPECT_NE(toolkit::findWidget(root.get(), name), nullptr) << name;
    EXPECT_NE(toolkit::findWidget<engine::Button>(toolkit::findWidget(root.get(), "topRight"), "btn_close"), nullptr);
}

}  // namespace
