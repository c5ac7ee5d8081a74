/*
 * Reads the normal stage table and builds indexes beside it: the first stage, the campaigns of
 * each area and the stages of each campaign. Rows enter the indexes from their own constructor, so
 * the indexes have to be cleared before the table is read, not after. The other functions answer
 * from the table, the indexes and the digits of the stage id. Star sums also draw on the campaign
 * controller's star list and last cleared id.
 */
#include "campaign/StageDataLib.h"

#include "campaign/AreaDataLib.h"
#include "campaign/MainWorldSystem.h"
#include "frame/Config_LocaleText.h"
#include "platform/Log.h"

#include <algorithm>
#include <map>

using LibraryManager::intAt;
using LibraryManager::listAt;
using LibraryManager::textAt;

namespace StageDataLib {
namespace {
struct State {
    DataTable<StageRow> table;
    // The first row in the file, which need not be the lowest id.
    std::optional<int> firstId;
    std::map<int, std::vector<int>> areaCampaigns;  // area -> campaigns in order of appearance
    std::map<int, std::vector<int>> campaignStages;  // campaign -> stage ids in file order
    void clearIndexes() {
        firstId.reset();
        areaCampaigns.clear();
        campaignStages.clear();
    }
};
State& state() {
    static State s;
    return s;
}

// Each row registers itself as it is read, so a repeated id stays in the indexes twice.
void registerRow(int id) {
    State& s = state();
    if (!s.firstId) s.firstId = id;
    StageInfo info = getAreaIdById(id);
    // A campaign enters its area's list at its first row and is not added again, so the list
    // follows the file and not the campaign numbers.
    auto& campaigns = s.areaCampaigns[info.area];
    if (std::find(campaigns.begin(), campaigns.end(), info.campaign) == campaigns.end())
        campaigns.push_back(info.campaign);
    s.campaignStages[info.campaign].push_back(id);
}
}  // namespace
}  // namespace StageDataLib

StageRow::StageRow(const LibraryManager::Fields& f, const std::string& table) {
    id = intAt(f, 1);
    key = id;
    const std::string sid = std::to_string(id);
    name = Config_LocaleText::transConfig(table, 2, sid);
    reqStage = intAt(f, 3);
    type = intAt(f, 4);
    costOil = intAt(f, 5);
    dayAtkCount = intAt(f, 6);
    exp = intAt(f, 7);
    gold = intAt(f, 8);
    mainItem = intAt(f, 9);
    showItem1 = listAt(f, 10);
    showItem2 = listAt(f, 11);
    secondRndId = intAt(f, 12);
    resetCount = intAt(f, 13);
    resetCost = listAt(f, 14);
    // A stage selling a single refill may carry its one price without the list mark.
    if (const auto* cost = LibraryManager::fieldAt(f, 14); cost && !cost->isList && !cost->text.empty())
        resetCost = {cost->text};
    icon = textAt(f, 15);
    desc = Config_LocaleText::transConfig(table, 16, sid);
    if (const auto* pic = LibraryManager::fieldAt(f, 25)) {
        if (pic->isList) unlockpicture = pic->items;
        // A plain cell is a talk without speaker marks: one empty mark, so every line is the player's.
        else if (!pic->text.empty()) unlockpicture = {std::string()};
    }
    unlocktalk = Config_LocaleText::transConfig(table, 26, sid);
    weather = listAt(f, 27);
    background = intAt(f, 28);
    // Ties the indexes to construction: building a StageRow from fields anywhere else would add
    // its id too, while copying a row does not.
    StageDataLib::registerRow(id);
}

