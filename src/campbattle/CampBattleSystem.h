#pragma once
// The camp battle controller: the three camps fight for the ports of one map during a daily
// window on set weekdays. The server decides every move, fight and score; this keeps the
// player's side as the server reports it, counts the cool-down and scouting down every second,
// decides when the harbour shows the battle's entry, sends moves, attacks and purchases, asks for
// the state every 10 s and for the end result once the window closes, keeps the reports and ranks
// the camps.
//
// Times: "now" is the raw server clock; "today at h:m" is that day in the server's zone, taken
// from the raw clock and the server's zone alone, so it agrees with the server's wall clock
// whatever the device's zone.

#include "social/RadioSystem.h"

#include "campbattle.pb.h"
#include "common.pb.h"

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

class CampBattlePortOptData;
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
inline constexpr int SYNC_INTERVAL = 10;
inline constexpr int REPORT_LIMIT = 50;
inline constexpr int WARN_SECONDS = 300;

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

// Public flags.
bool isStart();
bool isOpen();
bool inited();
bool needPosition();
void setNeedPosition(bool on);

// Days since the server opened, none while its start time is unknown.
std::optional<long long> daysSinceOpening();
// The test of the device reminders: the days since opening reach beginDay and the level reqLevel.
bool openCondition();
void checkNeedUpdate();
bool watching();

// The per-second step.
void update();

// Entry: the harbour's button, the challenge hub and the lobby: busy overlay, time-out mode 1.
void enter();

void processData(const DseCampBattleData& msg);
void processOptData(const DseCampBattleMove& msg);
void showBattleMsg(const DseCampBattleMsg& msg);
void processDetectAndBlood(const DseCampBattleBuy& msg);
void showBattleOver(const DseBattleStart& msg);
void showBattleEnd(const DseCampBattleResult& msg);

// The current port's near list holds the port.
bool checkCanOpt(int portId);
void moveAndAtkPort(const CampBattlePortOptData* port, int kind);
void buyDetect();
void buyBlood();
// The price of the next blood buff.
int bloodPrice();

void moveToCurrentPosition();
const CampBattlePortOptData* getCurrentPositionData();
void returnHome();

// The camps in rank order (positions 0 to 2): more resource, more ports, the holder of port 31.
std::vector<CampData> generalCampRankList();
// Ports shown for a camp: its list less one, 0 for an empty list.
int portCount(const CampData& camp);

void addReportList(const ::BroadcastEntry& entry);
// 0 all, 1 attacks (id 11), 2 defences (12), 3 the others; any other kind none.
std::vector<::BroadcastEntry> getBattleReportList(int kind);

// Result of a camp-shop purchase in the lobby.
void Wind_Words(int res, int shopId, int count);

int getCdTime();
bool actionReady();
int getMorale();
int getMoraleLmt();
int getScore();
int getCampbattlescore();
int getCurrentPortId();
const std::map<int, CampData>& getServerCampList();
const CampBuffData* getBuffZhanGong();
const CampBuffData* getBuffDMG();
int getBuffZhanGongValue();
int getBuffDMGValue();
const std::vector<std::string>& getStartTime();
const std::vector<std::string>& getEndTime();
const std::vector<std::string>& getRewardTime();
const std::vector<CampBossData>& getBossList();
int getDetectTime();
int getBloodUseTimes();
int getBloodTimes();

// The instant of today at the hour and minute of a [hour, minute] list; none for a short list.
std::optional<std::int64_t> todayAt(const std::vector<std::string>& hourMinute);
// Today's weekday, 0 Sunday, in the server's zone.
int weekday();

// Resets the state; fills the handler rows, the tick row, the user-data step and the battle's
// fight-result route.
void load();

}  // namespace CampBattleSystem
