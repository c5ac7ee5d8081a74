/*
 * Opening a screen here takes two steps: a request records a pending flag in one shared State and,
 * for the line-up, sends the list requests; a later call from a reply finds the flag, clears it
 * and opens the view. Replies that nobody asked for therefore fall through without effect. The
 * viewed-player flag lives in ViewedPlayer instead, and the scout reply drops it again unless a
 * read-only line-up is showing.
 */
#include "lineup/MarineSystem.h"

#include "captains/CaptainRequests.h"
#include "frame/ViewedPlayer.h"
#include "guard/GuardSystem.h"
#include "lineup/FormationPanel.h"
#include "lineup/LineupHandlers.h"
#include "lineup/LineupRequests.h"
#include "lineup/MarinePanel.h"
#include "medals/MedalRequests.h"
#include "parts/PartTables.h"
#include "parts/PartsOptData.h"
#include "parts/PartsRequests.h"
#include "parts/PartsSystem.h"
#include "player/PlayerRequests.h"
#include "shipgrowth/ShipGrowthRequests.h"
#include "ships/ShipDataLib.h"
#include "ships/ShipRequests.h"
#include "ships/ShipSystem.h"
#include "toolkit/LoadingFrame.h"

#include "lineup.pb.h"

namespace MarineSystem {

namespace {

struct State {
    bool openFormation = false;
    bool pendingOpen = false;
    std::any pendingArg;
    bool pendingFormation = false;
    engine::Node* formationContainer = nullptr;
    int rankLevel = 100;
};

State& st() {
    static State s;
    return s;
}

// The pointer form of any_cast gives null for an empty value or another type, so an int 1 counts
// as false here, not as true.
bool truthy(const std::any& a) {
    if (const bool* b = std::any_cast<bool>(&a)) return *b;
    return false;
}

}  // namespace

void load() {
    st() = State{};
    ViewedPlayer::setOther(false);
    LineupHandlers::registerLineupHandlers();
}

// The pending values are overwritten, not queued: a second call replaces the first one's argument,
// and open = false cancels a waiting open while still sending every request.
void SetMarineSystem_Open(bool open, bool formation, std::any arg) {
    State& s = st();
    s.pendingOpen = open;
    s.pendingArg = std::move(arg);
    s.openFormation = formation;
    // Every list the screen draws from comes before the fleet list, which opens it.
    SocketSender::DceCaptainList();
    SocketSender::DceCaptainPieceList();
    SocketSender::DceCaptainData();
    SocketSender::formationData();
    SocketSender::DecList();
    SocketSender::getShipList();
    SocketSender::getPartsList();
    SocketSender::getBagItemData();
    SocketSender::GetTactic();
    SocketSender::getSoliderList();
    SocketSender::getPaperList();
}

void openPanel() {
    State& s = st();
    if (!s.pendingOpen) return;
    // Read before the reset below, which empties the argument so that it cannot carry over to a
    // later opening.
    const bool decorations = truthy(s.pendingArg);
    s.pendingArg.reset();
    s.pendingOpen = false;
    MarinePanel::open(decorations);
}

bool isOpenFormation() { return st().openFormation; }
void setOpenFormation(bool on) { st().openFormation = on; }
bool isOtherPlayerFlag() { return ViewedPlayer::isOther(); }
void setOtherPlayerFlag(bool on) { ViewedPlayer::setOther(on); }

void SetFormationPanel(engine::Node* container) { st().formationContainer = container; }
void SetFormationPanel_Open(bool on) { st().pendingFormation = on; }

void openFormationPanel() {
    State& s = st();
    if (!s.pendingFormation) return;
    // Spent even when the check below draws nothing, so a request never waits for a later screen.
    s.pendingFormation = false;
    // The container is the open line-up's; once that screen has gone there is nothing to draw in.
    if (s.formationContainer && MarinePanel::instance()) FormationPanel::init(s.formationContainer);
}

void setRankLevel(int level) { st().rankLevel = level; }
int getRankLevel() { return st().rankLevel; }

bool checkHasPart(int partType, const ShipOptData& ship, std::optional<int> quality) {
    if (!ship.baseData) return false;
    const auto& fleet = ShipOptData::getSoliderList();
    // Searches by part id through every fleet entry, the given ship's own included, so what it
    // already wears is not offered to it.
    auto fitted = [&fleet](const std::string& id) {
        for (const SoldierEntry& e : fleet)
            for (const std::string& p : e.soliderdata.partslist())
                if (p == id) return true;
        return false;
    };
    for (const PartsOptData::Ptr& part : PartsOptData::getPartsList()) {
        if (!part || !part->baseData || part->baseData->type != partType) continue;
        if (!PartsSystem::fits(part->baseData->equipfor, ship.baseData->shipType)) continue;
        if (fitted(part->serverData.id())) continue;
        // Strictly higher: with quality 3, an idle part of 3 is passed over and one of 4 returns
        // true.
        if (!quality || part->baseData->quality > *quality) return true;
    }
    return false;
}

void viewOtherPlayer(const std::string& uid, std::optional<int> level) {
    if (level) st().rankLevel = *level;
    GuardSystem::setOtherPlayerPanelFlag(true);
    SocketSender::GetScoutSoldier(uid);
}

// The order matters: the data is stored before the panel opens on it, and the instance is checked
// only after that opening had its chance to create one.
void onScoutReply(const DseScoutSoldier& msg) {
    GuardSystem::setOtherDataList(msg);
    GuardSystem::openMainWorldTop10Panel();
    // The other player's mode lasts while a line-up shows that fleet. A reply that opens none (the
    // second look's, arriving after the first one's view was closed) would leave the player's own
    // next line-up read-only on the stale fleet.
    if (!MarinePanel::instance() || !MarinePanel::instance()->viewed()) setOtherPlayerFlag(false);
    LoadingFrame_Hide();
}

}  // namespace MarineSystem
