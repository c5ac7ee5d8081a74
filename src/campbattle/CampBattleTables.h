#pragma once
// The five tables of the camp battle: its settings ("campBattleBaseData.txt", one row, id 1), the
// port map ("campBattleMapData.txt"), the computer fleets ("campBattleNPCData.txt", shared with
// the cross-server battle), the prestige of each final merit rank ("campBattleScoreData.txt") and
// the extra merit of the first attacks ("campBattleLimitScoreData.txt").

#include "frame/LibraryManager.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

struct CampBattleBaseRow {
    CampBattleBaseRow() = default;
    CampBattleBaseRow(const LibraryManager::Fields& fields, const std::string& table);
    int key = 0;
    int id = 0;
    int reqLevel = 0;
    int beginDay = 0;
    std::vector<std::string> startTime;  // hour, minute
    std::vector<std::string> endTime;
    int battleCD = 0;
    int moveCD = 0;
    int deadCD = 0;
    int clearCDCost = 0;
    std::vector<std::string> openDay;  // weekdays, 0 Sunday
    int detectTime = 0;
    int detectCost = 0;
    int bloodTimes = 0;
    int bloodCost = 0;
    int bloodCostPlus = 0;
    int bloodCostMorale = 0;

    // The weekday (0 Sunday to 6) is one of the open days.
    bool checkIsOpen(int weekday) const;
};

struct CampBattleMapRow {
    CampBattleMapRow(const LibraryManager::Fields& fields, const std::string& table);
    int key = 0;
    int id = 0;
    std::string name;
    std::vector<std::string> position;  // x, y from the map picture's centre, y downwards
    int portType = 0;
    std::vector<std::string> nearList;

    // The port is one of this port's neighbours.
    bool checkInPortList(int portId) const;
    float x() const;
    float y() const;
};

struct CampBattleNPCRow {
    CampBattleNPCRow(const LibraryManager::Fields& fields, const std::string& table);
    int key = 0;
    int id = 0;
    std::string name;
    int camp = 0;
    int icon = 0;
};

struct CampBattleScoreRow {
    CampBattleScoreRow(const LibraryManager::Fields& fields, const std::string& table);
    int key = 0;
    int id = 0;
    int score = 0;
};

struct CampBattleLimitScoreRow {
    CampBattleLimitScoreRow(const LibraryManager::Fields& fields, const std::string& table);
    int key = 0;
    int id = 0;
    int socre = 0;
};

namespace CampBattleBaseDataLib {
void load();
void processData(const std::string& folder, const std::string& fileName);
// The settings row. Every reader relies on it: when the file lacks row 1 the loader logs it and
// a row of zeros stands in (the content check fails on such a file).
const CampBattleBaseRow& getData();
bool hasData();
}  // namespace CampBattleBaseDataLib

namespace CampBattleMapDataLib {
void load();
void processData(const std::string& folder, const std::string& fileName);
const CampBattleMapRow* getDataById(int id);
const CampBattleMapRow* getDataById(std::string_view id);  // a decimal text
const std::map<int, CampBattleMapRow>& getDataList();
}  // namespace CampBattleMapDataLib

namespace CampBattleNPCDataLib {
void load();
void processData(const std::string& folder, const std::string& fileName);
const CampBattleNPCRow* getDataById(int id);
const CampBattleNPCRow* getDataById(std::string_view id);
}  // namespace CampBattleNPCDataLib

namespace CampBattleScoreDataLib {
void load();
void processData(const std::string& folder, const std::string& fileName);
const CampBattleScoreRow* getDataById(int rank);
}  // namespace CampBattleScoreDataLib

namespace CampBattleLimitScoreDataLib {
void load();
void processData(const std::string& folder, const std::string& fileName);
const CampBattleLimitScoreRow* getDataById(int count);
int getMaxCount();
}  // namespace CampBattleLimitScoreDataLib
