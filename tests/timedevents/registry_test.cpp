// The registry of time-limited events through the whole client: each registered event opens in
// the second of its start and closes in the second after its end by the server's clock, whatever
// the device's zone; its named getters read its own index; the HUD's icons of the 11.11 and gem
// events show and count down; the next-day gift counts to the device's midnight; the period text
// reads the device's calendar.

#include "timedevents/timed_env.h"

#include "frame/ModelManager.h"
#include "net/RankLists.h"
#include "harbour/BaseUI.h"
#include "timedevents/ActivtyGemPanel.h"
#include "timedevents/MoneyRankPanel.h"

#include <functional>
#include <optional>
#include <vector>

namespace {

using namespace timedtest;
namespace yy = YYActivitySystem;

// Every registered index with its named flag getter and remaining-time getter.
struct Named {
    int index;
    bool (*flag)();
    yy::TimeLeft (*left)();
};
yy::TimeLeft valentineLeft() { return yy::getExcessTimeById(yy::VALENTINES_DAY); }
const Named kNamed[] = {
    {7, yy::getZuanshiIsOpenFlag, yy::getZuanshiTime},
    {8, yy::getTHRankIsOpenFlag, yy::getTHRankTime},
    {9, yy::getDHSuperIsOpenFlag, yy::getDHSuperTime},
    {10, yy::getSevenDayIsOpenFlag, yy::getSevenDayTime},
    {11, yy::getTanbaoIsOpenFlag, yy::getTanbaoTime},
    {12, yy::getXiaofeifanliIsOpenFlag, yy::getXiaofeifanliTime},
    {13, yy::getXianshizhanjianIsOpenFlag, yy::geXianshizhanjianTime},
    {14, yy::getZhuanpanIsOpenFlag, yy::geZhuanpanTime},
    {15, yy::getActivity11IsOpenFlag, yy::getActivity11Time},
    {16, yy::getLuckgirlIsOpenFlag, yy::getLuckgirlTime},
    {18, yy::getChristmasTreeIsOpenFlag, yy::getChristmasTreeTime},
    {19, yy::getChristmasTreatureIsOpenFlag, yy::getChristmasTreatureTime},
    {20, yy::getZhaocaimaoIsOpenFlag, yy::getZhaocaimaoTime},
    {21, yy::getPayShipModelIsOpenFlag, yy::getPayShipModelTime},
    {25, yy::getRedBagIsOpenFlag, yy::getRedBagTime},
    {26, yy::getDenglufanpaiIsOpenFlag, yy::getDenglufanpaiTime},
    {27, yy::getBaoxiangDHIsOpenFlag, yy::getBaoxiangDHTime},
    {30, yy::getValentinesDayIsOpenFlag, valentineLeft},
    {31, yy::getLaohujiIsOpenFlag, yy::getLaohujiTime},
    {32, yy::getLimitCaptainIsOpenFlag, yy::getLimitCaptainTime},
};

class RegistryZones : public TimedTest, public ::testing::WithParamInterface<Zones> {};

// Each event k of the list starts 2k seconds after the one before and runs 40 seconds, so a getter
// that read a neighbour's index would be caught at one of the boundaries.
TEST_P(RegistryZones, EachEventOpensInTheSecondOfItsStartAndClosesAfterItsEnd) {
    useZones(GetParam());
    const long long base = kServerTime + 200;
    const auto startOf = [base](std::size_t k) { return base + 2 * static_cast<long long>(k); };
    const auto endOf = [&](std::size_t k) { return startOf(k) + 40; };
    ASSERT_EQ(std::size(kNamed), yy::INDEXES.size());
    for (std::size_t k = 0; k < std::size(kNamed); ++k) addSwitch(kNamed[k].index, startOf(k), endOf(k));
    ASSERT_NO_FATAL_FAILURE(logIn());
    for (long long t = base - 1; t <= endOf(std::size(kNamed) - 1) + 1; ++t) {
        ASSERT_TRUE(playTo(t)) << "the client's clock at " << t;
        for (std::size_t k = 0; k < std::size(kNamed); ++k) {
            const Named& n = kNamed[k];
            SCOPED_TRACE(testing::Message() << "index " << n.index << " at start " << t - startOf(k));
            const bool on = t >= startOf(k) && t <= endOf(k);
            // Only the boundaries and one second within: the second before and of each.
            if (t != startOf(k) - 1 && t != startOf(k) && t != endOf(k) && t != endOf(k) + 1 && t != startOf(k) + 5)
                continue;
            EXPECT_EQ(yy::isOpen(n.index), on);
            EXPECT_EQ(n.flag(), on);
            // The countdown runs to the end and reads zero from the second of the end.
            EXPECT_TRUE(same(n.left(), split(endOf(k) - t)));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Zones, RegistryZones, ::testing::ValuesIn(kZones),
                         [](const auto& info) { return std::string(info.index == 0 ? "SameZone" : "DeviceWest"); });

TEST_F(TimedTest, RemainingTimeSplitsIntoDaysHoursMinutesSeconds) {
    // Three events whose ends lie 90061, 86399 and 1 seconds past the first second checked.
    const long long at = kServerTime + 30;
    addSwitch(yy::ZUANSHI, kServerTime - 60, at + 90061);
    addSwitch(yy::THRANK, kServerTime - 60, at + 86399);
    addSwitch(yy::DHSUPER, kServerTime - 60, at + 1);
    ASSERT_NO_FATAL_FAILURE(logIn());
    ASSERT_TRUE(playTo(at));
    EXPECT_TRUE(same(yy::getZuanshiTime(), {1, 1, 1, 1}));
    EXPECT_TRUE(same(yy::getTHRankTime(), {0, 23, 59, 59}));
    EXPECT_TRUE(same(yy::getDHSuperTime(), {0, 0, 0, 1}));
    ASSERT_TRUE(playTo(at + 2));
    EXPECT_TRUE(same(yy::getDHSuperTime(), {})) << "past its end";
    EXPECT_FALSE(yy::getDHSuperIsOpenFlag());
    // An index the server did not list reads zero and stays closed.
    EXPECT_TRUE(same(yy::getRedBagTime(), {}));
    EXPECT_FALSE(yy::getRedBagIsOpenFlag());
    EXPECT_EQ(yy::getActivityDateString(ModelManager::getModelDataByID(yy::RED_BAG)), "");
}

// The HUD's icons: the gem bonus with days to go, the 11.11 promotion with its last minutes counting
// down each second; the next-day gift while the registration-day count is 2 or less.
TEST_F(TimedTest, TheHudIconsShowWhileTheirEventRunsAndCountDown) {
    addSwitch(yy::ZUANSHI, kServerTime - 60, kServerTime + 3 * 86400);
    addSwitch(yy::ACTIVITY11, kServerTime - 60, kServerTime + 600);
    player()["regdaycount"] = 3;
    ASSERT_NO_FATAL_FAILURE(logIn());
    ASSERT_NO_FATAL_FAILURE(openEventList());
    EXPECT_TRUE(visible(hud("topLeft", "btn_gem_activity/btn_war")));
    EXPECT_TRUE(visible(hud("topLeft", "btn_1111/btn")));
    EXPECT_FALSE(visible(hud("topLeft", "btn_next_day"))) << "past the second day";
    EXPECT_FALSE(visible(hud("topLeft", "btn_christmasTree"))) << "not in the switch list";
    playSeconds(1.5);
    EXPECT_EQ(textsUnder(hud("topLeft", "btn_gem_activity/time")),
              lang("panel_reward_txt_yyhd_5") + "2" + lang("panel_reward_txt_yyhd_6"));
    const auto countdown = [this] {
        const long long r = kServerTime + 600 - now();
        const auto two = [](long long v) { return (v < 10 ? "0" : "") + std::to_string(v); };
        return "00:" + two(r / 60) + ":" + two(r % 60);
    };
    EXPECT_EQ(textsUnder(hud("topLeft", "btn_1111/time")), countdown());
    const std::string before = textsUnder(hud("topLeft", "btn_1111/time"));
    playSeconds(1);
    EXPECT_EQ(textsUnder(hud("topLeft", "btn_1111/time")), countdown());
    EXPECT_NE(textsUnder(hud("topLeft", "btn_1111/time")), before);

    // The promotion's end: the icon goes in the second after it.
    ASSERT_TRUE(playTo(kServerTime + 600));
    play(2);
    EXPECT_TRUE(visible(hud("topLeft", "btn_1111/btn")));
    EXPECT_EQ(textsUnder(hud("topLeft", "btn_1111/time")), "00:00:00");
    ASSERT_TRUE(playTo(kServerTime + 601));
    EXPECT_FALSE(visible(hud("topLeft", "btn_1111")));
    EXPECT_TRUE(visible(hud("topLeft", "btn_gem_activity/btn_war")));
}

// Every event cell of the HUD's grid tells its time on one line within its cell: the days drawn
// smaller where the line is wider than the cell ("Ends in 361 days", "Ends in 9 days"), a last
// day's hours at their full size.
TEST_F(TimedTest, EveryEventCellTellsItsTimeOnOneLineWithinItsCell) {
    struct Cell {
        int index;
        const char* icon;
        long long left;  // seconds to the event's end
        std::string reads;
    };
    const std::string days = lang("panel_reward_txt_yyhd_5"), unit = lang("panel_reward_txt_yyhd_6");
    const Cell cells[] = {
        {yy::THRANK, "btn_money_rank", 361 * 86400LL + 3600, days + "361" + unit},
        {yy::DHSUPER, "btn_duihuan", 361 * 86400LL + 3600, days + "361" + unit},
        {yy::LAOHUJI, "btn_laohuji", 361 * 86400LL + 3600, days + "361" + unit},
        {yy::ZUANSHI, "btn_gem_activity", 9 * 86400LL + 3600, days + "9" + unit},
        {yy::ACTIVITY11, "btn_1111", 5 * 3600LL + 30, ""},
    };
    for (const Cell& c : cells) addSwitch(c.index, kServerTime - 60, kServerTime + c.left);
    ASSERT_NO_FATAL_FAILURE(logIn());
    ASSERT_NO_FATAL_FAILURE(openEventList());
    playSeconds(1.5);
    engine::Director::instance().measureDrawn();
    for (const Cell& c : cells) {
        SCOPED_TRACE(c.icon);
        engine::Node* time = hud("topLeft", std::string(c.icon) + "/time");
        ASSERT_TRUE(visible(time));
        if (!c.reads.empty()) {
            EXPECT_EQ(textsUnder(time), c.reads);
        }
        std::vector<const engine::Label*> runs;
        const std::function<void(engine::Node*)> collect = [&](engine::Node* n) {
            if (auto* l = dynamic_cast<engine::Label*>(n); l && l->isVisible() && l->color() != engine::Colors::Black)
                runs.push_back(l);
            for (const auto& child : n->children()) collect(child.get());
        };
        collect(time);
        ASSERT_FALSE(runs.empty());
        std::optional<engine::Rect> line;
        float firstMid = 0;
        for (const engine::Label* run : runs) {
            const auto drawn = engine::Director::instance().drawnRect(*run);
            ASSERT_TRUE(drawn.has_value());
            EXPECT_EQ(run->lines().size(), 1u) << run->string();
            EXPECT_GE(run->fontSize(), 11) << "a readable size";
            if (line) {
                EXPECT_FLOAT_EQ(drawn->midY(), runs.front() == run ? drawn->midY() : firstMid) << run->string() << " on a line of its own";
            } else {
                firstMid = drawn->midY();
            }
            line = line ? line->unionWith(*drawn) : *drawn;
        }
        // The cells stand 105 apart; the block is the cell's 100.
        EXPECT_LE(line->size.width, 100.5f);
        const float centre = hud("topLeft", c.icon)->convertToWorldSpace({0, 0}).x;
        EXPECT_GE(line->minX(), centre - 105.0f / 2 - 1);
        EXPECT_LE(line->maxX(), centre + 105.0f / 2);
        if (c.reads.empty()) {
            EXPECT_EQ(runs.front()->fontSize(), 18) << "a line that fits keeps its size";
        }
    }
}

class NextDayZones : public TimedTest, public ::testing::WithParamInterface<Zones> {};

// With a count of 2 the gift counts to the device's coming midnight, with 1 to the one after.
TEST_P(NextDayZones, TheNextDayGiftCountsToTheDevicesMidnight) {
    useZones(GetParam());
    player()["regdaycount"] = 1;
    ASSERT_NO_FATAL_FAILURE(logIn());
    const long long t = now();
    const long long local = t + GetParam().deviceOffset;
    const long long midnight = (local / 86400 + 2) * 86400 - GetParam().deviceOffset;
    const auto left = yy::getNextDayTime();
    ASSERT_TRUE(left.has_value());
    EXPECT_TRUE(same(*left, split(midnight - t)));
    ASSERT_NO_FATAL_FAILURE(openEventList());
    EXPECT_TRUE(visible(hud("topLeft", "btn_next_day/btn")));
}

INSTANTIATE_TEST_SUITE_P(Zones, NextDayZones, ::testing::ValuesIn(kZones),
                         [](const auto& info) { return std::string(info.index == 0 ? "SameZone" : "DeviceWest"); });

}  // namespace

namespace {

using timedtest::TimedTest;
namespace yy = YYActivitySystem;

// The ranking's deferred opening: two taps' worth of requests before the reply open the screen
// once; the reply that comes unarmed only stores its list.
TEST_F(TimedTest, TheArmedRankingReplyOpensOnceAndALaterOneOnlyStores) {
    ASSERT_NO_FATAL_FAILURE(logIn());
    for (int tapNo = 0; tapNo < 2; ++tapNo) {
        SocketSender::GetRankList(RankLists::BIG_SPENDER);
        yy::setYYActivityMoneyRankFlag(true);
    }
    ASSERT_TRUE(playUntil([] { return MoneyRankPanel::instance() != nullptr; })) << "the first reply opens";
    EXPECT_FALSE(yy::getYYActivityMoneyRankFlag());
    // Closed before the second reply comes: that one only stores its list.
    MoneyRankPanel::instance()->closePanel();
    ASSERT_TRUE(playUntil([] { return received("DceRankList") == 2; }));
    play(30);
    EXPECT_EQ(MoneyRankPanel::instance(), nullptr);
    ASSERT_NE(yy::getTHRankData(), nullptr);
    EXPECT_GT(yy::getTHRankData()->list_size(), 0);
}

}  // namespace
