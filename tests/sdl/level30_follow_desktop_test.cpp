// The level-30 player of tests/game/level30.json in a real window (software renderer on a private
// X server) against the in-process stand-in: the numbers a screen shows follow play without a
// reopening or a restart. The arena's own row takes the level a fight reached; a gun fitted on the
// line-up raises the ship's gunfire and the HUD's power; a remould's research points leave the
// points owned; an elite fight counts against the day's attacks. The line-up's slots open at the
// levels their locks name. Every move is a mouse click where the widget is drawn.

#include "HarbourDesktopEnv.h"

#include "Scenario.h"

#include "arena/ActiveGamePanel.h"
#include "arena/ArenaPanel.h"
#include "battle/BattleScene.h"
#include "campaign/BattleOverWinPanel.h"
#include "campaign/MainWorldCampaignScene.h"
#include "campaign/MainWorldCampaignUI.h"
#include "campaign/MainWorldStageSelectSpecialPanel.h"
#include "campaign/MainWorldSystem.h"
#include "frame/Config_LocaleText.h"
#include "frame/IODefines.h"
#include "frame/StringUtils.h"
#include "guard/GuardPiratePanel.h"
#include "lineup/MarinePanel.h"
#include "parts/PartsChangePanel.h"
#include "parts/PartsPanel.h"
#include "parts/PartsTransformPanel.h"
#include "player/PlayerOptData.h"
#include "ships/ShipChangePanel.h"
#include "ships/ShipOptData.h"
#include "support/TextCheck.h"
#include "toolkit/List.h"
#include "toolkit/LoadingFrame.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <string>

namespace {

using Config_LocaleText::lang;
using testsupport::shownText;

class Level30FollowTest : public sdltest::HarbourDesktopEnv {
protected:
    Level30FollowTest() : HarbourDesktopEnv("velmora-level30-follow") {}
    // The level-30 scenario, changed by the fixture before the stand-in serves it.
    std::function<void(nlohmann::json&)> tweak;
    void adjustScenario(standin::Scenario& scenario) override { level30Scenario(scenario, tweak); }

