#pragma once
// Request builders of the duel. Each shows the busy overlay (time-out mode 1) before it sends;
// every duel reply hides it.

#include <string>

namespace SocketSender {

void getChallengeData();                                                  // DceChallengeDataRequest
void getChallengeEnemyData();                                             // DceChallengeEnemyData
void getChallengeAction(const std::string& enemyUid);                     // DceChallengeAction
void getChallengeRevenge(const std::string& enemyUid, const std::string& ownUid);  // DceChallengeRevenge
void getChallengeSignUp();                                                // DceChallengeSignUp
void getChallengeRank();                                                  // DceChallengeRank
void getChallengeRefresh();                                               // DceChallengeRefresh
void getChallengeRefreshCharge();                                         // DceChallengeRefreshCharge
void getChallengeChampion(int grade);                                     // DceChallengeChampion
void getChallengeWorship(int gear);                                       // DceChallengeWorship
void getChallengeBuy();                                                   // DceChallengeBuy

}  // namespace SocketSender
