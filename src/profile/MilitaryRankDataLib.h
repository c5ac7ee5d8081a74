#pragma once
// The military rank ladder ("MilitaryRank.txt", keyed by the place on the ladder) and the rights
// a rank grants ("MilitaryRights.txt", keyed by id); the bonus rule the rewarding screens apply;
// and the rights' text markup: lines split at a written "\n", "#RRGGBB" runs closed by "#",
// the rest white.

#include "engine/Geometry.h"
#include "engine/Node.h"
#include "frame/DataTable.h"

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class ColorLabel;

struct MilitaryRankRow {
    MilitaryRankRow(const LibraryManager::Fields& fields, const std::string& table);

    int key = 0;
    int index = 0;
    int id = 0;
    int nextrank = 0;
    std::string name;
    std::string picture;
    std::string pic_ch;
    std::string pic_ch_s;
    long long honour = 0;
    long long gold = 0;
    long long diamond = 0;
    int quality = 1;
    std::vector<int> privilege;  // in force at this rank; the last one stands for it on screen
};

struct MilitaryRightsRow {
    MilitaryRightsRow(const LibraryManager::Fields& fields, const std::string& table);

    int key = 0;
    int id = 0;
    std::string righttype;
    int numtype = 0;  // 1 per mille of the base, 2 a flat amount
    long long num = 0;
    std::string rightname;
};

namespace MilitaryRankDataLib {

void load();
void processData(const std::string& folder, const std::string& fileName);
// Linear search by rank id; null without a row.
const MilitaryRankRow* getDataByid(int id);
const MilitaryRankRow* getDataByindex(int index);
const std::map<int, MilitaryRankRow>& getData();
// Every rank up to two places above the player's, lowest first.
std::vector<const MilitaryRankRow*> getShowData();
// The row of the player's current rank, or null.
const MilitaryRankRow* current();
// The right standing for the rank on screen: its last privilege's row, or null.
const MilitaryRightsRow* shownRight(const MilitaryRankRow& row);

}  // namespace MilitaryRankDataLib

namespace MilitaryRightsDataLib {

void load();
void processData(const std::string& folder, const std::string& fileName);
const MilitaryRightsRow* getDataByid(int id);
const std::map<int, MilitaryRightsRow>& getData();

}  // namespace MilitaryRightsDataLib

namespace MilitaryRights {

// The bonus of the player's rank on a base value for one kind: per-mille shares and flat amounts
// of every right of that kind added up, then rounded up once.
long long bonus(const std::string& righttype, double base);
// The same sum, not rounded (the supply screen rounds its own total).
double rawBonus(const std::string& righttype, double base);

// A rights text as coloured pieces; the bool marks a piece after which the line breaks.
struct Piece {
    std::string text;
    engine::Color3B color;
    bool eol = false;
};
std::vector<Piece> pieces(const std::string& text);
// The text drawn into the holder in an 18-point block of the width, replacing what it held.
std::shared_ptr<ColorLabel> drawInto(engine::Node* holder, const std::string& text, float width);

}  // namespace MilitaryRights
