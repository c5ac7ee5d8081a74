#pragma once
// The new-role controller: from the player state it decides which piece of a new player's role
// is still missing (camp, then portrait and name), asks the server for the camp it recommends,
// opens the camp and portrait screens, sends the finished role and hands back to the prologue.
// The server decides; only what it confirms is stored.

#include <string>

namespace ChooseSystem {

inline constexpr int CAMP_JUSTICE = 1;
inline constexpr int CAMP_IRON = 2;
inline constexpr int CAMP_GLORY = 3;
// camp * 100 + portrait index 1..4.
inline int headId(int camp, int portrait) { return camp * 100 + portrait; }

// Payloads of the prologue's DEMO_STEP: the role step, and the hand-back to the first battle. The
// prologue flag is the tutorial's (TutorialManager::state().first).
inline constexpr int DEMO_SELECT = 4;
inline constexpr int DEMO_FIRST = 5;

// Registers the new role's reply handlers.
void load();

void ChoosePanelOpen();
void getWeakCamp();
void setRole(const std::string& name, int head, int camp, bool byweak);
void ChoosePersonPanel(int camp);

// Reply handlers.
void onWeakCamp(int camp);
void onSetRole(int res, const std::string& name, int head, int camp);

}  // namespace ChooseSystem
