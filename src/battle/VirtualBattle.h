#pragma once
// The scripted prologue fight: its ships ("virtualBattleShipData.txt") and its actions
// ("virtualBattleRoundData.txt"), turned into two fleets and a list of rounds shaped like the
// server's.

#include "frame/DataTable.h"

#include "battle.pb.h"
#include "common.pb.h"

#include <string>
#include <utility>

struct VirtualBattleShipRow {
    VirtualBattleShipRow(const LibraryManager::Fields& fields, const std::string& table);

    int key = 0;
    int id = 0;
    int isMine = 0;  // 1 own fleet, 2 enemy fleet, other: neither
    std::string name;
    int quality = 0;
    int shipType = 0;
    int modelId = 0;
    int hp = 0;
    int speed = 0;
    int isCaptain = 0;
    int position = 0;
};

struct VirtualBattleRoundRow {
    VirtualBattleRoundRow(const LibraryManager::Fields& fields, const std::string& table);

    int key = 0;
    int id = 0;
    int round = 0;
    int action = 0;
    int actionId = 0;
    int skill = 0;
};

namespace VirtualBattleShipDataLib {

void load();
void processData(const std::string& folder, const std::string& fileName);
const VirtualBattleShipRow* getDataById(int id);
// {own fleet, enemy fleet}.
std::pair<TacticInfo, TacticInfo> getTacticInfo();

}  // namespace VirtualBattleShipDataLib

namespace VirtualBattleRoundDataLib {

void load();
// Loads the table and rebuilds the round structure from it.
void processData(const std::string& folder, const std::string& fileName);
const DseBattleInfo& getRoundData();

}  // namespace VirtualBattleRoundDataLib
