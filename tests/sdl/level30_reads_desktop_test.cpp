// The level-30 player of tests/game/level30.json in a real window (software renderer on a private
// X server) against the in-process stand-in: what the player reads is what the screen means. A new
// ship is offered a name that the dice changes and the launch builds; a ship put into the fleet
// raises the power the HUD shows; pictures without art read as what they stand for: the VIP
// screen's paging arrows, an arena rise's arrow and the replay mark beside the end button, the
// oil supply's barrels, the first-charge tab's diamonds, the events toggle's open mark and the
// ship type icons. Every move is a mouse click where the widget is drawn.

#include "HarbourDesktopEnv.h"

#include "Scenario.h"

#include "battle/BattleScene.h"
#include "battle/BattleSystem.h"
#include "battle/BattleUI.h"
#include "campaign/BattleOverPvpWinPanel.h"
#include "channels/VipIntroducePanel.h"
#include "engine/Sprite.h"
#include "frame/Config_LocaleText.h"
#include "frame/StringUtils.h"
#include "lineup/MarinePanel.h"
#include "ships/ShipChangePanel.h"
#include "ships/ShipsDetailpanelB.h"
#include "ships/ShipOptData.h"
#include "shipgrowth/ShipyardPanel.h"
#include "shipgrowth/ShipyardShipGet.h"
#include "shipgrowth/TrainPanel.h"
#include "support/TextCheck.h"
#include "toolkit/List.h"
#include "toolkit/QualityDialogPanel.h"
#include "toolkit/LoadingFrame.h"
#include "welfare/ActivityPanel.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

namespace {

using Config_LocaleText::lang;
using testsupport::shownText;

constexpr const char* kLeft = "\xE2\x86\x90";
constexpr const char* kUp = "\xE2\x86\x91";

class Level30ReadsTest : public sdltest::HarbourDesktopEnv {
protected:
    Level30ReadsTest() : HarbourDesktopEnv("velmora-level30-reads") {}
    // The level-30 scenario, changed by the fixture before the stand-in serves it (in its
    // constructor: the stand-in starts in SetUp).
    std::function<void(nlohmann::json&)> tweak;
    void adjustScenario(standin::Scenario& scenario) override { level30Scenario(scenario, tweak); }

