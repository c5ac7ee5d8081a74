#pragma once
// The cross-server camp battle controller: the camp battle fought by players of several servers,
// whom a battle centre puts into camps for the battle, on the cross-server map with the
// cross-server settings. Its battle (battle(), a CampBattleCore over the cross-server tables,
// requests and screens) keeps the state and steps of the camp battle; this controller adds what
// differs: the camp the player fights for comes with each state message, the player's rank and
// loss count are kept, a destroyed fleet is held also away from the map, the cool-down can be
// ended early, an entry refusal of -1 shuts out the state messages until the next entry reply,
// and the entry reply names the battle centre.

#include "campbattle/CampBattleCore.h"
#include "campbattle/CampBattleSystem.h"

#include "globalcampbattle.pb.h"

class DseBattleStart;

namespace GlobalCampBattleSystem {

using CampBattleSystem::OPT_ATK;
using CampBattleSystem::OPT_MOV;

// What started the running cool-down.
inline constexpr int CD_CLEARED = CampBattleCore::CD_CLEARED;
inline constexpr int CD_MOVE = CampBattleCore::CD_MOVE;
inline constexpr int CD_ATTACK = CampBattleCore::CD_ATTACK;
inline constexpr int CD_DEAD = CampBattleCore::CD_DEAD;

// The cross-server battle.
CampBattleCore& battle();

// What the harbour and the challenge hub call.
inline bool isStart() { return battle().isStart(); }
inline void checkNeedUpdate() { battle().checkNeedUpdate(); }
inline void enter() { battle().enter(); }
inline void addReportList(const ::BroadcastEntry& entry) { battle().addReportList(entry); }

// The last entry reply was -1: state messages are ignored until an entry reply with another code.
bool isError();
// An accepted entry reply assigned a camp: the map announces it once at its next frame.
bool isFirstEnter();
void setFirstEnter(bool on);

// The per-second step, right after the camp battle's.
void update();

void processData(const DseCenterCampBattleData& msg);
void processClearCD(const DseClearCenterCampBattleCD& msg);
void showBattleOver(const DseBattleStart& msg);
void showBattleEnd(const DseCenterCampBattleResult& msg);

// The HUD's clear button: the price confirmed, only while a cool-down runs.
void clearCD();

// An id that is none or 0 becomes the serverid of the player's level bracket.
void setCenterId(int id);
int getCenterId();

// The camp the player fights for in this battle, the merit rank and the losses of the fleet, from
// the last state message.
int getCurrentCamp();
int getTopRank();
int getDeathnum();

// Fills the handler rows, the tick row, the user-data step and the lobby's rank-list route.
void load();

}  // namespace GlobalCampBattleSystem
