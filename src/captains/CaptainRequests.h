#pragma once
// Request builders of the captains. None shows the busy overlay: the controller (JianZhangSystem)
// shows it before the action requests; the three list requests go without it.

#include <vector>

namespace SocketSender {

void DceCaptainList();
void DceCaptainPieceList();
void DceCaptainData();
void DceUpgradeCaptain(int id, bool all);
void DceComposeCaptain(int pieceId, bool all);
// The prototype is cleared first: its repeated ids must not carry the last dismissal's.
void DceFireCaptain(const std::vector<int>& ids, int type);
void DcePromoteCaptain(int id);
void DceExchangeCaptain(int type);
void DceRecruitCaptain(int kind, int mode);
void DceBuyRecruitItem(int id, int mode);
void DceEquipCaptain(int captainId, int pos);

}  // namespace SocketSender
