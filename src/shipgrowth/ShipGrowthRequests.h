#pragma once
// Request builders of ship growth: the owned blueprints and pieces, the exchange counts, compose
// and exchange, research, training and skill upgrades. Only ChargePaper shows the busy overlay;
// ShipSystem shows it for the skill upgrades.

#include <string>
#include <vector>

namespace SocketSender {

// DcePaperList, no fields: the owned blueprints.
void getPaperList();
// DcePaperPieceList, no fields: the owned blueprint pieces.
void GetPaperPiece();
// DcePaperChargeCount, no fields: the exchanges made of each blueprint.
void getPaperChargeCount();
// DceChargePaper {id, wanneng} under the busy overlay (time-out mode 1): wanneng false composes
// blueprint id from its pieces (id 0 every blueprint whose pieces suffice), true exchanges paper
// for one copy.
void ChargePaper(int id, bool wanneng);
// DceSalePaper: one PaperData {id, count} per entry in order, entries of 0 included.
struct PaperCount {
    int id = 0;
    int count = 0;
};
void SetSalePaper(const std::vector<PaperCount>& list);
// DceTrain: shipid (server id), type (1 to 3 once, 4 to 6 ten times).
void TrainShipByid(const std::string& shipid, int type);
// DceSaveTrain: shipid, save (keep the last training result).
void SaveTrainShipByid(const std::string& shipid, bool save);
// DceUpgradeSkill: shipid, skillid, byauto false / true.
void SkillUpgrade(const std::string& shipid, int skillid);
void SkillUpgradeAuTo(const std::string& shipid, int skillid);

}  // namespace SocketSender
