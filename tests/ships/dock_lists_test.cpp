// The dock opened from the harbour's dock building: its four tabs and their rows, the counts the
// lists hold, the retire toasts, refreshes and leaving for the shipyard.

#include "ships_env.h"

#include "frame/Toasts.h"
#include "harbour/BuildingOptData.h"
#include "harbour/BuildingSystem.h"
#include "engine/Director.h"
#include "engine/Touch.h"
#include "shipgrowth/SkillPanel.h"
#include "shipgrowth/TrainPanel.h"
#include "support/TapCheck.h"
#include "ships/DockPanel.h"
#include "ships/RetiredPanel.h"
#include "ships/ShipsDetailpanelB.h"
#include "ships/ShiptransformPanel.h"
#include "ships/ShipupgradePanel.h"

namespace {

using namespace shipstest;
using Tab = DockPanel::Tab;

class DockTest : public ShipsEnv {
protected:
    // The dock building tapped and the server's two lists answering it.
    void openDock(const std::vector<ShipData>& ships, const std::vector<std::string>& fleet) {
        BuildingSystem::onBuildingTap(BUILD_YARD);
        EXPECT_EQ(sentNames(), (std::vector<std::string>{"DcePaperList", "DceShipList", "DceSoldierList", "DcePropList"}));
        sendShips(ships);
        sendFleet(fleet);
        ASSERT_NE(DockPanel::instance(), nullptr);
    }
    static DockPanel& dock() { return *DockPanel::instance(); }
    static engine::Node* row(int i) {
        ListItem* item = dock().list() ? dock().list()->getItemAt(i) : nullptr;
        return item ? item->view().get() : nullptr;
    }
    static std::vector<std::string> listed() {
        std::vector<std::string> out;
        for (const auto& e : dock().entries()) out.push_back(e.isbottom ? "bottom" : e.ship->serverData.id());
        return out;
    }
    void select(const char* tabWidget) {
        tap(dock().layout(), tabWidget, "btn");
        frames(1);
    }
    static engine::Node* hint() { return dock().layout()->getChildByName("dock_hint"); }
};

TEST_F(DockTest, TheDockOpensFromTheHarbourWithTheFleetsShipsFirst) {
    givenPlayer(30);
    openDock({ship("a", ARDEN), ship("b", VALIANT + 5), ship("c", KESTREL), ship("d", TEMPEST)}, {"c", "a"});
    EXPECT_EQ(topLayout(), "panel_dock");
    EXPECT_EQ(dock().currentTab(), Tab::MyShips);
    // Fleet ships first in the model's order (not by position), then the others, then the way
    // to the shipyard.
    EXPECT_EQ(listed(), (std::vector<std::string>{"a", "c", "b", "d", "bottom"}));
    EXPECT_TRUE(shown(find(row(1), "shangzhen")));
    EXPECT_FALSE(shown(find(row(3), "shangzhen")));
    EXPECT_EQ(shownText(find(row(1), "ship_name")), "Arden");
    EXPECT_EQ(text(find(row(1), "ship_lvl")), lang("panel_dock_txt_comment_lvl", 20));
    EXPECT_EQ(text(find(row(1), "ship_qua", "comment_1")), lang("panel_paper_txt_comment_pinzhi", 3));

    // The selected tab shows pressed and its label white; the others grey.
    auto* mine = dynamic_cast<engine::Button*>(find(dock().layout(), "btn_my_ships_team", "btn"));
    ASSERT_NE(mine, nullptr);
    EXPECT_FALSE(mine->isEnabled());
    EXPECT_EQ(find(dock().layout(), "btn_my_ships_team", "txt_name")->color(), (engine::Color3B{255, 255, 255}));
    EXPECT_EQ(find(dock().layout(), "btn_jineng", "txt_name")->color(), (engine::Color3B{222, 222, 222}));

    select("btn_jineng");
    EXPECT_EQ(listed(), (std::vector<std::string>{"b", "d", "a", "c"}));  // the model's order
    select("btn_ships_retired");
    EXPECT_EQ(listed(), (std::vector<std::string>{"b", "d"}));
    EXPECT_TRUE(shown(find(dock().layout(), "txt_comment")));
    select("btn_ships_train");
    EXPECT_EQ(listed().size(), 4u);
    EXPECT_FALSE(shown(find(dock().layout(), "txt_comment")));
    EXPECT_EQ(dock().list()->getHeadIndex(), 1);
    EXPECT_EQ(hint(), nullptr);

    // A ship gone while My ships shows: the rows drawn again read no further than the new list.
    select("btn_my_ships_team");
    DseDelShip gone;
    gone.set_shipid("d");
    serverSends(gone);
    EXPECT_EQ(listed(), (std::vector<std::string>{"a", "c", "b", "bottom"}));
    EXPECT_EQ(row(5), nullptr);
    EXPECT_EQ(text(find(row(4), "til_title")), lang("panel_get_goods_txt_title_1"));
}

TEST_F(DockTest, EmptyListsShowTheHintButMyShipsKeepsItsBottomRow) {
    givenPlayer(30);
    openDock({}, {});
    EXPECT_EQ(listed(), (std::vector<std::string>{"bottom"}));
    EXPECT_EQ(hint(), nullptr);
    EXPECT_EQ(text(find(row(1), "til_title")), lang("panel_get_goods_txt_title_1"));
    EXPECT_FALSE(shown(find(row(1), "btn_red")));
    for (const char* tab : {"btn_jineng", "btn_ships_train", "btn_ships_retired"}) {
        select(tab);
        ASSERT_NE(hint(), nullptr) << tab;
        EXPECT_EQ(text(hint()), lang("panel_dock_txt_hint"));
    }
    // Every ship in the fleet: nothing to retire.
    DockPanel::onCloseBtnClicked();
    openDock({ship("a", ARDEN)}, {"a"});
    select("btn_ships_retired");
    EXPECT_NE(hint(), nullptr);
}

TEST_F(DockTest, TheRemouldButtonAndItsReadyBadgeFollowTheNextStep) {
    givenPlayer(49, 500000, 0, 10);
    givenBag({{ShipSystem::ADVANCE_ITEM, 2}});
    sendPapers({});  // no copy of the Arden's blueprint (3) held
    openDock({ship("adv", VALIANT + 5), ship("ss", VALIANT + 6), ship("end", ARDEN + 5), ship("mid", ARDEN + 1)}, {});
    struct Row {
        const char* id;
        const char* caption;
        bool enabled;
    };
    const Row rows[] = {{"ss", "panel_dock_myships_btn_red", false},
                        {"adv", "panel_Shiptransform_btn_advanced", true},
                        {"end", "panel_dock_myships_btn_red", false},
                        {"mid", "panel_dock_myships_btn_red", true}};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(rows[i].id);
        ASSERT_EQ(listed()[static_cast<size_t>(i)], rows[i].id);
        engine::Node* blue = find(row(i + 1), "btn_blue");
        EXPECT_EQ(text(find(blue, "txt_name")), lang(rows[i].caption));
        EXPECT_EQ(dynamic_cast<engine::Button*>(find(blue, "btn_blue"))->isEnabled(), rows[i].enabled);
        EXPECT_FALSE(shown(find(blue, "flag")));
    }
    // The advance needs level 50 besides its materials (its blueprint count is 0); a remould of
    // a B ship needs the blueprint owned.
    givenPlayer(50, 500000, 0, 10);
    sendPapers({{3, 1}});
    dock().selectTab(Tab::MyShips);
    EXPECT_TRUE(shown(find(row(2), "btn_blue", "flag")));
    EXPECT_TRUE(shown(find(row(4), "btn_blue", "flag")));

