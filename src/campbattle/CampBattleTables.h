#pragma once
// The five tables of the camp battle: its settings ("campBattleBaseData.txt", one row, id 1), the
// port map ("campBattleMapData.txt"), the computer fleets ("campBattleNPCData.txt", shared with
// the cross-server battle), the prestige of each final merit rank ("campBattleScoreData.txt") and
// the extra merit of the first attacks ("campBattleLimitScoreData.txt").

#include "frame/Convert.h"
#include "frame/DataTable.h"
#include "frame/LibraryManager.h"
#include "platform/Log.h"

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

// A table of the camp battles keyed by row id, from one file of the config folder: the camp
// battle's and the cross-server battle's tables of the same kind are this over their own files.
template <class Row, TableFile File>
class CampBattleTable : public ListedTable<Row, File> {
    using Table = ListedTable<Row, File>;

public:
    static const Row* getDataById(int id) { return Table::find(id); }
    // A decimal text, as the wire and the broadcasts write ids.
    static const Row* getDataById(std::string_view id) {
        const auto n = Convert::asWhole(id);
        return n ? getDataById(static_cast<int>(*n)) : nullptr;
    }
    static const std::map<int, Row>& getDataList() { return Table::rows(); }
    // The number of rows: for the extra-merit tables, the highest attack count that earns some.
    static int getMaxCount() { return static_cast<int>(Table::size()); }
};

// The settings of a camp battle, one row with id 1. Every reader relies on it: when the file
// lacks row 1 the loader logs it with the table's name and a row of zeros stands in (the content
// check fails on such a file).
template <class Row, TableFile File, TableFile Name>
class CampBattleSettings {
public:
    static void load() {
        rows().clear();
        LibraryManager::registerTable(File.view(), processData);
    }
    static void processData(const std::string& folder, const std::string& fileName) {
        rows().processData(folder, fileName);
        if (!hasData()) platform::Log::write(std::string(Name.view()) + ": the settings row 1 is missing");
    }
    static const Row& getData() {
        static const Row zeros;
        const Row* row = rows().find(1);
        return row ? *row : zeros;
    }
    static bool hasData() { return rows().find(1) != nullptr; }

private:
    static DataTable<Row>& rows() {
        static DataTable<Row> table;
        return table;
    }
};

using CampBattleBaseDataLib = CampBattleSettings<CampBattleBaseRow, "campBattleBaseData.txt", "CampBattleBaseDataLib">;
using CampBattleMapDataLib = CampBattleTable<CampBattleMapRow, "campBattleMapData.txt">;
using CampBattleNPCDataLib = CampBattleTable<CampBattleNPCRow, "campBattleNPCData.txt">;
using CampBattleScoreDataLib = CampBattleTable<CampBattleScoreRow, "campBattleScoreData.txt">;
using CampBattleLimitScoreDataLib = CampBattleTable<CampBattleLimitScoreRow, "campBattleLimitScoreData.txt">;
