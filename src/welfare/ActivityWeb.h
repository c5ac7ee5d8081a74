#pragma once
// The welfare controller's requests to the game's web services: the player's invitation record,
// binding an entered invitation code, the invitation points rewards and diamond rebate, and two
// reports whose replies are ignored. Each reply is JSON {code, content}.

#include <optional>
#include <string>
#include <vector>

namespace ActivitySystem {

// What the web replies gave; a member the reply lacked, or sent with another type, stays as it was.
struct BrothersCodeData {
    std::optional<std::string> BrothersCode;
    std::optional<long long> cumulateDiamond, obtainDiamond, noObtainDiamond, score, inviteNum, nowObtainDiamond;
    std::optional<std::vector<int>> scoreRewards;
};
const BrothersCodeData& getBrothersCodeData();

// The device key that marks an account whose invitation code is bound ("1").
std::string invitationBoundKey();

// Busy overlay shown; the reply hides it.
void getBrothersCode();
void bindBrothersCode(const std::string& code);
void getGoodByScore(int scoreId);
void getDiamond();
// No overlay; the replies are ignored.
void getShereCDKey();
void getTenPackage();
// The level-up listener (EVENT_PLAYER_LEVEL_UP, an int level; registered by load()): reaching the
// sharing level on a channel that shares, with an active id of 1 to 1000, asks for the share code.
void onLevelUp(const int& newLevel);

// The invitation record back to empty (at load).
void resetWeb();

}  // namespace ActivitySystem
