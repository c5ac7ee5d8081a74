/*
 * Computes what a gold supply yields, sends the supply requests and runs two timed jobs. load()
 * hooks both into MainSystem's ticks: Autosupply asks the server for a top-up when one is due, and
 * BtnLimitRefresh counts the free button's lock and sets the supply badge. The lock flag itself
 * belongs to SupplyPanel; only its tick counter is kept here.
 */
#include "harbour/SupplySystem.h"

#include "channels/ViplDataLib.h"

#include "frame/MainSystem.h"
#include "harbour/CanUseSystem.h"
#include "harbour/HarbourRequests.h"
#include "harbour/SupplyPanel.h"
#include "net/SocketSender.h"
#include "player/PlayerOptData.h"
#include "player/UserExpDataLib.h"
#include "profile/MilitaryRankDataLib.h"


namespace SupplySystem {

namespace {

struct State {
    int sconds = 0;
};
State& st() {
    static State s;
    return s;
}

}  // namespace

void load() {
    st() = State{};
    MainSystem::setTickRow("SupplySystem.Autosupply", Autosupply);
    MainSystem::setTickRow("SupplySystem.BtnLimitRefresh", BtnLimitRefresh);
}

// Whole-number arithmetic in thousandths: in floating point 3000 * 1.1 rounds up to 3301.
Yield yield() {
    const UserExpRow* level = UserExpDataLib::getDataBylevel(PlayerOptData::getLevel());
    const long long b = level ? level->centerAddGold : 0;
    long long p = 0;
    if (const VipLevelRow* vip = ViplDataLib::current()) p = vip->dayCenterAddPer;
    long long milli = b * 1000;  // (b + m) in thousandths
    if (const MilitaryRankRow* rank = MilitaryRankDataLib::getDataByid(PlayerOptData::getMilitaryranktype()))
        for (int id : rank->privilege)
            if (const MilitaryRightsRow* r = MilitaryRightsDataLib::getDataByid(id); r && r->righttype == "3") {
                // With b 3000 and num 50, type 1 adds 150,000 thousandths, that is 150 gold; type
                // 2 adds a flat 50 gold.
                if (r->numtype == 1) milli += b * r->num;
                else if (r->numtype == 2) milli += r->num * 1000;
            }
    // Rounds up for either sign: 5 by 2 gives 3, -5 by 2 gives -2.
    const auto ceilDiv = [](long long n, long long d) { return n >= 0 ? (n + d - 1) / d : -((-n) / d); };
    Yield y;
    y.total = ceilDiv(milli * (100 + p), 100000);
    y.base = b;
    y.vip = ceilDiv(b * p, 100);
    // The remainder, so that the three parts add up to the total. Base 3000, 150 rank gold and 10
    // percent VIP give 3465; less 3000 and 300 this leaves 165, the VIP share on the rank gold
    // included.
    y.military = y.total - y.base - y.vip;
    return y;
}

int paidLeft() {
    int allowed = 0;
    if (const VipLevelRow* vip = ViplDataLib::current()) allowed = vip->dayCenterAddCnt;
    return allowed - PlayerOptData::getCostcashcount();
}

void openPanel() { SupplyPanel::open(); }

void supplyByType(int type) { SocketSender::supplyByType(type); }

void Autosupply() {
    if (PlayerOptData::getOldServerTime() - PlayerOptData::getLastcenterrecoverytime() >= RECOVERY_PERIOD &&
        PlayerOptData::getCentergoldcount() != MAX_FREE_CHARGES)
        SocketSender::sendOnTimer(SocketSender::getCenterRecovery);
}

void BtnLimitRefresh() {
    State& s = st();
    if (SupplyPanel::getBtnLimit()) ++s.sconds;
    if (s.sconds == LOCK_TICKS) {
        s.sconds = 0;
        SupplyPanel::setBtnLimit(false);
    }
    if (!SupplyPanel::getBtnLimit()) {
        CanUseSystem::setSupplyUseFlag(true);
    }
    // Checked last, so that having no charges overrides the badge set above.
    if (PlayerOptData::getCentergoldcount() == 0) {
        CanUseSystem::setSupplyUseFlag(false);
    }
}

void setSconds(int n) { st().sconds = n; }
int getSconds() { return st().sconds; }

}  // namespace SupplySystem
