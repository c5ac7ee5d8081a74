#pragma once
// Request builders of ship growth that the ship screens and the ship controller send: the owned
// blueprints and pieces, training and skill upgrades. None shows the busy overlay; ShipSystem
// shows it for the skill upgrades.

#include <string>

namespace SocketSender {

// DcePaperList, no fields: the owned blueprints.
void getPaperList();
// DcePaperPieceList, no fields: the owned blueprint pieces.
void GetPaperPiece();
// DceTrain: shipid (server id), type (1 to 3 once, 4 to 6 ten times).
void TrainShipByid(const std::string& shipid, int type);
// DceSaveTrain: shipid, save (keep the last training result).
void SaveTrainShipByid(const std::string& shipid, bool save);
// DceUpgradeSkill: shipid, skillid, byauto false / true.
void SkillUpgrade(const std::string& shipid, int skillid);
void SkillUpgradeAuTo(const std::string& shipid, int skillid);

}  // namespace SocketSender
