/*
 * Joins static stage rows with the server's records into the lists that the stage screens show.
 * processData builds a normal campaign's list and processSpecialData the special map; both rebuild
 * one shared state in place, which the lookup functions then read. References and pointers handed
 * out earlier therefore follow the list built last or go stale.
 */
#include "campaign/MainStageOptData.h"

#include "platform/Log.h"

#include <algorithm>

namespace {
struct State {
    MainStageOptData::List list;
    MainStageOptData::SpecialResult special;
};
State& state() {
    static State s;
    return s;
}

void logMissing(const std::optional<StageData>& server) {
    platform::Log::write("##########Error:Stage is not found, id:" + std::to_string(server ? server->stageid() : 0));
}
}  // namespace

MainStageOptData::MainStageOptData(const StageRow* row, std::optional<StageData> server, bool locked)
    : baseData(row), serverData(std::move(server)), isLock(locked) {
    // The log reads the member, because the parameter has already been moved from.
    if (!row) logMissing(serverData);
}

MainStageOptData::MainStageOptData(const StageSpecialRow* row, std::optional<StageData> server)
    : specialBaseData(row), serverData(std::move(server)) {
    if (!row) logMissing(serverData);
}

// Without a row the server's stage id still identifies the record; 0 means neither is there.
int MainStageOptData::id() const {
    if (baseData) return baseData->id;
    if (specialBaseData) return specialBaseData->id;
    return serverData ? serverData->stageid() : 0;
}

int MainStageOptData::dayAtkCount() const {
    if (baseData) return baseData->dayAtkCount;
    return specialBaseData ? specialBaseData->dayAtkCount : 0;
}

int MainStageOptData::costOil() const {
    if (baseData) return baseData->costOil;
    return specialBaseData ? specialBaseData->costOil : 0;
}

// With rows 1, 2, 3, 4 and a record for 1 only, the list is 1 recorded, 2 to fight and 3 locked.
// The walk stops at the first row without a record, so later records are not looked at. When every
// row has one, there is no locked preview.
const MainStageOptData::List& MainStageOptData::processData(int campaign, const std::vector<StageData>& records) {
    List& out = state().list;
    out.clear();
    const auto rows = StageDataLib::getStageListByCampaign(campaign);
    for (size_t i = 0; i < rows.size(); ++i) {
        const StageRow* row = rows[i];
        // The later of two records for one stage counts.
        auto it = std::find_if(records.rbegin(), records.rend(), [&](const StageData& d) { return d.stageid() == row->id; });
        if (it != records.rend()) {
            out.emplace_back(row, *it, false);
            continue;
        }
        out.emplace_back(row, std::nullopt, false);
        if (i + 1 < rows.size()) out.emplace_back(rows[i + 1], std::nullopt, true);
        break;
    }
    return out;
}

const MainStageOptData::SpecialResult& MainStageOptData::processSpecialData(int lastWonCampaign,
                                                                           const std::vector<StageData>& records) {
    SpecialResult& out = state().special;
    out = SpecialResult{};
    for (const StageData& d : records) {
        const StageSpecialRow* row = StageSpecialDataLib::getDataById(d.stageid());
        if (!row) {
            platform::Log::write("StageSepcialData is nil, id:" + std::to_string(d.stageid()));
            continue;
        }
        // The campaign number is the last two digits of the id: 100007 gives 7.
        const int campaign = d.stageid() % 100;
        out.map.insert_or_assign(campaign, MainStageOptData(row, d));
        out.current = campaign;
    }
    if (!records.empty()) {
        // The last record counts as the furthest, so the order of the records matters. If it is
        // 100004 and campaign 6 is won, next is 5 and its id 100005; if only 4 is won, current
        // stays as the loop left it.
        const int next = records.back().stageid() % 100 + 1;
        if (next <= lastWonCampaign) {
            out.current = next;
            const int id = 100000 + next;
            if (const StageSpecialRow* row = StageSpecialDataLib::getDataById(id))
                out.map.insert_or_assign(next, MainStageOptData(row, std::nullopt));
            else
                platform::Log::write("StageSepcialData is nil, id:" + std::to_string(id));
        }
    } else if (lastWonCampaign > 0) {
        // No special stage has a record yet, so winning any normal campaign opens the first one.
        out.current = 1;
        if (const StageSpecialRow* first = StageSpecialDataLib::getFirstData())
            out.map.insert_or_assign(StageSpecialDataLib::getCampaignIdBySpecialId(first->id),
                                     MainStageOptData(first, std::nullopt));
    }
    return out;
}

int MainStageOptData::getSpecialCount(int campaign) {
    const auto& map = state().special.map;
    auto it = map.find(campaign);
    return it == map.end() ? 0 : it->second.todayCount();
}

const MainStageOptData::List& MainStageOptData::currentList() { return state().list; }
const MainStageOptData::SpecialMap& MainStageOptData::currentSpecialMap() { return state().special.map; }

// The pointer leads into the shared vector and holds only until the next processData or load.
MainStageOptData* MainStageOptData::findInCurrentList(int stageId) {
    for (auto& r : state().list)
        if (r.id() == stageId) return &r;
    return nullptr;
}

void MainStageOptData::load() { state() = State{}; }
