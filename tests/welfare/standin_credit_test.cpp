// What the stand-in pays for a welfare claim it grants, as the client's record and bag show it: the
// claim's answer carries only its result, so the gift reaches the player through the player record
// and the bag list that follow it.

#include "support/ScreenEnv.h"
#include "support/StandinEnv.h"

#include "battle/BattleRequests.h"
#include "frame/MainSystem.h"
#include "net/BasicWatcher.h"
#include "net/PacketIds.h"
#include "net/PkgMap.h"
#include "net/GameConnection.h"
#include "player/GiftDataLib.h"
#include "player/PlayerHandlers.h"
#include "player/PlayerOptData.h"
#include "player/PlayerRequests.h"
#include "player/WarehouseOptData.h"
#include "welfare/ActivityRequests.h"

#include "welfare.pb.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

namespace {

using nlohmann::json;

// 2027-01-01 10:00 in the server's zone (UTC+8); the server opened the day before.
constexpr long long kNow = 1798768800;

// What the player holds of what gifts pay.
struct Wallet {
    long long gold = 0;
    int cash = 0;
    int seniorPapers = 0;
    std::map<int, int> items;
    bool operator==(const Wallet&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Wallet& w) {
    os << "gold " << w.gold << ", diamonds " << w.cash << ", senior papers " << w.seniorPapers;
    for (const auto& [id, n] : w.items) os << ", item " << id << " x" << n;
    return os;
}

int held(int id) {
    const WarehouseItem* w = WarehouseOptData::getBagitemById(id);
    return w ? w->serverData.count : 0;
}

// The wallet with the gift's goods added, by the client's own gift table.
Wallet plusGift(Wallet w, int giftId) {
    for (const GiftRow* g : GiftDataLib::getListByGiftId(giftId)) {
        if (g->type == 3) w.gold += g->count;
        if (g->type == 4) w.cash += g->count;
        if (g->type == 8 && g->item == 27) w.seniorPapers += g->count;
        if (g->type == 1) w.items[g->item] += g->count;
    }
    return w;
}

struct Claim {
    const char* name;
    json record;    // the welfare record
    json sections;  // other sections of the scenario
    std::function<void()> send;
    int gift = 0;  // what it pays: a gift, or one item
    int item = 0;
};
void PrintTo(const Claim& c, std::ostream* os) { *os << c.name; }

class CreditEnv : public testsupport::ScreenEnv {
protected:
    void SetUp() override {
        ScreenEnv::SetUp();
        loadModules();
        GiftDataLib::processData("normal/config/", "giftData.txt");
    }
    // The stand-in of a scenario with the welfare record and these sections, the client connected
    // and in the game with its bag.
    void start(const json& record, const json& sections, const std::function<void()>& handlers = {}) {
        json s = {{"auth", {{"pass", true}, {"zone", 8}, {"time", kNow}}},
                  {"player", {{"name", "Captain Ardent"}, {"level", 17}, {"viplevel", 3}, {"gold", "1000"}, {"cash", 100},
                              {"serverstarttime", kNow - 86400}}},
                  {"welfare", {{"record", record}}}};
        for (const auto& [k, v] : sections.items()) s[k] = v;
        std::string error;
        auto scenario = standin::parseScenario(s.dump(), &error);
        ASSERT_TRUE(scenario.has_value()) << error;
        // The player record's step belongs to the player state, whose load fills it.
        testsupport::startStandin(
            server, [handlers] {
                PlayerHandlers::registerPlayerHandlers();
                PlayerOptData::load();
                if (handlers) handlers();
            },
            std::move(*scenario));
        ASSERT_TRUE(GameConnection::start());
        ASSERT_TRUE(playUntil([] { return MainSystem::inited(); }));
        SocketSender::getBagItemData();
        ASSERT_TRUE(playUntil([] { return WarehouseOptData::getflag(); }));
    }
    void TearDown() override {
        testsupport::stopStandin(server);
        loadModules();
        ScreenEnv::TearDown();
    }
    static void loadModules() {
        GiftDataLib::load();
        PlayerOptData::load();
        WarehouseOptData::load();
    }
    bool playUntil(const std::function<bool()>& cond) { return testsupport::playUntil(*server, cond, 30 * 30, 20); }
    // With the bag's counts of the items the claim pays.
    Wallet wallet() const {
        Wallet w{PlayerOptData::getGold(), PlayerOptData::getCash(), PlayerOptData::getSeniorpaper(), {}};
        for (int id : tracked) w.items[id] = held(id);
        return w;
    }

