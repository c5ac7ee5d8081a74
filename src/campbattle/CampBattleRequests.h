#pragma once
// Request builders of the camp battle. Only campBattleEnd shows the busy overlay itself; the
// callers of the others put it up where they need it.

namespace SocketSender {

// DceEnterCampBattle, no fields.
void enterCampBattle();
// DceCampBattleData, no fields: the battle state, asked every 10 s while inside.
void getCampBattleData();
// DceCampBattleMove with the target port: the server decides between move and attack.
void campBattleMove(int portId);
// DceCampBattleBuy: type 1 scouting, 2 the blood buff.
void buyDetect(int type);
// DceCampBattleResult, no fields: the end result, asked once a second from the end time. Then
// the busy overlay with the mode left as it is, so that it stays until the result hides it.
void campBattleEnd();

}  // namespace SocketSender
