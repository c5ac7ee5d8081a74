/*
 * Fills the outgoing line-up messages and sends them. Requests with fields take the prototype for
 * their packet id, set the fields and send nothing when there is no prototype. The scouting,
 * choosing and level-up requests then put up the busy overlay.
 */
#include "lineup/LineupRequests.h"

#include "net/SocketSender.h"
#include "toolkit/LoadingFrame.h"

#include "lineup.pb.h"

namespace SocketSender {

void getSoliderList() { send(prototype<DceSoldierList>(ID_DceSoldierList)); }

void setSolider(const std::string& shipid, int pos) {
    if (auto* m = prototype<DceSetSoldier>(ID_DceSetSoldier)) {
        m->set_shipid(shipid);
        m->set_pos(pos);
        send(m);
    }
}

void SetCaption(const std::string& id) {
    if (auto* m = prototype<DceSetCaption>(ID_DceSetCaption)) {
        m->set_captionid(id);
        send(m);
    }
}

void SetAutoEquipSoldier(int pos) {
    if (auto* m = prototype<DceAutoEquipSoldier>(ID_DceAutoEquipSoldier)) {
        m->set_pos(pos);
        send(m);
    }
}

void GetTactic() { send(prototype<DceGetTactic>(ID_DceGetTactic)); }

void SetTactic(const std::vector<std::string>& ids) {
    auto* m = prototype<DceSetTactic>(ID_DceSetTactic);
    if (!m) return;
    for (std::size_t i = 0; i < ids.size(); ++i) {
        // Entries left from an earlier call are overwritten and missing ones appended. The message
        // is not shortened: after eight ids, a call with five would still send the last three old
        // ones, so the caller passes the full set of slots.
        if (static_cast<int>(i) < m->shipids_size())
            m->set_shipids(static_cast<int>(i), ids[i]);
        else
            m->add_shipids(ids[i]);
    }
    send(m);
}

namespace {
void busy() {
    // The mode is set before the overlay is shown.
    LoadingFrame_SetCallback_falg(1);
    LoadingFrame_Show();
}
}  // namespace

void GetScoutSoldier(const std::string& uid) {
    if (auto* m = prototype<DceScoutSoldier>(ID_DceScoutSoldier)) {
        m->set_uid(uid);
        send(m);
        // Inside the check, so that no overlay goes up for a request that was not sent.
        busy();
    }
}

void formationData() { send(prototype<DceShipFormationInfo>(ID_DceShipFormationInfo)); }

void formationUse(int formationId) {
    if (auto* m = prototype<DceShipFormationChoose>(ID_DceShipFormationChoose)) {
        m->set_formationid(formationId);
        send(m);
        busy();
    }
}

void formationLevelUp(int formationId) {
    if (auto* m = prototype<DceShipFormationLevelUp>(ID_DceShipFormationLevelUp)) {
        m->set_id(formationId);
        send(m);
        busy();
    }
}

}  // namespace SocketSender
