// The owned ships and the fleet as the server's lists build them, and the controller's requests
// and screen choice, against the in-process peer.

#include "ships_env.h"

#include "lineup/MarinePanel.h"
#include "lineup/MarineSystem.h"
#include "harbour/CanUseSystem.h"

#include "shipgrowth.pb.h"
#include "ships/DockPanel.h"

namespace {

using namespace shipstest;

class ShipModelTest : public ShipsEnv {
protected:
    static std::vector<std::string> ownedIds() {
        std::vector<std::string> out;
        for (const auto& r : ShipOptData::getShipList()) out.push_back(r->serverData.id());
        return out;
    }
};

TEST_F(ShipModelTest, TheShipListIsSortedByQualityThenTheIdsLastDigitsThenLevel) {
    // Quality first (SS, S, S...), then the id's last two digits as text, the id, the level.
    ShipData nameless = ship("e", VALIANT + 6, 1);
    nameless.set_name("");
    sendShips({ship("a", ARDEN + 5, 20), ship("b", VALIANT + 5, 20), ship("c", VALIANT + 4, 40), ship("d", VALIANT + 5, 40),
               nameless});
    EXPECT_EQ(ownedIds(), (std::vector<std::string>{"e", "d", "b", "c", "a"}));
    // A ship reported without a name shows the common one; one added alone keeps it empty.
    EXPECT_EQ(owned("e")->serverData.name(), lang("shipOptData_name"));
    DseAddShip add;
    *add.mutable_ship() = ship("f", KESTREL, 3);
    add.mutable_ship()->set_name("");
    serverSends(add);
    EXPECT_EQ(owned("f")->serverData.name(), "");
    EXPECT_EQ(ownedIds().back(), "f");

    // An update moves a ship to its next row in place, without sorting again.
    const ShipOptData* before = owned("a").get();
    ShipData next = ship("a", VALIANT + 6, 20);
    next.set_name("");
    sendUpdate(next);
    EXPECT_EQ(owned("a").get(), before);
    EXPECT_EQ(owned("a")->baseData->id, VALIANT + 6);
    EXPECT_EQ(owned("a")->serverData.name(), "Valiant II");
    EXPECT_EQ(ownedIds(), (std::vector<std::string>{"e", "d", "b", "c", "a", "f"}));

    DseDelShip gone;
    gone.set_shipid("zz");
    serverSends(gone);
    EXPECT_EQ(ownedIds().size(), 6u);
    gone.set_shipid("c");
    serverSends(gone);
    EXPECT_EQ(owned("c"), nullptr);
    sendShips({});
    EXPECT_TRUE(ShipOptData::getShipList().empty());
}

TEST_F(ShipModelTest, TheFleetListHoldsTheOccupiedOwnedPositionsInOrder) {
    givenPlayer(15);  // five positions open
    sendShips({ship("a", ARDEN), ship("b", KESTREL), ship("c", TEMPEST)});
    // Positions 1 and 3 hold owned ships, 2 is empty, 4 names a ship not owned, 5 an empty id.
    sendFleet({"a", "0", "c", "x", ""}, "c");
    const auto& fleet = ShipOptData::getSoliderList();
    ASSERT_EQ(fleet.size(), 2u);
    EXPECT_EQ(fleet[0].shipdata, owned("a"));
    EXPECT_EQ(fleet[1].soliderdata.shipid(), "c");
    EXPECT_EQ(ShipOptData::getCaptionid(), "c");
    EXPECT_TRUE(ShipOptData::isInFleet("c"));
    EXPECT_FALSE(ShipOptData::isInFleet("b"));
    EXPECT_EQ(ShipOptData::getSoliderDataByShipServerId("b"), nullptr);
    EXPECT_TRUE(CanUseSystem::getSoldierUseFlag());  // three of five positions taken
    // Four ships and an empty id: still fewer than the five positions open, so the dot stays.
    sendFleet({"a", "b", "c", "x", ""});
    EXPECT_TRUE(CanUseSystem::getSoldierUseFlag());
    EXPECT_EQ(ShipOptData::getSoliderList().size(), 3u);
    sendFleet({"a", "b", "c", "x", "y"});
    EXPECT_FALSE(CanUseSystem::getSoldierUseFlag());

    // The saved line-up: its own records, found first; an absent entry empties its slot.
    DseGetTactic tactic;
    BattleShip* b = tactic.mutable_tactic()->add_shiplist();
    b->set_id("c");
    b->set_shipid(TEMPEST);
    tactic.mutable_tactic()->add_shiplist()->set_id("0");
    tactic.mutable_tactic()->set_captionid("c");
    serverSends(tactic);
    const auto& active = ShipOptData::getActiveShipList();
    ASSERT_NE(active[0], nullptr);
    EXPECT_EQ(active[1], nullptr);
    EXPECT_EQ(active[7], nullptr);
    EXPECT_EQ(ShipOptData::getShipDataByServerId("c"), active[0]);
    EXPECT_EQ(ShipOptData::getShipDataByServerId("c")->source, ShipOptData::Source::Tactic);
    for (const auto& r : ShipOptData::getShipList()) {
        if (r->serverData.id() == "c") {
            EXPECT_NE(r, active[0]);  // separate records of one ship
        }
    }
    EXPECT_EQ(ShipOptData::getCaptionidSkill("c"), 1501);
    EXPECT_EQ(ShipOptData::getCaptionidSkill("nobody"), std::nullopt);
}

TEST_F(ShipModelTest, AViewedFleetIsWholeAndTakesOverWhileTheLineUpLooksAtIt) {
    sendShips({ship("a", ARDEN)});
    sendFleet({"a"});
    DseScoutSoldier scout;
    ScoutShip* w = scout.add_ship();
    w->set_id("v1");
    w->set_shipid(VALIANT);
    w->set_level(44);
    w->mutable_parts()->add_list()->set_id("p1");
    ScoutShip* unknown = scout.add_ship();  // a ship without a row is left out
    unknown->set_id("v2");
    unknown->set_shipid(99999);
    MarineSystem::viewOtherPlayer("20000017");
    serverSends(scout);
    ASSERT_NE(MarinePanel::instance(), nullptr) << "the viewed line-up";
    ASSERT_TRUE(MarinePanel::instance()->viewed());

    const auto& viewed = ShipOptData::getSoliderList();
    ASSERT_EQ(viewed.size(), 1u);
    EXPECT_EQ(viewed[0].soliderdata.shipid(), std::to_string(VALIANT));
    EXPECT_EQ(viewed[0].soliderdata.partslist().size(), 4);
    EXPECT_EQ(viewed[0].soliderdata.partslist(1), "0");
    EXPECT_EQ(viewed[0].soliderdata.soullist().size(), 6);
    EXPECT_EQ(viewed[0].shipdata->serverData.level(), 44);
    EXPECT_EQ(ShipOptData::getSoliderDataByShipServerId("a"), nullptr);
    // Closing the line-up ends the look.
    frames(30);
    tap(MarinePanel::instance()->getChild("top"));
    ASSERT_EQ(MarinePanel::instance(), nullptr);
    EXPECT_NE(ShipOptData::getSoliderDataByShipServerId("a"), nullptr);
}

TEST_F(ShipModelTest, RequestsCarryWhatTheScreensGive) {
    ShipSystem::UpgradeShipByid("a", true);
    auto up = lastSent<DceUpgradeShip>("DceUpgradeShip");
    EXPECT_EQ(up.id(), "a");
    EXPECT_TRUE(up.all());
    ShipSystem::RetiredShipByid("b", 1);
    auto retire = lastSent<DceRetireShip>("DceRetireShip");
    EXPECT_EQ(retire.id(), "b");
    EXPECT_EQ(retire.type(), 1);
    ShipSystem::SetSolider("c", 7);
    EXPECT_EQ(lastSent<DceSetSoldier>("DceSetSoldier").pos(), 7);
    ShipSystem::SetTactic({"a", "b", "c", "d", "e", "0", "0", "0"});
    ShipSystem::SetTactic({"e", "d", "c", "b", "a", "0", "0", "0"});
    auto tactic = lastSent<DceSetTactic>("DceSetTactic");
    ASSERT_EQ(tactic.shipids_size(), 8);
    EXPECT_EQ(tactic.shipids(0), "e");
    EXPECT_EQ(tactic.shipids(7), "0");
    // The remould shows the overlay after sending (mode 2); the automatic skill upgrade remembers
    // its slot.
    const int shows = recorded().overlayShows;
    ShipSystem::RemouldShipByid("a");
    EXPECT_EQ(lastSent<DceRemouldShip>("DceRemouldShip").id(), "a");
    EXPECT_EQ(recorded().overlayShows, shows + 1);
    ShipSystem::SkillUpgradeAuTo("a", 1102, 2);
    EXPECT_EQ(ShipSystem::AutoSkillType(), 2);
    EXPECT_TRUE(lastSent<DceUpgradeSkill>("DceUpgradeSkill").byauto());
}

TEST_F(ShipModelTest, TheFirstListReplyOpensThePendingDockOnce) {
    // A ship list without a pending screen only rebuilds the model.
    sendShips({ship("a", ARDEN)});
    EXPECT_EQ(DockPanel::instance(), nullptr);
    ShipSystem::SetShipSystem_Open(ShipSystem::SHIPSYSTEM_DOCK);
    sendShips({ship("a", ARDEN)});
    ASSERT_NE(DockPanel::instance(), nullptr);
    EXPECT_EQ(ShipSystem::pendingScreen(), std::nullopt);
    // The fleet list that follows finds nothing pending; a dock asked for while one is open opens
    // nothing and is forgotten.
    sendFleet({"a"});
    ShipSystem::SetShipSystem_Open(ShipSystem::SHIPSYSTEM_DOCK);
    sendFleet({"a"});
    EXPECT_EQ(ShipSystem::pendingScreen(), std::nullopt);
    EXPECT_EQ(BasePanel::Panel_Stack().size(), 1u);

    // The shipyard's request opens the shipyard on the ship list, which lifts the touch lock its
    // openers put up; a second ship list opens no second one.
    DockPanel::onCloseBtnClicked();
    SceneSystem::setAllTouchEnable(false);
    ShipSystem::requestShipyard();
    EXPECT_EQ(sentNames(), (std::vector<std::string>{"DcePaperPieceList", "DcePaperList", "DceShipList"}));
    sendShips({ship("a", ARDEN)});
    EXPECT_FALSE(SceneSystem::isLock());
    EXPECT_TRUE(ShipSystem::checkShipyard());
    EXPECT_EQ(topLayout(), "panel_paper");
    ShipSystem::SetShipSystem_Open(ShipSystem::SHIPSYSTEM_SHIPYARD);
    sendShips({ship("a", ARDEN)});
    EXPECT_EQ(BasePanel::Panel_Stack().size(), 1u);
}

}  // namespace
