/*
 * Holds the latest shop-data and scouting-data replies in one static store per namespace and works
 * out limits and cool-downs from them on request. load empties a store, setData replaces its
 * content and marks it received.
 */
#include "shop/ShopModels.h"

#include "shop/ShopTables.h"

#include <algorithm>

namespace ShopOptData {
namespace {
struct State {
    std::vector<int> once;
    std::vector<ShopBuyData> today;
    bool received = false;
};
State& st() {
    static State s;
    return s;
}
}  // namespace

void load() { st() = State{}; }

void setData(const ShopData* data) {
    State& s = st();
    s.once.clear();
    s.today.clear();
    if (data) {
        s.once.assign(data->oncebuyid().begin(), data->oncebuyid().end());
        s.today.assign(data->todaybuylist().begin(), data->todaybuylist().end());
    }
    // Set for an absent record too: getInit tells that a reply came, not that it held anything.
    s.received = true;
}

std::optional<int> OnceItemById(int id) {
    const auto& once = st().once;
    if (std::find(once.begin(), once.end(), id) != once.end()) return id;
    return std::nullopt;
}

// The pointer leads into the stored list, so it is void after the next setData or load.
const ShopBuyData* DayItemById(int id) {
    for (const ShopBuyData& b : st().today)
        if (b.id() == id) return &b;
    return nullptr;
}

bool getInit() { return st().received; }

int remaining(int id, int countLimit) {
    const ShopBuyData* today = DayItemById(id);
    // A limit of 5 with 2 bought today leaves 3.
    if (countLimit >= 1 && today) return countLimit - today->count();
    return countLimit;
}

}  // namespace ShopOptData

namespace SpyOptData {
namespace {
struct State {
    DseSpyData data;
    bool received = false;
};
State& st() {
    static State s;
    return s;
}
}  // namespace

void load() { st() = State{}; }

void setData(const DseSpyData& message) {
    st().data.CopyFrom(message);
    st().received = true;
}

const DseSpyData& GetServerData() { return st().data; }
bool received() { return st().received; }

std::optional<std::int64_t> lastTime(int tier) {
    const auto& list = st().data.lasttimelist();
    if (tier < 1 || tier > list.size()) return std::nullopt;
    return list.Get(tier - 1);
}

std::int64_t remaining(int tier, std::int64_t now) {
    const auto last = lastTime(tier);
    if (!last || *last == 0) return 0;
    const SpyRow* row = SpyDataLib::getDataBySpyId(tier);
    const std::int64_t cd = row ? row->cd : 0;
    // With cd 600, a last draw at 1000 and now 1200, 400 seconds are left; from 1600 on the draw
    // is ready.
    return cd - (now - *last);
}

bool freeReady(int tier, std::int64_t now) { return remaining(tier, now) <= 0; }

}  // namespace SpyOptData
