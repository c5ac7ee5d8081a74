/*
 * Reads the arena's text tables into typed rows and answers lookups on them. Four tables share the
 * ListedTable template, and their namespaces just forward to it. The honour brackets are kept in a
 * vector instead, because a rank is found by comparing neighbouring rows rather than by key. Two
 * lookups reach beyond this data: the honour bonus depends on the player's VIP level, and a slot's
 * level gate is found through its special stage.
 */
#include "arena/ArenaTables.h"

#include "campaign/StageSpecialDataLib.h"
#include "channels/ViplDataLib.h"
#include "frame/Config_LocaleText.h"
#include "frame/Convert.h"
#include "player/PlayerOptData.h"

using LibraryManager::intAt;
using LibraryManager::listAt;
using LibraryManager::textAt;

ArenaExchangeRow::ArenaExchangeRow(const LibraryManager::Fields& f, const std::string& table) {
    id = textAt(f, 1);
    key = id;
    // The localized text is looked up by table, field number and row id, so id must be read before
    // the name and the description.
    name = Config_LocaleText::transConfig(table, 2, id);
    itemId = textAt(f, 3);
    itemCount = textAt(f, 4);
    itemCost = textAt(f, 5);
    buyRank = textAt(f, 6);
    buyTimeLimited = textAt(f, 7);
    buyLevelLimited = textAt(f, 8);
    rank = textAt(f, 9);
    desc_l = Config_LocaleText::transConfig(table, 10, id);
}

ArenaNpcRow::ArenaNpcRow(const LibraryManager::Fields& f, const std::string& table) {
    id = intAt(f, 1);
    key = id;
    level = intAt(f, 2);
    // The locale lookup takes the id as text, hence the second read of field 1 beside the integer
    // one.
    name = Config_LocaleText::transConfig(table, 3, textAt(f, 1));
}

RobNpcRow::RobNpcRow(const LibraryManager::Fields& f, const std::string& table) {
    id = intAt(f, 1);
    key = id;
    name = Config_LocaleText::transConfig(table, 2, textAt(f, 1));
    // The eight positions fill fields 3 to 10: n = 0 reads field 3 and n = 7 reads field 10, which
    // puts camp at 11. A change in the size of pos would shift that.
    for (size_t n = 0; n < pos.size(); ++n) pos[n] = intAt(f, static_cast<int>(n) + 3);
    camp = intAt(f, 11);
}

// No key is set here, as the row does not know its place in the file; processData numbers it after
// adding it.
ArenaScoreRow::ArenaScoreRow(const LibraryManager::Fields& f, const std::string&) {
    rank = intAt(f, 1);
    score = intAt(f, 2);
    match = intAt(f, 3);
    honor = intAt(f, 4);
}

PlayGameStageRow::PlayGameStageRow(const LibraryManager::Fields& f, const std::string&) {
    id = intAt(f, 1);
    key = id;
    stage = listAt(f, 2);
    weight = textAt(f, 3);
}

namespace ArenaExchangeDataLib {
using Table = ListedTable<ArenaExchangeRow, "arenaExchangeData.txt">;
void processData(const std::string& folder, const std::string& fileName) { Table::processData(folder, fileName); }
void load() { Table::load(); }
const std::map<std::string, ArenaExchangeRow>& getDataList() { return Table::rows(); }
const ArenaExchangeRow* getDataById(const std::string& id) { return Table::find(id); }
}  // namespace ArenaExchangeDataLib

namespace ArenaNPCDataLib {
using Table = ListedTable<ArenaNpcRow, "arenaNPCData.txt">;
void processData(const std::string& folder, const std::string& fileName) { Table::processData(folder, fileName); }
void load() { Table::load(); }
const ArenaNpcRow* getDataById(int id) { return Table::find(id); }
const ArenaNpcRow* ofUid(const std::string& uid) {
    // A uid that does not parse as a number yields null before the table is searched.
    const auto n = Convert::asInt(uid);
    return n ? getDataById(*n) : nullptr;
}
}  // namespace ArenaNPCDataLib

