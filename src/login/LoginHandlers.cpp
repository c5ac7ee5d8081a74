/*
 * Links three server message ids to the role code. Camp and role replies are unpacked and passed
 * to ChooseSystem, while the name check goes out as a game event for whoever listens.
 */
#include "login/LoginHandlers.h"

#include "frame/EventDefines.h"
#include "frame/EventManager.h"
#include "login/ChooseSystem.h"
#include "net/BasicWatcher.h"
#include "net/PacketIds.h"
#include "platform/Log.h"

#include "login.pb.h"

namespace {

// The cast is to a reference, so a message of another type under this id throws std::bad_cast.
void onWeakCamp(google::protobuf::Message& m) { ChooseSystem::onWeakCamp(dynamic_cast<DseGetWeakCamp&>(m).camp()); }

void onSetRole(google::protobuf::Message& m) {
    auto& r = dynamic_cast<DseSetRole&>(m);
    ChooseSystem::onSetRole(r.res(), r.name(), r.head(), r.camp());
}

void onCheckPlayerName(google::protobuf::Message& m) {
    auto& r = dynamic_cast<DseCheckPlayerName&>(m);
    // The event carries its own copy of the message.
    EventManager::dispatchGameEvent(EventDefines::PLAYER_CHOOSE_NAME, DseCheckPlayerName(r));
    platform::Log::writef("DseCheckPlayerName {}", r.ShortDebugString());
}

}  // namespace

void registerLoginHandlers() {
    BasicWatcher::setHandler(ID_DseCheckPlayerName, onCheckPlayerName);
    BasicWatcher::setHandler(ID_DseGetWeakCamp, onWeakCamp);
    BasicWatcher::setHandler(ID_DseSetRole, onSetRole);
}
