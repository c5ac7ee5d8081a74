#pragma once
// Turns a reward of some kind into a uniform display record that a list cell can show, names the
// nine combat attributes and sorts equipment records. Its kinds are not the client's own, and the
// kinds built from a source row (props, eggs, runes, equipment, equipment packs) look in tables
// the client does not load: they give no record.

#include <any>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace ItemUtil {

inline constexpr int GOLD = 1;
inline constexpr int FOOD = 2;
inline constexpr int MOJING = 3;
inline constexpr int PROP = 4;
inline constexpr int EGG = 5;
inline constexpr int RUNE = 6;
inline constexpr int LONGHUN = 7;
inline constexpr int EQUIP = 8;
inline constexpr int EQUIPPACK = 9;
inline constexpr int ENHANCED_STONE = 10;
inline constexpr int SAVESIGIL = 11;
inline constexpr int MOUNTFRAGMENT = 12;
inline constexpr int GODFIRE = 13;
inline constexpr int GODFIREFRAGMENT = 14;
inline constexpr int OBLATION = 15;
inline constexpr int NEW_ENHANCED_STONE = 19;

// A source row: its fields by name, as text.
struct Row {
    std::map<std::string, std::string> fields;
    std::string text(const std::string& key) const;
    long long number(const std::string& key) const;  // 0 when absent or not a number
};

struct Record {
    std::string name;
    std::string des;
    int quality = 1;
    std::string image;
    long long id = 0;
    long long num = 0;
    int type = 0;
    std::any data;             // the source row, or the caller's extra value
    std::optional<Row> info;   // the source row
    bool isshownum = false;
};

// The display record of a kind; a kind without a builder logs "no such item :type-" and the
// kind, and gives nothing.
std::optional<Record> getItemData(int kind, long long a, std::any extra = {});
// The same with num replaced.
std::optional<Record> getItemData2(int kind, long long a, long long num, std::any extra = {});
// The attribute name of number 1 to 9, or nothing.
std::optional<std::string> getAtomStringFromInt(std::optional<int> i);
// Quality of info, then star of data, then grade of info, each highest first. Records whose data
// is not a Row count star 0.
void sortEquip(std::vector<Record>& list);

}  // namespace ItemUtil
