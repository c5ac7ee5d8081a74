#include "shipgrowth/PaperSystem.h"

#include "shipgrowth/PaperPanel.h"
#include "shipgrowth/QualityPanel.h"
#include "shipgrowth/ShipGrowthHandlers.h"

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

bool& open() { return st().open; }
void SetOpen(bool on) { st().requested = on; }
bool openRequested() { return st().requested; }

void openPanel() {
    if (!st().requested || st().open) return;
    PaperPanel::open();
    st().open = PaperPanel::instance() != nullptr;
}

void openQualityPanel() { QualityPanel::open(); }
void openChangePanel(const PaperChargeRow& row, int mode) { ChangePanel::open(row, mode); }
void SetSalePaper(const std::vector<SocketSender::PaperCount>& list) { SocketSender::SetSalePaper(list); }
void GetPaperPiece() { SocketSender::GetPaperPiece(); }

void requestExchange() {
    GetPaperPiece();
    SocketSender::getPaperChargeCount();
    SocketSender::getPaperList();
    SetOpen(true);
}

}  // namespace PaperSystem
