/*
 * Holds the bag as one static state and swaps in a whole new list each time the server sends one.
 * processData compares the old and new totals for the bag badge, replaces the entries, then
 * announces the change and recomputes the military badge. MilitaryTips also runs on player data
 * and on the rank refresh event, since it depends on gold, honour and salary and not on the bag.
 */
#include "player/WarehouseOptData.h"

#include "frame/CanUseFlags.h"
#include "frame/EventDefines.h"
#include "frame/EventManager.h"
#include "net/BasicWatcher.h"
#include "player/ItemDataLib.h"
#include "player/PlayerOptData.h"
#include "profile/MilitaryRankDataLib.h"
#include "profile/MilitarySystem.h"

#include "common.pb.h"

namespace WarehouseOptData {

namespace {

struct State {
    std::vector<WarehouseItem> bag;
    bool loaded = false;
};

State& st() {
    static State s;
    return s;
}

long long total(const std::vector<WarehouseItem>& bag) {
    long long n = 0;
    for (const WarehouseItem& e : bag) n += e.serverData.count;
    return n;
}

}  // namespace

void load() {
    st() = State{};
    BasicWatcher::setUserDataStep("WarehouseOptData.MilitaryTips", [](google::protobuf::Message&) { MilitaryTips(); });
    // The rank's replies ask for the badge again.
    EventManager::addEventListener(EventDefines::EVENT_MILITARY_REFRESH, [] { MilitaryTips(); });
}

void processData(const std::vector<const PropData*>& list) {
    State& s = st();
    s.loaded = true;
    const long long before = total(s.bag);
    long long after = 0;
    for (const PropData* p : list)
        if (p) after += p->count();
    // Only the sums count: 10 items becoming 12 raise the badge, but losing three of one item and
    // gaining three of another does not. A first list, coming after a total of 0, stays quiet.
    if (before != 0 && before < after) CanUseSystem::setBagUseFlag(true);

    std::vector<WarehouseItem> bag;
    bag.reserve(list.size());
    for (const PropData* p : list) {
        if (!p) continue;
        WarehouseItem e;
        e.baseData = ItemDataLib::getItemById(p->id());
        e.serverData.id = p->id();
        e.serverData.count = p->count();
        bag.push_back(e);
    }
    // Pointers from getBagitemById die here. The swap comes before the event so that listeners
    // read the new counts.
    s.bag = std::move(bag);

    // The research badge counts the research item.
    EventManager::dispatchGameEvent(EventDefines::EVENT_SCIENCE_FALG);
    MilitaryTips();
}

const std::vector<WarehouseItem>& getBagitemList() { return st().bag; }

const WarehouseItem* getBagitemById(int itemId) {
    for (const WarehouseItem& e : st().bag)
        if (e.serverData.id == itemId) return &e;
    return nullptr;
}

bool getflag() { return st().loaded; }

void MilitaryTips() {
    bool badge = false;
    // A promotion within reach, or a salary not yet taken at a rank that pays one.
    if (const MilitaryRankRow* current = MilitaryRankDataLib::getDataByid(PlayerOptData::getMilitaryranktype())) {
        // At the highest rank there is no next row, and only the salary can light the badge.
        const MilitaryRankRow* next = MilitaryRankDataLib::getDataByindex(current->index + 1);
        if (next && next->gold <= PlayerOptData::getGold() && next->honour <= PlayerOptData::getMilitaryrankhon())
            badge = true;
        // An empty optional means the salary state is not known yet, which must not count as
        // untaken.
        const std::optional<bool> hasReward = MilitarySystem::hasReward();
        if (hasReward && !*hasReward && current->diamond != 0) badge = true;
    }
    CanUseSystem::setMilitaryUseFlag(badge);
}

}  // namespace WarehouseOptData
