#pragma once
// The three tables of the broadcast ticker: the templates of server broadcasts
// ("broadcast.txt"), the idle tips the home ticker shows when nothing waits
// ("systembroadcast.txt") and the made-up player names that broadcasts may carry
// ("FakeBroadcastName.txt").
//
// Template and tip texts are pieces separated by "#"; a piece that is a whole number n stands for
// parameter slot n. The pieces of every row are split once, at the first use, and kept.

#include "frame/DataTable.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct BroadcastRow {
    BroadcastRow(const LibraryManager::Fields& fields, const std::string& table);

    int key = 0;
    int id = 0;
    int target = 0;    // loaded, not used
    int priority = 0;  // queue order, smaller first
    int instant = 0;   // loaded, not used
    std::string content;             // locale text of column 6
    std::vector<std::string> color;  // hex colour of each parameter slot, in order
};

struct SystemCastRow {
    SystemCastRow(const LibraryManager::Fields& fields, const std::string& table);

    int key = 0;
    int id = 0;
    std::string content;  // locale text of column 2
    std::string param;    // locale text of column 3: the value of slot 1
    std::vector<std::string> color;
    int isSys = 0;  // 1: only during the server's first days
};

struct FakeBroadcastNameRow {
    FakeBroadcastNameRow(const LibraryManager::Fields& fields, const std::string& table);

    int key = 0;
    int id = 0;
    std::string name;  // locale text of column 2
    int group = 0;
    int icon = 0;
    int lv[5] = {0, 0, 0, 0, 0};  // levels shown on the server's days 1 to 5 and later
};

// Splits a template text at every "#", empty pieces included.
std::vector<std::string> splitPieces(std::string_view text);

namespace BroadCastDataLib {

void load();
void processData(const std::string& folder, const std::string& fileName);
const BroadcastRow* getDataContentById(int id);
// The pieces of the template; empty for an unknown id.
const std::vector<std::string>& getContent(int id);

}  // namespace BroadCastDataLib

namespace SystemCastDataLib {

void load();
void processData(const std::string& folder, const std::string& fileName);
const SystemCastRow* getDataContentById(int id);
const std::map<int, SystemCastRow>& getDataContent();
const std::vector<std::string>& getContent(int id);

}  // namespace SystemCastDataLib

// One made-up player, in the form of a row of the server's recommended players.
struct FakePlayer {
    bool isfake = true;
    std::string uid = "0";
    std::string name;
    int head = 0;  // group * 100 + icon
    std::string power = "0";
    int level = 0;
};
struct FakeSearchResult {
    std::vector<FakePlayer> recommandlist;
};

namespace FakeBroadcastNameDataLib {

void load();
void processData(const std::string& folder, const std::string& fileName);
const std::map<int, FakeBroadcastNameRow>& rows();
// True when the text contains the name of a row (rows in id order; rows without a name never match).
bool CheckName(std::string_view text);
// The first row whose name occurs in the text, as a made-up player of the server's current day;
// nothing when none does.
std::optional<FakeSearchResult> GetFakeDataByName(std::string_view text);

}  // namespace FakeBroadcastNameDataLib