    static BaseUI* ui() { return SceneSystem::currentUIAs<BaseUI>(); }
    void openHub() {
        click(ui()->widget("bottomRight", "btn_ship/btn"));
        ASSERT_TRUE(playUntil([] { return ActiveGamePanel::instance() != nullptr; })) << "the hub";
        play(15);
    }
    void openLineup() {
        click(ui()->widget("bottomRight", "btn_marine/btn_marine"));
        ASSERT_TRUE(playUntil([] { return MarinePanel::instance() != nullptr; })) << "the line-up";
        play(30);
    }
    // The level the arena's own row reads ("Level:30").
    static std::string ownRowLevel() {
        engine::Node* row = arenaRow(IODefines::uid());
        return row ? shownText(toolkit::findWidget(toolkit::findWidget(row, "name_panel"), "level")) : "<no row>";
    }
};

// The arena's own row, first seen at level 30, reads 31 once a pirate fight has taken the player
// there and the arena is entered again: the stand-in's row follows the player's record.
TEST_F(Level30FollowTest, TheArenasOwnRowReadsTheLevelAFightReached) {
    ASSERT_NO_FATAL_FAILURE(enterHarbour());
    ASSERT_NO_FATAL_FAILURE(openArena());
    ASSERT_EQ(ownRowLevel(), lang("banshuduiying_dengji") + ":30");
    click(ArenaPanel::GetPanel()->getChild("clise"));
    ASSERT_TRUE(playUntil([] { return ArenaPanel::GetPanel() == nullptr && ActiveGamePanel::instance() != nullptr; }));
    play(15);

    click(toolkit::findWidget(ActiveGamePanel::instance()->cardNode(ActiveGamePanel::Card::Pirate), "liteBack"));
    ASSERT_TRUE(playUntil([] { return GuardPiratePanel::instance() != nullptr; })) << "the pirates";
    play(20);
    click(toolkit::findWidget(toolkit::findWidget(toolkit::findWidget(GuardPiratePanel::instance()->layout(), "middle"),
                                                  "panel_1"),
                              "card_bg"));
    ASSERT_TRUE(playUntil([] { return BattleOverWinPanel::instance() != nullptr; }, 30 * 180)) << "the won fight";
    ASSERT_NO_FATAL_FAILURE(closeLevelUp());
    ASSERT_EQ(PlayerOptData::getLevel(), 31);
    play(30);
    click(toolkit::findWidget<engine::Button>(BattleOverWinPanel::instance()->getChild("btn_close"), "btn_red"));
    ASSERT_TRUE(playUntil([] { return GuardPiratePanel::instance() != nullptr && !LoadingFrame::overlay(); }));
    play(20);
    click(GuardPiratePanel::instance()->getChild("topRight"));
    ASSERT_TRUE(playUntil([] { return GuardPiratePanel::instance() == nullptr && ActiveGamePanel::instance() != nullptr; }));
    play(15);
    // The hub shows the standing it fetched when it opened: the arena is entered again from the HUD.
    click(toolkit::findWidget(ActiveGamePanel::instance()->getChild("topRight"), "btn_close"));
    ASSERT_TRUE(playUntil([] { return ActiveGamePanel::instance() == nullptr; }));
    play(15);
    ASSERT_NO_FATAL_FAILURE(openArena());
    shot("1-arena-level-31.png");
    EXPECT_EQ(ownRowLevel(), lang("banshuduiying_dengji") + ":31");
}

// The level-30 player holds the +60 gun (part 101 at level 1).
class Level30GunTest : public Level30FollowTest {
protected:
    Level30GunTest() {
        tweak = [](nlohmann::json& j) { j["parts"] = {{"list", {{{"id", "p1"}, {"partsid", 101}, {"upgradelevel", 1}}}}}; };
    }
};

// Fitted to Resolute from the line-up's weapon slot, the gun's 60 show on the ship's card as
// gunfire and, counted in the fleet's power, on the HUD, with the screen still open.
TEST_F(Level30GunTest, AGunFittedRaisesTheGunfireAndThePowerShown) {
    ASSERT_NO_FATAL_FAILURE(enterHarbour());
    engine::Node* power = ui()->widget("topLeft", "txt_fighting_capacity");
    ASSERT_EQ(shownText(power), lang("ui_main_power", std::string("5400")));
    ASSERT_NO_FATAL_FAILURE(openLineup());
    MarinePanel* lineup = MarinePanel::instance();
    engine::Node* gunfire = toolkit::findWidget(toolkit::findWidget(lineup->cardOf(1), "ship_msg"), "value_1");
    ASSERT_NE(gunfire, nullptr);
    const ShipData before = ShipOptData::getShipDataByServerId("501")->serverData;
    ASSERT_EQ(shownText(gunfire), std::to_string(before.attack()));

    click(toolkit::findWidget(toolkit::findWidget(lineup->getChild("up"), "weapon"), "bg"));
    ASSERT_TRUE(playUntil([] { return PartsChangePanel::instance() != nullptr; })) << "the part choice";
    play(15);
    ListItem* gun = PartsChangePanel::instance()->list()->getItemAt(1);
    ASSERT_NE(gun, nullptr);
    click(toolkit::findWidget(toolkit::findWidget(gun->view().get(), "btn_red"), "btn_red"));
    const std::string raised = std::to_string(before.attack() + 60);
    ASSERT_TRUE(playUntil([&] { return PartsChangePanel::instance() == nullptr && shownText(gunfire) == raised; }))
        << "gunfire " << shownText(gunfire) << ", not " << raised;
    play(15);
    shot("2-gun-fitted.png");
    const long long gained =
        QuorlUtils::getPowerBy(before.attack() + 60, before.firedefence() + before.explosiondefence(), before.maxhp(),
                               before.cri(), before.decri()) -
        QuorlUtils::getPowerBy(before.attack(), before.firedefence() + before.explosiondefence(), before.maxhp(),
                               before.cri(), before.decri());
    ASSERT_GT(gained, 0);
    EXPECT_EQ(shownText(power), lang("ui_main_power", std::to_string(5400 + gained)));
}

// The gun, remouldable once for the player's 20 research points.
class Level30RemouldTest : public Level30FollowTest {
protected:
    Level30RemouldTest() {
        tweak = [](nlohmann::json& j) {
            j["parts"] = {{"list", {{{"id", "p1"}, {"partsid", 101}, {"upgradelevel", 1}}}}};
            j["player"]["techpoints"] = 20;
        };
    }
};

// The remould screen's points owned go from 20 to what the server holds once the remould has cost
// them, on the screen still open.
TEST_F(Level30RemouldTest, ARemouldLeavesThePointsItDidNotSpend) {
    ASSERT_NO_FATAL_FAILURE(enterHarbour());
    click(ui()->widget("bottomRight", "btn_science/btn_science"));
    ASSERT_TRUE(playUntil([] { return PartsPanel::instance() != nullptr; })) << "the parts screen";
    play(15);
    click(toolkit::findWidget(toolkit::findWidget(PartsPanel::instance()->list()->getItemAt(1)->view().get(), "btn_blue"),
                              "btn_blue"));
    ASSERT_TRUE(playUntil([] { return PartsTransformPanel::instance() != nullptr; })) << "the remould screen";
    play(15);
    engine::Node* owned = toolkit::findWidget(PartsTransformPanel::instance()->getChild("right"), "since_point_own");
    ASSERT_EQ(shownText(owned), "20");
    click(toolkit::findWidget(PartsTransformPanel::instance()->getChild("btn_red"), "btn_red"));
    ASSERT_TRUE(playUntil([] { return PlayerOptData::getTechpoints() == 0 && !LoadingFrame::overlay(); }))
        << "the record after the remould";
    play(30);
    shot("3-remould-points.png");
    EXPECT_EQ(shownText(owned), "0");
    EXPECT_EQ(shownText(toolkit::findWidget(PartsTransformPanel::instance()->getChild("right"), "scince_point")), "40")
        << "the next remould's price";
}

// The elite stage of the first campaign allows three attacks a day; a won fight leaves two, on the
// screen the fight returns to.
TEST_F(Level30FollowTest, AnEliteFightCountsAgainstTheDaysAttacks) {
    ASSERT_NO_FATAL_FAILURE(enterHarbour());
    ASSERT_NO_FATAL_FAILURE(openEliteStage());
    play(15);
    const auto attacks = [] {
        return shownText(toolkit::findWidget(MainWorldStageSelectSpecialPanel::shown()->getChild("panel"), "txt_CountLimit"));
    };
    ASSERT_EQ(attacks(), lang("panel_stageselect_special_dayAtkCount") + "3/3");
    click(toolkit::findWidget<engine::Button>(MainWorldStageSelectSpecialPanel::shown()->getChild("btn_fight"), "btn_red"));
    ASSERT_TRUE(playUntil([] { return BattleOverWinPanel::instance() != nullptr; }, 30 * 180)) << "the won fight";
    ASSERT_NO_FATAL_FAILURE(closeLevelUp());  // from 30 to 31
    play(30);
    click(toolkit::findWidget<engine::Button>(BattleOverWinPanel::instance()->getChild("btn_close"), "btn_red"));
    ASSERT_TRUE(playUntil([] { return MainWorldStageSelectSpecialPanel::shown() != nullptr && !LoadingFrame::overlay(); }))
        << "the elite stage again";
    play(30);
    shot("4-elite-attacks.png");
    EXPECT_EQ(attacks(), lang("panel_stageselect_special_dayAtkCount") + "2/3");
}

// At level 31 every slot of the line-up is open, as the locks' levels (up to 30) say.
class Level31LineupTest : public Level30FollowTest {
protected:
    Level31LineupTest() {
        tweak = [](nlohmann::json& j) { j["player"]["level"] = 31; };
    }
};

TEST_F(Level31LineupTest, EverySlotIsOpenPastTheLastLocksLevel) {
    ASSERT_NO_FATAL_FAILURE(enterHarbour());
    ASSERT_NO_FATAL_FAILURE(openLineup());
    MarinePanel* lineup = MarinePanel::instance();
    EXPECT_EQ(lineup->usableSlots(), 8);
    EXPECT_EQ(lineup->cards().size(), 8u);
    for (int slot = 4; slot <= 8; ++slot)
        EXPECT_FALSE(toolkit::findWidget(lineup->slotEntry(slot), "comment")->isVisibleInTree())
            << "slot " << slot << " reads " << shownText(toolkit::findWidget(lineup->slotEntry(slot), "comment"));
    // The strip dragged up to its end: slots 6 to 8 and the captains' entry.
    const engine::Vec2 from = centre(lineup->slotEntry(4)), to{from.x, from.y + 400};
    drag(from, to);
    shot("5-lineup-level-31.png");
    click(lineup->slotEntry(8));
    ASSERT_TRUE(playUntil([] { return ShipChangePanel::instance() != nullptr; })) << "slot 8 takes a ship";
}

// At level 15 the fifth slot is open and the sixth reads its lock, level 20.
class Level15LineupTest : public Level30FollowTest {
protected:
    Level15LineupTest() {
        tweak = [](nlohmann::json& j) { j["player"]["level"] = 15; };
    }
};

TEST_F(Level15LineupTest, TheFifthSlotOpensAtTheLevelItsLockNames) {
    ASSERT_NO_FATAL_FAILURE(enterHarbour());
    ASSERT_NO_FATAL_FAILURE(openLineup());
    MarinePanel* lineup = MarinePanel::instance();
    EXPECT_EQ(lineup->usableSlots(), 5);
    EXPECT_FALSE(toolkit::findWidget(lineup->slotEntry(5), "comment")->isVisibleInTree());
    EXPECT_EQ(shownText(toolkit::findWidget(lineup->slotEntry(6), "comment")), lang("panel_paper_txt_show_comment_7", 20));
    shot("6-lineup-level-15.png");
}

}  // namespace
