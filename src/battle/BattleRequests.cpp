/*
 * Fills the shared DceBattleStart prototype for each kind of fight and sends it. The builders
 * write the fields one by one because values stay in the prototype between requests, and each
 * gives up without sending when the prototype is not available.
 */
#include "battle/BattleRequests.h"

#include "battle.pb.h"
#include "frame/Convert.h"
#include "net/SocketSender.h"
#include "platform/Log.h"

#include <cmath>

namespace SocketSender {

namespace {
DceBattleStart* request() { return prototype<DceBattleStart>(ID_DceBattleStart); }

// The piece id arrives as a double; a value that does not convert to an int is sent as 0.
int whole(double v) { return Convert::asInt(v).value_or(0); }
}  // namespace

void enterBattle(int type, const std::string& targetID, int rank, int selfrank) {
    DceBattleStart* m = request();
    if (!m) return;
    platform::Log::write("capid = " + targetID);
    m->set_type(type);
    m->set_targetid(targetID);
    m->set_rank(rank);
    m->set_sweep(0);
    m->set_partpieceid(0);
    m->set_selfrank(selfrank);
    send(m);
}

// An omitted argument leaves its field untouched: after a request with rank 3, a sweep without a
// rank goes out with rank 3 again.
void enterSweepBattle(int type, std::optional<std::string> targetID, std::optional<int> rank, std::optional<int> sweep) {
    DceBattleStart* m = request();
    if (!m) return;
    m->set_type(type);
    if (targetID) m->set_targetid(*targetID);
    if (rank) m->set_rank(*rank);
    if (sweep) m->set_sweep(*sweep);
    m->set_partpieceid(0);
    m->set_selfrank(0);
    send(m);
}

void enterOilBattle() {
    DceBattleStart* m = request();
    if (!m) return;
    m->set_targetid("");
    m->set_type(9);
    m->set_rank(0);
    m->set_sweep(0);
    m->set_partpieceid(0);
    m->set_selfrank(0);
    send(m);
    // Comes after the send, so a request that was never built does not bring up the overlay.
    overlay(Overlay::Mode2);
}

namespace {
// Common body of both plunder forms, which differ in the sweep value alone.
void robbery(int type, const std::string& targetID, double piece, int sweep) {
    DceBattleStart* m = request();
    if (!m) return;
    m->set_type(type);
    m->set_targetid(targetID);
    m->set_rank(0);
    m->set_sweep(sweep);
    m->set_partpieceid(whole(piece));
    m->set_selfrank(0);
    send(m);
}
}  // namespace

void enterRobbertyBattle(int type, const std::string& targetID, double partpieceid) {
    robbery(type, targetID, partpieceid, 0);
}

void enterRobbertyTenBattle(int type, const std::string& targetID, double partpieceid) {
    robbery(type, targetID, partpieceid, 1);
}

}  // namespace SocketSender
