#pragma once
// The static tables of the medal feature: the decoration kinds ("medalData.txt"), their level
// steps ("medalexpData.txt"), the five search scenes ("medalsalvageData.txt") and the drop table
// ("medaldropData.txt", loaded and not read); and the medal chain ("decoration.txt"), a feature
// apart despite the file's name. Loaded once at start, read-only afterwards.

#include "frame/DataTable.h"

#include <map>
#include <optional>
#include <string>

// A row of "medalData.txt", and the working record every decoration screen passes around: a copy
// of the row, extended for an owned decoration with its instance id, experience and level.
struct DecRecord {
    DecRecord() = default;
    DecRecord(const LibraryManager::Fields& fields, const std::string& table);

    int key = 0;
    int id = 0;
    std::string name;
    int equipfor = 0;   // -1: never equipped, feeding material only
    int quality = 0;    // 1 to 5
    int medalType = 0;  // 1 to 11; 9 the experience decoration
    int buff = 0;       // property kind 1 to 30
    int buffValue = 0;  // per level
    int exp = 0;        // the kind's experience; an owned record's point
    std::string icon;
    std::string desc;
    int collectid = 0;
    int collectbuff = 0;
    int collectbuffvalue = 0;
    std::string desc_collect;
    std::string collecticon;

    // Filled for an owned decoration.
    std::string sid;
    int lvl = 1;
    std::string equipedshipid;

    bool feedOnly() const { return equipfor == -1; }
};

struct MedalDecExpRow {
    MedalDecExpRow(const LibraryManager::Fields& fields, const std::string& table);
    int key = 0;
    int level = 0;
    int exp[4] = {};  // the step of this level for qualities 2 to 5
    int stepOf(int quality) const { return quality >= 2 && quality <= 5 ? exp[quality - 2] : 0; }
};

struct MedalDecSalvageRow {
    MedalDecSalvageRow(const LibraryManager::Fields& fields, const std::string& table);
    int key = 0;
    int id = 0;
    int cost = 0;
    int probability = 0;
};

struct MedalDecDropRow {
    MedalDecDropRow(const LibraryManager::Fields& fields, const std::string& table);
    int key = 0;
    int id = 0;
    int rnd[5] = {};
};

// A medal of the chain.
struct MedalRow {
    MedalRow(const LibraryManager::Fields& fields, const std::string& table);
    int key = 0;
    int id = 0;
    std::string name;
    int decorationType = 0;  // attribute kind 1 to 8
    int buff = 0;
    int buffValue = 0;       // flat for kinds 1 to 5, tenths of a percent for 6 to 8
    int costType = 0;        // 1 junior stars, else senior
    int costStars = 0;
    int costGold = 0;
    std::string icon;
};

namespace MedalDecDataLib {
void load();
void processData(const std::string& folder, const std::string& fileName);
// A fresh copy of the kind's row (logged), or nothing for an id the table lacks.
std::optional<DecRecord> getDataById(int id);
const std::map<int, DecRecord>& getDataList();
}  // namespace MedalDecDataLib

namespace MedalDecExpDataLib {
void load();
void processData(const std::string& folder, const std::string& fileName);
const MedalDecExpRow* getDataByLevel(int level);
// The highest level whose summed steps the experience covers (at least 1; quality 1 always 1).
int getLevelByExp(long long exp, int quality);
// The experience gathered inside the current level.
long long getCurrentLVLExp(long long exp, int quality);
// What the current level needs in all (the last row's step once past every row).
long long getExpForUpgradeByExp(long long exp, int quality);
// Levels the added experience would gain.
int getLevelUp(long long exp, long long added, int quality);
}  // namespace MedalDecExpDataLib

namespace MedalDecSalvageDataLib {
void load();
void processData(const std::string& folder, const std::string& fileName);
// The gold of one search in scene 0 to 4 (row scene + 1); 0 for a scene without a row.
int getCostById(int scene);
}  // namespace MedalDecSalvageDataLib

namespace MedalDecDropDataLib {
void load();
void processData(const std::string& folder, const std::string& fileName);
const MedalDecDropRow* getDataById(int id);
}  // namespace MedalDecDropDataLib
