// The device reminders: the weekly rule on the server's day, and what the whole client leaves
// with the local notifications when it starts and the player enters the game.

#include "campbattle/campbattle_env.h"
#include "game/client_env.h"
#include "harbour/harbour_env.h"

#include "platform/KeyValueStore.h"
#include "platform/Notifications.h"
#include "profile/AlarmSystem.h"
#include "toolkit/NoticePanel.h"
#include "welfare/ActivitySystem.h"

#include "player.pb.h"
#include "welfare.pb.h"

#include <gtest/gtest.h>

#include <map>
#include <utility>

namespace {

constexpr int kDay = AlarmSystem::kDay;
constexpr int kAt = AlarmSystem::kNoticeSecondOfDay;  // 19:58:00
enum Weekday { Sun, Mon, Tue, Wed, Thu, Fri, Sat };

TEST(AlarmWeeklyRule, FallsOnTheNextTargetDayAt1958) {
    struct Case {
        int target, weekday, second, delay;
    } cases[] = {
        {Tue, Tue, kAt - 1, 1},                    // the second before: due in one second
        {Tue, Tue, kAt, -1},                       // the second of it and later: nothing pending
        {Tue, Tue, kDay - 1, -1},
        {Tue, Mon, kDay - 1, kAt + 1},             // Monday 23:59:59
        {Tue, Wed, 0, 6 * kDay + kAt},             // Wednesday 00:00:00
        {Sat, Sat, kAt, -1},
        {Sat, Sun, 0, 6 * kDay + kAt},
        {Sat, Fri, kDay - 1, kAt + 1},
        {Tue, Mon, 0, kDay + kAt},                 // from Monday 00:00:00, each target day
        {Fri, Mon, 0, 4 * kDay + kAt},
        {Sun, Mon, 0, 6 * kDay + kAt},
        {Wed, Mon, 0, 2 * kDay + kAt},
        {Sat, Mon, 0, 5 * kDay + kAt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "target " << c.target << " on " << c.weekday << " at " << c.second);
        EXPECT_EQ(AlarmSystem::weeklyDelay(c.target, c.weekday, c.second), c.delay);
    }
}

std::map<std::pair<int, int>, platform::Notifications::Notice> pendingByPair() {
    std::map<std::pair<int, int>, platform::Notifications::Notice> out;
    for (const auto& n : platform::Notifications::pending()) out[{n.kind, n.id}] = n;
    return out;
}

// Wednesday 7 January 2026, 20:05 in the server's zone (+8), a player the camp battle is open to.
class AlarmClientTest : public camptest::CampEnv {};

TEST_F(AlarmClientTest, EnteringLeavesTheDailyNoticesTheCampEveningsAndTheComeBack) {
    ASSERT_TRUE(playUntil([] { return pendingByPair().count({3, 25}) == 1; }));
    ASSERT_TRUE(playUntil([] { return pendingByPair().count({3, 22}) == 1 && pendingByPair().count({3, 24}) == 1; }))
        << "the camp battle's reminders wait for the server's opening time, which follows the record";
    const auto p = pendingByPair();

    // Daily, as plain hours and minutes.
    ASSERT_EQ(p.count({1, 1}), 1u);
    EXPECT_EQ(p.at({1, 1}).hour, 12);
    EXPECT_EQ(p.at({1, 1}).minute, 0);
    EXPECT_EQ(p.at({1, 1}).delaySeconds, 0);
    EXPECT_EQ(p.at({1, 1}).text, Config_LocaleText::lang("AlarmSystem_1"));
    EXPECT_EQ(p.at({1, 5}).hour, 18);
    EXPECT_EQ(p.at({2, 2}).hour, 12);
    EXPECT_EQ(p.at({2, 2}).minute, 28);
    EXPECT_EQ(p.at({2, 2}).text, Config_LocaleText::lang("AlarmSystem_2"));

    // Weekly, counted from a Wednesday at 20:05 (the client's clock has moved on a little since).
    const int left = kDay - (20 * 3600 + 5 * 60);
    const std::map<int, int> expected = {{20, left + 5 * kDay + kAt}, {21, left + kDay + kAt}, {22, left + 3 * kDay + kAt}};
    for (const auto& [id, delay] : expected) {
        SCOPED_TRACE(id);
        ASSERT_EQ(p.count({3, id}), 1u);
        EXPECT_LE(p.at({3, id}).delaySeconds, delay);
        EXPECT_GT(p.at({3, id}).delaySeconds, delay - 120);
        EXPECT_EQ(p.at({3, id}).text, Config_LocaleText::lang("AlarmSystem_5"));
    }
    EXPECT_EQ(p.at({3, 25}).delaySeconds, 7 * kDay);
    EXPECT_EQ(p.at({3, 25}).text, Config_LocaleText::lang("AlarmSystem_7"));
    // The cross-server battle's evenings by its own settings row: Saturday's; Wednesday's notice
    // time has passed today, as for the camp battle's days.
    ASSERT_EQ(p.count({3, 24}), 1u);
    EXPECT_LE(p.at({3, 24}).delaySeconds, left + 2 * kDay + kAt);
    EXPECT_GT(p.at({3, 24}).delaySeconds, left + 2 * kDay + kAt - 120);
    EXPECT_EQ(p.at({3, 24}).text, Config_LocaleText::lang("AlarmSystem_6"));
    EXPECT_EQ(p.count({3, 23}), 0u);
}

class AlarmLowLevelTest : public camptest::CampEnv {
protected:
    void adjust(nlohmann::json& j) const override { j["player"]["level"] = 9; }
};

TEST_F(AlarmLowLevelTest, APlayerBelowTheCampBattleGetsOnlyTheComeBack) {
    ASSERT_TRUE(playUntil([] { return pendingByPair().count({3, 25}) == 1; }));
    seconds(3);  // the server's opening time has come and gone
    const auto p = pendingByPair();
    EXPECT_EQ(p.count({3, 20}) + p.count({3, 21}) + p.count({3, 22}), 0u);
    EXPECT_EQ(p.count({3, 23}) + p.count({3, 24}), 0u) << "below the cross-server battle's level too";
    EXPECT_EQ(p.count({1, 1}), 1u);
}

// A start of the client on a device that keeps the last run's reminders: every write of the
// key-value store is a synced commit, and the first screen waits for none of them.
class AlarmStartTest : public clienttest::ClientTest {
protected:
    void beforeLaunch() override {
        ClientTest::beforeLaunch();
        for (const auto& [kind, id, hour, minute] : {std::tuple{1, 1, 12, 0}, {1, 5, 18, 0}, {2, 2, 12, 28}})
            platform::Notifications::schedule(0, "last run's", kind, id, hour, minute);
        platform::Notifications::schedule(7 * kDay, "last run's", 3, 25, 0, 0);
        m_commits = platform::KeyValueStore::commitCount();
    }
    std::uint64_t m_commits = 0;
};

TEST_F(AlarmStartTest, TheStartReplacesTheDailyNoticesAndStoresThemWithTheNextWrite) {
    const std::string file = writableDir() + "keyvalue.sqlite";
    ASSERT_NO_FATAL_FAILURE(startServer());
    ASSERT_TRUE(playUntil([] { return NoticePanel::instance() != nullptr; })) << "the start-up notice";
    const auto p = pendingByPair();
    ASSERT_EQ(p.count({1, 1}) + p.count({1, 5}) + p.count({2, 2}), 3u);
    EXPECT_EQ(p.at({1, 1}).text, Config_LocaleText::lang("AlarmSystem_1"));
    EXPECT_EQ(p.count({3, 25}), 1u) << "left as it was";
    EXPECT_EQ(platform::KeyValueStore::commitCount() - m_commits, 0u) << "a commit before the first screen";
    EXPECT_EQ(testsupport::storedInFile(file, "LocalNotifications").find(Config_LocaleText::lang("AlarmSystem_1")),
              std::string::npos);

    // Entering the game writes the store: the daily notices go with it.
    ASSERT_NO_FATAL_FAILURE(passNotice());
    ASSERT_TRUE(playUntil([] { return PasswordLoginPanel::instance() != nullptr; })) << "the account screen";
    ASSERT_NO_FATAL_FAILURE(openLogin());
    ASSERT_TRUE(playUntil([] { return BaseScene::shown() != nullptr; })) << "the harbour";
    EXPECT_NE(testsupport::storedInFile(file, "LocalNotifications").find(Config_LocaleText::lang("AlarmSystem_1")),
              std::string::npos);
}

// The server's opening time may come after the player record: the camp battle's evenings, tested
// against it, wait for it and are set when it comes.
class AlarmOpeningLaterTest : public harbourtest::HarbourEnv {
protected:
    void SetUp() override {
        HarbourEnv::SetUp();
        CampBattleBaseDataLib::processData("normal/config/", "campBattleBaseData.txt");
    }
};

TEST_F(AlarmOpeningLaterTest, TheCampEveningsAreSetWhenTheOpeningTimeFollowsThePlayerRecord) {
    online();
    DseUserData record;
    record.set_name("Captain Ardent");
    record.set_level(30);
    serverSends(record);
    auto p = pendingByPair();
    ASSERT_EQ(p.count({3, 25}), 1u) << "the record's steps ran";
    EXPECT_EQ(p.count({3, 20}) + p.count({3, 21}) + p.count({3, 22}), 0u) << "the opening time is not known yet";

    DseStartServerActivity opened;
    const auto monthAgo = PlayerOptData::getOldServerTime() - 30 * kDay;
    opened.add_startserveractivity()->set_starttime(static_cast<std::int32_t>(monthAgo));
    serverSends(opened);
    p = pendingByPair();
    for (int id : {20, 21, 22}) {
        SCOPED_TRACE(id);
        ASSERT_EQ(p.count({3, id}), 1u);
        EXPECT_EQ(p.at({3, id}).text, Config_LocaleText::lang("AlarmSystem_5"));
    }
}

}  // namespace