    std::unique_ptr<standin::Server> server;
    std::set<int> tracked;
};

class StandinCreditTest : public CreditEnv, public ::testing::WithParamInterface<Claim> {};

TEST_P(StandinCreditTest, AGrantedClaimPaysItsGiftToTheRecordAndTheBag) {
    const Claim& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(start(c.record, c.sections));
    for (const GiftRow* g : GiftDataLib::getListByGiftId(c.gift))
        if (g->type == 1) tracked.insert(g->item);
    if (c.item) tracked.insert(c.item);
    const Wallet before = wallet();
    Wallet expected = plusGift(before, c.gift);
    if (c.item) ++expected.items[c.item];
    ASSERT_NE(expected, before) << "the claim pays something";

    c.send();
    EXPECT_TRUE(playUntil([&] { return wallet() == expected; })) << "held " << wallet() << "; expected " << expected;
}

// The level-30 player's first stage, won: the limited war's first goal.
const json kStagesWon = {{"campaign", {{"stages", {{{"stageID", 100101}, {"star", 3}}}}}}};

INSTANTIATE_TEST_SUITE_P(
    Claims, StandinCreditTest,
    ::testing::Values(
        Claim{"FirstCharge", {{"have_recharge", true}}, {}, [] { SocketSender::getActivityGift(7); }, 96},
        Claim{"VipGift", {}, {}, [] { SocketSender::getActivityGift(4); }, 3303},
        Claim{"DailySignInDay3", {{"signin", 2}}, {}, [] { SocketSender::getActivityGift(3); }, 3003},
        Claim{"OpenServerDay13", {{"start_received_days", 12}}, {}, [] { SocketSender::getActivityGift(6); }, 3103},
        Claim{"LevelReward6", {{"level", 5}}, {}, [] { SocketSender::getActivityGift(5); }, 3201},
        Claim{"RechargeTier2", {{"rechargecount", 300}, {"rechargelist", {1}}}, {},
              [] { SocketSender::getActivityGift(100, 2); }, 3402},
        Claim{"RebateTier2GivesItsGiftBox", {{"costcount", 600}, {"costlist", {1}}},
              {{"switches", {{{"index", 12}, {"start", kNow - 3600}, {"end", kNow + 86400}}}}},
              [] { SocketSender::getActivityGift(10, 2); }, 0, 1076},
        Claim{"LimitedWarGoalOfAWonStage", {}, kStagesWon, [] { SocketSender::getLimitWarGift(1); }, 3101}),
    [](const auto& info) { return std::string(info.param.name); });

class StandinGoalTest : public CreditEnv {};

// A stage fight won in play completes the limited war's goal of that stage.
TEST_F(StandinGoalTest, AStageWonInPlayCompletesItsLimitedWarGoal) {
    auto completed = std::make_shared<std::optional<std::vector<int>>>();
    ASSERT_NO_FATAL_FAILURE(start({}, {}, [completed] {
        BasicWatcher::setHandler(ID_DseDayLimitFightData, [completed](google::protobuf::Message& m) {
            if (const auto* msg = as<DseDayLimitFightData>(m))
                *completed = std::vector<int>(msg->daylimitfight().begin(), msg->daylimitfight().end());
        });
    }));
    SocketSender::GetLimitWarData();
    ASSERT_TRUE(playUntil([&] { return completed->has_value(); }));
    EXPECT_EQ(**completed, std::vector<int>{});
    completed->reset();
    SocketSender::enterBattle(1, "100102", 0);  // goal 2's stage
    SocketSender::GetLimitWarData();
    ASSERT_TRUE(playUntil([&] { return completed->has_value(); }));
    EXPECT_EQ(**completed, std::vector<int>{2});
}

}  // namespace