namespace StageDataLib {

void processData(const std::string& folder, const std::string& fileName) {
    // Has to come first: reading the table constructs the rows, which fill the indexes, and
    // clearing later would throw the new entries away.
    state().clearIndexes();
    state().table.processData(folder, fileName);
}

// Empties everything and registers the reader; the rows arrive when processData is called for the
// file.
void load() {
    state().table.clear();
    state().clearIndexes();
    LibraryManager::registerTable("stageData.txt", processData);
}

const StageRow* getDataById(int id) { return state().table.find(id); }

// Campaign and stage take two digits each: 10203 is area 1, campaign 2, stage 3.
StageInfo getAreaIdById(int id) { return {id / 10000, (id / 100) % 100, id % 100}; }

// Reverses getAreaIdById while campaign and stage stay below 100. Area 1, campaign 100, stage 1
// would give 20001, which reads back as area 2, campaign 0.
int getIdByInfo(int area, int campaign, int stage) { return area * 10000 + campaign * 100 + stage; }

const StageRow* getFirstStage() { return state().firstId ? getDataById(*state().firstId) : nullptr; }

const std::vector<int>& getCampaignListByArea(int area) {
    // A static empty list lets the function return a reference for unknown areas too. A reference
    // to a real list ends when the indexes are cleared, so callers should not keep it across a
    // reload.
    static const std::vector<int> none;
    auto it = state().areaCampaigns.find(area);
    return it == state().areaCampaigns.end() ? none : it->second;
}

// Builds a new list on each call; a stage id repeated in the file gives its row twice.
std::vector<const StageRow*> getStageListByCampaign(int campaign) {
    std::vector<const StageRow*> out;
    auto it = state().campaignStages.find(campaign);
    if (it == state().campaignStages.end()) return out;
    for (int id : it->second)
        if (const StageRow* row = getDataById(id)) out.push_back(row);
    return out;
}

std::optional<int> getAreaByCampaign(int campaign) {
    // The map runs through areas in rising order, so a campaign listed under two areas resolves to
    // the lower one.
    for (const auto& [area, campaigns] : state().areaCampaigns)
        if (std::find(campaigns.begin(), campaigns.end(), campaign) != campaigns.end()) return area;
    return std::nullopt;
}

bool checkCampainIsLast(int area, int campaign) {
    auto it = state().areaCampaigns.find(area);
    if (it == state().areaCampaigns.end() || it->second.empty()) {
        platform::Log::write("##########Error:AreaID is not Exist, id:" + std::to_string(area));
        return false;
    }
    // Last means last to appear in the file, not the highest number.
    return it->second.back() == campaign;
}

// Moves on to the next area when the campaign closes its area and the next one has a row in the
// area table; otherwise the area stays as it is.
int getCurrentActiveArea(int area, int campaign) {
    if (checkCampainIsLast(area, campaign) && AreaDataLib::getDataById(area + 1)) return area + 1;
    return area;
}

// Campaign numbers run on across areas. After area 1, campaign 5 it tries stage 10601, then 20601;
// a campaign without a stage 1 is not found.
std::optional<AreaCampaign> getNextInfoByCurrent(int area, int campaign) {
    if (getDataById(getIdByInfo(area, campaign + 1, 1))) return AreaCampaign{area, campaign + 1};
    if (getDataById(getIdByInfo(area + 1, campaign + 1, 1))) return AreaCampaign{area + 1, campaign + 1};
    return std::nullopt;
}

StarSum getAreaAllStarByCampaign(int campaign) {
    StarSum sum;
    const auto& stars = MainWorldSystem::getStarList();
    const int last = MainWorldSystem::getLastStagaID();
    for (const StageRow* row : getStageListByCampaign(campaign)) {
        sum.possible += 3;
        // Progress is compared by id, so stages past the last cleared one add to the possible
        // stars but win none.
        if (row->id > last) continue;
        auto it = std::find_if(stars.begin(), stars.end(), [&](const StageData& d) { return d.stageid() == row->id; });
        // A cleared stage missing from the star list counts as a full 3 stars. With stages 10101
        // to 10103, last cleared 10102 and a list holding just 10101 with 2 stars, the sum is 5 of
        // 9.
        sum.won += it == stars.end() ? 3 : it->star();
    }
    return sum;
}

// An area without campaigns gives 0 of 0, so check the total before dividing by it.
StarSum getAreaAllStarByArea(int area) {
    StarSum sum;
    for (int campaign : getCampaignListByArea(area)) {
        StarSum one = getAreaAllStarByCampaign(campaign);
        sum.won += one.won;
        sum.possible += one.possible;
    }
    return sum;
}

}  // namespace StageDataLib
