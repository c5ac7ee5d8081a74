#pragma once
// The cross-server camp battle controller: the camp battle fought by players of several servers,
// whom a battle centre puts into camps for the battle, on the cross-server map with the
// cross-server settings. It keeps the camp battle controller's state and steps (the same
// constants, window, cool-down, scouting, blood buff, reports and camp ranking) with these
// differences: the camp the player fights for comes with each state message, the player's rank
// and loss count are kept, the cool-down remembers what started it and can be ended early, an
// entry refusal of -1 shuts out the state messages until the next entry reply, and the entry
// reply names the battle centre.

#include "campbattle/CampBattleSystem.h"

#include "globalcampbattle.pb.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

class CampBattlePortOptData;
class DseBattleStart;

namespace GlobalCampBattleSystem {

using CampBattleSystem::BUFF_DMG;
using CampBattleSystem::BUFF_ZHANGONG;
using CampBattleSystem::COLOR_16_LIST;
using CampBattleSystem::COLOR_LIST;
using CampBattleSystem::HONOUR;
using CampBattleSystem::JUSTICE;
using CampBattleSystem::OPT_ATK;
using CampBattleSystem::OPT_MOV;
using CampBattleSystem::PORT_ARMY;
using CampBattleSystem::PORT_CENTER;
using CampBattleSystem::PORT_NORMAL;
using CampBattleSystem::PORT_OIL;
using CampBattleSystem::PREDATOR;
using CampBattleSystem::SYNC_INTERVAL;
using CampBattleSystem::REPORT_LIMIT;
using CampBattleSystem::WARN_SECONDS;

// What started the running cool-down.
inline constexpr int CD_CLEARED = 0;
inline constexpr int CD_MOVE = 1;
inline constexpr int CD_ATTACK = 2;
inline constexpr int CD_DEAD = 3;

// Broadcasts: the camp battle's sets.
bool inRadioList(int id);
bool inNeedRadioList(int id);
bool inReportList(int id);

// Public flags.
bool isStart();
bool isOpen();
bool inited();
bool needPosition();
void setNeedPosition(bool on);
// The last entry reply was -1: state messages are ignored until an entry reply with another code.
bool isError();
// An accepted entry reply assigned a camp: the map announces it once at its next frame.
bool isFirstEnter();
void setFirstEnter(bool on);

// The days since opening reach beginDay and the level reqLevel of the cross-server settings.
bool openCondition();
void checkNeedUpdate();
bool watching();

// The per-second step, right after the camp battle's.
void update();

// Entry: the harbour's cross-server button, the challenge hub and the lobby: busy overlay, mode 1.
void enter();

void processData(const DseCenterCampBattleData& msg);
void processOptData(const DseCenterCampBattleMove& msg);
void showBattleMsg(const DseCenterCampBattleMsg& msg);
void processDetectAndBlood(const DseCenterCampBattleBuy& msg);
void processClearCD(const DseClearCenterCampBattleCD& msg);
void showBattleOver(const DseBattleStart& msg);
void showBattleEnd(const DseCenterCampBattleResult& msg);

bool checkCanOpt(int portId);
void moveAndAtkPort(const CampBattlePortOptData* port, int kind);
void buyDetect();
void buyBlood();
int bloodPrice();
// The HUD's clear button: the price confirmed, only while a cool-down runs.
void clearCD();

void moveToCurrentPosition();
const CampBattlePortOptData* getCurrentPositionData();
void returnHome();

// The camps in rank order: more resource, more ports, the holder of port 31 of the cross-server map.
std::vector<CampData> generalCampRankList();
using CampBattleSystem::portCount;

void addReportList(const ::BroadcastEntry& entry);
std::vector<::BroadcastEntry> getBattleReportList(int kind);

// An id that is none or 0 becomes the serverid of the player's level bracket.
void setCenterId(int id);
int getCenterId();

int getCdTime();
int getCDTime();
int getCdType();
bool actionReady();
int getMorale();
int getMoraleLmt();
int getScore();
int getCampbattlescore();
int getCurrentPortId();
int getCurrentCamp();
int getTopRank();
int getDeathnum();
const std::map<int, CampData>& getServerCampList();
const std::vector<CampBuffData>& getBuff();
const std::vector<std::string>& getStartTime();
const std::vector<std::string>& getEndTime();
const std::vector<std::string>& getRewardTime();
int getDetectTime();
int getBloodUseTimes();
int getBloodTimes();

// Fills the handler rows, the tick row, the user-data step and the battle's fight-result route.
void load();

}  // namespace GlobalCampBattleSystem
