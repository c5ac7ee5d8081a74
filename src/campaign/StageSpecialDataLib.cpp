/*
 * Reads the special stage table, remembers its first row and finds rows by id or by campaign
 * number. The row constructor records the first id, so processData resets it before the table is
 * read. Campaign lookups work on the digits of the id and scan the rows, since no index by
 * campaign is kept.
 */
#include "campaign/StageSpecialDataLib.h"

#include "frame/Config_LocaleText.h"
#include "frame/Convert.h"


using LibraryManager::intAt;
using LibraryManager::listAt;
using LibraryManager::textAt;

namespace StageSpecialDataLib {
namespace {
struct State {
    DataTable<StageSpecialRow> table;
    std::optional<int> firstId;
};
State& state() {
    static State s;
    return s;
}
}  // namespace
}  // namespace StageSpecialDataLib

StageSpecialRow::StageSpecialRow(const LibraryManager::Fields& f, const std::string& table) {
    id = intAt(f, 1);
    key = id;
    const std::string sid = std::to_string(id);
    reqStage = intAt(f, 2);
    costOil = intAt(f, 3);
    exp = intAt(f, 12);
    gold = intAt(f, 13);
    dropItem = textAt(f, 14);
    itemType = listAt(f, 15);
    itemId = listAt(f, 16);
    name = Config_LocaleText::transConfig(table, 17, sid);
    modelId = intAt(f, 18);
    quality = intAt(f, 19);
    desc = Config_LocaleText::transConfig(table, 20, sid);
    dayAtkCount = intAt(f, 21);
    weather = listAt(f, 22);
    background = intAt(f, 23);
    // The first row read wins and later rows leave the id alone, so getFirstData follows the file
    // order, not the lowest id.
    auto& s = StageSpecialDataLib::state();
    if (!s.firstId) s.firstId = id;
}

namespace StageSpecialDataLib {

void processData(const std::string& folder, const std::string& fileName) {
    // Resetting after the read would lose the id that the new rows have just set.
    state().firstId.reset();
    state().table.processData(folder, fileName);
}

void load() {
    state().table.clear();
    state().firstId.reset();
    LibraryManager::registerTable("stageSpecialData.txt", processData);
}

const StageSpecialRow* getDataById(int id) { return state().table.find(id); }

const StageSpecialRow* getFirstData() { return state().firstId ? getDataById(*state().firstId) : nullptr; }

// Takes the last two digits, so 100007 gives 7. It does not check that the id belongs to a
// campaign stage.
int getCampaignIdBySpecialId(int id) { return id % 100; }

int getCampaignIdBySpecialId(const std::string& id) {
    return getCampaignIdBySpecialId(Convert::intOr(id));
}

// Dividing by 10000 must give 10, which keeps ids outside 100000 to 109999 out of the match. For
// campaign 7, id 100007 passes both tests. The result points into the table; null means that no
// row matched.
const StageSpecialRow* getDataByCampaignId(int campaign) {
    for (const auto& [id, row] : state().table.rows())
        if (id / 10000 == 10 && id % 100 == campaign) return &row;
    return nullptr;
}

}  // namespace StageSpecialDataLib
