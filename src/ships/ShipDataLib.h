#pragma once
// The ship table ("shipData.txt") and the ship model table ("shipModelData.txt"): the static
// rows of every ship and remould stage, and the pictures and battle placement of each hull.
//
// Remould chains are consecutive ids: the stage after row id is row id + 1, with remouldLv 0, 1,
// 2 ... The six stages of an S ship (quality 5) are followed by its SS rows (quality 6, remouldLv
// from 0 again); the step from the S row at stage 5 to the next id is the advance. The base row
// of a ship is the first three digits of its id followed by "00".

#include "frame/DataTable.h"

#include <map>
#include <string>
#include <vector>

struct ShipRow {
    ShipRow(const LibraryManager::Fields& fields, const std::string& table);

    int key = 0;
    int id = 0;
    std::string name;  // locale text of column 2
    int shipType = 0;
    int atkType = 0;
    int quality = 0;
    int produceCost = 0;
    int remouldCost = 0;
    int drawingId = 0;
    int remouldCount = 0;
    int remouldSeniorPaper = 0;
    int remouldMaterial = 0;
    int hp = 0;
    int fire = 0;
    int explosion = 0;
    int fireDef = 0;
    int explosionDef = 0;
    int hpRate = 0;
    int fireRate = 0;
    int explosionRate = 0;
    int fireDefRate = 0;
    int explosionDefRate = 0;
    int spd = 0;
    int hit = 0;
    int eva = 0;
    int cri = 0;
    int deCri = 0;
    int normalSkill = 0;
    int activeSkill = 0;
    int leaderSkill = 0;
    int remouldId = 0;
    int remouldLv = 0;
    int remouldAddId = 0;
    int remouldAddValue = 0;
    int activateAddId = 0;
    int modelId = 0;
    int icon = 0;
    int dirId = 0;
    int country = 0;
    std::string desc;  // locale text of column 39
};

struct Point2 {
    double x = 0;
    double y = 0;
};

struct ShipModelRow {
    ShipModelRow(const LibraryManager::Fields& fields, const std::string& table);

    int key = 0;
    int id = 0;
    std::string url;  // "y_" + url: enemy side and screens; "z_" + url: own side in battle
    std::string classType;
    int shipType = 0;
    int country = 0;
    int deadType = 0;
    Point2 rightCenterPos;  // enemy-side centre
    Point2 leftCenterPos;   // own-side centre
    std::vector<std::string> firePos;
    std::vector<std::string> maskRes;  // {enemy side, own side}; empty: the common "ship_mask"
    double scale = 1;                  // enemy-side scale; an empty or 0 cell reads as 1
};

namespace ShipDataLib {

void load();
void processData(const std::string& folder, const std::string& fileName);
// Keys are numbers: the same id as text names no row.
const ShipRow* getShipDataById(int id);
// The first row, in file order, whose drawingId is the blueprint id; later rows of the same
// blueprint (the later stages of the ship) never replace it.
const ShipRow* getShipDataByPaperId(int paperId);

// The model row of a ship row (null without one).
const ShipModelRow* modelOf(const ShipRow& row);

// A statistic at a level: the level-1 value plus the whole part of rate / 10 x (level - 1).
int statAtLevel(int base, int rate, int level);
// The base row's id: the first three digits of the id followed by "00"; the id itself when it
// has fewer than three digits.
int baseRowId(int id);

}  // namespace ShipDataLib

namespace ShipModelDataLib {

void load();
void processData(const std::string& folder, const std::string& fileName);
const ShipModelRow* getModelById(int id);

}  // namespace ShipModelDataLib
