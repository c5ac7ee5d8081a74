/*
 * Sweeps a stage from the back of its card and checks which card is drawn again, then checks that
 * the panel's layout holds the widgets another screen looks up by name. The fixture reads the
 * campaign and stage tables into freshly loaded modules. BattleSweepSystem and the panel work on
 * one shared list, so a sweep opened in the first can redraw a card of the second.
 */
#include "campaign/BattleSweepSystem.h"
#include "campaign/CampaignDataLib.h"
#include "campaign/MainStageOptData.h"
#include "campaign/MainWorldStageSelectNormalPanel.h"
#include "campaign/MainWorldSystem.h"
#include "campaign/StageDataLib.h"
#include "campaign/UnlockSystem.h"
#include "frame/TutorialBridge.h"
#include "player/PlayerOptData.h"
#include "support/ScreenEnv.h"

#include <gtest/gtest.h>

namespace {

using Panel = MainWorldStageSelectNormalPanel;

class ServicesStageCardTest : public testsupport::ScreenEnv {
protected:
    void SetUp() override {
        ScreenEnv::SetUp();
        loadModules();
        CampaignDataLib::processData("normal/config/", "campaignData.txt");
        StageDataLib::processData("normal/config/", "stageData.txt");
    }
    // Panels are closed while the data they were opened with is still loaded. Loading the modules
    // again then gives the next test a fresh start, since they keep their state in statics.
    void TearDown() override {
        BattleSweepPanel::panelClose();
        Panel::close();
        TutorialBridge::load();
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
    static StageData record(int id, int star) {
        StageData d;
        d.set_stageid(id);
        d.set_star(star);
        return d;
    }
    // Positions count from 1 and the campaign's own card takes the first, so the stage at
    // stageList()[n] sits at position n + 1. A card that is not built reads as false.
    static bool backShown(int position) {
        auto* item = Panel::shown()->list()->getItemAt(position);
        auto* back = item ? toolkit::findWidget(item->view().get(), "liteBack") : nullptr;
        return back && back->isVisible();
    }
};

// After a sweep from a card's back, that card (not its neighbour) is drawn again on its back, once.
TEST_F(ServicesStageCardTest, SweepRefillsTheSweptStagesOwnCardOnItsBackOnce) {
    PlayerOptData::setLevel(20);
    Panel::open(CampaignDataLib::getDataById(1),
                MainStageOptData::processData(1, {record(100101, 3), record(100102, 3)}), 1);
    frames(2);
    ASSERT_EQ(BattleSweepSystem::normallist(), Panel::shown()->list());
    auto& cards = BattleSweepSystem::stageList();
    ASSERT_EQ(cards.size(), 4u);
    ASSERT_EQ(cards[2].id(), 100102);  // 5 a day

    // openPanel does nothing unless this flag is set first.
    BattleSweepSystem::isOpen() = true;
    BattleSweepSystem::openPanel(cards[2], CampaignDataLib::getDataById(1), true);
    EXPECT_NE(BattleSweepPanel::instance(), nullptr);
    // One battle is settled as the expected count before the refresh, which takes the card from 0
    // attempts to 1.
    BattleSweepSystem::getRealBattleCount(1);
    BattleSweepSystem::RefreshItem();

    EXPECT_TRUE(backShown(3));   // card of stageList()[2]
    EXPECT_FALSE(backShown(2));  // the stage before it
    EXPECT_EQ(cards[2].todayCount(), 1);
    EXPECT_FALSE(cards[2].isback);  // shown once: the next drawing shows the front
    Panel::shown()->redrawCard(3);
    EXPECT_FALSE(backShown(3));

    Panel::close();
    // Closing the panel also unhooks its list from the sweep system, so no pointer to a closed
    // list stays behind.
    EXPECT_EQ(BattleSweepSystem::normallist(), nullptr);
}

// The challenge hub builds its screen on this layout and reaches these widgets by name.
TEST_F(ServicesStageCardTest, LayoutOffersTheWidgetsTheChallengeHubUses) {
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
