/*
 * Loads the feature switches and routes DseFuncSwich replies and the user-data step to
 * ModelManager; a message that fails the dynamic_cast is dropped without calling onFuncSwich.
 */
#include "game/CoreRows.h"

#include "frame/ModelManager.h"
#include "net/BasicWatcher.h"
#include "net/PacketIds.h"

#include "frame.pb.h"

void registerFeatureSwitchHandlers() {
    BasicWatcher::setHandler(ID_DseFuncSwich, [](google::protobuf::Message& m) {
        if (auto* msg = dynamic_cast<DseFuncSwich*>(&m)) ModelManager::onFuncSwich(*msg);
    });
    BasicWatcher::setUserDataStep("ModelManager.updateOnline",
                                  [](google::protobuf::Message&) { ModelManager::updateOnline(); });
}

void loadFeatureSwitches() {
    ModelManager::load();
    registerFeatureSwitchHandlers();
}
