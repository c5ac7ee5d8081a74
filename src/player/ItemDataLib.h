#pragma once
// The item catalogue, "item.txt", one row per item keyed by id, loaded once at game start.
// Names and descriptions are locale texts of the table "item", not the file's cells.

#include "frame/DataTable.h"

#include <map>
#include <string>

struct ItemRow {
    ItemRow(const LibraryManager::Fields& fields, const std::string& table);

    int key = 0;
    int id = 0;
    std::string name;     // locale
    int type = 0;         // 1, 2, 5: chest tab; 2: VIP bag (or wallet with iswallet); 3: material; 5: pick-one gift
    int quality = 0;
    int randomId = 0;     // gift id of a gift box; pool id of a pick-one gift
    int canStack = 0;
    int pvTime = 0;
    std::string pvDate;
    int saleType = 0;     // 0 not for sale, 1 gold, other diamonds
    int saleValue = 0;    // price of one piece
    // For a key, the row whose partner a use of the key opens; for any other row, the row (the
    // chest's key) that the lacking toast names when the server refuses a use with code 2; 0 none.
    int keyId = 0;
    int keyCount = 0;
    int autoUse = 0;
    int luckyBoxType = 0;  // 1 counted under its twin, 2 the twin shown with the pair's total
    int twinLukcyBoxId = 0;
    std::string icon;
    std::string desc;     // locale
    // 1: the row is a key. A chest that needs a key is no key: it is used by its own id and the
    // server checks the key.
    int iskey = 0;
    int iswallet = 0;
    int useten = 0;       // 1: the bag offers to use ten at once
    int gamblegold = 0;
    int rank = 0;         // bag order, ascending

    bool canSell() const { return saleType != 0; }
    bool sellsForGold() const { return saleType == 1; }
    bool sellsForDiamonds() const { return saleType != 0 && saleType != 1; }
};

namespace ItemDataLib {

// Item ids the client names.
inline constexpr int ITEM_OIL = 1076;
inline constexpr int ITEM_ARENA_TICKET = 1121;
inline constexpr int ITEM_PLUNDER_TOKEN_1 = 1131;
inline constexpr int ITEM_PLUNDER_TOKEN_2 = 1132;

// Empties the table and registers "item.txt" with LibraryManager.
void load();
void processData(const std::string& folder, const std::string& fileName);

const ItemRow* getItemById(int id);
// Every row keyed by id.
const std::map<int, ItemRow>& getItemList();

}  // namespace ItemDataLib
