#pragma once
// Fixture of the ship-growth screens: the ship screens' fixture (every module through the module
// list, the installed tables, the client on the in-process peer) with the server's blueprint
// messages and the shipyard opened as the harbour's building opens it.

#include "ships/ships_env.h"

#include "frame/Toasts.h"
#include "harbour/BuildingOptData.h"
#include "harbour/BuildingSystem.h"
#include "shipgrowth/PaperOptData.h"
#include "shipgrowth/PaperPanel.h"
#include "shipgrowth/ShipyardPanel.h"
#include "shipgrowth/ShipyardShipGet.h"
#include "toolkit/AlertFrame.h"

#include "shipgrowth.pb.h"

namespace growthtest {

using namespace shipstest;

// Blueprints of the sample tables: id, quality, ship.
inline constexpr int P_HALCYON = 1;   // A (4), ship 1001, type 2
inline constexpr int P_MERIDIAN = 2;  // A (4), ship 1100, type 5
inline constexpr int P_ARDEN = 3;     // B (3), ship 10100, pieces 101 x 10
inline constexpr int P_VALIANT = 4;   // S (5), ship 20500
inline constexpr int P_KESTREL = 5;   // C (2), ship 40700, pieces 102 x 5
inline constexpr int P_TEMPEST = 6;   // A (4), ship 30400, pieces 103 x 20

class GrowthEnv : public ShipsEnv {
protected:
    void sendPieces(std::initializer_list<std::pair<int, int>> pieces) {
        DsePaperPieceList m;
        for (const auto& [id, count] : pieces) {
            PaperPiece* p = m.add_paperpiecelist();
            p->set_id(id);
            p->set_count(count);
        }
        serverSends(m);
    }
    void sendCharged(std::initializer_list<std::pair<int, int>> counts) {
        DsePaperChargeCount m;
        for (const auto& [id, count] : counts) {
            PaperChargeCountData* d = m.add_paperchargecountdata();
            d->set_id(id);
            d->set_count(count);
        }
        serverSends(m);
    }
    void sendCharge(int id, int res, int count = 0, bool wanneng = false) {
        DseChargePaper m;
        m.set_id(id);
        m.set_res(res);
        m.set_count(count);
        m.set_wanneng(wanneng);
        serverSends(m);
    }
    // The harbour's shipyard building, and the server's answers in the order it asks.
    void openShipyard(std::initializer_list<std::pair<int, int>> papers, const std::vector<ShipData>& ships = {},
                      std::initializer_list<std::pair<int, int>> pieces = {}) {
        BuildingSystem::onBuildingTap(BUILD_SHIPFACTORY);
        EXPECT_EQ(sentNames(), (std::vector<std::string>{"DcePaperPieceList", "DcePaperList", "DceShipList"}));
        sendPieces(pieces);
        sendPapers(papers);
        sendShips(ships);
        ASSERT_NE(ShipyardPanel::instance(), nullptr);
    }
    static size_t toastCount() { return GlobalSystem::liveToasts().size(); }
    static ShipyardPanel& yard() { return *ShipyardPanel::instance(); }
    static engine::Node* cell(int i) {
        ListItem* item = yard().list() ? yard().list()->getItemAt(i) : nullptr;
        return item ? item->view().get() : nullptr;
    }
    void selectTab(const char* widget) {
        tap(yard().layout(), widget, "btn");
        frames(1);
    }
    static std::vector<int> buildIds() {
        std::vector<int> out;
        for (const auto& e : yard().buildList()) out.push_back(e.shop ? 0 : e.paperId);
        return out;
    }
    // Taps the alert's confirm (true) or cancel button.
    void answerAlert(bool ok) {
        ASSERT_NE(AlertFrame::instance(), nullptr);
        tap(AlertFrame::instance()->layout(), ok ? "btn_ok" : "btn_cancel", ok ? "btn_red" : "btn_blue");
        frames(1);
    }
};

}  // namespace growthtest
