/*
 * Loads the three broadcast tables and answers lookups on them by id or by name. For templates and
 * tips, processData fills the table and drops the split pieces, and the next getContent splits all
 * rows again. The made-up names need no pieces; they are searched row by row in a text. The state
 * of the first two tables sits in function-level statics, which load replaces with fresh ones
 * before it registers the file.
 */
#include "social/BroadcastTables.h"

#include "frame/Config_LocaleText.h"
#include "player/PlayerOptData.h"

#include <algorithm>

using LibraryManager::intAt;
using LibraryManager::listAt;
using LibraryManager::textAt;

// Gives one piece more than there are "#" signs: "Hi #1#!" becomes "Hi ", "1" and "!", "#1"
// becomes an empty piece and "1", and an empty text becomes one empty piece. Pieces at even
// positions are therefore not always plain text; callers must test each for a number.
std::vector<std::string> splitPieces(std::string_view text) {
    std::vector<std::string> out;
    size_t start = 0;
    for (;;) {
        const size_t p = text.find('#', start);
        if (p == std::string_view::npos) {
            out.emplace_back(text.substr(start));
            return out;
        }
        out.emplace_back(text.substr(start, p - start));
        start = p + 1;
    }
}

namespace {

// Pieces of every row of a table, split at the first use and kept until the next load.
template <class Row>
struct PieceCache {
    bool built = false;
    std::map<int, std::vector<std::string>> pieces;

    // The first call splits every row, not just the one asked for; later calls only look up. The
    // flag stays set, so rows changed afterwards are not seen until the cache is replaced.
    const std::vector<std::string>& of(const std::map<int, Row>& rows, int id) {
        if (!built) {
            built = true;
            for (const auto& [key, row] : rows) pieces.emplace(key, splitPieces(row.content));
        }
        // A static empty list, because the method returns a reference and an unknown id has no
        // entry to refer to.
        static const std::vector<std::string> none;
        auto it = pieces.find(id);
        return it == pieces.end() ? none : it->second;
    }
};

struct BroadcastState {
    DataTable<BroadcastRow> table;
    PieceCache<BroadcastRow> cache;
};
BroadcastState& broadcast() {
    static BroadcastState s;
    return s;
}

struct SystemCastState {
    DataTable<SystemCastRow> table;
    PieceCache<SystemCastRow> cache;
};
SystemCastState& systemCast() {
    static SystemCastState s;
    return s;
}

}  // namespace

BroadcastRow::BroadcastRow(const LibraryManager::Fields& f, const std::string& table) {
    id = intAt(f, 1);
    key = id;
    target = intAt(f, 2);
    priority = intAt(f, 4);
    instant = intAt(f, 5);
    // The locale text is looked up by the column number and the row's id as raw text, so the field
    // itself is not read here.
    content = Config_LocaleText::transConfig(table, 6, textAt(f, 1));
    color = listAt(f, 7);
}

SystemCastRow::SystemCastRow(const LibraryManager::Fields& f, const std::string& table) {
    id = intAt(f, 1);
    key = id;
    content = Config_LocaleText::transConfig(table, 2, textAt(f, 1));
    param = Config_LocaleText::transConfig(table, 3, textAt(f, 1));
    color = listAt(f, 4);
    isSys = intAt(f, 5);
}

FakeBroadcastNameRow::FakeBroadcastNameRow(const LibraryManager::Fields& f, const std::string& table) {
    id = intAt(f, 1);
    key = id;
    name = Config_LocaleText::transConfig(table, 2, textAt(f, 1));
    group = intAt(f, 3);
    icon = intAt(f, 4);
    // Columns 5 to 9 hold the five levels, lv[0] being the one for day 1.
    for (int i = 0; i < 5; ++i) lv[i] = intAt(f, 5 + i);
}

namespace BroadCastDataLib {

void processData(const std::string& folder, const std::string& fileName) {
    broadcast().table.processData(folder, fileName);
    // Without this the pieces of the former rows would go on being served, as the cache does not
    // notice a new table. References handed out by getContent earlier end here.
    broadcast().cache = {};
}

void load() {
    broadcast() = BroadcastState{};
    LibraryManager::registerTable("broadcast.txt", processData);
}

const BroadcastRow* getDataContentById(int id) { return broadcast().table.find(id); }

const std::vector<std::string>& getContent(int id) { return broadcast().cache.of(broadcast().table.rows(), id); }

}  // namespace BroadCastDataLib

namespace SystemCastDataLib {

void processData(const std::string& folder, const std::string& fileName) {
    systemCast().table.processData(folder, fileName);
    systemCast().cache = {};
}

void load() {
    systemCast() = SystemCastState{};
    LibraryManager::registerTable("systembroadcast.txt", processData);
}

const SystemCastRow* getDataContentById(int id) { return systemCast().table.find(id); }
const std::map<int, SystemCastRow>& getDataContent() { return systemCast().table.rows(); }

const std::vector<std::string>& getContent(int id) { return systemCast().cache.of(systemCast().table.rows(), id); }

}  // namespace SystemCastDataLib

namespace FakeBroadcastNameDataLib {

using Table = ListedTable<FakeBroadcastNameRow, "FakeBroadcastName.txt">;

void processData(const std::string& folder, const std::string& fileName) { Table::processData(folder, fileName); }

void load() { Table::load(); }

const std::map<int, FakeBroadcastNameRow>& rows() { return Table::rows(); }

namespace {

// The lowest id wins when several names occur in the text. An empty name has to be skipped, since
// find reports an empty string as present in any text. Matching is by plain substring, so a short
// name also matches inside a longer word.
const FakeBroadcastNameRow* firstIn(std::string_view text) {
    for (const auto& [id, row] : Table::rows())
        if (!row.name.empty() && text.find(row.name) != std::string_view::npos) return &row;
    return nullptr;
}

}  // namespace

bool CheckName(std::string_view text) { return firstIn(text) != nullptr; }

std::optional<FakeSearchResult> GetFakeDataByName(std::string_view text) {
    const FakeBroadcastNameRow* row = firstIn(text);
    if (!row) return std::nullopt;
    FakePlayer p;
    p.name = row->name;
    // Group 2 with icon 7 gives head 207.
    p.head = row->group * 100 + row->icon;
    // Whole days since the server's start; the division drops the part of a day.
    const long long days = (PlayerOptData::getOldServerTime() - PlayerOptData::getserverstarttime()) / 86400;
    // Half a day after the start gives 0 days and so day 1; ten days give 11, cut to 5. The lower
    // bound also covers a clock before the start, so that the index into lv stays within 0 to 4.
    const long long day = std::clamp<long long>(1 + days, 1, 5);
    p.level = row->lv[day - 1];
    FakeSearchResult out;
    out.recommandlist.push_back(std::move(p));
    return out;
}

}  // namespace FakeBroadcastNameDataLib
