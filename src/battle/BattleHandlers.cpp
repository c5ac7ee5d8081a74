/*
 * Passes the server's battle messages on to the game once registerBattleHandlers has put the three
 * handlers into the watcher. A single fight travels as an event, BATTLE_ENTER for its start and
 * BATTLE_START for its info, while sweep results go by direct call to the system that asked for
 * them.
 */
#include "battle/BattleHandlers.h"

#include "arena/PlunderSystem.h"
#include "battle/BattleSystem.h"
#include "campaign/BattleSweepSystem.h"

#include "frame/EventDefines.h"
#include "frame/EventManager.h"
#include "tutorial/TutorialManager.h"
#include "net/BasicWatcher.h"
#include "net/NetServices.h"
#include "net/PacketIds.h"
#include "net/PkgMap.h"
#include "platform/Log.h"

namespace BattleHandlers {
namespace {
// Adapts a handler of one concrete message type to the watcher's generic signature; a message that
// does not cast to M is dropped without a call.
template <class M>
PkgHandler typed(void (*fn)(const M&)) {
    return [fn](google::protobuf::Message& m) {
        if (const M* msg = as<M>(m)) fn(*msg);
    };
}
}  // namespace


void onBattleStart(const DseBattleStart& msg) {
    platform::Log::writef("DseBattleStart result:{}", msg.result());
    NetServices::LoadingFrame_Hide();
    // The event carries a pointer to the message, not a copy, so a listener that needs the data
    // later has to copy it.
    const DseBattleStart* payload = &msg;
    EventManager::dispatchGameEvent(EventDefines::BATTLE_ENTER, payload);
    TutorialManager::setStep();
}

void onBattleInfo(const DseBattleInfo& msg) {
    const DseBattleInfo* payload = &msg;
    EventManager::dispatchGameEvent(EventDefines::BATTLE_START, payload);
}

void onBattleStartBySweep(const DseBattleStartBySweep& msg) {
    platform::Log::writef("DseBattleStartBySweep battles:{} {}", msg.battlelist_size(), msg.ShortDebugString());
    NetServices::LoadingFrame_Hide();
    if (msg.battlelist_size() == 0) return;
    // A stage sweep's results go to the campaign's sweep screen, a ten-fold plunder's to plunder;
    // the screens keep their own copies: the message is the shared prototype.
    const std::vector<DseBattleStart> list(msg.battlelist().begin(), msg.battlelist().end());
    // The first battle's type decides for the whole list, and front() relies on the return for an
    // empty list above. Results of other types go no further.
    switch (list.front().type()) {
        case BattleSystem::BATTLE_TYPE_MAIN_PVE: BattleSweepSystem::openSweepResultPanel(list); break;
        case BattleSystem::BATTLE_TYPE_ROBBERY: PlunderSystem::onTenBattles(list); break;
        default: break;
    }
}

}  // namespace BattleHandlers

void registerBattleHandlers() {
    BasicWatcher::setHandler(ID_DseBattleStart, BattleHandlers::typed(&BattleHandlers::onBattleStart));
    BasicWatcher::setHandler(ID_DseBattleInfo, BattleHandlers::typed(&BattleHandlers::onBattleInfo));
    BasicWatcher::setHandler(ID_DseBattleStartBySweep, BattleHandlers::typed(&BattleHandlers::onBattleStartBySweep));
}
