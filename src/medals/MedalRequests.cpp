/*
 * Builds the medal and decoration requests and sends them; the answers come back through the
 * handlers in MedalHandlers.cpp. Builders with fields fill them only if a message object was
 * obtained, and send nothing otherwise.
 */
#include "medals/MedalRequests.h"

#include "net/SocketSender.h"
#include "platform/Log.h"

#include "medals.pb.h"

namespace SocketSender {

void getMedalData() { send(prototype<DceMedalData>(ID_DceMedalData)); }

void costMedal() { send(prototype<DceGetMedal>(ID_DceGetMedal)); }

void DecList() { send(prototype<DceSoulList>(ID_DceSoulList)); }

void DecGenerate(int type) {
    overlay(Overlay::Shown);
    if (auto* m = prototype<DceSoul>(ID_DceSoul)) {
        m->set_type(type);
        send(m);
    }
}

void DecUpgrade(const std::string& id, const std::vector<std::string>& ids) {
    overlay(Overlay::Shown);
    // The list field is appended to, unlike the single fields of the other requests, which are
    // overwritten. It therefore has to start empty, or ids already in the message would be fed as
    // well.
    if (auto* m = cleared<DceSoulEat>(ID_DceSoulEat)) {
        m->set_id(id);
        for (const std::string& s : ids) {
            platform::Log::writef("DecUpgrade feeds {}", s);
            m->add_soullist(s);
        }
        send(m);
    }
}

void DecChange(const std::string& soulid, int soldierpos, int pos) {
    overlay(Overlay::Shown);
    if (auto* m = prototype<DceEquipSoul>(ID_DceEquipSoul)) {
        m->set_soulid(soulid);
        m->set_soldierpos(soldierpos);
        m->set_pos(pos);
        send(m);
    }
}

void DecUnEquip(const std::string& soulid, int pos) {
    if (auto* m = prototype<DceUnEquipSoul>(ID_DceUnEquipSoul)) {
        m->set_soulid(soulid);
        m->set_pos(pos);
        send(m);
    }
}

}  // namespace SocketSender
