#pragma once
// The plunder controller: the raid state shared by the plunder screens (the piece raided for,
// the part and type tab to return to, the targets offered, the target last fought and its side
// for the result screens, the change-list cooldown), the plunder requests, and the entries the
// reply handlers, the battle service and the plunder result screens call.

#include "campaign/BattleOver.h"

#include "common.pb.h"

#include <optional>
#include <string>
#include <vector>

class DseBattleStart;
class DseRobberyList;

namespace PlunderSystem {

inline constexpr int TARGET_NPC = 1;
inline constexpr int TARGET_PLAYER = 2;

struct Target {
    int type = TARGET_NPC;
    RankPlayer serverData;
};

// Empty state (load time, restart, tests).
void load();

// The hub's plunder card: busy overlay, the piece list and the bag; the reply opens the screen.
void GetPlunderList();
// The piece-list reply: opens the plunder screen when GetPlunderList asked for it.
void OpenPlunderPanel();
bool openFlag();

// Targets for a piece.
void GetRobberyList(int pieceId);
int getPiecesId();
void setFrame_id(int partId);
int getFrame_id();
void setPlunderType(int type);
int getPlunderType();

// The target-list reply (the tutorial's three computer fleets while it runs).
void SetRobberyList(const DseRobberyList& msg);
void OpenRobberyPanel();
const std::vector<Target>& getRobberyItemList();

// The stamina alert in mode 1.
void ShowBuyCount();
// One raid, ten raids, and one raid again on the remembered target; each behind the stamina gate.
void RobbertyBattleStar(const std::string& uid);
void RobbertyTenBattleStar(const std::string& uid);
void QuickFight();
const std::string& getPlunderUid();

// The change button and the reply to it.
void RefreshRobbertyList();
void getRefreshRobbertyList();
int getrefreshchange_count();
void setrefreshchange_count(int seconds);
// The target list's tick counts it down: a cooldown above 0 loses a second whether or not the
// list is open.
void tickCooldown();

void ComposeParts(int partId);
// The compose reply: for the plunder screen, nothing once it has closed.
void onComposeParts(int res);

// The target shown on the won and lost screens, stored by the target list before a fight.
void set_value(const std::string& name, long long power, int camp);
std::optional<BattleOver::Side> get_value();

// The ten-raid reply: the results open over the target list while the plunder screen is open.
void openRobbertyTenPanel(const std::vector<DseBattleStart>& list);
void onTenBattles(const std::vector<DseBattleStart>& list);

// Set when a plunder won or lost screen closes; the plunder screen clears it once it used it.
bool refresh();
void setRefresh(bool flag);

}  // namespace PlunderSystem
