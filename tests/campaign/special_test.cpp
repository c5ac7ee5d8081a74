/*
 * Tests the special-stage screen: the check before a fight, the experience, texts and rewards it
 * shows, and how opening and closing it moves the tutorial. The panel is given a row built by
 * hand, while today's attacks reach it separately through MainStageOptData, so a test prepares
 * both before opening. Whether a fight starts is seen from the MAINWORLD_BAKE event, which carries
 * the row. A refused fight shows a toast or the oil panel instead.
 */
#include "ships/ShipDataLib.h"
#include "campaign/MainStageOptData.h"
#include "campaign/MainWorldStageSelectSpecialPanel.h"
#include "campaign/MainWorldSystem.h"
#include "campaign/StageSpecialDataLib.h"
#include "frame/EventDefines.h"
#include "frame/EventManager.h"
#include "harbour/OilPanel.h"
#include "platform/Log.h"
#include "player/ItemDataLib.h"
#include "player/PlayerOptData.h"
#include "support/RankTables.h"
#include "support/ScreenEnv.h"
#include "tutorial/TutorialManager.h"
#include "engine/Label.h"
#include "toolkit/BasePanel.h"

#include <gtest/gtest.h>

namespace {

using Panel = MainWorldStageSelectSpecialPanel;

class SpecialStageTest : public testsupport::ScreenEnv {
protected:
    void SetUp() override {
        ScreenEnv::SetUp();
        StageSpecialDataLib::load();
        StageSpecialDataLib::processData("normal/config/", "stageSpecialData.txt");
        MainWorldSystem::load();
        Panel::load();
        // The row starts from empty fields and gets just the values the tests read. Its id has to
        // match the one in usedToday, or the recorded attacks would belong to another stage.
        m_row = std::make_unique<StageSpecialRow>(LibraryManager::Fields{}, "stageSpecialData");
        m_row->id = 100002;
        m_row->costOil = 10;
        m_row->dayAtkCount = 2;
        m_row->exp = 80;
        m_row->gold = 40;
        m_row->name = "Elite Reef";
        PlayerOptData::setOil(50);
    }
    // The panel is closed first, while the row it was opened with still exists. The item and ship
    // model tables are loaded again here too, although a single test fills them, so that its data
    // does not reach the next one.
    void TearDown() override {
        Panel::close();
        ItemDataLib::load();
        ShipModelDataLib::load();
        BasePanel::load();
        StageSpecialDataLib::load();
        MainWorldSystem::load();
        Panel::load();
        ScreenEnv::TearDown();
    }
    // Today's attacks of campaign 2's special stage.
    static void usedToday(int count) {
        // A later call replaces the count of an earlier one: the check test goes through 2, 2, 1
        // and 9 in one run.
        StageData d;
        d.set_stageid(100002);
        d.set_todaycount(count);
        MainStageOptData::processSpecialData(2, {d});
    }
    // Owned by the fixture and handed to the panel as a plain pointer, so it has to outlive the
    // open screen.
    std::unique_ptr<StageSpecialRow> m_row;
};

TEST_F(SpecialStageTest, OilIsCheckedBeforeAttacks) {
    struct Case {
        int oil, dayAtkCount, used;
        std::optional<int> result;
    };
    // A fight costs 10 oil. The second case fails on both counts, 5 oil and 2 of 2 attacks used,
    // and must report the oil, which fixes the order of the checks. A dayAtkCount of -1 means no
    // limit, so 9 attacks used still pass.
    const std::vector<Case> cases = {
        {50, 2, 2, Panel::COUNT_LIMIT},
        {5, 2, 2, Panel::OIL_SHORT},
        {50, 2, 1, std::nullopt},
        {50, -1, 9, std::nullopt},
    };
    for (const auto& c : cases) {
        PlayerOptData::setOil(c.oil);
        m_row->dayAtkCount = c.dayAtkCount;
        usedToday(c.used);
        EXPECT_EQ(Panel::FightCheck(*m_row), c.result) << c.oil << " " << c.dayAtkCount << " " << c.used;
    }
}

TEST_F(SpecialStageTest, OnlyExperienceRightsOfTypeTwoCount) {
    EXPECT_EQ(Panel::shownExp(*m_row), 80);
    testsupport::holdRankWithRights(writableDir(), {{"2", 1, 125}, {"1", 2, 50}, {"10", 1, 500}});
    // A right with 1 in the middle adds a share in thousandths: 80 x 125 / 1000 = 10. Types "1"
    // and "10" add nothing, so the type is compared as a whole.
    EXPECT_EQ(Panel::shownExp(*m_row), 90);
    testsupport::holdRankWithRights(writableDir(), {{"2", 1, 10}, {"2", 2, 3}});
    // A right with 2 in the middle adds its value flat: 0.8 + 3 = 3.8, rounded up to 4.
    EXPECT_EQ(Panel::shownExp(*m_row), 84);  // ceiling of 3.8 after summing
    testsupport::dropRankTables();
}

TEST_F(SpecialStageTest, ScreenShowsTheStageAndBlocksAFightWithoutAttacks) {
    usedToday(2);
    Panel::open(m_row.get());
    ASSERT_NE(Panel::shown(), nullptr);
    EXPECT_EQ(text("txt_title"), "Elite Reef");
    EXPECT_EQ(text("txt_oilCost"), "10");
    // The line shows attacks left over attacks a day, not attacks used.
    EXPECT_NE(text("txt_CountLimit").find("0/2"), std::string::npos);
    EXPECT_EQ(text("txt_gold"), "40");

    int bakes = 0;
    EventManager::addEventListener(EventDefines::MAINWORLD_BAKE, this, [&](const MainWorldSystem::BakeData&) { ++bakes; });
    // Oil is 50 here, enough for the cost of 10, so the press gets as far as the attacks and is
    // refused with a toast.
    tap("btn_fight", "btn_red");
    EXPECT_EQ(lastToast(), lang("panel_MainWorldStageSelectNormalPanel_txt_WindWord"));
    EXPECT_EQ(bakes, 0);

    // With 1 oil and still no attacks left, the same button opens the oil panel, as oil is looked
    // at first.
    PlayerOptData::setOil(1);
    tap("btn_fight", "btn_red");
    ASSERT_NE(OilPanel::instance(), nullptr);
    EXPECT_EQ(topLayout(), OilPanel::LAYOUT);
    EXPECT_EQ(bakes, 0);
    // The listener holds a reference to the local counter, so it has to go before the test
    // returns.
    EventManager::removeEventListener(EventDefines::MAINWORLD_BAKE, this);
}

TEST_F(SpecialStageTest, AttacksLineOfAnUnlimitedStageSaysSo) {
    usedToday(4);
    m_row->dayAtkCount = -1;
    Panel::open(m_row.get());
    EXPECT_EQ(text("txt_CountLimit"), lang("panel_stageselect_normal_noLimit"));
}

TEST_F(SpecialStageTest, FightSendsAndRemembersTheRow) {
    usedToday(0);
    Panel::open(m_row.get());
    const StageSpecialRow* baked = nullptr;
    EventManager::addEventListener(EventDefines::MAINWORLD_BAKE, this, [&](const MainWorldSystem::BakeData& b) {
        baked = b.specialBaseData;
    });
    tap("btn_fight", "btn_red");
    // The same address is expected, not an equal copy. The pointer starts as null, so a press that
    // sends no event fails here as well.
    EXPECT_EQ(baked, m_row.get());
    EventManager::removeEventListener(EventDefines::MAINWORLD_BAKE, this);
}

// Walks the whole subtree, node included, and counts hidden nodes too. A null node gives 0, so a
// missing container shows up as a wrong count.
int countNamed(engine::Node* node, const std::string& name) {
    if (!node) return 0;
    int n = node->name() == name ? 1 : 0;
    for (const auto& c : node->children()) n += countNamed(c.get(), name);
    return n;
}

// The names the reward cells under node show, in tree order.
void cellNames(engine::Node* node, std::vector<std::string>& out) {
    if (!node) return;
    if (node->name() == "rewardCell")
        if (auto* l = dynamic_cast<engine::Label*>(toolkit::findWidget(node, "txt_name"))) out.push_back(l->string());
    for (const auto& c : node->children()) cellNames(c.get(), out);
}

TEST_F(SpecialStageTest, RewardsWithoutARecordAndAMissingShipModelAreLeftOut) {
    ItemDataLib::load();
    ItemDataLib::processData("normal/config/", "item.txt");
    ShipModelDataLib::load();
    ShipModelDataLib::processData("normal/config/", "shipModelData.txt");
    // Kind 99 has no record; gold (3), diamonds (4) and research points (5) are their kind.
    m_row->itemType = {"1", "99", "1", "3", "4", "5"};
    // Types and ids pair up by index. Six pairs go in and the one of kind 99 drops out, leaving
    // five cells; the repeated item 1001 keeps both of its cells.
    m_row->itemId = {"1001", "5", "1001", "0", "0", "0"};
    m_row->modelId = 424242;
    Panel::open(m_row.get());
    frames(2);
    EXPECT_EQ(countNamed(widget("rewardContainer"), "rewardCell"), 5);
    std::vector<std::string> names;
    cellNames(widget("rewardContainer"), names);
    const std::string item = ItemDataLib::getItemById(1001)->name;
    EXPECT_EQ(names, (std::vector<std::string>{item, item, lang("panel_reward_txt_comment_1"), lang("panel_reward_txt_comment_2"),
                                               lang("panel_reward_txt_comment_3")}));
    EXPECT_TRUE(platform::Log::contains("ShipModelData is nil, id:424242"));
    EXPECT_TRUE(widget("imageContainer")->children().empty());
    Panel::close();

    m_row->modelId = 11;
    // The message from the first opening is still in the log and would fail the check below.
    platform::Log::clear();
    Panel::open(m_row.get());
    EXPECT_FALSE(platform::Log::contains("ShipModelData is nil"));
    EXPECT_EQ(widget("imageContainer")->children().size(), 1u);
}

TEST_F(SpecialStageTest, TheTutorialResumesOnOpeningAndMovesOnWhenClosed) {
    runTutorial();
    // Paused beforehand, so that the resume on opening can be seen.
    TutorialManager::SetPause(true);
    Panel::open(m_row.get());
    EXPECT_FALSE(TutorialManager::state().pause);
    seconds(0.25);
    EXPECT_EQ(tutorialSteps(), 1);
    showTutorialOverlay();
    tap("topRight", "btn_close");
    EXPECT_EQ(Panel::shown(), nullptr);
    // The overlay went with the screen (forgotten, not removed) before the next step.
    EXPECT_EQ(tutorialOverlay(), Overlay::Forgotten);
    EXPECT_EQ(tutorialSteps(), 2);
}

}  // namespace
