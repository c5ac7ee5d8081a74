/*
 * Turns the text fields of the camp battle's config rows into typed values and answers lookups in
 * their lists. Each constructor reads its columns by number and copies the id into the key.
 * Displayed names come from the locale text, by table, column and row id.
 */
#include "campbattle/CampBattleTables.h"

#include "frame/Config_LocaleText.h"
#include "frame/Convert.h"

using LibraryManager::intAt;
using LibraryManager::listAt;

namespace {

// An item that is not a whole number is skipped, and an empty list holds nothing: {"1", "3"} holds
// 3 but not 2.
bool listHolds(const std::vector<std::string>& items, int value) {
    for (const std::string& item : items)
        if (auto n = Convert::asWhole(item); n && *n == value) return true;
    return false;
}

}  // namespace

// The numbers are the file's columns; those between 11 and 20, for instance, are not read.
CampBattleBaseRow::CampBattleBaseRow(const LibraryManager::Fields& f, const std::string&)
    : id(intAt(f, 1)), reqLevel(intAt(f, 2)), beginDay(intAt(f, 3)), startTime(listAt(f, 4)), endTime(listAt(f, 5)),
      battleCD(intAt(f, 8)), moveCD(intAt(f, 9)), deadCD(intAt(f, 10)), clearCDCost(intAt(f, 11)),
      openDay(listAt(f, 20)), detectTime(intAt(f, 28)), detectCost(intAt(f, 29)), bloodTimes(intAt(f, 30)),
      bloodCost(intAt(f, 31)), bloodCostPlus(intAt(f, 32)), bloodCostMorale(intAt(f, 33)) {
    key = id;
}

bool CampBattleBaseRow::checkIsOpen(int weekday) const { return listHolds(openDay, weekday); }

CampBattleMapRow::CampBattleMapRow(const LibraryManager::Fields& f, const std::string& table)
    : id(intAt(f, 1)), position(listAt(f, 3)), portType(intAt(f, 4)), nearList(listAt(f, 10)) {
    key = id;
    name = Config_LocaleText::transConfig(table, 2, std::to_string(id));
}

bool CampBattleMapRow::checkInPortList(int portId) const { return listHolds(nearList, portId); }
// A missing coordinate counts as 0, the picture's centre on that axis: {"120"} gives x 120 and y
// 0.
float CampBattleMapRow::x() const {
    return position.empty() ? 0.f : static_cast<float>(Convert::numberOr(position[0]));
}
float CampBattleMapRow::y() const {
    return position.size() < 2 ? 0.f : static_cast<float>(Convert::numberOr(position[1]));
}

CampBattleNPCRow::CampBattleNPCRow(const LibraryManager::Fields& f, const std::string& table)
    : id(intAt(f, 1)), camp(intAt(f, 5)), icon(intAt(f, 6)) {
    key = id;
    name = Config_LocaleText::transConfig(table, 4, std::to_string(id));
}

CampBattleScoreRow::CampBattleScoreRow(const LibraryManager::Fields& f, const std::string&)
    : id(intAt(f, 1)), score(intAt(f, 2)) {
    key = id;
}

CampBattleLimitScoreRow::CampBattleLimitScoreRow(const LibraryManager::Fields& f, const std::string&)
    : id(intAt(f, 1)), socre(intAt(f, 2)) {
    key = id;
}
