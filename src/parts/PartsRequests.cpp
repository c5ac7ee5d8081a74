/*
 * Fetches a message by its id, fills in the fields and sends it. The builders with fields send
 * nothing when no message is found for the id. Nothing here checks an id or a slot or waits for a
 * reply, so callers do their checks first.
 */
#include "parts/PartsRequests.h"

#include "net/SocketSender.h"

#include "parts.pb.h"

namespace SocketSender {

void getPartsList() { send(prototype<DcePartsList>(ID_DcePartsList)); }

void EquipParts(const std::string& partsid, int pos) {
    if (auto* m = prototype<DceEquipParts>(ID_DceEquipParts)) {
        m->set_partsid(partsid);
        m->set_pos(pos);
        send(m);
    }
}

void UnEquipParts(const std::string& partsid, int pos) {
    if (auto* m = prototype<DceUnEquipParts>(ID_DceUnEquipParts)) {
        m->set_partsid(partsid);
        m->set_pos(pos);
        send(m);
    }
}

void UpgradeParts(const std::string& id, bool all) {
    if (auto* m = prototype<DceUpgradeParts>(ID_DceUpgradeParts)) {
        m->set_id(id);
        m->set_all(all);
        send(m);
    }
}

void TransformParts(const std::string& id, bool all) {
    if (auto* m = prototype<DceRemouldParts>(ID_DceRemouldParts)) {
        m->set_id(id);
        m->set_all(all);
        send(m);
    }
}

void DecomposeParts(const std::vector<std::string>& ids, bool type) {
    // add_partsidlist appends, where the set_ calls of the other builders overwrite, so this
    // message has to start empty; ids left from an earlier resolve would otherwise go out again.
    if (auto* m = cleared<DceDecomposeParts>(ID_DceDecomposeParts)) {
        for (const auto& id : ids) m->add_partsidlist(id);
        m->set_type(type);
        send(m);
    }
}

void sendDceReductionPartsInfo(const std::string& partid) {
    if (auto* m = prototype<DceReductionPartsInfo>(ID_DceReductionPartsInfo)) {
        m->set_partid(partid);
        send(m);
    }
}

void sendDceReductionParts(const std::string& partid) {
    if (auto* m = prototype<DceReductionParts>(ID_DceReductionParts)) {
        m->set_partid(partid);
        send(m);
    }
}

}  // namespace SocketSender
