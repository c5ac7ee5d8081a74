#pragma once
// The arena's static tables: the exchange goods ("arenaExchangeData.txt"), the computer
// opponents ("arenaNPCData.txt"), the honour brackets by rank ("arenaScoreData.txt"), the
// challenge hub's pirate and transport-line slots ("playGameStageData.txt") and the computer
// plunder targets ("robNPCData.txt"). Loaded once at start, read-only afterwards.

#include "frame/DataTable.h"

#include <array>
#include <map>
#include <optional>
#include <string>
#include <vector>

struct ArenaExchangeRow {
    ArenaExchangeRow(const LibraryManager::Fields& fields, const std::string& table);

    std::string key;
    std::string id;
    std::string name;
    std::string itemId;
    std::string itemCount;
    std::string itemCost;
    std::string buyRank;
    std::string buyTimeLimited;   // "0" no limit, n that many times, "-1" once, for a rank reached
    std::string buyLevelLimited;  // "0" none
    std::string rank;             // place on the exchange page
    std::string desc_l;
};

namespace ArenaExchangeDataLib {
void load();
void processData(const std::string& folder, const std::string& fileName);
const std::map<std::string, ArenaExchangeRow>& getDataList();
const ArenaExchangeRow* getDataById(const std::string& id);
}  // namespace ArenaExchangeDataLib

struct ArenaNpcRow {
    ArenaNpcRow(const LibraryManager::Fields& fields, const std::string& table);

    int key = 0;
    int id = 0;
    int level = 0;
    std::string name;
};

namespace ArenaNPCDataLib {
void load();
void processData(const std::string& folder, const std::string& fileName);
const ArenaNpcRow* getDataById(int id);
// The row of a wire uid read as a number; none for a player or a text that is no number.
const ArenaNpcRow* ofUid(const std::string& uid);
}  // namespace ArenaNPCDataLib

// A computer plunder target ("robNPCData.txt"); the client reads only its name.
struct RobNpcRow {
    RobNpcRow(const LibraryManager::Fields& fields, const std::string& table);

    int key = 0;
    int id = 0;
    std::string name;
    std::array<int, 8> pos{};
    int camp = 0;
};

namespace robNPCDataLib {
void load();
void processData(const std::string& folder, const std::string& fileName);
const RobNpcRow* getDataByid(int id);
// The row of a wire uid read as a number; none for a player or a text that is no number.
const RobNpcRow* ofUid(const std::string& uid);
}  // namespace robNPCDataLib

struct ArenaScoreRow {
    ArenaScoreRow(const LibraryManager::Fields& fields, const std::string& table);

    int key = 0;  // running number from 1, file order
    int rank = 0;
    int score = 0;
    int match = 0;
    int honor = 0;
};

namespace ArenaScoreDataLib {
void load();
void processData(const std::string& folder, const std::string& fileName);
// The bracket of a rank; the last row for a rank before the first or at or beyond the last.
const ArenaScoreRow* getDataById(int rank);
// All rows, file order.
std::vector<const ArenaScoreRow*> getData();
// The bracket's honour with the VIP level's honour percentage added, rounded up.
int honourFor(int rank);
}  // namespace ArenaScoreDataLib

struct PlayGameStageRow {
    PlayGameStageRow(const LibraryManager::Fields& fields, const std::string& table);

    int key = 0;
    int id = 0;
    std::vector<std::string> stage;
    std::string weight;
};

namespace PlayGameStageDataLib {
void load();
void processData(const std::string& folder, const std::string& fileName);
// The slot's special stage id as text, or none when the row or its list is absent.
std::optional<std::string> getStageDataById(int slot);
// The level from which the slot is open: its special stage's reqStage; none when either row
// is missing.
std::optional<int> levelGate(int slot);
}  // namespace PlayGameStageDataLib
