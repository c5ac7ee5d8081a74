/*
 * Joins the player's building level with the table rows into six records, which the harbour and
 * the upgrade screen look up by id.
 */
#include "harbour/BuildingOptData.h"

#include "player/PlayerOptData.h"

namespace {
struct State {
    std::vector<BuildingRecord> list;
};
State& st() {
    static State s;
    return s;
}
}  // namespace

namespace BuildingOptData {

void load() { st() = State{}; }

void processData() {
    const int level = PlayerOptData::getBuildlevels();
    std::vector<BuildingRecord> list;
    list.reserve(BUILDING_COUNT);
    for (int id = 1; id <= BUILDING_COUNT; ++id) {
        list.push_back({id, BuildingLib::getDataById(id), level, BuildingDataLib::getDataByIdAndLv(id, level)});
    }
    // The whole list is replaced, so record pointers from getOptDataById() do not outlive the next
    // rebuild. An entry that was null because the level table was unread stays null until then.
    st().list = std::move(list);
}

const std::vector<BuildingRecord>& getBuildingList() { return st().list; }

const BuildingRecord* getOptDataById(int id) {
    const auto& list = st().list;
    if (id < 1 || id > static_cast<int>(list.size())) return nullptr;
    return &list[id - 1];
}

int getLevelById(int id) {
    const BuildingRecord* r = getOptDataById(id);
    return r ? r->serverData : 0;
}

}  // namespace BuildingOptData
