#pragma once
// The name-part table "namePlayerData.txt": family and given names of random role names. The
// texts come from the configuration locale table "namePlayerData".

#include "frame/LibraryManager.h"

#include <map>
#include <string>

struct PlayerNameRow {
    PlayerNameRow() = default;
    PlayerNameRow(const LibraryManager::Fields& fields, const std::string& table);

    int id = 0;
    int key = 0;
    std::string name;
    int nametype = 0;    // 1 family name, 2 given name
    int wordnumber = 0;  // characters, as the table states it
    int sex = 0;         // 1 both portrait groups, 2 portraits 1-2, 3 portraits 3-4
    int firstmatch = 0;  // family name: given-name row drawn with it the first time; 0 none
};

namespace PlayerNameDataLib {
inline constexpr const char* FILE = "namePlayerData.txt";
// Registers the table with the library manager.
void load();
void processData(const std::string& folder, const std::string& file);
const PlayerNameRow* getNameDataById(int id);
const std::map<int, PlayerNameRow>& getNameDataList();
// Replaces the rows (tests).
void setRows(std::map<int, PlayerNameRow> rows);
}  // namespace PlayerNameDataLib
