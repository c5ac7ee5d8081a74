#pragma once
// Request builders of the oil field. The reset, purchase and sweep requests show the busy overlay
// with its silent 3-second time-out after sending; the state request shows none (its callers do).
// The fight itself is the shared battle request (SocketSender::enterOilBattle).

namespace SocketSender {

void EnterGuard();                     // DceEnterGuard
void GetGuardRank();                   // DceGetGuardRank; no flow of the client sends it
void resetGuard();                     // DceResetGuard
void buyGuard(int type);               // DceBuyGuard: 2 one more battle, 3 finish the sweep now
void guardStage(int endID, bool sweep);  // DceGuardStage: start a sweep to endID, or end it (0, false)

}  // namespace SocketSender
