// The blueprint model and tables as the server's lists fill them: the owned list's order, the
// piece list and its shipyard badge, the exchange prices from the bought counts and the reply
// counts, the cheapest exchanges, and the blueprint requests on the wire.

#include "growth_env.h"

#include "harbour/CanUseSystem.h"
#include "shipgrowth/PaperSystem.h"
#include "shipgrowth/PaperTables.h"
#include "toolkit/LoadingFrame.h"

namespace {

using namespace growthtest;

class BlueprintModelTest : public GrowthEnv {
protected:
    static std::vector<int> ownedIds() {
        std::vector<int> out;
        for (const auto& r : PaperOptData::getPaperList()) out.push_back(r.serverData.id());
        return out;
    }
};

TEST_F(BlueprintModelTest, TheOwnedListIsSortedByQualityThenShipTypeThenId) {
    // Valiant is S; Halcyon, Meridian and Tempest are A with ship types 2, 5 and 3; Arden B.
    sendPapers({{P_ARDEN, 1}, {P_HALCYON, 2}, {P_VALIANT, 1}, {P_MERIDIAN, 1}, {P_TEMPEST, 3}});
    EXPECT_EQ(ownedIds(), (std::vector<int>{P_VALIANT, P_MERIDIAN, P_TEMPEST, P_HALCYON, P_ARDEN}));
    ASSERT_NE(PaperOptData::getPaperById(P_TEMPEST), nullptr);
    EXPECT_EQ(PaperOptData::getPaperById(P_TEMPEST)->serverData.count(), 3);
    EXPECT_EQ(PaperOptData::getPaperById(P_TEMPEST)->baseData->shipId, TEMPEST);
    // The ship screens read the same copies.
    EXPECT_EQ(ShipSystem::paperCount(P_HALCYON), 2);
    EXPECT_FALSE(ShipSystem::paperOwned(P_KESTREL));
    // A new list replaces the old whole; an empty one empties it.
    sendPapers({{P_KESTREL, 1}});
    EXPECT_EQ(ownedIds(), (std::vector<int>{P_KESTREL}));
    sendPapers({});
    EXPECT_TRUE(PaperOptData::getPaperList().empty());
}

TEST_F(BlueprintModelTest, PiecesLightTheShipyardBadgeWhenOneBlueprintCanBeComposed) {
    const struct {
        std::initializer_list<std::pair<int, int>> pieces;
        bool badge;
    } cases[] = {
        {{}, false},
        {{{101, 9}}, false},           // Arden needs 10
        {{{101, 10}}, true},           // exactly enough
        {{{102, 0}, {103, 19}}, false},
        {{{103, 25}}, true},
    };
    for (const auto& c : cases) {
        sendPieces(c.pieces);
        EXPECT_EQ(CanUseSystem::getShipUseFlag(), c.badge);
    }
    EXPECT_EQ(PaperOptData::getPiecePaperListById(103), 25);
    EXPECT_EQ(PaperOptData::getPiecePaperListById(101), std::nullopt);
    sendPieces({{102, 0}});
    EXPECT_EQ(PaperOptData::getPiecePaperListById(102), 0);
}

TEST_F(BlueprintModelTest, ExchangePricesFollowTheCountsMadeAndTheRepliesSinceTheScreenOpened) {
    // The installed percentages: 100, 120, 150, 200, 250 for exchanges 1 to 5.
    EXPECT_EQ(PaperChargeCountDataLib::getPriceDataByCount(0), 100);
    EXPECT_EQ(PaperChargeCountDataLib::getPriceDataByCount(2), 150);
    EXPECT_EQ(PaperChargeCountDataLib::getPriceDataByCount(4), 250);
    EXPECT_EQ(PaperChargeCountDataLib::getPriceDataByCount(9), 250);  // past the table: the last row
    sendCharged({{P_ARDEN, 2}});
    EXPECT_EQ(PaperOptData::getPaperPirceById(P_ARDEN), 150);
    EXPECT_EQ(PaperOptData::getPaperPirceById(P_KESTREL), 100);  // no entry: a first exchange
    // A compose or exchange reply's count overrides the bought counts until the screen closes.
    sendCharge(P_ARDEN, 0, 3);
    EXPECT_EQ(PaperOptData::currentPricePercent(P_ARDEN), 200);
    PaperOptData::clearPieceChargeCountreferData();
    EXPECT_EQ(PaperOptData::currentPricePercent(P_ARDEN), 150);
    // Rounded up on whole numbers: Arden's 200 at 150 percent is 300, Kestrel's 100 at 7 is 7.
    const PaperChargeRow* arden = PaperChargeDataLib::getDataByPaperId(P_ARDEN);
    ASSERT_NE(arden, nullptr);
    EXPECT_EQ(PaperChargeDataLib::priceAt(*arden, 150), 300);
    EXPECT_EQ(PaperChargeDataLib::priceAt(*PaperChargeDataLib::getDataByPaperId(P_KESTREL), 7), 7);
    EXPECT_EQ(PaperChargeDataLib::priceAt(*PaperChargeDataLib::getDataByPaperId(P_KESTREL), 101), 101);
    // The cheapest senior exchange is Meridian's 80, the cheapest junior one Kestrel's 100 (Arden
    // costs 300 now).
    const auto cheapest = PaperChargeDataLib::getPaperChargeCount();
    EXPECT_EQ(cheapest.senior, 80);
    EXPECT_EQ(cheapest.junior, 100);
}

TEST_F(BlueprintModelTest, TheRequestsGoOutAsTheServerReadsThem) {
    SocketSender::SetSalePaper({{P_ARDEN, 2}, {P_KESTREL, 0}, {P_TEMPEST, 1}});
    const auto sale = lastSent<DceSalePaper>("DceSalePaper");
    ASSERT_EQ(sale.paperlist_size(), 3);
    EXPECT_EQ(sale.paperlist(1).id(), P_KESTREL);
    EXPECT_EQ(sale.paperlist(1).count(), 0);  // an entry of 0 travels too
    EXPECT_EQ(sale.paperlist(2).count(), 1);
    SocketSender::ChargePaper(P_ARDEN, true);
    EXPECT_NE(LoadingFrame::overlay(), nullptr);
    const auto charge = lastSent<DceChargePaper>("DceChargePaper");
    EXPECT_EQ(charge.id(), P_ARDEN);
    EXPECT_TRUE(charge.wanneng());
    // Its reply hides the overlay and tells the result.
    PlayerOptData::setLevel(20);
    sendCharge(P_ARDEN, 2, 1, true);
    frames(12);  // the overlay goes after its short delay
    EXPECT_EQ(LoadingFrame::overlay(), nullptr);
    EXPECT_EQ(lastToast(), lang("panel_PaperPanel_txt_windword_2"));
    PaperSystem::requestExchange();
    EXPECT_EQ(sentNames(), (std::vector<std::string>{"DcePaperPieceList", "DcePaperChargeCount", "DcePaperList"}));
    EXPECT_TRUE(PaperSystem::openRequested());
}

}  // namespace
