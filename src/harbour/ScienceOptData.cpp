/*
 * Holds the player's science levels and works out the science badge from them. processData
 * rebuilds the records and then runs tips(), which also runs on EVENT_SCIENCE_FALG. tips()
 * combines the records with the price table, player level, gold and research items, and passes the
 * verdict to CanUseSystem.
 */
#include "harbour/ScienceOptData.h"

#include "frame/EventDefines.h"
#include "frame/EventManager.h"
#include "harbour/CanUseSystem.h"
#include "harbour/ScienceLib.h"
#include "player/PlayerOptData.h"
#include "player/WarehouseOptData.h"

namespace {
struct State {
    std::vector<ScienceRecord> list;
};
State& st() {
    static State s;
    return s;
}

int researchItems() {
    const WarehouseItem* item = WarehouseOptData::getBagitemById(ScienceDataLib::RESEARCH_ITEM);
    return item ? item->serverData.count : 0;
}
}  // namespace

namespace ScienceOptData {

void load() {
    st() = State{};
    // A new bag may change the research item's count.
    EventManager::addEventListener(EventDefines::EVENT_SCIENCE_FALG, [] { tips(); });
}

void processData(const std::vector<int>& levels) {
    std::vector<ScienceRecord> list;
    list.reserve(levels.size());
    for (size_t i = 0; i < levels.size(); ++i) {
        const int id = static_cast<int>(i) + 1;
        list.push_back({id, levels[i], ScienceDataLib::getDataByIdAndLevel(id, levels[i])});
    }
    st().list = std::move(list);
    tips();
}

// The pointer reaches into the list, so the next processData or load makes it stale.
const ScienceRecord* getOptDataById(int id) {
    for (const auto& r : st().list)
        if (r.id == id) return &r;
    return nullptr;
}

const std::vector<ScienceRecord>& getScienceList() { return st().list; }

void tips() {
    bool on = false;
    const int level = PlayerOptData::getLevel();
    if (level >= BADGE_LEVEL) {
        const long long gold = PlayerOptData::getGold();
        const int items = researchItems();
        for (const ScienceRow* row : ScienceLib::inOrder()) {
            const ScienceRecord* rec = getOptDataById(row->id);
            if (!rec) continue;
            // A science at level 15 is tested with the price of level 16, which also needs player
            // level 16 or higher.
            const int next = rec->serverData + 1;
            const ScienceCost* cost = ScienceDataLib::getDataByIdAndLevel(row->id, next);
            if (!cost || next > level || cost->costGold > gold) continue;
            // The item count matters only when costItem is non-zero; costCount alone blocks
            // nothing.
            if (cost->costItem != 0 && items < cost->costCount) continue;
            on = true;
            break;
        }
    }
    // Also reached below BADGE_LEVEL, where it turns the flag off.
    CanUseSystem::setScienceUseFlag(on);
}

}  // namespace ScienceOptData
