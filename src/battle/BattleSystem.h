#pragma once
// The battle controller: one module for the whole run. It asks for stage fights, turns the
// server's outcome into a refusal toast or a fight set-up (fleets, result record, battle scene),
// keeps the rounds and hands them to the scene one action at a time, scales every battle
// duration by the battle speed, and ends, replays, leaves and fights again.
//
// Events (EventDefines), payloads as std::any:
//   BATTLE_ENTER         const DseBattleStart*   the outcome (valid during the dispatch only)
//   BATTLE_START         const DseBattleInfo*    the rounds (valid during the dispatch only)
//   BATTLE_ACTION_START  BattleSystem::ActionPtr the one action in play
//   BATTLE_ACTION_END    none                    the scene's opening or its action is over

#include "battle/BattleTeamOptData.h"
#include "battle/BattleTypes.h"

#include "frame/Config.h"
#include "frame/PlayFrames.h"

#include "battle.pb.h"
#include "common.pb.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Node;
}

namespace BattleSystem {

// --- speed -------------------------------------------------------------------------------------
// BATTLE_SPEED_X1 to X3 and PLAYFRAMES, the factor they set: frame/PlayFrames.h.
inline constexpr std::string_view BATTLE_SPEED_SAVE_STR = "BattleSpeed";

// The chosen speed 1, 2 or 3; 0 when the stored one was missing or not a number.
int CURRENT_SPEED_TYPE();

// Seconds after the outcome within which the rounds must arrive; past it the fight ends as if
// its last action had been played, so a lost DseBattleInfo never leaves the player stuck.
inline constexpr double ROUNDS_WAIT = 15.0;
// Pause after the last action before the fight ends, times PLAYFRAMES.
inline constexpr double END_DELAY = 0.5;

// --- public flags --------------------------------------------------------------------------------
struct Flags {
    bool isStop = false;
    bool isStart = false;
    bool replay_flag = false;
    bool onemoreplay_flag_win = false;
    bool onemoreplay_flag_lost = false;
};
Flags& flags();

// --- records -------------------------------------------------------------------------------------
struct BattleDrop {
    int type = 0;
    int id = 0;
    int count = 0;
};

// The outcome as the result screens need it.
struct BattleResult {
    std::vector<BattleDrop> dropList;
    int exp = 0;
    int gold = 0;
    int star = 0;                   // 0 lost, 1 to 3 won
    std::optional<bool> isSpecal;   // false for a normal stage fight, absent for all others
    int honour = 0;                 // arena only
    int condition = 0;              // oil field only: 1 = the stage's condition was missed
};

// One action of a fight, shared by the rounds in play and the copy kept for replay.
using ActionPtr = std::shared_ptr<const BattleAction>;
struct Round {
    int roundid = 0;
    std::vector<ActionPtr> actionlist;
};
using Rounds = std::vector<Round>;

// Shape of a BattleInfo: the controller's own copy of a list of rounds.
Rounds copyRounds(const BattleInfo& info);

// --- module --------------------------------------------------------------------------------------
// Initial state: type 1, no fight, speed x1, flags false; fills the init row
// "BattleSystem.init" of the main systems, the speed hook of the scene manager and the scene
// manager's battle pair (scene and HUD).
void load();
// Listens to BATTLE_ENTER, BATTLE_START and BATTLE_ACTION_END.
void init();
// The screens fights are started from, named after their classes.
enum class StartScreen {
    MainWorldStageSelectNormalPanel,
    MainWorldStageSelectSpecialPanel,
    EmailPanel,
    PlunderPanel,
    PlunderFightPanel,
    GuardBiwuPanel,
    ArenaPanel,
    ActiveGamePanel,
    GuardPiratePanel,
    GuardOilFieldPanel,
};
inline constexpr StartScreen kStartScreens[] = {
    StartScreen::MainWorldStageSelectNormalPanel, StartScreen::MainWorldStageSelectSpecialPanel,
    StartScreen::EmailPanel,      StartScreen::PlunderPanel,   StartScreen::PlunderFightPanel,
    StartScreen::GuardBiwuPanel,  StartScreen::ArenaPanel,     StartScreen::ActiveGamePanel,
    StartScreen::GuardPiratePanel, StartScreen::GuardOilFieldPanel,
};
// Its class name, for the log.
std::string_view startScreenName(StartScreen screen);
// A screen fights are started from registers itself as it loads: once a fight's scene is up the
// fight closes the screens of its kind (a stage card, the arena, the events grid...), asks whether
// one is open (`isOpen`, unset: never) and, after the fight, opens the events grid's entry again
// (`reopen`), and so needs none of their headers. A later registration of a screen replaces it;
// registrations are kept across a restart, as every screen registers again with its load.
void registerStartScreen(StartScreen screen, std::function<void()> close, std::function<bool()> isOpen = {},
                         std::function<void(std::string_view)> reopen = {});
// Whether the screen has registered (once the module list has loaded, every one has).
bool startScreenRegistered(StartScreen screen);

int getBattleType();
BattleTeamOptData::Ptr getLeftTeam();
BattleTeamOptData::Ptr getRightTeam();
// The result record of the fight being shown, or null.
const BattleResult* getBattleResult();
// The kept outcome and rounds (own copies), or null / empty.
const DseBattleStart* getSavedStartMessage();
const Rounds& getSavedRounds();
const std::vector<int>& getSkillList();
int getRoundNumber();
int getRoundCount();
ActionPtr getCurrentAction();

// --- stage requests ----------------------------------------------------------------------------
void sendMainBattleStart(int stageId);
void sendMainSweepBattleStart(int stageId, int kind);
void sendMainSpecialBattleStart(int specialStageId);
void setFirstBaseData(int exp, int gold);
int getFirstBaseExpData();
int getFirstBaseGoldData();
void setCurrentStage(int stageId);
int getLastStageId();
int getLastSpecialStageId();

// --- outcome and set-up ------------------------------------------------------------------------
void onBattleEnter(const DseBattleStart& msg);
void battleInit(const DseBattleStart& msg);
using Drops = google::protobuf::RepeatedPtrField<DropData>;
void initMainBattle(const TacticInfo& atk, const TacticInfo& def, const Drops& drops, int exp, int gold, int star);
void initMainSpecialBattle(const TacticInfo& atk, const TacticInfo& def, const Drops& drops, int exp, int gold, int star);
void initPressureBattle(const TacticInfo& atk, const TacticInfo& def, const Drops& drops, int exp, int gold, int star);
void initTransportBattle(const TacticInfo& atk, const TacticInfo& def, const Drops& drops, int exp, int gold, int star);
void initRobbertyBattle(const TacticInfo& atk, const TacticInfo& def, const Drops& drops, int exp, int gold, int star);
void initArenaBattle(const TacticInfo& atk, const TacticInfo& def, int exp, int gold, int star, int honour);
void initGuardOilBattle(const TacticInfo& atk, const TacticInfo& def, const Drops& drops, int exp, int gold, int star,
                        int condition);
void battleGuardOilInit(const DseBattleStart& msg);
void EmailRepalybattleInit(const TacticInfo& atk, const TacticInfo& def);
void initBiwuBattleInit(const TacticInfo& self, const TacticInfo& enemy);
void initVirtualBattle();
void startVirtualBattle();

// --- playing -------------------------------------------------------------------------------------
// Keeps a copy of the rounds, preloads their skills and starts playing; the first action goes
// out on the next BATTLE_ACTION_END (or at once when the opening has already ended).
void battlePlay(const BattleInfo& info);
void battlePlay(const Rounds& rounds);
void actionProcess();
void startBattle();
void setBattleSpeed(int speed, bool save);
void setSavedBattleSpeed();
bool checkSpdUpLv(int speed);
void replay();
void setNodeRotation(bool isLeft, double x1, double y1, double x2, double y2, engine::Node* node);

// --- ending --------------------------------------------------------------------------------------
// Ends the fight being shown once; a second call does nothing.
void endBattle();
void clearBattle();
void existBattle(std::function<void()> callback = {});
bool checkEndButtonShow();
bool checkFightisShow();
void quickFight();

}  // namespace BattleSystem
