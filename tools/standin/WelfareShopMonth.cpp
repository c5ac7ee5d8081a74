/*
 * Keeps the shop and calendar parts of a welfare record that the caller owns, changing it in place
 * and answering with result codes. Rows read from three sample tables decide what goods cost and
 * contain, what a calendar day gives and how many free refreshes a VIP level may hold. Payments
 * and rewards go through the helpers on the player's account, and the record is marked once they
 * have gone through. Call accrue before refresh, or free refreshes already due are missed and an
 * item or diamonds are spent instead.
 */
#include "WelfareShopMonth.h"

#include "ReplyKit.h"

#include "frame/Config.h"
#include "frame/Constants.h"
#include "frame/LibraryManager.h"

#include "common.pb.h"
#include "player.pb.h"
#include "welfare.pb.h"

#include <algorithm>
#include <map>
#include <vector>

namespace standin::welfare {

namespace {

struct Goods {
    int index = 0, type = 0, item = 0, count = 0, costType = 0, costValue = 0;
};
// index is the day's place within its month, and a vip of 0 means the day is never doubled.
struct Day {
    int id = 0, month = 0, index = 0, type = 0, item = 0, count = 0, vip = 0;
};
struct Tables {
    std::map<int, Goods> goods;    // by index
    std::map<int, Day> days;       // by id
    std::map<int, int> freeCap;    // VIP level: free refreshes it lets accumulate
};

Tables readTables() {
    using LibraryManager::intAt;
    Tables t;
    const std::string folder(Config::CONFIG_PATH);
    // A later row with the same key replaces the earlier one, here and in the two tables below.
    for (const auto& f : LibraryManager::parse(folder, "misteryShopDropData.txt").rows)
        t.goods[intAt(f, 1)] = {intAt(f, 1), intAt(f, 3), intAt(f, 4), intAt(f, 5), intAt(f, 7), intAt(f, 8)};
    for (const auto& f : LibraryManager::parse(folder, "monthSignIn.txt").rows)
        t.days[intAt(f, 1)] = {intAt(f, 1), intAt(f, 2), intAt(f, 3), intAt(f, 4), intAt(f, 5), intAt(f, 6), intAt(f, 7)};
    for (const auto& f : LibraryManager::parse(folder, "vip.txt").rows) t.freeCap[intAt(f, 1)] = intAt(f, 19);
    return t;
}

const Tables& tables() {
    static LazyTables<Tables, readTables> t;
    return t.table();
}

// In seconds. As a whole number of hours it fits the record's hourly lastfreetime without
// rounding.
constexpr long long kFreeEvery = 7200;

int vipOf(Server& server) {
    const DseUserData* r = recordOf(server);
    return r ? r->viplevel() : 0;
}

// A VIP level without a row gets a cap of 0, so accrue earns it nothing.
int capOf(Server& server) {
    const auto& caps = tables().freeCap;
    const auto it = caps.find(vipOf(server));
    return it == caps.end() ? 0 : it->second;
}

// The goods table's currencies.
constexpr int kPayDiamonds = 1, kPayGold = 2;

// Takes the price in its currency (gold, else diamonds); false, nothing taken, when short.
bool pay(Server& server, int currency, long long price) {
    DseUserData* r = recordOf(server);
    // Without a player record only a price of zero or less goes through.
    if (!r) return price <= 0;
    return currency == kPayGold ? payGold(r, price) : payDiamonds(r, price);
}

// The month (1 to 12) of the server's clock in the server's zone.
int monthNow(Server& server) {
    const long long t = server.now() + static_cast<long long>(server.scenario().zone) * 3600;
    long long days = t / 86400;
    // Civil date from days since 1970-01-01.
    days += 719468;
    // Years are counted from March, which puts the leap day last. For 1970-01-01, days is 719468,
    // era 4, doe 135080, yoe 369, doy 306 and mp 10, giving month 1.
    const long long era = (days >= 0 ? days : days - 146096) / 146097;
    const long long doe = days - era * 146097;
    const long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const long long mp = (5 * doy + 2) / 153;
    return static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
}

}  // namespace

ShopRules shopRules(const nlohmann::json* section) {
    ShopRules r;
    if (!section) return r;
    const auto it = section->find("misteryshop");
    if (it == section->end() || !it->is_object()) return r;
    r.accrue = boolOf(*it, "accrue", r.accrue);
    r.refreshPrice = intOf(*it, "refreshprice", r.refreshPrice);
    return r;
}

void accrue(Server& server, const ShopRules& rules, DseActivityData& record) {
    if (!rules.accrue) return;
    MisteryShopData* shop = record.mutable_misteryshop();
    const int cap = capOf(server);
    const long long now = server.now();
    // At the cap lastfreetime stays where it is, however old; refresh moves it when it takes from
    // a full count.
    if (shop->freetimes() >= cap) return;
    const long long last = static_cast<long long>(shop->lastfreetime()) * 3600;
    // With lastfreetime 100 and the clock at hour 105, two are earned and lastfreetime becomes
    // 104, so the odd hour still counts. Those above the cap are dropped.
    const long long earned = (now - last) / kFreeEvery;
    if (earned <= 0) return;
    const long long free = std::min<long long>(cap, shop->freetimes() + earned);
    shop->set_freetimes(static_cast<int>(free));
    // The next one counts from the last one earned, in the record's whole hours.
    shop->set_lastfreetime(static_cast<int>((last + earned * kFreeEvery) / 3600));
}

int buy(Server& server, DseActivityData& record, int slot) {
    MisteryShopData* shop = record.mutable_misteryshop();
    if (slot < 0 || slot >= shop->shoplist_size() || shop->shoplist(slot).hasbuy()) return 4;
    const auto& goods = tables().goods;
    const auto it = goods.find(shop->shoplist(slot).id());
    if (it != goods.end()) {
        // Payment comes before the grant and the sold mark, so a refusal leaves the slot on sale.
        if (!pay(server, it->second.costType, it->second.costValue)) return 6;
        grantReward(server, it->second.type, it->second.item, it->second.count);
    }
    shop->mutable_shoplist(slot)->set_hasbuy(true);
    return 0;
}

int refresh(Server& server, const ShopRules& rules, DseActivityData& record) {
    MisteryShopData* shop = record.mutable_misteryshop();
    if (shop->freetimes() > 0) {
        // A refresh taken at the cap starts the two hours of the next one from now.
        if (shop->freetimes() >= capOf(server)) shop->set_lastfreetime(static_cast<int>(server.now() / 3600));
        // Lowered after the cap test, which needs the count as it stood before this refresh.
        shop->set_freetimes(shop->freetimes() - 1);
    } else if (held(server, kRefreshItem) > 0) {
        give(server, kRefreshItem, -1);
    } else if (!pay(server, kPayDiamonds, rules.refreshPrice)) {
        return 3;
    }
    // The next goods of the table, as many as were on offer, round the table; without a table
    // the same goods go back on sale.
    const auto& goods = tables().goods;
    if (goods.empty()) {
        for (auto& e : *shop->mutable_shoplist()) e.set_hasbuy(false);
        return 0;
    }
    const int size = std::max(1, shop->shoplist_size());
    // Read before the list is cleared, since the new offer continues after the last id shown.
    int from = shop->shoplist_size() > 0 ? shop->shoplist(shop->shoplist_size() - 1).id() : 0;
    shop->clear_shoplist();
    for (int k = 0; k < size; ++k) {
        // With ids 1 to 5 and an offer of three ending in 4, the next is 5, 1, 2. A table smaller
        // than the offer repeats goods.
        auto it = goods.upper_bound(from);
        if (it == goods.end()) it = goods.begin();
        from = it->first;
        shop->add_shoplist()->set_id(from);
    }
    return 0;
}

int signMonth(Server& server, DseActivityData& record, int rowId, const DropList& fallback, DropList& reward) {
    // Cleared first, so a refused sign-in hands back no reward.
    reward.Clear();
    if (!record.monthsign_cantake()) return 1;
    const auto& days = tables().days;
    const auto it = days.find(rowId);
    // The fallback skips the month and order checks, yet still uses up today's sign-in.
    if (it == days.end()) {
        reward = fallback;
    } else {
        const Day& d = it->second;
        // After four days signed, only the row with index 5 of the current month passes.
        if (d.month != monthNow(server) || d.index != record.monthsigntake() + 1) return 2;
        const int times = d.vip > 0 && vipOf(server) >= d.vip ? 2 : 1;
        DropData* e = reward.add_droplist();
        e->set_type(d.type);
        e->set_id(d.item);
        e->set_count(d.count * times);
    }
    for (const DropData& e : reward.droplist()) grantReward(server, e.type(), e.id(), e.count());
    record.set_monthsign_cantake(false);
    record.set_monthsigntake(record.monthsigntake() + 1);
    return 0;
}

}  // namespace standin::welfare