namespace robNPCDataLib {
using Table = ListedTable<RobNpcRow, "robNPCData.txt">;
void processData(const std::string& folder, const std::string& fileName) { Table::processData(folder, fileName); }
void load() { Table::load(); }
const RobNpcRow* getDataByid(int id) { return Table::find(id); }
const RobNpcRow* ofUid(const std::string& uid) {
    const auto n = Convert::asInt(uid);
    return n ? getDataByid(*n) : nullptr;
}
}  // namespace robNPCDataLib

namespace ArenaScoreDataLib {
namespace {
// Kept in file order: the brackets are read by position, not by key.
std::vector<ArenaScoreRow>& rows() {
    static std::vector<ArenaScoreRow> r;
    return r;
}
}  // namespace
void processData(const std::string& folder, const std::string& fileName) {
    // Clearing first keeps a repeated read from doubling the brackets, but it also invalidates
    // every row pointer handed out earlier.
    rows().clear();
    const LibraryManager::Parsed parsed = LibraryManager::parse(folder, fileName);
    for (const auto& f : parsed.rows) {
        rows().emplace_back(f, parsed.name);
        // The size is read after the row was added, so the first row gets key 1.
        rows().back().key = static_cast<int>(rows().size());
    }
}
void load() {
    rows().clear();
    LibraryManager::registerTable("arenaScoreData.txt", processData);
}
const ArenaScoreRow* getDataById(int rank) {
    const auto& r = rows();
    if (r.empty()) return nullptr;
    // A row covers the ranks from its own up to just before the next row's, so the file must be in
    // ascending rank order. With rows at 1, 11 and 51, rank 20 gives the second. Ranks 0 and 60
    // match no pair and fall through to the last row, as does any rank when there is a single row.
    for (size_t i = 0; i + 1 < r.size(); ++i)
        if (r[i].rank <= rank && r[i + 1].rank > rank) return &r[i];
    return &r.back();
}
std::vector<const ArenaScoreRow*> getData() {
    // The pointers refer to the stored rows and hold until the table is loaded or read again.
    std::vector<const ArenaScoreRow*> out;
    for (const auto& row : rows()) out.push_back(&row);
    return out;
}
int honourFor(int rank) {
    const ArenaScoreRow* row = getDataById(rank);
    if (!row) return 0;
    const VipLevelRow* vip = ViplDataLib::getDataBylevel(PlayerOptData::getViplevel());
    // A VIP level without a row counts as no bonus, not as an error.
    const int pct = vip ? vip->honour : 0;
    if (pct == 0) return row->honor;
    // Adding 99 before the division rounds a positive share up: honour 250 at 15 percent gives
    // 3750, then 3849 / 100 = 38, for 288 in total. The product is formed in 64 bits so that it
    // cannot overflow an int.
    const long long bonus = (static_cast<long long>(row->honor) * pct + 99) / 100;
    return static_cast<int>(row->honor + bonus);
}
}  // namespace ArenaScoreDataLib

namespace PlayGameStageDataLib {
using Table = ListedTable<PlayGameStageRow, "playGameStageData.txt">;
void processData(const std::string& folder, const std::string& fileName) { Table::processData(folder, fileName); }
void load() { Table::load(); }
std::optional<std::string> getStageDataById(int slot) {
    const PlayGameStageRow* row = Table::find(slot);
    if (!row || row->stage.empty()) return std::nullopt;
    // Only the first entry of the stage list counts; the empty check above is what makes front()
    // valid.
    return row->stage.front();
}
std::optional<int> levelGate(int slot) {
    // Three steps lead to the level: slot to stage id, id to special stage, special stage to
    // reqStage. A gap at any of them gives no gate, which callers must tell apart from a gate of
    // 0.
    const auto stage = getStageDataById(slot);
    if (!stage) return std::nullopt;
    const StageSpecialRow* special = StageSpecialDataLib::getDataById(Convert::intOr(*stage));
    if (!special) return std::nullopt;
    return special->reqStage;
}
}  // namespace PlayGameStageDataLib
