/*
 * Builds and sends the ship-growth requests. A builder takes its message from prototype by packet
 * id, sets the fields and passes it to send. Nothing is returned to the caller; answers such as
 * DseTrain come in later through ShipGrowthHandlers. The builders with fields send nothing when
 * prototype gives no message.
 */
#include "shipgrowth/ShipGrowthRequests.h"

#include "net/SocketSender.h"
#include "toolkit/LoadingFrame.h"

#include "shipgrowth.pb.h"

namespace SocketSender {

namespace {

// Shared by the manual and the automatic upgrade, which differ only in byauto.
void upgradeSkill(const std::string& shipid, int skillid, bool byauto) {
    if (auto* m = prototype<DceUpgradeSkill>(ID_DceUpgradeSkill)) {
        m->set_shipid(shipid);
        m->set_skillid(skillid);
        m->set_byauto(byauto);
        send(m);
    }
}

}  // namespace

void getPaperList() { send(prototype<DcePaperList>(ID_DcePaperList)); }

void GetPaperPiece() { send(prototype<DcePaperPieceList>(ID_DcePaperPieceList)); }

void getPaperChargeCount() { send(prototype<DcePaperChargeCount>(ID_DcePaperChargeCount)); }

void ChargePaper(int id, bool wanneng) {
    // The overlay goes up before the send; the handler of DseChargePaper hides it again.
    LoadingFrame_SetCallback_falg(1);
    LoadingFrame_Show();
    if (auto* m = prototype<DceChargePaper>(ID_DceChargePaper)) {
        m->set_id(id);
        m->set_wanneng(wanneng);
        send(m);
    }
}

void SetSalePaper(const std::vector<PaperCount>& list) {
    if (auto* m = prototype<DceSalePaper>(ID_DceSalePaper)) {
        // add_paperlist appends, so the list is emptied first and holds only this call's entries.
        m->clear_paperlist();
        for (const PaperCount& e : list) {
            PaperData* d = m->add_paperlist();
            d->set_id(e.id);
            d->set_count(e.count);
        }
        send(m);
    }
}

void TrainShipByid(const std::string& shipid, int type) {
    if (auto* m = prototype<DceTrain>(ID_DceTrain)) {
        m->set_shipid(shipid);
        m->set_type(type);
        send(m);
    }
}

void SaveTrainShipByid(const std::string& shipid, bool save) {
    if (auto* m = prototype<DceSaveTrain>(ID_DceSaveTrain)) {
        m->set_shipid(shipid);
        m->set_save(save);
        send(m);
    }
}

void SkillUpgrade(const std::string& shipid, int skillid) { upgradeSkill(shipid, skillid, false); }

void SkillUpgradeAuTo(const std::string& shipid, int skillid) { upgradeSkill(shipid, skillid, true); }

}  // namespace SocketSender
