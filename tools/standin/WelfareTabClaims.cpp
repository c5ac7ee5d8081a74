#include "WelfareTabClaims.h"

#include "Gifts.h"
#include "ReplyKit.h"
#include "Server.h"

#include "frame/Config.h"
#include "frame/LibraryManager.h"

#include "player.pb.h"
#include "welfare.pb.h"

#include <cstdlib>
#include <map>
#include <string>

namespace standin {

namespace {

// Growth fund price in diamonds; the client shows the same figure.
constexpr int kGrowUpPrice = 998;
// Oil of one supply before the military rank's bonus; the client shows the same figure.
constexpr int kOilSupply = 60;
// The first-charge gift; the client shows the same gift.
constexpr int kFirstChargeGift = 96;
// The open-server days of a new user's series follow the 30 of the first.
constexpr int kNewUserDays = 30;

// Column 1 to column c of a sample table, in key order.
std::map<int, int> column(const char* file, int c) {
    std::map<int, int> out;
    for (const auto& f : LibraryManager::parse(std::string(Config::CONFIG_PATH), file).rows)
        out[LibraryManager::intAt(f, 1)] = LibraryManager::intAt(f, c);
    return out;
}

// Claims the server turns down whatever the record says (the scenario's "welfare" section:
// "refuse": {"<claim id>": code}), for what the record cannot show: an event over, a gift gone.
std::map<int, int> refusals(const Scenario& scenario) {
    std::map<int, int> out;
    const nlohmann::json* w = sectionOf(scenario, "welfare");
    if (!w) return out;
    const auto r = w->find("refuse");
    if (r == w->end() || !r->is_object()) return out;
    for (const auto& [id, code] : r->items())
        if (code.is_number_integer()) out[std::atoi(id.c_str())] = code.get<int>();
    return out;
}

struct Tables {
    std::map<int, int> rewardLevels = column("levelReward.txt", 1);  // level: level
    std::map<int, int> stepLevel = column("growUpPlan.txt", 2);      // step: level needed
    std::map<int, int> stepCash = column("growUpPlan.txt", 3);       // step: diamonds
    std::map<int, int> signInGift = column("signInReward.txt", 2);   // day: gift
    std::map<int, int> dayGift = column("monthReward.txt", 2);       // open-server day: gift
    std::map<int, int> levelGift = column("levelReward.txt", 2);     // level: gift
    std::map<int, int> vipGift = column("vipReward.txt", 2);         // VIP level: gift
    std::map<int, int> refused;
};

const Tables& tables(Server& server) {
    return server.shared<Tables>("welfare tabs", [&server] {
        Tables t;
        t.refused = refusals(server.scenario());
        return t;
    });
}

// The hour of the server clock in the server's zone.
int serverHour(Server& server) {
    const std::int64_t local = server.now() + static_cast<std::int64_t>(server.scenario().zone) * 3600;
    return static_cast<int>(((local % 86400) + 86400) % 86400 / 3600);
}

// A once-a-day flag: 2 when already taken, else taken.
int take(bool taken, void (DseActivityData::*set)(bool), DseActivityData& r) {
    if (taken) return 2;
    (r.*set)(true);
    return 0;
}

// One oil supply: 60 and the military rank's oil privileges, rounded up, into the player record.
int supplyOil(Server& server, bool taken, void (DseActivityData::*set)(bool), DseActivityData& r) {
    const int res = take(taken, set, r);
    if (res != 0) return res;
    DseUserData& player = playerRecord(server);
    const long long bonus = rankBonusMilli(server, "5", kOilSupply);
    player.set_oil(cappedSum(player.oil(), kOilSupply + (bonus + 999) / 1000));
    return 0;
}

// A claim taken: its row's gift, when the table has the row, goes to the player.
int pay(Server& server, const std::map<int, int>& gifts, int row) {
    if (const auto gift = gifts.find(row); gift != gifts.end()) grantGift(server, gift->second);
    return 0;
}

}  // namespace

// Codes: 0 taken, its gift paid; 2 already taken; 3 not due (outside its window, level or VIP too
// low, nothing left). Growth fund purchase: 1 already bought, 2 diamonds short. Growth fund step:
// 1 not bought, 2 level too low, 3 not the next step.
std::optional<int> claimRewardTab(Server& server, DseActivityData& r, int id, int type) {
    if (const auto no = tables(server).refused.find(id); no != tables(server).refused.end()) return no->second;
    DseUserData& player = playerRecord(server);
    const int hour = serverHour(server);
    switch (id) {
    case 1:
        if (hour < 12 || hour >= 14) return 3;
        return supplyOil(server, r.oil_noon(), &DseActivityData::set_oil_noon, r);
    case 2:
        if (hour < 18 || hour >= 20) return 3;
        return supplyOil(server, r.oil_evening(), &DseActivityData::set_oil_evening, r);
    case 3:
        if (r.signin_received()) return 2;
        if (r.signin() >= 7) return 3;
        r.set_signin_received(true);
        r.set_signin(r.signin() + 1);
        return pay(server, tables(server).signInGift, r.signin());
    case 4:
        if (player.viplevel() <= 0) return 3;
        if (const int res = take(r.vip(), &DseActivityData::set_vip, r); res != 0) return res;
        return pay(server, tables(server).vipGift, player.viplevel());
    case 5: {
        const auto& levels = tables(server).rewardLevels;
        const auto next = levels.upper_bound(r.level());
        if (next == levels.end() || next->first > player.level()) return 3;
        r.set_level(next->first);
        return pay(server, tables(server).levelGift, next->first);
    }
    case 6:
        if (r.start_received_days() >= 30) return 3;
        if (r.start_today()) return 2;
        r.set_start_today(true);
        r.set_start_received_days(r.start_received_days() + 1);
        return pay(server, tables(server).dayGift, r.start_received_days() + (r.new_user() ? kNewUserDays : 0));
    case 7:
        if (r.first_recharge()) return 2;
        if (!r.have_recharge()) return 3;
        r.set_first_recharge(true);
        grantGift(server, kFirstChargeGift);
        return 0;
    case 8:
        if (r.buy_growup()) return 1;
        if (player.cash() < kGrowUpPrice) return 2;
        player.set_cash(player.cash() - kGrowUpPrice);
        r.set_buy_growup(true);
        return 0;
    case 9: {
        if (!r.buy_growup()) return 1;
        if (type != r.recv_growup_id() + 1) return 3;
        const Tables& t = tables(server);
        const auto level = t.stepLevel.find(type);
        if (level == t.stepLevel.end()) return 3;
        if (player.level() < level->second) return 2;
        r.set_recv_growup_id(type);
        addCash(player, t.stepCash.at(type));
        return 0;
    }
    default: return std::nullopt;
    }
}

}  // namespace standin