    // The buttons open the screens for the row's ship from the dock; a disabled one opens nothing.
    tap(row(1), "btn_blue", "btn_blue");
    EXPECT_EQ(ShiptransformPanel::instance(), nullptr);
    tap(row(4), "btn_blue", "btn_blue");
    ASSERT_NE(ShiptransformPanel::instance(), nullptr);
    EXPECT_EQ(ShiptransformPanel::instance()->record()->serverData.id(), "mid");
    EXPECT_EQ(DockPanel::rememberedRow(), 4);
}

TEST_F(DockTest, SkillTrainingAndRetirementRows) {
    givenPlayer(14);
    ShipData trained = ship("t", ARDEN + 2);
    trained.mutable_traindata()->set_hp(40);
    ShipData plain = ship("p", TEMPEST);
    plain.set_circleskillid(0);
    openDock({trained, plain, ship("ss", VALIANT + 6)}, {});

    select("btn_jineng");
    engine::Node* tempest = row(2);
    ASSERT_EQ(listed()[1], "p");
    EXPECT_TRUE(shown(find(tempest, "normal_skill")));
    EXPECT_FALSE(shown(find(tempest, "flagship_skill")));
    EXPECT_EQ(text(find(find(tempest, "normal_skill"), "txt_skill_name")), "Air Strike");
    // A drag of the list that ends on the skill group it began on (the group moves with the
    // list) is no touch of the skill; a tap is.
    engine::Node* skillArea = find(find(tempest, "normal_skill"), "bg");
    const auto at = testsupport::clickPoint(skillArea);
    ASSERT_TRUE(at);
    auto& touch = engine::Director::instance().touchDispatcher();
    touch.began(*at);
    for (float dy : {6.f, 12.f, 18.f}) touch.moved(*at + engine::Vec2{0, dy});
    touch.ended(*at + engine::Vec2{0, 18});
    frames(2);
    EXPECT_EQ(SkillPanel::instance(), nullptr);
    tap(skillArea);
    ASSERT_NE(SkillPanel::instance(), nullptr);
    SkillPanel::instance()->closePanel();
    frames(1);

    select("btn_ships_train");
    engine::Node* t = row(3);
    ASSERT_EQ(listed()[2], "t");
    EXPECT_TRUE(shown(find(t, "attribute")));
    EXPECT_EQ(text(find(t, "attribute", "value_4")), "+40");
    EXPECT_EQ(text(find(t, "attribute", "value_1")), "+0");
    EXPECT_FALSE(shown(find(row(2), "attribute")));  // never trained
    EXPECT_EQ(text(find(row(2), "attribute", "comment_1")), lang("panel_marine_txt_comment_2"));  // explosive
    tap(row(3), "btn_red", "btn_red");
    EXPECT_EQ(lastToast(), lang("ui_main_function_scientific", 15));
    EXPECT_TRUE(sentNames().empty());
    givenPlayer(15);
    tap(row(3), "btn_red", "btn_red");
    EXPECT_EQ(sentNames(), (std::vector<std::string>{"DcePropList"}));
    // The training screen opens over the dock on the row's ship; closing it shows the dock again.
    ASSERT_NE(TrainPanel::instance(), nullptr);
    EXPECT_EQ(TrainPanel::instance()->record()->serverData.id(), "t");
    TrainPanel::instance()->closePanel();
    frames(1);

    select("btn_ships_retired");
    EXPECT_FALSE(shown(find(row(1), "btn_red")));  // the SS ship
    EXPECT_FALSE(shown(find(row(1), "btn_blue")));
    EXPECT_FALSE(shown(find(row(1), "shangzhen")));
    engine::Node* price = find(row(2), "btn_red");
    EXPECT_EQ(text(price ? price->getChildByName("price_text") : nullptr), "50");
    tap(row(2), "btn_red", "btn_red");
    ASSERT_NE(RetiredPanel::instance(), nullptr);
    EXPECT_EQ(text(RetiredPanel::instance()->getChild("txt_introduce")), lang("panel_dock_retired_btn_red"));
}

