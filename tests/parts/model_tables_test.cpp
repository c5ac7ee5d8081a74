// The part tables, the owned-part and piece models and the controller's texts, fed by the server
// messages the in-process peer sends.

#include "parts_env.h"

#include "harbour/CanUseSystem.h"
#include "lineup/MarinePanel.h"
#include "lineup/MarineSystem.h"
#include "parts/PartViews.h"

namespace {

using namespace partstest;

class PartsModelTest : public PartsEnv {
protected:
    static std::vector<std::string> ownIds() {
        std::vector<std::string> out;
        for (const auto& p : PartsOptData::getPartsList()) out.push_back(p->serverData.id());
        return out;
    }
};

TEST_F(PartsModelTest, TheListIsSortedByQualityTypeIdRemouldAndLevel) {
    // Quality 5, 4, then the two quality-3 parts by type, then equal rows by remould and level.
    sendParts({part("a", BOILER), part("b", DECK_GUN, 1), part("c", BELT), part("d", TIDEBREAKER), part("e", TORPEDO),
               part("f", DECK_GUN, 9), part("g", DECK_GUN, 2, 1), part("h", TURRET)});
    EXPECT_EQ(ownIds(), (std::vector<std::string>{"d", "h", "e", "c", "g", "f", "b", "a"}));
    ASSERT_NE(PartsOptData::GetPartsById("h"), nullptr);
    EXPECT_EQ(PartsOptData::GetPartsById("h")->baseData->id, TURRET);
    EXPECT_EQ(PartsOptData::GetPartsById("zz"), nullptr);
}

TEST_F(PartsModelTest, OnlyALongerListAfterANonEmptyOneRaisesTheBadge) {
    sendParts({part("a", BOILER), part("b", BELT)});  // the first list after start
    EXPECT_FALSE(CanUseSystem::getPartUseFlag());
    sendParts({part("a", BOILER)});
    EXPECT_FALSE(CanUseSystem::getPartUseFlag());
    sendParts({part("a", BOILER)});
    EXPECT_FALSE(CanUseSystem::getPartUseFlag());
    sendParts({part("a", BOILER), part("c", TORPEDO)});
    EXPECT_TRUE(CanUseSystem::getPartUseFlag());
}

TEST_F(PartsModelTest, UpdatesChangeFourFieldsInPlaceAndDeletesRemoveOnlyKnownIds) {
    sendParts({part("a", DECK_GUN, 2, 0, 0, 500), part("b", BELT)});
    const auto held = PartsOptData::GetPartsById("a");
    sendPartUpdate(part("a", DECK_GUN, 7, 2, 40, 99999));
    EXPECT_EQ(held->serverData.upgradelevel(), 7);
    EXPECT_EQ(held->serverData.remouldlevel(), 2);
    EXPECT_EQ(held->serverData.point(), 40);
    EXPECT_EQ(held->serverData.upgradegold(), 500);  // only the next list brings the gold
    EXPECT_EQ(ownIds(), (std::vector<std::string>{"b", "a"}));  // not sorted again
    sendPartUpdate(part("zz", DECK_GUN, 9));
    DseDelParts del;
    del.set_partsid("zz");
    serverSends(del);
    EXPECT_EQ(ownIds(), (std::vector<std::string>{"b", "a"}));
    del.set_partsid("b");
    serverSends(del);
    EXPECT_EQ(ownIds(), (std::vector<std::string>{"a"}));
    // A part announced on its own is left to the next list.
    DseAddParts add;
    *add.mutable_parts() = part("n", BOILER);
    serverSends(add);
    EXPECT_EQ(ownIds(), (std::vector<std::string>{"a"}));
}

TEST_F(PartsModelTest, AViewedFleetsPartsAreReadWhileItsLineUpShows) {
    sendParts({part("a", DECK_GUN)});
    // The scout reply: a ship with five part entries (an empty one among them), an empty
    // position whose record still lists a part, and a ship whose list is shorter than its slots.
    DseScoutSoldier scout;
    ScoutShip* ship = scout.add_ship();
    ship->set_id("s1");
    for (const auto& p : {part("x1", TURRET), part("0", BELT), part("x2", BOILER), part("x3", SURFACE), part("x4", BELT)})
        *ship->mutable_parts()->add_list() = p;
    ScoutShip* empty = scout.add_ship();
    empty->set_id("0");
    *empty->mutable_parts()->add_list() = part("z1", TURRET);
    ScoutShip* shortShip = scout.add_ship();
    shortShip->set_id("s3");
    *shortShip->mutable_parts()->add_list() = part("y1", TORPEDO);
    MarineSystem::viewOtherPlayer("20000017");
    serverSends(scout);
    ASSERT_NE(MarinePanel::instance(), nullptr) << "the viewed line-up";
    EXPECT_EQ(ownIds(), (std::vector<std::string>{"x1", "x2", "x3", "y1"}));
    EXPECT_EQ(PartsOptData::GetPartsById("x1"), nullptr);
    EXPECT_NE(PartsOptData::GetPartsById("a"), nullptr);
    // Closing the line-up ends the look.
    MarinePanel::onCloseBtnClicked();
    EXPECT_EQ(ownIds(), (std::vector<std::string>{"a"}));
}

TEST_F(PartsModelTest, PiecesGroupByPartAndTheTidebreakerSetIsAlwaysListed) {
    google::protobuf::RepeatedPtrField<PartPieceData> pieces;
    for (auto [id, count] : {std::pair{110301, 2}, std::pair{120201, 1}, std::pair{110301, 5}}) {
        PartPieceData* p = pieces.Add();
        p->set_id(id);
        p->set_count(count);
    }
    PartspiecesOptData::processData(pieces);
    const auto& groups = PartspiecesOptData::GetPartspiecesData();
    ASSERT_EQ(groups.size(), 3u);
    EXPECT_EQ(groups[0].part_id, TIDEBREAKER);  // quality 5 first, then part id descending
    EXPECT_EQ(groups[0].pieces[0].id(), 100601);
    EXPECT_EQ(groups[0].pieces[0].count(), 0);
    EXPECT_EQ(groups[1].part_id, AIR_RADAR);
    EXPECT_EQ(groups[2].part_id, TURRET);
    EXPECT_EQ(PartspiecesOptData::getDataByPartIdAndPieceId(TURRET, 110301)->count(), 5);  // the later one
    EXPECT_FALSE(PartspiecesOptData::getDataByPartIdAndPieceId(TURRET, 110302).has_value());
    EXPECT_EQ(PartspiecesOptData::GetPartspiecesDataByType(2).size(), 1u);
    EXPECT_EQ(PartspiecesDataLib::getPiecesCount(1006), 4);

    {  // a list that holds part-6 pieces
        pieces.Clear();
        PartPieceData* own = pieces.Add();
        own->set_id(100602);
        own->set_count(3);
        PartspiecesOptData::processData(pieces);
        ASSERT_EQ(PartspiecesOptData::GetPartspiecesData().size(), 1u);  // no extra group
        EXPECT_EQ(PartspiecesOptData::GetPartspiecesData()[0].pieces.size(), 1u);
    }
}

TEST_F(PartsModelTest, TablesAndMaskTexts) {
    const int top = PartsUpgradeDataLib::getPartsMaxLevel();
    EXPECT_EQ(top, 60);
    EXPECT_EQ(PartsUpgradeDataLib::getUpCostByLevelAndQuiality(2, 2, 3), "72");
    EXPECT_EQ(PartsUpgradeDataLib::getUpCostByLevelAndQuiality(top + 1, 2, 3), "0");
    struct Case {
        int mask;
        int count;
        std::string names;
        std::string codes;
    };
    const std::string cv = lang("PartsSystem_ShipType_3"), bb = lang("PartsSystem_ShipType_1");
    for (const Case& c : std::vector<Case>{{0, 0, "", ""},
                                           {5, 2, cv + "、" + bb, "CV,BB"},
                                           {12, 2, lang("PartsSystem_ShipType_4") + "、" + cv, "CVL,CV"},
                                           {255, 8, "", "SS,DD,CL,CA,CVL,CV,CB,BB"}}) {
        const auto [count, names] = PartsSystem::getEquipList(c.mask);
        EXPECT_EQ(count, c.count) << c.mask;
        if (!c.names.empty() || c.mask == 0) {
            EXPECT_EQ(names, c.names) << c.mask;
        }
        EXPECT_EQ(PartsSystem::getEquipfor(c.mask), c.codes) << c.mask;
    }
    EXPECT_EQ(PartsSystem::equipText(255), lang("PartsSystem_txt_equip_2"));
    EXPECT_EQ(PartsSystem::equipText(15), lang("PartsSystem_txt_equip") + lang("PartsSystem_ShipType_4") + "、" + cv +
                                              "、" + lang("PartsSystem_ShipType_2") + "、" + bb);
    EXPECT_FALSE(PartsSystem::fits(8, ShipSystem::SHIP_TYPE_CV));
    EXPECT_TRUE(PartsSystem::fits(4, ShipSystem::SHIP_TYPE_CV));
    EXPECT_FALSE(PartsSystem::getShipType(9).has_value());
    EXPECT_FALSE(PartsSystem::getPartsType(5).has_value());
    // Display rules: the main value rounds down; the bonus drops trailing zeros. The sample
    // table gains whole values a level, so a row of its columns gains half a point.
    const auto rows = LibraryManager::parseText("id\tname\ttype\tequipfor\tquality\tupgradeType\tupgradeValue\n"
                                                "int\tval\tval\tval\tval\tval\tval\n"
                                                "901\t\t4\t255\t1\t11\t0.5\t12\t|50\t|10\t0\tparts_engine_1\t\t3\n",
                                                "half a point a level");
    ASSERT_TRUE(rows && rows->size() == 1);
    const PartRow half((*rows)[0], "parts");  // basic 3, 0.5 a level
    PartsData level4;
    level4.set_upgradelevel(4);
    EXPECT_EQ(PartViews::mainValue(PartsOptData(&half, level4)), 4);
    const auto gun = PartsOptData::preview(DECK_GUN);
    EXPECT_EQ(PartViews::bonusNumber(*gun, 2), "2.5");
    EXPECT_EQ(PartViews::bonusNumber(*gun, 3), "4");
}

}  // namespace
