#include "campbattle/CampBattleTables.h"

#include "frame/Config_LocaleText.h"
#include "frame/Convert.h"
#include "frame/DataTable.h"
#include "platform/Log.h"

using LibraryManager::intAt;
using LibraryManager::listAt;

namespace {

bool listHolds(const std::vector<std::string>& items, int value) {
    for (const std::string& item : items)
        if (auto n = Convert::asWhole(item); n && *n == value) return true;
    return false;
}

std::optional<int> idOf(std::string_view text) {
    auto n = Convert::asWhole(text);
    if (!n) return std::nullopt;
    return static_cast<int>(*n);
}

struct Tables {
    DataTable<CampBattleBaseRow> base;
    DataTable<CampBattleMapRow> map;
    DataTable<CampBattleNPCRow> npc;
    DataTable<CampBattleScoreRow> score;
    DataTable<CampBattleLimitScoreRow> limit;
};

Tables& t() {
    static Tables s;
    return s;
}

}  // namespace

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

namespace CampBattleBaseDataLib {
void load() {
    t().base.clear();
    LibraryManager::registerTable("campBattleBaseData.txt", processData);
}
void processData(const std::string& folder, const std::string& fileName) {
    t().base.processData(folder, fileName);
    if (!hasData()) platform::Log::write("CampBattleBaseDataLib: the settings row 1 is missing");
}
bool hasData() { return t().base.find(1) != nullptr; }
const CampBattleBaseRow& getData() {
    static const CampBattleBaseRow zeros;
    const CampBattleBaseRow* row = t().base.find(1);
    return row ? *row : zeros;
}
}  // namespace CampBattleBaseDataLib

namespace CampBattleMapDataLib {
void load() {
    t().map.clear();
    LibraryManager::registerTable("campBattleMapData.txt", processData);
}
void processData(const std::string& folder, const std::string& fileName) { t().map.processData(folder, fileName); }
const CampBattleMapRow* getDataById(int id) { return t().map.find(id); }
const CampBattleMapRow* getDataById(std::string_view id) {
    auto n = idOf(id);
    return n ? getDataById(*n) : nullptr;
}
const std::map<int, CampBattleMapRow>& getDataList() { return t().map.rows(); }
}  // namespace CampBattleMapDataLib

namespace CampBattleNPCDataLib {
void load() {
    t().npc.clear();
    LibraryManager::registerTable("campBattleNPCData.txt", processData);
}
void processData(const std::string& folder, const std::string& fileName) { t().npc.processData(folder, fileName); }
const CampBattleNPCRow* getDataById(int id) { return t().npc.find(id); }
const CampBattleNPCRow* getDataById(std::string_view id) {
    auto n = idOf(id);
    return n ? getDataById(*n) : nullptr;
}
}  // namespace CampBattleNPCDataLib

namespace CampBattleScoreDataLib {
void load() {
    t().score.clear();
    LibraryManager::registerTable("campBattleScoreData.txt", processData);
}
void processData(const std::string& folder, const std::string& fileName) { t().score.processData(folder, fileName); }
const CampBattleScoreRow* getDataById(int rank) { return t().score.find(rank); }
}  // namespace CampBattleScoreDataLib

namespace CampBattleLimitScoreDataLib {
void load() {
    t().limit.clear();
    LibraryManager::registerTable("campBattleLimitScoreData.txt", processData);
}
void processData(const std::string& folder, const std::string& fileName) { t().limit.processData(folder, fileName); }
const CampBattleLimitScoreRow* getDataById(int count) { return t().limit.find(count); }
int getMaxCount() { return static_cast<int>(t().limit.size()); }
}  // namespace CampBattleLimitScoreDataLib