TEST_F(DockTest, RetireResultsToastAndTheGoneShipLeavesTheList) {
    givenPlayer(30);
    openDock({ship("a", ARDEN), ship("b", KESTREL), ship("c", TEMPEST)}, {"a"});
    select("btn_ships_retired");
    ASSERT_EQ(listed().size(), 2u);
    const struct {
        int type;
        std::optional<int> res;
        const char* key;
    } results[] = {{1, 0, "panel_dock_retired_txt_windword_2_1"}, {0, 0, "panel_dock_retired_txt_windword_2"},
                   {0, 5, "panel_dock_retired_txt_windword_7"},   {1, 5, "panel_dock_retired_txt_windword_8"},
                   {0, 2, "panel_dock_retired_txt_windword_4"},   {0, std::nullopt, "panel_dock_retired_txt_windword_1"}};
    for (const auto& r : results) {
        DseRetireShip reply;
        reply.set_type(r.type);
        if (r.res) reply.set_res(*r.res);
        serverSends(reply);
        EXPECT_EQ(lastToast(), lang(r.key)) << r.key;
    }
    GlobalSystem::loadToasts();
    DseRetireShip unknown;
    unknown.set_res(6);
    serverSends(unknown);
    EXPECT_EQ(lastToast(), "");

    // The server reports the ship gone: the retire list drops it, reading no further than it holds.
    DseDelShip gone;
    gone.set_shipid(listed().back());
    serverSends(gone);
    EXPECT_EQ(listed().size(), 1u);
    EXPECT_EQ(row(2), nullptr);

    // Replies after the dock closed show and change nothing.
    DockPanel::onCloseBtnClicked();
    EXPECT_EQ(DockPanel::instance(), nullptr);
    GlobalSystem::loadToasts();
    serverSends(DseRetireShip{});
    EXPECT_EQ(lastToast(), "");
    sendShips({ship("a", ARDEN)});
    EXPECT_EQ(DockPanel::instance(), nullptr);
}

