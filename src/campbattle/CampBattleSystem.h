#pragma once
// The camp battle controller: the three camps fight for the ports of one map during a daily
// window on set weekdays. The server decides every move, fight and score; the battle (battle(),
// the camp battle's CampBattleCore) keeps the player's side as the server reports it, counts the
// cool-down and scouting down every second, decides when the harbour shows the battle's entry,
// sends moves, attacks and purchases, asks for the state every 10 s and for the end result once
// the window closes, keeps the reports and ranks the camps. What is the camp battle's own: the
// merit and damage buffs, the bosses on the map and the camp shop of the lobby.
//
// Times: "now" is the raw server clock; "today at h:m" is that day in the server's zone, taken
// from the raw clock and the server's zone alone, so it agrees with the server's wall clock
// whatever the device's zone.

#include "campbattle/CampBattleCore.h"

#include "campbattle.pb.h"
#include "common.pb.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class DseBattleStart;

namespace CampBattleSystem {

inline constexpr int JUSTICE = 1;
inline constexpr int PREDATOR = 2;
inline constexpr int HONOUR = 3;
inline constexpr int PORT_CENTER = 1;
inline constexpr int PORT_ARMY = 2;
inline constexpr int PORT_OIL = 3;
inline constexpr int PORT_NORMAL = 4;
inline constexpr int OPT_MOV = 0;
inline constexpr int OPT_ATK = 1;
inline constexpr int BUFF_ZHANGONG = 1;
inline constexpr int BUFF_DMG = 2;

struct RGB {
    int r, g, b;
};
// By camp, 0 (no camp) to 3.
inline constexpr std::array<RGB, 4> COLOR_LIST = {{{193, 193, 193}, {0, 198, 255}, {255, 39, 41}, {0, 244, 69}}};
inline constexpr std::array<const char*, 4> COLOR_16_LIST = {"c1c1c1", "00c6ff", "ff2729", "00f445"};
RGB campColor(int camp);  // camp 0's colour outside 0 to 3

// Broadcast template ids: the camp battle's, those that also go to the camp chat and banner, and
// those kept as reports.
bool inRadioList(int id);
bool inNeedRadioList(int id);
bool inReportList(int id);

// The camp battle.
CampBattleCore& battle();

// What the harbour, the challenge hub, the device reminders and the broadcasts call.
inline bool isStart() { return battle().isStart(); }
inline void checkNeedUpdate() { battle().checkNeedUpdate(); }
inline void enter() { battle().enter(); }
inline bool openCondition() { return battle().openCondition(); }
inline void addReportList(const ::BroadcastEntry& entry) { battle().addReportList(entry); }
// The events grid's close, run by this battle and the cross-server one once the player is in.
inline void registerEntryScreen(std::string_view name, std::function<void()> close) {
    CampBattleCore::registerEntryScreen(name, std::move(close));
}

// Days since the server opened, none while its start time is unknown.
std::optional<long long> daysSinceOpening();

// The per-second step.
void update();

void processData(const DseCampBattleData& msg);
void showBattleOver(const DseBattleStart& msg);
void showBattleEnd(const DseCampBattleResult& msg);

// Result of a camp-shop purchase in the lobby.
void Wind_Words(int res, int shopId, int count);

// The buff list by position: the merit buff, then the damage buff; none when absent.
const CampBuffData* getBuffZhanGong();
const CampBuffData* getBuffDMG();
int getBuffZhanGongValue();
int getBuffDMGValue();

// The instant of today at the hour and minute of a [hour, minute] list; none for a short list.
std::optional<std::int64_t> todayAt(const std::vector<std::string>& hourMinute);
// Today's weekday, 0 Sunday, in the server's zone.
int weekday();

// Resets the state; fills the handler rows, the tick row and the lobby's rank-list route.
void load();

}  // namespace CampBattleSystem
