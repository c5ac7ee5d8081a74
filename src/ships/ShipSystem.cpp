/*
 * Passes the screens' ship operations on to the SocketSender builders, for some of them after
 * putting up a loading frame, and keeps the small state that decides which screen opens later.
 * Opening takes two steps: SetShipSystem_Open marks a screen as pending, and openPanel later takes
 * the mark and opens it. The dock and shipyard flags shape how that screen opens. A few lookups on
 * types, blueprints and bag items serve the screens directly.
 */
#include "ships/ShipSystem.h"

#include "engine/Placeholder.h"
#include "frame/Config.h"
#include "frame/ConfigAtlas.h"
#include "lineup/LineupRequests.h"
#include "player/WarehouseOptData.h"
#include "shipgrowth/PaperOptData.h"
#include "shipgrowth/ShipGrowthRequests.h"
#include "shipgrowth/ShipyardPanel.h"
#include "shipgrowth/ShipyardShipGet.h"
#include "ships/DockPanel.h"
#include "ships/ShipHandlers.h"
#include "ships/ShipRequests.h"
#include "engine/Action.h"
#include "toolkit/BasePanel.h"
#include "toolkit/LoadingFrame.h"
#include "toolkit/SceneSystem.h"

namespace ShipSystem {

namespace {

struct State {
    std::optional<int> pending;
    bool dockTrain = false;
    bool fromHSSR = false;
    int trainType = 1;
    std::optional<int> autoSkillType;
};
State& st() {
    static State s;
    return s;
}

// Indexed by type less one, so the order must follow the SHIP_TYPE constants: type 1 reads "BB",
// type 8 reads "SS".
constexpr const char* kTypeCodes[] = {"BB", "CB", "CV", "CVL", "CA", "CL", "DD", "SS"};

}  // namespace

void load() {
    st() = State{};
    ShipHandlers::registerShipsHandlers();
    // A ship type's icon reads the type's short name while the build has no art for it.
    for (int type = SHIP_TYPE_BB; type <= SHIP_TYPE_SS; ++type)
        engine::setPictureReading(std::string(Config::ATLAS_SHIP_TYPE) + "_" + std::to_string(type), kTypeCodes[type - 1]);
}

void BuildingShipByid(int shipRowId, const std::string& name) {
    // The flag is set and the frame shown before the request leaves, so both are in place when a
    // reply comes.
    LoadingFrame_SetCallback_falg(1);
    LoadingFrame_Show();
    SocketSender::BuildingShipById(shipRowId, name);
}

void RemouldShipByid(const std::string& serverId) { SocketSender::RemouldShipById(serverId); }

void UpgradeShipByid(const std::string& serverId, bool all) { SocketSender::UpgradeShipByid(serverId, all); }

void RetiredShipByid(const std::string& serverId, int type) { SocketSender::RetiredShipByid(serverId, type); }

void SetSolider(const std::string& serverId, int pos) { SocketSender::setSolider(serverId, pos); }

void SetCaption(const std::string& serverId) { SocketSender::SetCaption(serverId); }

void SetAutoEquipSoldier(int pos) { SocketSender::SetAutoEquipSoldier(pos); }

void GetTactic() { SocketSender::GetTactic(); }

void SetTactic(const std::vector<std::string>& ids) { SocketSender::SetTactic(ids); }

void TrainShipByid(const std::string& serverId, int type) { SocketSender::TrainShipByid(serverId, type); }

void SaveTrainShipByid(const std::string& serverId, bool save) { SocketSender::SaveTrainShipByid(serverId, save); }

void SkillUpgrade(const std::string& serverId, int skillId) {
    LoadingFrame_SetCallback_falg(3);
    LoadingFrame_NoImg_Show();
    SocketSender::SkillUpgrade(serverId, skillId);
}

void SkillUpgradeAuTo(const std::string& serverId, int skillId, int slot) {
    LoadingFrame_SetCallback_falg(3);
    LoadingFrame_NoImg_Show();
    // Stored before sending, so the slot is already known when the reply is handled.
    st().autoSkillType = slot;
    SocketSender::SkillUpgradeAuTo(serverId, skillId);
}

void SetShipSystem_Open(std::optional<int> screen) { st().pending = screen; }
std::optional<int> pendingScreen() { return st().pending; }
void SetDock_Train_Open(bool on) { st().dockTrain = on; }
bool dockTrain() { return st().dockTrain; }
void setIsFromHSSR(bool on) { st().fromHSSR = on; }
bool isFromHSSR() { return st().fromHSSR; }
bool checkShipyard() { return ShipyardPanel::instance() != nullptr; }

void openPanel() {
    State& s = st();
    // An empty optional equals no number, so with nothing pending both comparisons fail and the
    // function returns below.
    if (s.pending == SHIPSYSTEM_DOCK) {
        // Forgotten before opening, so a later reply does not open the dock again.
        s.pending.reset();
        // dockTrain is only read here and stays set until SetDock_Train_Open or load changes it.
        DockPanel::open(s.dockTrain);  // none while one is open
        return;
    }
    if (s.pending != SHIPSYSTEM_SHIPYARD) return;
    s.pending.reset();
    if (ShipyardPanel::instance()) return;
    if (s.fromHSSR) {
        // Serves one opening: once cleared, the next one takes the plain branch.
        s.fromHSSR = false;
        ShipyardPanel::open(ShipyardPanel::RESEARCH, Config::PANELTYPE_LVL_3, true);
    } else {
        ShipyardPanel::open();
    }
}

void OpenShipGet(int paperId) {
    SceneSystem::setAllTouchEnable(false);
    BasePanel* top = BasePanel::topPanel();
    // Takes paperId by value because the action may run it after this function has returned.
    auto run = [paperId] { ShipyardShipGet::open(paperId); };
    // The zero delay goes through the top panel's layout; with no panel or layout to carry the
    // action, the popup opens at once.
    if (top && top->layout())
        top->layout()->runAction(engine::Sequence::create(engine::DelayTime::create(0), engine::CallFunc::create(run)));
    else run();
}

// Hands out the stored value itself, so callers write through the reference as well as read it.
int& trainType() { return st().trainType; }
std::optional<int>& AutoSkillType() { return st().autoSkillType; }

std::optional<std::string> getShipTypeStrByType(int type) {
    if (type < SHIP_TYPE_BB || type > SHIP_TYPE_SS) return std::nullopt;
    return std::string(kTypeCodes[type - 1]);
}

// Type 1 gives 1, type 3 gives 4 and type 8 gives 128, so a mask for DD and SS is 64 + 128 = 192.
// The range test also keeps the shift from going negative.
int typeMaskBit(int type) { return type >= SHIP_TYPE_BB && type <= SHIP_TYPE_SS ? 1 << (type - 1) : 0; }

// 0 can mean no record or a record with a count of 0; paperOwned tells the two apart.
int paperCount(int paperId) {
    const PaperOptData::Record* r = PaperOptData::getPaperById(paperId);
    return r ? r->serverData.count() : 0;
}

bool paperOwned(int paperId) { return PaperOptData::getPaperById(paperId) != nullptr; }

int bagCount(int itemId) {
    const WarehouseItem* item = WarehouseOptData::getBagitemById(itemId);
    return item ? item->serverData.count : 0;
}

void requestShipyard() {
    SocketSender::GetPaperPiece();
    // Marked before the owned-ship list is requested, since that reply opens the pending screen.
    // The list is asked for last, behind both blueprint requests.
    SetShipSystem_Open(SHIPSYSTEM_SHIPYARD);
    SocketSender::getPaperList();
    SocketSender::getShipList();
}

}  // namespace ShipSystem
