/*
 * Builds a record from each guard message and keeps it, with the ranking and three flags, in one
 * static State. Both process methods store first and dispatch their event last, so listeners read
 * the new data. A new message destroys the previous record, so a pointer from getGuardData must
 * not be held across messages.
 */
#include "guard/GuardOptData.h"

#include "frame/EventDefines.h"
#include "frame/EventManager.h"
#include "guard/GuardRequests.h"
#include "net/RankLists.h"
#include "player/PlayerOptData.h"
#include "platform/Log.h"

#include <cmath>
#include <memory>

namespace {
struct State {
    std::unique_ptr<GuardOptData> record;
    std::optional<DseRankList> rank;
    bool isOpen = false;
    bool needOpen = false;
    bool fromBattle = false;
};
State& st() {
    static State s;
    return s;
}
}  // namespace

GuardOptData::GuardOptData(const DseEnterGuard& msg) : data(msg) {
    if (data.sweeptime() != 0) {
        // Both ends count: stages 5 to 8 are 4 stages, 120 seconds. With 70 passed, 50 are left.
        const long long length = static_cast<long long>(data.sweepend() - data.sweepstart() + 1) * SECONDS_PER_STAGE;
        // A server clock still behind the sweep's start counts as nothing passed, not as a
        // negative time.
        const long long passed = std::max<long long>(0, PlayerOptData::getOldServerTime() - data.sweeptime());
        const long long left = length - passed;
        if (left > 0) {
            isInSkip = true;
            skipLeft = left;
            // Rounds to the nearest stage: in a sweep from stage 5, 70 seconds give floor(2.83) =
            // 2 and curstage 6, while 75 seconds already give 3 and curstage 7.
            const long long cleared = static_cast<long long>(std::floor(static_cast<double>(passed) / SECONDS_PER_STAGE + 0.5));
            data.set_curstage(static_cast<int>(data.sweepstart() - 1 + cleared));
        } else {
            // The sweep is over on the clock: have the server settle it.
            SocketSender::guardStage(0, false);
            // The record shows the sweep's last stage at once, without waiting for the server's
            // answer.
            data.set_curstage(data.sweepend());
        }
    }
    battleTimes = FREE_PER_DAY + data.buychangecnt() - data.changecnt() - data.costbuychangecnt();
    resetTimes = FREE_PER_DAY + data.buyresetcount() - data.resetcount();
}

void GuardOptData::load() {
    st() = State{};
    RankLists::setRoute(RankLists::GUARD, [](const DseRankList& m) { processGuardRank(m); });
}

void GuardOptData::processGuardData(const DseEnterGuard& msg) {
    State& s = st();
    s.record = std::make_unique<GuardOptData>(msg);
    // A fresh record is the stage as the server counts it: a next-stage step still pending
    // would otherwise move a later fight one stage too far.
    s.fromBattle = false;
    EventManager::dispatchGameEvent(EventDefines::EVENT_GUARD_DATA_FLAG);
}

GuardOptData* GuardOptData::getGuardData() { return st().record.get(); }

void GuardOptData::processGuardRank(const DseRankList& msg) {
    st().rank = msg;
    platform::Log::writef("GuardOptData: oil-field ranking of {} players", msg.data().list_size());
    EventManager::dispatchGameEvent(EventDefines::EVENT_GUARD_RANK_FLAG);
}

// Points into the State, so the next ranking overwrites the object behind the pointer; the ranking
// panel therefore takes a copy.
const DseRankList* GuardOptData::getGuardRank() { return st().rank ? &*st().rank : nullptr; }

void GuardOptData::setIsOpen(bool flag) { st().isOpen = flag; }
bool GuardOptData::getIsOpen() { return st().isOpen; }
void GuardOptData::setIsNeedOpen(bool flag) { st().needOpen = flag; }
bool GuardOptData::getIsNeedOpen() { return st().needOpen; }
void GuardOptData::setIsFromBattle(bool flag) { st().fromBattle = flag; }
bool GuardOptData::getIsFromBattle() { return st().fromBattle; }

int GuardOptData::nextStage() {
    const GuardOptData* r = getGuardData();
    return r ? r->data.curstage() + 1 : 1;
}
