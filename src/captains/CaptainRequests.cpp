/*
 * Builds each captain request in a message object kept per packet id, fills it from the arguments
 * and sends it. The objects are reused between calls, so a builder writes all its arguments every
 * time, replacing what the previous call left. Where the object is null, the builders with
 * arguments send nothing.
 */
#include "captains/CaptainRequests.h"

#include "net/SocketSender.h"

#include "captains.pb.h"

namespace SocketSender {

// The leading `::` is needed: inside this namespace the plain name means the function, which hides
// the message class of the same name.
void DceCaptainList() { send(prototype<::DceCaptainList>(ID_DceCaptainList)); }
void DceCaptainPieceList() { send(prototype<::DceCaptainPieceList>(ID_DceCaptainPieceList)); }
void DceCaptainData() { send(prototype<::DceCaptainData>(ID_DceCaptainData)); }

void DceUpgradeCaptain(int id, bool all) {
    if (auto* m = prototype<::DceUpgradeCaptain>(ID_DceUpgradeCaptain)) {
        m->set_id(id);
        m->set_all(all);
        send(m);
    }
}

void DceComposeCaptain(int pieceId, bool all) {
    if (auto* m = prototype<::DceComposeCaptain>(ID_DceComposeCaptain)) {
        m->set_id(pieceId);
        m->set_all(all);
        send(m);
    }
}

// The ids are appended one by one, so an empty list still sends a request, carrying only the type.
void DceFireCaptain(const std::vector<int>& ids, int type) {
    if (auto* m = cleared<::DceFireCaptain>(ID_DceFireCaptain)) {
        for (int id : ids) m->add_id(id);
        m->set_type(type);
        send(m);
    }
}

void DcePromoteCaptain(int id) {
    if (auto* m = prototype<::DcePromoteCaptain>(ID_DcePromoteCaptain)) {
        m->set_id(id);
        send(m);
    }
}

void DceExchangeCaptain(int type) {
    if (auto* m = prototype<::DceExchangeCaptain>(ID_DceExchangeCaptain)) {
        m->set_type(type);
        send(m);
    }
}

// The kind travels in the message's `id` field.
void DceRecruitCaptain(int kind, int mode) {
    if (auto* m = prototype<::DceRecruitCaptain>(ID_DceRecruitCaptain)) {
        m->set_id(kind);
        m->set_mode(mode);
        send(m);
    }
}

void DceBuyRecruitItem(int id, int mode) {
    if (auto* m = prototype<::DceBuyRecruitItem>(ID_DceBuyRecruitItem)) {
        m->set_id(id);
        m->set_mode(mode);
        send(m);
    }
}

void DceEquipCaptain(int captainId, int pos) {
    if (auto* m = prototype<::DceEquipCaptain>(ID_DceEquipCaptain)) {
        m->set_captainid(captainId);
        m->set_pos(pos);
        send(m);
    }
}

}  // namespace SocketSender
