/*
 * Builds the duel requests, raising the busy overlay through one shared helper as each message is
 * obtained. Requests without fields hand the result straight to send, while those with fields fill
 * it in first and send only when there is a message.
 */
#include "arena/BiwuRequests.h"

#include "net/SocketSender.h"
#include "toolkit/LoadingFrame.h"

#include "arena.pb.h"

namespace SocketSender {

namespace {
// The template parameter gives callers the concrete message type, so they can call its setters
// without a cast; id must therefore be the packet id of that same type. The overlay's mode is set
// before it is shown.
template <class M>
M* covered(int id) {
    LoadingFrame_SetCallback_falg(1);
    LoadingFrame_Show();
    return prototype<M>(id);
}
}  // namespace

void getChallengeData() { send(covered<::DceChallengeDataRequest>(ID_DceChallengeDataRequest)); }
void getChallengeEnemyData() { send(covered<::DceChallengeEnemyData>(ID_DceChallengeEnemyData)); }
void getChallengeAction(const std::string& enemyUid) {
    if (auto* m = covered<::DceChallengeAction>(ID_DceChallengeAction)) {
        m->set_enemyuid(enemyUid);
        send(m);
    }
}
// A revenge carries both uids, the enemy's in uid and the player's own in selfuid; swapping the
// arguments would still compile.
void getChallengeRevenge(const std::string& enemyUid, const std::string& ownUid) {
    if (auto* m = covered<::DceChallengeRevenge>(ID_DceChallengeRevenge)) {
        m->set_uid(enemyUid);
        m->set_selfuid(ownUid);
        send(m);
    }
}
void getChallengeSignUp() { send(covered<::DceChallengeSignUp>(ID_DceChallengeSignUp)); }
void getChallengeRank() { send(covered<::DceChallengeRank>(ID_DceChallengeRank)); }
void getChallengeRefresh() { send(covered<::DceChallengeRefresh>(ID_DceChallengeRefresh)); }
void getChallengeRefreshCharge() { send(covered<::DceChallengeRefreshCharge>(ID_DceChallengeRefreshCharge)); }
void getChallengeChampion(int grade) {
    if (auto* m = covered<::DceChallengeChampion>(ID_DceChallengeChampion)) {
        m->set_grade(grade);
        send(m);
    }
}
void getChallengeWorship(int gear) {
    if (auto* m = covered<::DceChallengeWorship>(ID_DceChallengeWorship)) {
        m->set_gear(gear);
        send(m);
    }
}
void getChallengeBuy() { send(covered<::DceChallengeBuy>(ID_DceChallengeBuy)); }

}  // namespace SocketSender
