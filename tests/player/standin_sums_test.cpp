// The stand-in's sums at their bounds, as the running client reads the record and the bag the
// stand-in sends back: a credit stops at its field's largest value, as a game server's does, and
// a store refilled after a long time away is refilled for all of it, up to its cap.
#include "support/ClientStandinEnv.h"

#include "ChannelReplies.h"
#include "channels/ChannelRequests.h"
#include "harbour/HarbourRequests.h"
#include "luckydraws/LaohujiRequests.h"
#include "player/PlayerOptData.h"
#include "player/WarehouseOptData.h"
#include "social/MailRequests.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <functional>
#include <limits>
#include <ostream>
#include <string>

namespace {

constexpr long long kMaxGold = std::numeric_limits<long long>::max();
constexpr int kMaxInt = std::numeric_limits<int>::max();
// 2026-01-01 10:30 in the server's zone (UTC+8).
constexpr long long kNow = 1767234600;

int held(int id) {
    const WarehouseItem* w = WarehouseOptData::getBagitemById(id);
    return w ? w->serverData.count : 0;
}

struct Sum {
    const char* name;
    const char* sections;  // the scenario's sections besides "auth", merged over a plain player
    std::function<void(standin::Server&)> claim;
    std::function<long long()> read;
    long long expected;
};

std::ostream& operator<<(std::ostream& os, const Sum& s) { return os << s.name; }

const Sum kSums[] = {
    {"AwardCentreGold",
     R"({"player": {"gold": "9223372036854775000"},
         "mail": {"awards": [{"id": "a1", "awardid": 1, "ago": 60, "drops": [{"type": 3, "id": 0, "count": 5000}]}]}})",
     [](standin::Server&) { SocketSender::AcceptAllAward(); }, [] { return PlayerOptData::getGold(); }, kMaxGold},
    {"AwardCentreDiamonds",
     R"({"player": {"cash": 2147483000},
         "mail": {"awards": [{"id": "a1", "awardid": 1, "ago": 60, "drops": [{"type": 4, "id": 0, "count": 1000}]}]}})",
     [](standin::Server&) { SocketSender::AcceptAllAward(); }, [] { return PlayerOptData::getCash(); }, kMaxInt},
    {"MailItemsInTheBag",
     R"({"bag": {"items": [{"id": 1301, "count": 2147483646}], "uses": {}, "prices": {}},
         "mail": {"prop": [{"id": "p1", "mailid": 40, "param": ["Captain", "1301"], "props": [{"id": 1301, "count": 5}]}]}})",
     [](standin::Server&) { SocketSender::GetMailProp("p1"); }, [] { return held(1301); }, kMaxInt},
    {"HarbourSupplyGold",
     R"({"player": {"gold": "9223372036854775800", "centergoldcount": 1}})",
     [](standin::Server&) { SocketSender::supplyByType(1); }, [] { return PlayerOptData::getGold(); }, kMaxGold},
    {"MonthCardDiamonds",
     R"({"player": {"cash": 2147483600, "monthcardid": 7, "monthcarddate": 10, "monthcardreceived": false}})",
     [](standin::Server&) { SocketSender::MonthCard(); }, [] { return PlayerOptData::getCash(); }, kMaxInt},
    {"RechargeDiamonds",
     R"({"player": {"cash": 2147483600}})",
     [](standin::Server& s) { standin::creditRecharge(s, 1); }, [] { return PlayerOptData::getCash(); }, kMaxInt},
    {"SlotMachineGold",
     R"({"player": {"gold": "9223372036854775000"},
         "luckydraws": {"seed": 7, "slot": {"free": 0, "reels": [{"type": 3, "id": 0, "count": 2000}]}}})",
     [](standin::Server&) { SocketSender::DceOnearmedBanditRequest(0); }, [] { return PlayerOptData::getGold(); }, kMaxGold},
    // Two years (to the second) away from an empty store: the client's tick asks once, and the
    // store is full.
    {"OilAfterTwoYearsAway", R"({"player": {"oil": 0, "lastoilrecoverytime": 1704162600}})",
     [](standin::Server&) {}, [] { return PlayerOptData::getOil(); }, 120},
};

class StandinSumsTest : public testsupport::ClientStandinEnv, public ::testing::WithParamInterface<Sum> {
protected:
    std::string scenario() const override {
        nlohmann::json s = {{"auth", {{"pass", true}, {"zone", 8}, {"time", kNow}}},
                            {"player", {{"name", "Captain Ardent"}, {"level", 25}, {"oil", 120}}}};
        s.merge_patch(nlohmann::json::parse(GetParam().sections));
        return s.dump();
    }
};

TEST_P(StandinSumsTest, StopsAtTheFieldsLargestValue) {
    const Sum& sum = GetParam();
    play(10);
    const long long before = sum.read();
    ASSERT_NE(before, sum.expected);
    sum.claim(server());
    EXPECT_TRUE(playUntil([&] { return sum.read() != before; })) << "nothing came back";
    play(10);
    EXPECT_EQ(sum.read(), sum.expected);
}

INSTANTIATE_TEST_SUITE_P(Credits, StandinSumsTest, ::testing::ValuesIn(kSums),
                         [](const ::testing::TestParamInfo<Sum>& info) { return std::string(info.param.name); });

}  // namespace