    static BaseUI* ui() { return SceneSystem::currentUIAs<BaseUI>(); }
    // The picture a holder was given (a type icon, a flag), or null.
    static engine::Node* held(engine::Node* holder) {
        return holder && !holder->children().empty() ? holder->children().front().get() : nullptr;
    }
    // The first visible picture under `from` whose frame has that name.
    static engine::Node* picture(engine::Node* from, const std::string& frame) {
        engine::Node* found = nullptr;
        visit(from, [&](engine::Node* n) {
            auto* s = dynamic_cast<engine::Sprite*>(n);
            if (!found && s && s->spriteFrame() && s->spriteFrame()->name == frame) found = n;
        });
        return found;
    }
    static engine::Node* tabContent() { return ActivityPanel::instance()->contentArea()->children().front().get(); }
};

// The Halcyon's blueprint: its row's type icon reads CB; the popup offers it a name, the dice
// another, and the launch builds the ship under the name the box shows.
class Level30HalcyonTest : public Level30ReadsTest {
protected:
    Level30HalcyonTest() {
        tweak = [](nlohmann::json& j) { j["ships"]["papers"] = {{"1", 1}}; };
    }
};

TEST_F(Level30HalcyonTest, TheNewShipIsOfferedANameTheDiceChangesAndTheLaunchBuilds) {
    ASSERT_NO_FATAL_FAILURE(enterHarbour());
    ASSERT_NO_FATAL_FAILURE(openShipyard());
    ListItem* row = ShipyardPanel::instance()->list()->getItemAt(1);
    ASSERT_NE(row, nullptr);
    ASSERT_EQ(shownText(toolkit::findWidget(row->view().get(), "ship_name")), "Halcyon");
    EXPECT_EQ(reads(held(toolkit::findWidget(row->view().get(), "ship_type"))), "CB");
    click(toolkit::findWidget<engine::Button>(toolkit::findWidget(row->view().get(), "btn_red"), "btn_red"));
    ASSERT_TRUE(playUntil([] { return ShipyardShipGet::instance() != nullptr; })) << "the naming popup";
    play(15);
    ShipyardShipGet* popup = ShipyardShipGet::instance();
    const std::string offered = popup->editBox()->text();
    shot("1-halcyon-named.png");
    EXPECT_FALSE(offered.empty()) << "a name is offered";
    click(toolkit::findWidget<engine::Button>(popup->getChild("btn_dice"), "btn_dice"));
    const std::string drawn = popup->editBox()->text();
    EXPECT_FALSE(drawn.empty());
    EXPECT_NE(drawn, offered) << "the dice draws another name";
    shot("2-halcyon-dice.png");
    click(toolkit::findWidget<engine::Button>(popup->getChild("panel_btn"), "btn_blue"));
    ASSERT_TRUE(playUntil([] { return ShipyardShipGet::instance() == nullptr && !LoadingFrame::overlay(); }))
        << "the build's answer";
    ASSERT_TRUE(playUntil([&] {
        const auto& ships = ShipOptData::getShipList();
        return std::any_of(ships.begin(), ships.end(), [&](const ShipOptData::Ptr& s) {
            return s && s->serverData.shipid() == 1001 && s->serverData.name() == drawn;
        });
    })) << "the Halcyon built as " << drawn;
}

// Albatross, put into the fourth slot of the line-up, adds its own power to the fleet's: the HUD's
// figure rises from the 5400 the player starts with.
TEST_F(Level30ReadsTest, AShipPutIntoTheFleetRaisesThePowerTheHudShows) {
    ASSERT_NO_FATAL_FAILURE(enterHarbour());
    engine::Node* power = ui()->widget("topLeft", "txt_fighting_capacity");
    ASSERT_EQ(shownText(power), lang("ui_main_power", std::string("5400")));
    click(ui()->widget("bottomRight", "btn_marine/btn_marine"));
    ASSERT_TRUE(playUntil([] { return MarinePanel::instance() != nullptr; })) << "the line-up";
    play(30);
    click(MarinePanel::instance()->slotEntry(4));
    ASSERT_TRUE(playUntil([] { return ShipChangePanel::instance() != nullptr; })) << "the ship choice";
    play(15);
    ASSERT_FALSE(ShipChangePanel::instance()->entries().empty());
    ASSERT_EQ(ShipChangePanel::instance()->entries().front().ship->serverData.id(), "504");
    ListItem* albatross = ShipChangePanel::instance()->list()->getItemAt(1);
    ASSERT_NE(albatross, nullptr);
    click(toolkit::findWidget<engine::Button>(toolkit::findWidget(albatross->view().get(), "btn_red"), "btn_red"));
    ASSERT_TRUE(playUntil([] { return ShipOptData::isInFleet("504"); })) << "Albatross in the fleet";
    play(15);
    shot("3-lineup-four-ships.png");
    click(MarinePanel::instance()->getChild("top"));
    ASSERT_TRUE(playUntil([] { return MarinePanel::instance() == nullptr; }));
    const ShipData& d = ShipOptData::getShipDataByServerId("504")->serverData;
    const long long added =
        QuorlUtils::getPowerBy(d.attack(), d.firedefence() + d.explosiondefence(), d.maxhp(), d.cri(), d.decri());
    ASSERT_GT(added, 0);
    const std::string expected = lang("ui_main_power", std::to_string(5400 + added));
    EXPECT_TRUE(playUntil([&] { return shownText(power) == expected; }, 30 * 5)) << shownText(power);
    shot("4-hud-power.png");
}

// Both paging arrows are the one arrow picture, the way up turned: the player reads the way each
// pages, though the level it leads to stands under it.
TEST_F(Level30ReadsTest, TheVipScreensArrowsReadTheWayTheyPage) {
    ASSERT_NO_FATAL_FAILURE(enterHarbour());
    click(ui()->widget("topLeft", "btn_vip/btn_vip"));
    ASSERT_TRUE(playUntil([] { return VipIntroducePanel::instance() != nullptr && !LoadingFrame::overlay(); }))
        << "the VIP screen";
    play(20);
    shot("5-vip-arrows.png");
    VipIntroducePanel* vip = VipIntroducePanel::instance();
    engine::Node* down = vip->getChild("btn_left");
    engine::Node* up = vip->getChild("btn_right");
    EXPECT_EQ(reads(down), kLeft);
    EXPECT_EQ(reads(up), kLeft);
    EXPECT_EQ(std::fmod(up->rotation(), 360.0f), 180.0f) << "turned, the way up";
    click(up);
    EXPECT_EQ(vip->browsed(), 4);
    click(down);
    click(down);
    EXPECT_EQ(vip->browsed(), 2);
}

// Won against Yorick, two places above: the rise reads an arrow up; the replay's HUD shows the
// replay mark as its word, left of the end button.
TEST_F(Level30ReadsTest, AnArenaRiseReadsUpAndTheReplayMarkReadsReplay) {
    ASSERT_NO_FATAL_FAILURE(enterHarbour());
    ASSERT_NO_FATAL_FAILURE(openArena());
    engine::Node* row = arenaRow("2000011300");
    ASSERT_NE(row, nullptr) << "Yorick's row";
    click(toolkit::findWidget<engine::Button>(toolkit::findWidget(row, "btn_fight"), "btn_red"));
    ASSERT_TRUE(playUntil([] { return BattleOverPvpWinPanel::instance() != nullptr; }, 30 * 180)) << "the won screen";
    play(60);
    shot("6-arena-rise.png");
    BattleOverPvpWinPanel* won = BattleOverPvpWinPanel::instance();
    ASSERT_EQ(shownText(won->getChild("middle_mingci")), "2");
    EXPECT_EQ(reads(won->getChild("middle_arrow")), kUp);

    const std::weak_ptr<engine::Node> fight = SceneSystem::currentScene()->container();
    click(toolkit::findWidget<engine::Button>(won->getChild("btn_replay"), "btn_blue"));
    ASSERT_TRUE(playUntil([fight] {
        const BattleUI* hud = SceneSystem::currentUIAs<BattleUI>();
        return fight.expired() && BattleScene::current() && hud && hud->root()->getChild("txt_round")->isVisible();
    })) << "the replay's opening";
    ASSERT_TRUE(BattleSystem::flags().replay_flag);
    shot("7-replay-mark.png");
    BattleUI* hud = SceneSystem::currentUIAs<BattleUI>();
    engine::Node* mark = hud->root()->getChild("replay");
    engine::Node* end = hud->root()->getChild("btn_close");
    EXPECT_EQ(reads(mark), "Replay");
    const auto markBox = engine::Director::instance().drawnRect(*mark);
    const auto endBox = engine::Director::instance().drawnRect(*end);
    ASSERT_TRUE(markBox && endBox);
    EXPECT_LE(markBox->maxX(), endBox->minX()) << "left of the end button";
}

// At 12:30 in the server's zone the supply is open: the barrels read oil; clicked, they give way
// to the claimed stamp.
class Level30NoonTest : public Level30ReadsTest {
protected:
    Level30NoonTest() {
        tweak = [](nlohmann::json& j) { j["auth"]["time"] = 1765859400; };  // 12:30 in UTC+8
    }
};

TEST_F(Level30NoonTest, TheOilSupplysBarrelsReadOilUntilTaken) {
    ASSERT_NO_FATAL_FAILURE(enterHarbour());
    ASSERT_NO_FATAL_FAILURE(openWelfareTab(2));
    engine::Node* barrels = toolkit::findWidget(toolkit::findWidget(tabContent(), "oil_img"), "oil_img");
    ASSERT_TRUE(barrels && barrels->isVisibleInTree()) << "the supply's window is open";
    shot("8-oil-barrels.png");
    EXPECT_EQ(reads(barrels), "Oil");
    click(barrels);
    ASSERT_TRUE(playUntil([] { return toolkit::findWidget(tabContent(), "hav_flag")->isVisibleInTree(); }))
        << "the supply taken";
    play(20);
    shot("9-oil-taken.png");
}

// Pictures that name a thing read its word: the mark that the events grid is folded out, the
// diamonds of the first-charge gift and, out of the supply's hours, the empty barrels.
TEST_F(Level30ReadsTest, PicturesOfAThingReadItsWord) {
    ASSERT_NO_FATAL_FAILURE(enterHarbour());
    engine::Node* toggle = ui()->widget("topLeft", "btn_limt_active");
    ASSERT_TRUE(toggle && toggle->isVisibleInTree()) << "the events toggle";
    click(toolkit::findWidget(toggle, "btn"));
    play(15);
    engine::Node* open = toolkit::findWidget(toggle, "img");
    ASSERT_TRUE(open && open->isVisibleInTree()) << "the grid folded out";
    shot("10-events-open.png");
    EXPECT_EQ(reads(open), "\xE2\x88\x92");
    click(toolkit::findWidget(toggle, "btn"));
    play(15);

    ASSERT_NO_FATAL_FAILURE(openWelfareTab(1));
    shot("11-first-charge.png");
    EXPECT_EQ(reads(picture(tabContent(), "germ_activity.png")), "Gems");

    ASSERT_NO_FATAL_FAILURE(openWelfareTab(2));
    shot("12-no-oil.png");
    EXPECT_EQ(reads(toolkit::findWidget(tabContent(), "no_oil")), "No oil");
}

// The research filter's grade boxes: a ticked one reads a tick, an unticked one nothing.
TEST_F(Level30ReadsTest, AQualityBoxTickedReadsATick) {
    ASSERT_NO_FATAL_FAILURE(enterHarbour());
    ASSERT_NO_FATAL_FAILURE(openShipyard());
    ShipyardPanel* yard = ShipyardPanel::instance();
    click(toolkit::findWidget<engine::Button>(yard->getChild("btn_3"), "btn"));
    play(10);
    click(toolkit::findWidget<engine::Button>(yard->getChild("btn_shanxuan"), "btn"));
    ASSERT_TRUE(playUntil([] { return QualityDialogPanel::instance() != nullptr; })) << "the quality filter";
    play(10);
    engine::Node* row = QualityDialogPanel::instance()->getChild("quality_a");
    engine::Node* box = toolkit::findWidget(row, "ckb");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(reads(box), "");
    click(box);
    play(5);
    ASSERT_TRUE(QualityDialogPanel::instance()->checked(4));
    shot("13-quality-ticked.png");
    EXPECT_EQ(reads(box), "\xE2\x9C\x93");
}

// The training's kinds are check boxes: the chosen kind's box holds a tick and the others are
// empty boxes, never a picture's name; a click moves the tick. Its diamond cost reads Gems.
TEST_F(Level30ReadsTest, TheTrainingsKindsAreBoxesTickedOrEmpty) {
    ASSERT_NO_FATAL_FAILURE(enterHarbour());
    click(ui()->widget("bottomRight", "btn_marine/btn_marine"));
    ASSERT_TRUE(playUntil([] { return MarinePanel::instance() != nullptr; })) << "the line-up";
    play(15);
    click(toolkit::findWidget(MarinePanel::instance()->getChild("middle"), "btn_exclamation"));
    ASSERT_TRUE(playUntil([] { return ShipsDetailpanelB::instance() != nullptr; })) << "the flagship's card";
    play(10);
    click(toolkit::findWidget<engine::Button>(ShipsDetailpanelB::instance()->getChild("btn_blue2"), "btn_red"));
    ASSERT_TRUE(playUntil([] { return TrainPanel::instance() != nullptr; })) << "the training";
    play(15);
    const auto box = [](int k) {
        return toolkit::findWidget(TrainPanel::instance()->getChild("ckb_" + std::to_string(k)), "checkbox");
    };
    // Each box as it reads: "v" a tick, "_" an empty box, "?" anything else.
    const auto ticks = [&] {
        std::string out;
        for (int k = 1; k <= 3; ++k) out += reads(box(k)) == "\xE2\x9C\x93" ? "v" : reads(box(k)).empty() ? "_" : "?";
        return out;
    };
    const auto only = [](int k) { return std::string("___").replace(static_cast<size_t>(k - 1), 1, "v"); };
    const int chosen = TrainPanel::instance()->selectedKind();
    ASSERT_GE(chosen, 1);
    shot("14-training.png");
    EXPECT_EQ(ticks(), only(chosen));
    const int other = chosen % 3 + 1;
    click(box(other));
    play(5);
    EXPECT_EQ(TrainPanel::instance()->selectedKind(), other);
    EXPECT_EQ(ticks(), only(other));
    shot("15-training-other.png");
    engine::Node* gems = picture(TrainPanel::instance()->layout(), "gem.png");
    ASSERT_NE(gems, nullptr) << "the diamond cost";
    EXPECT_EQ(reads(gems), "Gems");
}

}  // namespace
