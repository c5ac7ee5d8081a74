#pragma once
// The new-role controller: from the player state it decides which piece of a new player's role
// is still missing (camp, then portrait and name), asks the server for the camp it recommends,
// opens the camp and portrait screens, sends the finished role and hands back to the prologue.
// The server decides; only what it confirms is stored.

#include <functional>
#include <string>

namespace ChooseSystem {

inline constexpr int CAMP_JUSTICE = 1;
inline constexpr int CAMP_IRON = 2;
inline constexpr int CAMP_GLORY = 3;
// camp * 100 + portrait index 1..4.
inline int headId(int camp, int portrait) { return camp * 100 + portrait; }

// The screens of the new role; they fill these at their load (tests put stand-ins here).
struct Screens {
    std::function<void(int recommendedCamp)> openCamp;  // ChooseCampPanel
    std::function<void()> closeCamp;                    // closes it when open
    // The portrait-and-name screen for a camp; assigned: the back button hidden, byweak sent true.
    std::function<void(int camp)> openPerson;
    std::function<void(bool assigned)> setPersonRandom;  // its assigned-camp flag
    std::function<void()> closePerson;
};
Screens& screens();

// The prologue's share: TutorialManager.first and the DEMO_STEP dispatch. Defaults: a flag
// kept here and EventManager's DEMO_STEP with the payload.
struct Prologue {
    std::function<bool()> first;
    std::function<void(bool)> setFirst;
    std::function<void(int payload)> demoStep;
};
Prologue& prologue();
inline constexpr int DEMO_SELECT = 4;
inline constexpr int DEMO_FIRST = 5;

void load();

void ChoosePanelOpen();
void getWeakCamp();
void setRole(const std::string& name, int head, int camp, bool byweak);
void ChoosePersonPanel(int camp);

// Reply handlers.
void onWeakCamp(int camp);
void onSetRole(int res, const std::string& name, int head, int camp);

}  // namespace ChooseSystem
