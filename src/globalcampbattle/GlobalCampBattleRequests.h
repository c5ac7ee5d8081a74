#pragma once
// Request builders of the cross-server camp battle. Only globalCampBattleEnd shows the busy
// overlay itself; the callers of the others put it up where they need it.

namespace SocketSender {

// DceEnterCenterCampBattle, sent empty.
void enterGlobalCampBattle();
// DceCenterCampBattleData: the battle state, asked every 10 s while inside.
void getGlobalCampBattleData();
// DceCenterCampBattleMove with the target port: the battle centre decides between move and attack.
void globalCampBattleMove(int portId);
// DceCenterCampBattleBuy: type 1 scouting, 2 the blood buff.
void globalBuyDetect(int type);
// DceCenterCampBattleResult: the end result, asked once a second from the end time; then the
// busy overlay (the controller arms its time-out first).
void globalCampBattleEnd();
// DceClearCenterCampBattleCD: ends the cool-down at once for diamonds.
void globalCampBattleClearCD();
// DceCenterCampBattleRankList: the merit ranking of the player's battle centre (rank list 8).
void globalCampBattleRankList();

}  // namespace SocketSender
