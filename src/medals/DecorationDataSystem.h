#pragma once
// The decoration model: the owned list as the last list reply brought it (with the current search
// scene), the decorations worn by the ships of the last scouted fleet, and the rules of level,
// level cap and property value that every decoration screen uses. Rebuilt from server messages
// only; the client never adds or removes a decoration itself.

#include "medals/MedalTables.h"

#include "common.pb.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

class DseSoulList;
class DseScoutSoldier;
class DseEquipSoul;

namespace DecorationDataSystem {

inline constexpr int MAX_COUNT = 300;
inline constexpr int UNLOCK_LEVEL = 40;
inline constexpr int TYPE_COUNT = 11;
inline constexpr int PROP_COUNT = 30;
inline constexpr int EXP_TYPE = 9;

// No list, no scene, no other player's list (load time, restart, tests).
void load();

// The list reply: stored whole (its size logged), then the open list screen refreshed.
void onListResponse(const DseSoulList& msg);
// A scouted fleet: the decorations of its ships 1 to 8 in ship and slot order.
void otherDecList(const DseScoutSoldier& msg);

// The stored list reply, or null before the first.
const DseSoulList* getPkgData();
// The owned records in server order (empty before the first reply).
std::vector<SoulData> getDecList();
std::pair<int, int> getDecTypeCount();
int getMaxCount();
bool isFull();
// The record of the instance: owned list first, then the other player's; nothing in neither.
std::optional<DecRecord> getDecDataBySid(const std::string& sid);
// A kind's record for an owned instance (exp, sid, lvl, equipedshipid); nothing for an unknown kind.
std::optional<DecRecord> recordOf(const SoulData& soul);
bool unlock();

double getPropNumValue(const DecRecord& record, std::optional<int> level = std::nullopt);
std::string getPropUnit(int buff);
std::string getPropValue(const DecRecord& record, std::optional<int> level = std::nullopt);
// The shortest form of a value: whole numbers without a point, fractions with up to 14 digits.
std::string shortNumber(double v);
int getDecMaxLVL(int kindId);

// A successful equip: the replaced decoration is freed and the new one worn by the ship.
void onEquipChange(const std::string& shipId, const DseEquipSoul& reply);

}  // namespace DecorationDataSystem
