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
//
// The controller reaches the features around it only through hooks(); an empty hook is
// skipped (a query hook gives the default written beside it).

#include "battle/BattleTeamOptData.h"

#include "frame/Config.h"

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

// --- battle types ----------------------------------------------------------------------------
inline constexpr int BATTLE_TYPE_MAIN_PVE = 1;
inline constexpr int BATTLE_TYPE_MAIN_SPECIAL = 2;
inline constexpr int BATTLE_TYPE_ARENA = 3;
inline constexpr int BATTLE_TYPE_PRESSURE = 4;  // pirates; on the wire also the transport line
inline constexpr int BATTLE_TYPE_TRANSPORT = 5;
inline constexpr int BATTLE_TYPE_VIRTUAL = 7;
inline constexpr int BATTLE_TYPE_ROBBERY = 8;
inline constexpr int BATTLE_TYPE_GUARD_OIL = 9;
inline constexpr int BATTLE_TYPE_CAMP = 10;
inline constexpr int BATTLE_TYPE_EMAIL_REPLAY = 10;
inline constexpr int BATTLE_TYPE_GLOBALCAMP = 11;
inline constexpr int BATTLE_TYPE_GLOBALARENA = 12;

// --- speed -------------------------------------------------------------------------------------
inline constexpr double BATTLE_SPEED_X1 = double(Config::FRAME_NUM_24) / Config::FRAME_NUM_24;
inline constexpr double BATTLE_SPEED_X2 = double(Config::FRAME_NUM_24) / Config::FRAME_MAX;
inline constexpr double BATTLE_SPEED_X3 = double(Config::FRAME_NUM_24) / Config::FRAME_MAX1;
inline constexpr std::string_view BATTLE_SPEED_SAVE_STR = "BattleSpeed";

// The time factor of every battle duration: 1, 0.48 or 0.3.
double PLAYFRAMES();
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

// --- hooks ---------------------------------------------------------------------------------------
// Rows of the stage tables the set-up reads its looks and fleet names from.
struct StageLook {
    std::vector<int> weather;
    int background = 1;
    std::string name;
};

struct Hooks {
    // The battle view (scene, HUD, weather, map, effects).
    std::function<void(BattleTeamOptData::Ptr left, BattleTeamOptData::Ptr right)> initBattle;  // BattleScene.initBattle
    std::function<void(int number, int count)> battleRoundChange;                     // BattleUI.battleRoundChange
    std::function<void()> initSkillEffect;                                             // EffectSystem.initSkillEffect
    std::function<void(const std::vector<int>& weathers)> weatherRandomList;          // WeatherSystem.RandomList
    std::function<void()> weatherClear;                                                // WeatherSystem.clear
    std::function<void(int map)> setBattleField;                                       // BattleFieldSystem.setBattleField
    std::function<int()> mapRandom;                                                    // BattleFieldSystem.getMapRandom (1)

    // The player.
    std::function<std::string()> playerName;      // PlayerOptData name ("")
    std::function<int()> playerLevel;             // PlayerOptData level (1)
    std::function<bool()> levelUpFlag;            // PlayerOptData.getLevelUpFlag (false)
    std::function<void()> clearLevelUpFlag;
    std::function<int(int itemId)> bagCount;      // count of an item in the bag (0)
    std::function<int(int level)> speedUpLv;      // UserExpDataLib.getSpeedUpLv (3)
    // UserExpDataLib.checkSpeedUpLv: 0 allows; a level number refuses (0).
    std::function<int(int level, int speed)> speedUpLevelNeeded;

    // Screens opened or closed by name ("BattleOverWinPanel", "MainWorldStageSelectNormalPanel",
    // "EmailPanel", ...). The result screens get the result record.
    std::function<void(std::string_view panel)> closePanel;
    std::function<void(std::string_view panel, const BattleResult& result)> openResultPanel;
    std::function<bool(std::string_view panel)> panelOpen;  // ArenaPanel.GetPanel, GuardOptData.getIsOpen (false)
    // Other screens and entries by name: "OilPanel", "AlertLueduolingBuy" (mode), "FormationGetPanel"
    // (formation id), "PlayerLevelUpPanel" (level), "GuradBiwuOverPanel" (mode 1), "ActiveGamePanel.fun_Arena", ...
    std::function<void(std::string_view what, int arg)> open;

    // Campaign.
    std::function<std::optional<StageLook>()> normalStage;                 // the stage row last fought
    std::function<std::optional<StageLook>()> rememberedSpecialStage;      // MainWorldSystem.bakeSpecialData
    std::function<std::optional<StageLook>(int id)> specialStageById;      // StageSpecialDataLib.getDataById
    std::function<std::string()> campaignTeamName;                         // team of the campaign opened last ("")
    std::function<void(int)> setOldStar;
    std::function<int()> oldStar;
    std::function<void(int)> setNewStar;
    std::function<int()> newStar;
    std::function<void(int id)> setUnlockSpecialStageId;                   // UnlockSystem.specialStageId
    std::function<void(int type)> returnToCampaign;                        // requests and unlock shows of leaving

    // Oil field.
    std::function<bool()> guardIsFromBattle;
    std::function<void(bool)> guardSetIsFromBattle;
    std::function<void()> guardAdvanceStage;                                // curstage + 1
    std::function<int()> guardCurStage;
    std::function<int()> guardMaxStage;
    std::function<int()> guardBossNpcId;                                    // boss of the stage after curstage (0)
    std::function<void()> enterGuard;                                       // SocketSender.EnterGuard

    // Arena and plunder.
    std::function<void()> reopenArena;                                      // setIsOpenArenaRankFlag + enterArena
    std::function<int()> arenaRemainCount;                                  // (1)
    struct QuickFightValue {
        std::string uid;
        int rank = 0;
        int selfRank = 0;
    };
    std::function<QuickFightValue()> arenaQuickFightValue;
    std::function<std::optional<std::string>(int uid)> arenaNpcName;
    std::function<std::optional<std::string>(int uid)> plunderNpcName;
    std::function<void()> plunderQuickFight;

    // Camp battles, mail, duel, tutorial, prologue, atlas.
    std::function<void(const DseBattleStart&)> campShowBattleOver;
    std::function<void(const DseBattleStart&)> globalCampShowBattleOver;
    std::function<void(const TacticInfo& atk, const TacticInfo& def)> emailSetInfo;  // EmailSystem.atkInfo/defInfo
    std::function<void()> emailStartFight;                                            // EmailSystem.StartEmailFight
    std::function<bool()> emailAttackerWin;
    std::function<void(std::string_view branch)> tutorialBranch;           // TutorialManager.branch_type
    std::function<void(bool)> tutorialSpeFlag;
    std::function<void(int step)> setGuideStep;                             // SocketSender.setGuideStep
    std::function<bool()> firstRecharge;                                    // activity record's first_recharge
    std::function<int()> newFormation;                                      // FormationOptData.getNewFormation
    std::function<void(int)> setNewFormation;
    std::function<void()> demoShowGirlWords2;                               // DemoSystem.showGirlWords2
    std::function<bool()> demoRunning;                                      // DemoSystem.RUNNING
    std::function<void(int powerBefore)> atlasFlush;                        // show queued atlas messages, clear
};
Hooks& hooks();

// --- module --------------------------------------------------------------------------------------
// Initial state: type 1, no fight, speed x1, flags false, hooks empty; fills the init row
// "BattleSystem.init" of the main systems and the speed hook of the scene manager.
void load();
// Listens to BATTLE_ENTER, BATTLE_START and BATTLE_ACTION_END.
void init();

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
