#include "WelfareTierClaims.h"

#include "Gifts.h"
#include "ReplyKit.h"
#include "Server.h"

#include "frame/Config.h"
#include "frame/LibraryManager.h"

#include "player.pb.h"
#include "welfare.pb.h"

#include <algorithm>
#include <map>
#include <string>

namespace standin {

namespace {

constexpr std::int64_t kDay = 86400;
constexpr int kRebateSwitch = 12;

// Tier id: column c (2 the gems needed, 3 the reward).
std::map<int, int> tierColumn(const char* file, int c) {
    std::map<int, int> out;
    for (const auto& f : LibraryManager::parse(std::string(Config::CONFIG_PATH), file).rows)
        out[LibraryManager::intAt(f, 1)] = LibraryManager::intAt(f, c);
    return out;
}

struct Tiers {
    std::map<int, int> recharge = tierColumn("rechargeReward.txt", 2);
    std::map<int, int> rebate = tierColumn("costReward.txt", 2);
    std::map<int, int> rechargeGift = tierColumn("rechargeReward.txt", 3);
    std::map<int, int> rebateItem = tierColumn("costReward.txt", 3);
};

const Tiers& tiers(Server& server) {
    return server.shared<Tiers>("welfare tiers", [] { return Tiers{}; });
}

std::int64_t floorDiv(std::int64_t a, std::int64_t b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

// The recharge rewards run from the server's opening to the midnight (server zone) after its
// seventh day.
bool rechargeRunning(Server& server) {
    const std::int64_t opened = playerRecord(server).serverstarttime();
    const std::int64_t z = static_cast<std::int64_t>(server.scenario().zone) * 3600;
    const std::int64_t end = (floorDiv(opened + z, kDay) + 7) * kDay - z;
    return server.now() < end;
}

// The spending rebate runs while the scenario's switch 12 is on and the clock is inside it.
bool rebateRunning(Server& server) {
    const auto it = server.scenario().raw.find("switches");
    if (it == server.scenario().raw.end() || !it->is_array()) return false;
    for (const auto& e : *it) {
        if (!e.is_object() || e.value("index", 0) != kRebateSwitch || !e.value("enable", true)) continue;
        const std::int64_t now = server.now();
        if (now >= e.value("start", std::int64_t{0}) && now <= e.value("end", std::int64_t{0})) return true;
    }
    return false;
}

template <class List>
bool has(const List& list, int v) {
    return std::find(list.begin(), list.end(), v) != list.end();
}

}  // namespace

// Recharge rewards: 2 taken already, 3 unknown tier or too little recharged, 4 the activity is
// over. Spending rebate: 1 taken already, 2 too little spent, 3 the event is over, 4 unknown tier.
std::optional<int> claimTierTab(Server& server, DseActivityData& r, int id, int tier) {
    if (id == 100) {
        const auto& t = tiers(server).recharge;
        const auto row = t.find(tier);
        if (row == t.end() || row->second <= 0) return 3;
        if (has(r.rechargelist(), tier)) return 2;
        if (!rechargeRunning(server)) return 4;
        if (r.rechargecount() < row->second) return 3;
        r.add_rechargelist(tier);
        grantGift(server, tiers(server).rechargeGift.at(tier));
        return 0;
    }
    if (id == 10) {
        const auto& t = tiers(server).rebate;
        const auto row = t.find(tier);
        if (row == t.end() || row->second <= 0) return 4;
        if (has(r.costlist(), tier)) return 1;
        if (!rebateRunning(server)) return 3;
        if (r.costcount() < row->second) return 2;
        r.add_costlist(tier);
        give(server, tiers(server).rebateItem.at(tier), 1);
        return 0;
    }
    return std::nullopt;
}

}  // namespace standin
