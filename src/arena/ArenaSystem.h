#pragma once
// The arena's controller: what the server last said of the player's arena standing, the rows the
// arena screen shows built from the arena list, the opponent of the fight under way (for the
// result screens and the fight-again button), the one-shot flags that open the hub or the arena
// screen when the server answers, and the daily attempts of the pirates and the transport line
// that the challenge hub shows.

#include "campaign/BattleOver.h"

#include "common.pb.h"

#include <optional>
#include <string>
#include <vector>

class DseArenaData;
class DseArenaList;
class DseStageList;
class StageData;

namespace ArenaSystem {

// A row of the fight list or the top ten.
inline constexpr int ROW_TOP_TEN = 1;
inline constexpr int ROW_ENEMY = 2;
inline constexpr int ROW_TARGET = 3;
struct Row {
    RankPlayer serverData;
    int type = ROW_TOP_TEN;
};

// Daily attempts of each pirate and transport-line slot.
inline constexpr int SLOT_ATTEMPTS = 2;

// Empty state, flags down (load time, restart, tests); fills the arena's reply handlers and its
// init row.
void load();
// Registers the listeners of the three arena events.
void init();

// The last DseArenaData, or null before the first.
const DseArenaData* getRankData();
// Fights left today; 0 with no arena data.
int remainCount();
const std::vector<Row>& getItemList();
const std::vector<Row>& getTop10List();

void SetOpenArenaPanel(bool flag);       // the hub
void setIsOpenArenaFlag(bool flag);      // the arena screen on its exchange page
void setIsOpenArenaRankFlag(bool flag);  // the arena screen's fight page again
void OpenArenaPanel();

// The reply handlers' entries (also the events' listeners).
void onArenaData(const DseArenaData& msg);
void onArenaList(const DseArenaList& msg);

// The fight context.
void setArena_value(const std::string& name, long long power, int camp, int targetRank, int ownRank, int targetScore,
                    int ownScore, const std::string& uid);
std::optional<BattleOver::ArenaValue> getArena_value();
struct QuickFight {
    std::string uid;
    int rank = 0;
    int selfRank = 0;
};
QuickFight getQuickFight_value();

// Pirate and transport-line attempts from a DseStageList of type 3.
void SetActiveGameData(const DseStageList& msg);
void SetCount(const StageData& stage);
int GetPirateLocCount();
int GetPirateAllCount();
int GetLineAllCount();
int slotCount(int slot);  // 1 to 6; 0 outside
int GetPirate1Count();
int GetPirate2Count();
int GetPirate3Count();
int GetLine1Count();
int GetLine2Count();
int GetLine3Count();

}  // namespace ArenaSystem
