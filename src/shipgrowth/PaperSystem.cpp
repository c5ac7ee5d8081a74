/*
 * Controls when the blueprint exchange opens and passes shipyard and exchange requests on to the
 * socket layer. requestExchange() asks for the data and notes the wish to open; openPanel() acts
 * on that wish once, and PaperPanel::closing() withdraws both flags.
 */
#include "shipgrowth/PaperSystem.h"

#include "shipgrowth/PaperPanel.h"
#include "shipgrowth/ShipGrowthHandlers.h"
#include "shipgrowth/ShipyardPanel.h"
#include "toolkit/QualityDialogPanel.h"

#include <algorithm>
#include <vector>

namespace PaperSystem {

namespace {
struct State {
    bool open = false;
    bool requested = false;
};
State& st() {
    static State s;
    return s;
}
}  // namespace

void load() {
    st() = State{};
    ShipGrowthHandlers::registerShipGrowthHandlers();
}

// A reference, because PaperPanel::closing() clears the flag through it.
bool& open() { return st().open; }
void SetOpen(bool on) { st().requested = on; }
bool openRequested() { return st().requested; }

void openPanel() {
    if (!st().requested || st().open) return;
    PaperPanel::open();
    // Taken from the instance rather than assumed, so if no panel came up the request stands and a
    // later call tries again.
    st().open = PaperPanel::instance() != nullptr;
}

void openQualityPanel() {
    QualityDialogPanel::open({"panel_paper_btn_chose", "panel_paper_quality_btn_txt_1", "panel_paper_quality_btn_txt_2"},
                             [](const std::vector<int>& qualities) {
                                 // An empty choice leaves the shipyard's filter as it was.
                                 if (qualities.empty()) return;
                                 // The rows a to d stand for the grades 4 to 1.
                                 for (int row = 0; row < 4; ++row)
                                     ShipyardPanel::setquality(row, std::find(qualities.begin(), qualities.end(),
                                                                              4 - row) != qualities.end());
                                 // Runs after all four rows are set: a choice of 4 and 1 switches
                                 // on rows 0 and 3 and switches off 1 and 2.
                                 ShipyardPanel::doChooseByQuality();
                             });
}
void openChangePanel(const PaperChargeRow& row, int mode) { ChangePanel::open(row, mode); }
void SetSalePaper(const std::vector<SocketSender::PaperCount>& list) { SocketSender::SetSalePaper(list); }
void GetPaperPiece() { SocketSender::GetPaperPiece(); }

void requestExchange() {
    GetPaperPiece();
    SocketSender::getPaperChargeCount();
    SocketSender::getPaperList();
    // Without this mark openPanel() returns at once and the replies open nothing.
    SetOpen(true);
}

}  // namespace PaperSystem
