// The captain model and the rules read from the tables: the order of the owned captains, the
// harbour's captain badge, updates, values by rank and level, promotion and skills, the refund
// preview and the controller's lookups, all fed by the server's frames through the real handlers.

#include "captains_env.h"

#include "frame/SpriteHelpers.h"
#include "harbour/CanUseSystem.h"

namespace {

using namespace captainstest;

class ModelTest : public CaptainsEnv {};

std::vector<int> ownedIds() {
    std::vector<int> out;
    for (const auto& c : JianZhangOptData::getDataList()) out.push_back(c->serverData.id());
    return out;
}

TEST_F(ModelTest, OwnedCaptainsAreSortedByQualityRankLevelAndIdAndUnknownIdsAreSkipped) {
    sendCaptains({{LENZ, 9, 1}, {MORI, 9, 1}, {MOREAU, 5, 4}, {VEHL, 3, 2}, {GRANT, 1, 3}, {777, 1, 1}});
    // Quality 5 first (rank 3 before rank 2), the rank-4 quality-4 captain after them, the two
    // equal quality-3 captains by id; the id no table knows is not kept.
    EXPECT_EQ(ownedIds(), (std::vector<int>{GRANT, VEHL, MOREAU, LENZ, MORI}));
    EXPECT_TRUE(platform::Log::contains("JianZhangOptData: no captain row for id 777"));

    // An update changes values in place and keeps the order; one for a captain not owned adds nothing.
    sendUpdateCaptain(MORI, 30, 4);
    EXPECT_EQ(JianZhangOptData::getDataById(MORI)->level(), 30);
    EXPECT_EQ(ownedIds().back(), MORI);
    sendUpdateCaptain(COLE, 2, 2);
    EXPECT_EQ(JianZhangOptData::getDataById(COLE), nullptr);
    EXPECT_EQ(ownedIds().size(), 5u);

    sendCaptains({});
    EXPECT_TRUE(JianZhangOptData::getDataList().empty());
}

TEST_F(ModelTest, TheBadgeShowsWhenPiecesComposeACaptainNotOwned) {
    const CaptainRow& vehl = *CaptainDataLib::getDataBtId(VEHL);
    sendCaptains({{GRANT, 1, 1}});
    struct Case {
        std::map<int, int> pieces;
        bool on;
    } cases[] = {
        {{{pieceOf(VEHL), vehl.pieceNum}}, true},        // exactly enough
        {{{pieceOf(VEHL), vehl.pieceNum - 1}}, false},   // one short
        {{{pieceOf(GRANT), 999}}, false},                // an owned captain's pieces never count
        {{}, false},                                     // an empty list turns it off
    };
    for (const Case& c : cases) {
        sendPieces(c.pieces);
        EXPECT_EQ(CanUseSystem::getJianzhangUseFlag(), c.on);
    }
    EXPECT_FALSE(JianZhangOptData::getPieceListById(pieceOf(VEHL)).has_value());
}

TEST_F(ModelTest, ValuesFollowRankAndLevelAndPromotionNeedsTheCaptainsOwnPieces) {
    const CaptainRow& g = *CaptainDataLib::getDataBtId(GRANT);
    const auto v = CaptainRules::valuesAt(g, 2, 10);
    EXPECT_EQ(v.v[0], 1790);                                 // rank 2's 1250 hp and 60 a level
    EXPECT_EQ(CaptainRules::valuesAt(g, 1, 1).v[3], 50);  // rank 1's fire defence at level 1
    EXPECT_EQ(CaptainRules::valueText(CaptainRules::valuesAt(g, 2, 2).v[3]), "70");   // 65 + 5
    EXPECT_EQ(CaptainRules::valueText(CaptainRules::valuesAt(g, 1, 2).v[3]), "52.5");  // 50 + 2.5

    EXPECT_FALSE(CaptainRules::promoteSoulCost(g, 4).has_value());
    EXPECT_EQ(CaptainRules::promoteSoulCost(g, 3), 80);
    EXPECT_FALSE(CaptainUpgradeData::getDataBylevel(61));
    sendCaptains({{GRANT, 10, 2}});
    sendPieces({{pieceOf(GRANT), 49}});
    EXPECT_FALSE(CaptainRules::promotable(*JianZhangOptData::getDataById(GRANT)));
    sendPieces({{pieceOf(GRANT), 50}});
    EXPECT_TRUE(CaptainRules::promotable(*JianZhangOptData::getDataById(GRANT)));

    // Grant serves battleships and carriers of country 1; each skill from its own level.
    EXPECT_TRUE(CaptainRules::firstSkillActive(g, g.activeLvLimit1, 1));
    EXPECT_FALSE(CaptainRules::firstSkillActive(g, 99, 2));
    EXPECT_FALSE(CaptainRules::secondSkillActive(g, g.activeLvLimit2 - 1, ShipSystem::SHIP_TYPE_CV));
    EXPECT_TRUE(CaptainRules::secondSkillActive(g, g.activeLvLimit2, ShipSystem::SHIP_TYPE_CV));
    EXPECT_FALSE(CaptainRules::secondSkillActive(g, 99, ShipSystem::SHIP_TYPE_DD));
}

TEST_F(ModelTest, TheRefundPreviewAddsLevelsRanksAndPiecesAndRoundsAboveFourTenths) {
    // Cole: quality 1, level 1, rank 1, no pieces: level-1 gold and souls, one captain of souls.
    sendCaptains({{COLE, 1, 1}, {PENN, 3, 2}});
    // 100 gold and 1 soul for level 1; a quality-1 captain gives back 10 souls.
    const auto cole = JianZhangOptData::getDataById(COLE);
    auto r = CaptainRules::refund({cole}, 2);
    EXPECT_EQ(r.gold, 100);
    EXPECT_EQ(r.junior, 11);
    EXPECT_EQ(r.senior, 0);

    // Type 1 takes a fifth, rounding up from a fraction above 0.4: 100 x 0.8 = 80; 11 x 0.8 = 8.8 -> 9.
    r = CaptainRules::refund({cole}, 1);
    EXPECT_EQ(r.gold, 80);
    EXPECT_EQ(r.junior, 9);

    // Penn at rank 2 also gives back rank 1's promotion gold and pieces (6 pieces = one captain):
    // levels 1-3 of quality 2 cost 150 + 300 + 450 gold and 2 + 4 + 6 souls, rank 1's promotion
    // 20000 gold and 6 pieces; the 6 held and the 6 spent are two captains more, three in all at
    // 20 souls each.
    sendPieces({{pieceOf(PENN), 6}});
    r = CaptainRules::refund({JianZhangOptData::getDataById(PENN)}, 2);
    EXPECT_EQ(r.gold, 20900);
    EXPECT_EQ(r.junior, 72);
    EXPECT_EQ(r.senior, 0);
}

TEST_F(ModelTest, LookupsGiveNothingOutsideTheirRanges) {
    EXPECT_EQ(JianZhangSystem::getJunxian(1), lang("panel_jianzhang_junxian_1"));
    EXPECT_FALSE(JianZhangSystem::getJunxian(10));
    EXPECT_FALSE(JianZhangSystem::getJunxianCor(7));
    // Rank 5 takes the colour of quality 4.
    EXPECT_EQ(JianZhangSystem::getJunxianCor(5), JianZhangSystem::getJunxianCor(4));
    EXPECT_FALSE(JianZhangSystem::IsCanEquip(9, 255));
    EXPECT_TRUE(JianZhangSystem::IsCanEquip(3, 4));
    EXPECT_EQ(JianZhangSystem::getEquipList(0).first, 0);
    EXPECT_FALSE(JianZhangSystem::getEquipList(0).second);
    const auto five = JianZhangSystem::getEquipList(5);
    EXPECT_EQ(five.first, 2);
    EXPECT_EQ(five.second, "Carrier、Battleship");
    // The captains name ship types as the parts do: type 2 is the battlecruiser.
    EXPECT_EQ(JianZhangSystem::getEquipList(255),
              std::make_pair(8, std::optional<std::string>("Carrier、Battleship、Submarine、Battlecruiser、Light carrier、"
                                                            "Heavy cruiser、Light cruiser、Destroyer")));
    EXPECT_DOUBLE_EQ(JianZhangSystem::getBuffValue(13, 55), 5.5);
    EXPECT_DOUBLE_EQ(JianZhangSystem::getBuffValue(2, 550), 5.5);
    EXPECT_EQ(JianZhangSystem::GetCountryBG_Big(2), "jianzhang_deguo_da.png");
    EXPECT_FALSE(JianZhangSystem::GetCountryBG(8));
    EXPECT_EQ(JianZhangSystem::GetQualityPiece(5), "jianzhang_piece_c.png");
    // 1500 hundredths print as 15, 1250 as 12.5.
    const std::string first = *JianZhangSystem::getBuffById_1(GRANT);
    EXPECT_NE(first.find("+15%"), std::string::npos) << first;
    EXPECT_NE(first.find(lang("panel_jianzhang_shuxing1_guojia_1")), std::string::npos);
    EXPECT_NE(JianZhangSystem::getBuffById_2(GRANT)->find("+12.5%"), std::string::npos);
}

TEST_F(ModelTest, TheCaptainDataReplyOpensTheHallOnlyWhenAsked) {
    givenPlayer(55);
    sendData();
    EXPECT_EQ(JianzhangPanel::instance(), nullptr);
    EXPECT_EQ(JianZhangSystem::pkgData()->juniorcaptain(), 5000);
    BuildingSystem::onBuildingTap(BUILD_CENTER);
    EXPECT_EQ(sentNames(), (std::vector<std::string>{"DceShipList", "DceSoldierList", "DceCaptainList",
                                                     "DceCaptainPieceList", "DceCaptainData"}));
    sendData(10);
    ASSERT_NE(JianzhangPanel::instance(), nullptr);
    EXPECT_FALSE(JianZhangSystem::Open());
    EXPECT_EQ(topLayout(), "panel_jianzhang");
    sendData(20);  // a later record only renews the data
    EXPECT_EQ(BasePanel::Panel_Stack().size(), 1u);
    EXPECT_EQ(JianZhangSystem::pkgData()->juniorcaptain(), 20);
}

}  // namespace