TEST_F(DockTest, OpenedForTrainingItStartsOnTheTrainingTabOnce) {
    givenPlayer(30);
    ShipSystem::SetDock_Train_Open(true);
    openDock({ship("a", ARDEN)}, {});
    EXPECT_EQ(dock().currentTab(), Tab::Train);
    EXPECT_EQ(find(dock().layout(), "btn_ships_train", "txt_name")->color(), (engine::Color3B{255, 255, 255}));
    EXPECT_EQ(find(dock().layout(), "btn_my_ships_team", "txt_name")->color(), (engine::Color3B{222, 222, 222}));
    // Closed by the dimmed backdrop: the next opening starts on My ships.
    tapAt({5, 5});
    frames(1);
    EXPECT_EQ(DockPanel::instance(), nullptr);
    EXPECT_FALSE(ShipSystem::dockTrain());
    openDock({ship("a", ARDEN)}, {});
    EXPECT_EQ(dock().currentTab(), Tab::MyShips);
}

TEST_F(DockTest, TapsOnARowOpenTheCardFromItsPictureAndTheShipyardFromTheBottom) {
    givenPlayer(30);
    openDock({ship("a", ARDEN)}, {});
    // The name is not the picture: nothing opens.
    tap(find(row(1), "ship_name"));
    frames(1);
    EXPECT_EQ(ShipsDetailpanelB::instance(), nullptr);
    tap(find(row(1), "ship_img_bg"));
    frames(1);
    ASSERT_NE(ShipsDetailpanelB::instance(), nullptr);
    EXPECT_TRUE(shown(find(ShipsDetailpanelB::instance()->sheet(), "right_up", "btn_rename")));  // from My ships
    ShipsDetailpanelB::onBackBtnClicked();
    BasePanel::flushClosed();

    tap(row(2));
    frames(1);
    EXPECT_EQ(DockPanel::instance(), nullptr);
    EXPECT_EQ(ShipSystem::pendingScreen(), ShipSystem::SHIPSYSTEM_SHIPYARD);
    EXPECT_TRUE(SceneSystem::isLock());  // until the shipyard is built
    EXPECT_EQ(sentNames(), (std::vector<std::string>{"DcePaperPieceList", "DcePaperList", "DceShipList"}));
}

}  // namespace
