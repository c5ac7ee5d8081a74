/*
 * Sends the two rename requests under the loading overlay and brings their replies back to the
 * rename panel. load() has to run first, since it registers the handlers that hide the overlay and
 * pass the result code to RenamePanel::Wind_Words.
 */
#include "profile/RenameSystem.h"

#include "net/BasicWatcher.h"
#include "net/PacketIds.h"
#include "net/PkgMap.h"
#include "platform/Log.h"
#include "profile/ProfileRequests.h"
#include "profile/RenamePanel.h"
#include "toolkit/LoadingFrame.h"

#include "profile.pb.h"

namespace RenameSystem {

void load() {
    RenamePanel::load();
    registerProfileHandlers();
}

void RenameShip(const std::string& shipId, const std::string& name) {
    LoadingFrame_SetCallback_falg(1);
    LoadingFrame_Show();
    SocketSender::RenameShip(shipId, name);
}

void RenameRole(const std::string& name) {
    LoadingFrame_SetCallback_falg(1);
    LoadingFrame_Show();
    SocketSender::RenameRole(name);
}

}  // namespace RenameSystem

void registerProfileHandlers() {
    BasicWatcher::setHandler(ID_DseRenameShip, [](google::protobuf::Message& m) {
        const auto* msg = as<DseRenameShip>(m);
        // A message of another type is dropped before the overlay is touched, so only a real
        // rename reply hides it.
        if (!msg) return;
        LoadingFrame_Hide();
        RenamePanel::Wind_Words(msg->res());
    });
    BasicWatcher::setHandler(ID_DseRenameRole, [](google::protobuf::Message& m) {
        const auto* msg = as<DseRenameRole>(m);
        if (!msg) return;
        LoadingFrame_Hide();
        platform::Log::writef("{} {}", msg->GetTypeName(), msg->ShortDebugString());
        RenamePanel::Wind_Words(msg->res());
    });
}
