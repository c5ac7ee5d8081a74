// The upgrade screen and the retire confirmation, opened from the dock's rows, against the
// in-process peer.

#include "ships_env.h"

#include "channels/ViplDataLib.h"

#include <fstream>

#include "channels/ViplDataLib.h"

#include <fstream>

#include "frame/MainSystem.h"
#include "frame/Config.h"
#include "frame/Toasts.h"
#include "harbour/BuildingOptData.h"
#include "harbour/BuildingSystem.h"
#include "ships/DockPanel.h"
#include "ships/RetiredPanel.h"
#include "ships/ShipTables.h"
#include "ships/ShipupgradePanel.h"
#include "toolkit/LoadingFrame.h"

namespace {

using namespace shipstest;

class UpgradeTest : public ShipsEnv {
protected:
    void openUpgrade(const ShipData& s) {
        BuildingSystem::onBuildingTap(BUILD_YARD);
        sendShips({s});
        sendFleet({});
        sentNames();
        ListItem* row = DockPanel::instance()->list()->getItemAt(1);
        tap(row->view().get(), "btn_red", "btn_red");
        ASSERT_NE(ShipupgradePanel::instance(), nullptr);
    }
    static engine::Node* screen() { return ShipupgradePanel::instance()->layout(); }
    static engine::Node* right(std::string_view name) { return find(find(screen(), "right"), name); }
    void press(const char* group) { tap(screen(), group, group); }
};

TEST_F(UpgradeTest, TheScreenShowsTheNextLevelItsGrowthAndItsGold) {
    givenPlayer(30, 19845);
    openUpgrade(ship("a", ARDEN, 20));
    EXPECT_EQ(shownText(right("lvl")), "2021");
    // Hp 1500 and 9 a level: 1671 at level 20, 1680 at 21; the speed stays 36.
    EXPECT_EQ(shownText(right("value_4")), "1671 + 9");
    EXPECT_EQ(shownText(right("value_5")), "36");
    // The gold of level 21 for a quality-3 ship, white while the player has it.
    engine::Node* cost = find(screen(), "item1", "name");
    EXPECT_EQ(text(cost), "19845" + lang("panel_reward_txt_comment_1"));
    EXPECT_EQ(cost->color(), (engine::Color3B{255, 255, 255}));
    EXPECT_FALSE(shown(find(screen(), "item2", "name")));
    PlayerOptData::setGold(19844);
    ShipupgradePanel::refresh();
    EXPECT_EQ(cost->color(), (engine::Color3B{255, 0, 0}));

    // An SS ship's step to level 60 costs 1440000: shown in thousands.
    ShipupgradePanel::instance()->closePanel();
    givenPlayer(60, 500000);
    sendShips({ship("ss", VALIANT + 6, 59)});
    ShipupgradePanel::open(owned("ss"), ShipupgradePanel::dock);
    EXPECT_EQ(text(find(screen(), "item1", "name")), "1440K" + lang("panel_reward_txt_comment_1"));

    // At the top level: no next step and no cost; both presses refuse without sending.
    sendUpdate(ship("ss", VALIANT + 6, 60));
    EXPECT_EQ(shownText(right("lvl")), lang("panel_parts_upgrade_txt_lvlmax_2"));
    EXPECT_EQ(shownText(right("value_2")), "352") << "fire defence 240 and 1.9 a level";
    EXPECT_FALSE(shown(find(screen(), "item1", "name")));
    for (const char* button : {"btn_red", "btn_blue"}) {
        GlobalSystem::loadToasts();
        press(button);
        EXPECT_EQ(lastToast(), lang("panel_shipupgrade_bottom_txt_windword_3")) << button;
    }
    EXPECT_TRUE(sentNames().empty());
}

TEST_F(UpgradeTest, PressesAreCheckedHereAndTheResultIsToasted) {
    givenPlayer(20, 100);
    openUpgrade(ship("a", ARDEN, 20));
    press("btn_red");  // the ship stands at the player's level
    EXPECT_EQ(lastToast(), lang("panel_shipupgrade_bottom_txt_windword_3"));
    givenPlayer(30, 100);
    press("btn_blue");  // the gold comes before the VIP privilege
    EXPECT_EQ(lastToast(), lang("panel_shipupgrade_bottom_txt_windword_4"));
    givenPlayer(30, 500000, 2);
    press("btn_blue");
    // The toast names the lowest level with the privilege: 4 in the sample VIP table.
    EXPECT_EQ(lastToast(), lang("panel_shipyard_shipupgrade_txt_autoupgrande_1") + "4" +
                               lang("panel_shipyard_shipupgrade_txt_autoupgrande_2"));
    EXPECT_TRUE(sentNames().empty());
    // The VIP table of the deployment: automatic upgrade from VIP 2.
    std::ofstream(writableDir() + "vip.txt", std::ios::binary)
        << "level\tc2\tc3\tc4\tc5\tc6\tc7\tautoShipUp\nwhole\twhole\twhole\twhole\twhole\twhole\twhole\twhole\n"
           "0\t0\t0\t0\t0\t0\t0\t0\n1\t0\t0\t0\t0\t0\t0\t0\n2\t0\t0\t0\t0\t0\t0\t1\n";
    ViplDataLib::processData(writableDir(), "vip.txt");
    press("btn_blue");
    EXPECT_TRUE(lastSent<DceUpgradeShip>("DceUpgradeShip").all());
    serverSends(DseUpgradeShip{});

    // One level: the invisible overlay and untouchable buttons until the answer.
    press("btn_red");
    auto sentUp = lastSent<DceUpgradeShip>("DceUpgradeShip");
    EXPECT_EQ(sentUp.id(), "a");
    EXPECT_FALSE(sentUp.all());
    EXPECT_NE(LoadingFrame::overlay(), nullptr);
    EXPECT_FALSE(ShipupgradePanel::instance()->buttonsTouchable());
    DseUpgradeShip ok;
    ok.set_res(0);
    serverSends(ok);
    EXPECT_TRUE(ShipupgradePanel::instance()->buttonsTouchable());
    EXPECT_EQ(lastToast(), lang("panel_shipupgrade_bottom_txt_windword_1"));
    engine::Node* picture = find(screen(), "left", "ship_img");
    EXPECT_NE(picture->getChildByName("upgrade_effect"), nullptr);
    // A second success within the second: its toast, no second animation.
    serverSends(ok);
    int effects = 0;
    for (const auto& c : picture->children()) effects += c->name() == "upgrade_effect";
    EXPECT_EQ(effects, 1);
    seconds(1.2);
    EXPECT_EQ(picture->getChildByName("upgrade_effect"), nullptr);

    const struct {
        int res;
        const char* key;
    } refusals[] = {{1, "panel_shipupgrade_bottom_txt_windword_2"}, {2, "panel_shipupgrade_bottom_txt_windword_3"},
                    {3, "panel_shipupgrade_bottom_txt_windword_4"}, {9, nullptr}};
    for (const auto& r : refusals) {
        GlobalSystem::loadToasts();
        DseUpgradeShip no;
        no.set_res(r.res);
        serverSends(no);
        EXPECT_EQ(lastToast(), r.key ? lang(r.key) : "") << r.res;
    }
    // The new level comes with the ship's update.
    sendUpdate(ship("a", ARDEN, 21));
    EXPECT_EQ(shownText(right("lvl")), "2122");
}

// A lost reply: the overlay gives up after ten seconds, but the buttons stay locked until a reply
// or the screen's next opening, so no second upgrade goes out meanwhile.
TEST_F(UpgradeTest, ALostReplyLeavesTheButtonsLockedUntilTheScreenOpensAgain) {
    MainSystem::init();  // in the game, whose one-second tick counts the overlay's time-out
    givenPlayer(30, 500000);
    openUpgrade(ship("a", ARDEN, 20));
    press("btn_red");
    EXPECT_FALSE(ShipupgradePanel::instance()->buttonsTouchable());
    seconds(12);
    EXPECT_EQ(LoadingFrame::overlay(), nullptr);
    EXPECT_EQ(lastToast(), lang("loading_frame_error_1"));
    EXPECT_FALSE(ShipupgradePanel::instance()->buttonsTouchable());
    ShipupgradePanel::instance()->closePanel();
    BasePanel::flushClosed();
    ShipupgradePanel::open(owned("a"), ShipupgradePanel::dock);
    ASSERT_NE(ShipupgradePanel::instance(), nullptr);
    EXPECT_TRUE(ShipupgradePanel::instance()->buttonsTouchable());

    // Back: the upgrade screen and the dock that opened it both close.
    tap(screen(), "btn_back", "back");
    EXPECT_EQ(ShipupgradePanel::instance(), nullptr);
    EXPECT_EQ(DockPanel::instance(), nullptr);
}

class RetireTest : public ShipsEnv {};

TEST_F(RetireTest, ThePreviewReturnsLevelsTrainingSkillsAndBlueprints) {
    givenPlayer(30);
    long long gold = 0;
    for (int level = 1; level <= 20; ++level) gold += ShipUpgradeLib::getUpgradeDataByLevel(level)->costOf(3);
    ShipData used = ship("a", ARDEN + 3, 20);
    used.mutable_traindata()->set_usepropcount(3);
    used.mutable_skilldata()->set_skillusepropcnt(2);
    used.mutable_skilldata()->set_activeskillusepropcnt(2);
    used.mutable_skilldata()->set_circleskillusepropcnt(2);
    sendShips({used, ship("b", KESTREL, 1)});
    // Arden+3: one blueprint and the three earlier stages' (0 + 1 + 1); 20 junior paper each.
    const auto lines = RetiredPanel::preview(*owned("a"), 0);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0].name, lang("panel_retired_txt_coin"));
    EXPECT_EQ(lines[0].count, (gold * 8 + 9) / 10);
    EXPECT_EQ(lines[1].count, 3);   // 2.4 up to 3
    EXPECT_EQ(lines[1].name, "Training shells");
    EXPECT_EQ(lines[2].count, 5);   // six skill items, 4.8 up to 5
    EXPECT_EQ(lines[2].icon, "trainbook");
    EXPECT_EQ(lines[3].count, 48);  // 3 x 20 x 0.8
    EXPECT_EQ(lines[3].name, lang("panel_retired_txt_paper_1"));
    EXPECT_EQ(RetiredPanel::preview(*owned("a"), 1)[0].count, gold);
    // A level-1 ship at stage 0 with nothing used: its gold and its one blueprint.
    const auto plain = RetiredPanel::preview(*owned("b"), 1);
    ASSERT_EQ(plain.size(), 2u);
    EXPECT_EQ(plain[1].count, 10);

    RetiredPanel::open(owned("b"), 0);
    engine::Node* middle = RetiredPanel::instance()->getChild("middle");
    EXPECT_TRUE(shown(find(middle, "item_2")));
    EXPECT_FALSE(shown(find(middle, "item_3")));
    EXPECT_EQ(text(find(find(middle, "item_2"), "count")), "8");
    EXPECT_EQ(RetiredPanel::instance()->panelType(), Config::PANELTYPE_LVL_3);
    tap(RetiredPanel::instance()->layout(), "btn_red", "btn_red");
    EXPECT_EQ(RetiredPanel::instance(), nullptr);
    auto sentRetire = lastSent<DceRetireShip>("DceRetireShip");
    EXPECT_EQ(sentRetire.id(), "b");
    EXPECT_TRUE(sentRetire.has_type()) << "type 0 is sent, not left out";
    EXPECT_EQ(sentRetire.type(), 0);
    // Cancel sends nothing.
    RetiredPanel::open(owned("b"), 1);
    tap(RetiredPanel::instance()->layout(), "btn_blue", "btn_blue");
    EXPECT_EQ(RetiredPanel::instance(), nullptr);
    EXPECT_TRUE(sentNames().empty());
}

}  // namespace
