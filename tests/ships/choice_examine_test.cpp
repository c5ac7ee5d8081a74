// The ship choice list of a fleet slot and the ship check popup, against the in-process peer.

#include "ships_env.h"

#include "frame/Toasts.h"
#include "parts/PartTables.h"
#include "ships/ExaminePanel.h"
#include "ships/ShipCardVariants.h"
#include "ships/ShipChangePanel.h"
#include "ships/ShipsDetailpanelB.h"

#include "tutorial.pb.h"

namespace {

using namespace shipstest;

class ChoiceTest : public ShipsEnv {
protected:
    static ShipChangePanel& list() { return *ShipChangePanel::instance(); }
    static std::vector<std::string> listed() {
        std::vector<std::string> out;
        for (const auto& e : list().entries()) out.push_back(e.shipyard ? "shipyard" : e.ship->serverData.id());
        return out;
    }
    static engine::Node* cell(int i) {
        ListItem* item = list().list()->getItemAt(i);
        return item ? item->view().get() : nullptr;
    }
};

TEST_F(ChoiceTest, TheListOffersTheIdleShipsAndTheReplyClosesIt) {
    givenPlayer(30);
    sendShips({ship("a", ARDEN), ship("b", KESTREL), ship("c", TEMPEST), ship("d", KESTREL, 5)});
    sendFleet({"a", "c"});
    ShipChangePanel::open(8, {});
    ASSERT_NE(ShipChangePanel::instance(), nullptr);
    // Ships in any slot are left out; the owned list's order stays, and the shipyard comes last.
    EXPECT_EQ(listed(), (std::vector<std::string>{"b", "d", "shipyard"}));
    EXPECT_EQ(ShipChangePanel::getGuidestep(), cell(1));
    EXPECT_EQ(ShipChangePanel::getGuidestep_2(), cell(2));  // the later of the two tutorial ships
    EXPECT_EQ(text(find(cell(1), "btn_red", "txt_name")), lang("panel_ship_change_item_txt_battle"));
    EXPECT_FALSE(shown(find(cell(1), "shangzhen")));

    // The choice goes out for the slot less one; the list waits for the answer.
    tap(cell(2), "btn_red", "btn_red");
    auto choice = lastSent<DceSetSoldier>("DceSetSoldier");
    EXPECT_EQ(choice.shipid(), "d");
    EXPECT_EQ(choice.pos(), 7);
    ASSERT_NE(ShipChangePanel::instance(), nullptr);
    DseSetSoldier ok;
    ok.set_res(0);
    serverSends(ok);
    EXPECT_EQ(ShipChangePanel::instance(), nullptr);
    EXPECT_EQ(lastToast(), "");

    // A refusal closes it too, untold, and the tutorial's checkpoint is recorded all the same.
    PlayerOptData::setGuidestep(48);
    ShipChangePanel::open(1, {});
    DseSetSoldier no;
    no.set_res(2);
    serverSends(no);
    EXPECT_EQ(ShipChangePanel::instance(), nullptr);
    EXPECT_EQ(lastToast(), "");
    EXPECT_EQ(lastSent<DceGuideStep>("DceGuideStep").guidestep(), 58);
}

TEST_F(ChoiceTest, ThePictureOpensTheChoiceCardAndTheShipyardCellSetsItsOpenersMark) {
    givenPlayer(30);
    sendShips({ship("a", ARDEN), ship("b", KESTREL)});
    sendFleet({"a"});
    ShipsDetailpanelB::open(owned("a"), 1, true);
    tap(ShipsDetailpanelB::instance()->layout(), "btn_blue1", "btn_blue");
    ASSERT_NE(ShipChangePanel::instance(), nullptr);
    tap(find(cell(1), "ship_img_bg"));
    frames(1);
    ASSERT_NE(ShipsChangeDetailpanel::instance(), nullptr);
    EXPECT_EQ(&ShipsChangeDetailpanel::instance()->shown(), owned("b").get());
    ShipsChangeDetailpanel::onBackBtnClicked();
    EXPECT_NE(ShipChangePanel::instance(), nullptr);  // the list again, still open

    // A refresh keeps the shipyard cell's behaviour; its tap marks the card, closes the list and
    // asks for the shipyard.
    sendShips({ship("a", ARDEN), ship("b", KESTREL), ship("c", TEMPEST)});
    ASSERT_EQ(listed().size(), 3u);
    sentNames();
    tap(cell(3));
    frames(1);
    EXPECT_EQ(ShipChangePanel::instance(), nullptr);
    EXPECT_TRUE(ShipsDetailpanelB::getIsFromChangePanel());
    EXPECT_EQ(ShipSystem::pendingScreen(), ShipSystem::SHIPSYSTEM_SHIPYARD);
    EXPECT_EQ(sentNames(), (std::vector<std::string>{"DcePaperPieceList", "DcePaperList", "DceShipList"}));
    // Back from the shipyard, the card reopens the list for its ship and slot.
    ShipsDetailpanelB::reOpenChangePanel();
    ASSERT_NE(ShipChangePanel::instance(), nullptr);
    EXPECT_EQ(list().slot(), 1);
}

TEST_F(ChoiceTest, TheCheckPopupNamesTheKindsSkillsAndTheFittedParts) {
    ShipData s = ship("a", TEMPEST);
    s.clear_partslist();
    for (const char* p : {"0", "103", "0", "401"}) s.add_partslist(p);
    sendShips({s, ship("b", ARDEN)});
    ExaminePanel::open(owned("a"));
    auto* popup = ExaminePanel::instance();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(text(find(popup->getChild("skill_1"), "txt_skillintroduce")), "Air Strike");
    EXPECT_EQ(text(find(popup->getChild("skill_3"), "txt_skillintroduce")), "Line Ahead");
    // Slots 2 and 4 hold parts; 1 and 3 hide in their places.
    EXPECT_FALSE(shown(popup->getChild("accessories_1")));
    EXPECT_TRUE(shown(popup->getChild("accessories_2")));
    // Each filled slot is named from the parts table by its part id.
    EXPECT_EQ(text(find(popup->getChild("accessories_4"), "txt_introduce")), PartDataLib::getPartById(401)->name);
    EXPECT_EQ(text(find(popup->getChild("accessories_2"), "txt_introduce")), PartDataLib::getPartById(103)->name);
    ExaminePanel::open(owned("b"));  // one at a time
    EXPECT_EQ(ExaminePanel::instance(), popup);
    tap(popup->getChild("top_right"));
    EXPECT_EQ(ExaminePanel::instance(), nullptr);
    // A ship that cannot lead names no flagship skill; a short part list hides the missing slots.
    ShipData bare = ship("c", ARDEN);
    bare.clear_partslist();
    bare.add_partslist("7");
    sendShips({bare});
    ExaminePanel::open(owned("c"));
    EXPECT_EQ(text(find(ExaminePanel::instance()->getChild("skill_3"), "txt_skillintroduce")), "");
    EXPECT_TRUE(shown(ExaminePanel::instance()->getChild("accessories_1")));
    EXPECT_FALSE(shown(ExaminePanel::instance()->getChild("accessories_2")));
    // A part id that no int holds (2^32 + 401) names no part, not the part 401 it would wrap to.
    tap(ExaminePanel::instance()->getChild("top_right"));
    ShipData far = ship("d", ARDEN);
    far.clear_partslist();
    far.add_partslist("4294967697");
    sendShips({far});
    ExaminePanel::open(owned("d"));
    ASSERT_NE(ExaminePanel::instance(), nullptr);
    EXPECT_TRUE(shown(ExaminePanel::instance()->getChild("accessories_1")));
    EXPECT_EQ(text(find(ExaminePanel::instance()->getChild("accessories_1"), "txt_introduce")), "");
}

}  // namespace
