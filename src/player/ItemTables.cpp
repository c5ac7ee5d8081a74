/*
 * Holds the item, gift, virtual item and buff tables and turns their text rows into typed structs.
 * Each load() empties its table and registers a processData callback, through which LibraryManager
 * has the file read into that table. The lookups then serve from memory, so they find nothing
 * until the file has been processed. Rows are handed out as pointers or references into the
 * tables, not as copies.
 */
#include "player/BuffDataLib.h"
#include "player/GiftDataLib.h"
#include "player/ItemDataLib.h"
#include "player/VirtualDataLib.h"

#include "frame/Config_LocaleText.h"

#include <algorithm>

using LibraryManager::intAt;
using LibraryManager::textAt;

namespace {

// The text is looked up by table name, column number and the row's id as a string, so the column
// passed must be the one the text has in the table file.
std::string locale(const std::string& table, int column, int id) {
    return Config_LocaleText::transConfig(table, column, std::to_string(id));
}

// A function-local static is built on first use, so a table is ready even when called during
// another file's static initialisation. The three below work the same way.
DataTable<ItemRow>& items() {
    static DataTable<ItemRow> t;
    return t;
}
DataTable<GiftRow>& gifts() {
    static DataTable<GiftRow> t;
    return t;
}
DataTable<VirtualRow>& virtuals() {
    static DataTable<VirtualRow> t;
    return t;
}
DataTable<BuffRow>& buffs() {
    static DataTable<BuffRow> t;
    return t;
}

}  // namespace

// Columns 2 and 17 are missing from this list because they are locale texts, fetched in the body
// once id is known.
ItemRow::ItemRow(const LibraryManager::Fields& f, const std::string& table)
    : id(intAt(f, 1)),
      type(intAt(f, 3)),
      quality(intAt(f, 4)),
      randomId(intAt(f, 5)),
      canStack(intAt(f, 6)),
      pvTime(intAt(f, 7)),
      pvDate(textAt(f, 8)),
      saleType(intAt(f, 9)),
      saleValue(intAt(f, 10)),
      keyId(intAt(f, 11)),
      keyCount(intAt(f, 12)),
      autoUse(intAt(f, 13)),
      luckyBoxType(intAt(f, 14)),
      twinLukcyBoxId(intAt(f, 15)),
      icon(textAt(f, 16)),
      iskey(intAt(f, 18)),
      iswallet(intAt(f, 19)),
      useten(intAt(f, 20)),
      gamblegold(intAt(f, 21)),
      rank(intAt(f, 22)) {
    key = id;
    name = locale(table, 2, id);
    desc = locale(table, 17, id);
}

GiftRow::GiftRow(const LibraryManager::Fields& f, const std::string&)
    : index(intAt(f, 1)), id(intAt(f, 2)), type(intAt(f, 3)), item(intAt(f, 4)), count(intAt(f, 5)) {
    // Rows of one gift share an id, so the key has to be the index; keyed by id they would
    // collide.
    key = index;
}

VirtualRow::VirtualRow(const LibraryManager::Fields& f, const std::string& table)
    : id(intAt(f, 1)), quality(intAt(f, 3)), type(intAt(f, 4)), value(intAt(f, 5)), icon(textAt(f, 6)) {
    key = id;
    name = locale(table, 2, id);
    desc = locale(table, 7, id);
}

BuffRow::BuffRow(const LibraryManager::Fields& f, const std::string&)
    : id(intAt(f, 1)),
      name(textAt(f, 2)),
      icon(textAt(f, 3)),
      buffType1(intAt(f, 4)),
      buffValue1(intAt(f, 5)),
      buffType2(intAt(f, 6)),
      buffValue2(intAt(f, 7)),
      buffTime(intAt(f, 8)) {
    key = id;
}

namespace ItemDataLib {
void processData(const std::string& folder, const std::string& fileName) { items().processData(folder, fileName); }
void load() {
    // Clearing comes before registering, so rows read through the callback are not thrown away,
    // whenever it runs.
    items().clear();
    LibraryManager::registerTable("item.txt", processData);
}
const ItemRow* getItemById(int id) { return items().find(id); }
const std::map<int, ItemRow>& getItemList() { return items().rows(); }
}  // namespace ItemDataLib

namespace GiftDataLib {
void processData(const std::string& folder, const std::string& fileName) { gifts().processData(folder, fileName); }
void load() {
    gifts().clear();
    LibraryManager::registerTable("giftData.txt", processData);
}
// Walks the whole table on each call. If rows 12 and 13 both have id 7, asking for 7 returns them
// in that order.
std::vector<const GiftRow*> getListByGiftId(int giftId) {
    // The map is keyed by index, so walking it gives ascending index.
    std::vector<const GiftRow*> out;
    for (const auto& [index, row] : gifts().rows())
        if (row.id == giftId) out.push_back(&row);
    return out;
}
}  // namespace GiftDataLib

namespace VirtualDataLib {
void processData(const std::string& folder, const std::string& fileName) { virtuals().processData(folder, fileName); }
void load() {
    virtuals().clear();
    LibraryManager::registerTable("virtualData.txt", processData);
}
const VirtualRow* getDataById(int id) { return virtuals().find(id); }
}  // namespace VirtualDataLib

namespace BuffDataLib {
void processData(const std::string& folder, const std::string& fileName) { buffs().processData(folder, fileName); }
void load() {
    buffs().clear();
    LibraryManager::registerTable("buffData.txt", processData);
}
const BuffRow* getBuffDataById(int id) { return buffs().find(id); }
}  // namespace BuffDataLib
