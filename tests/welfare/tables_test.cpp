// The welfare tables read from small data files: the ranking tiers' walks, the monthly calendar's
// walk up to a gap, the open-server registration time read once, and a locale column without its
// text.

#include "frame/Config_LocaleText.h"
#include "platform/Clock.h"
#include "support/FrameEnv.h"
#include "welfare/ConsumptionexchangeDataLib.h"
#include "welfare/WelfareTables.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Each test writes a small table, has the library's processData parse it, and then queries the
// static lookups. Nothing is held per object, so a test sees whatever was parsed last.
class WelfareTablesTest : public testsupport::FrameEnv {
protected:
    // The parsed tables and the clock's offset outlive a test, so without these loads and the
    // reset to 0 the next test would start from this one's few rows.
    void TearDown() override {
        ConsumptionexchangeDataLib::load();
        MonthSignInLib::load();
        MonthRewardDataLib::load();
        ActivityitemLib::load();
        platform::testClock()->setUtcOffsetSeconds(0);
        FrameEnv::TearDown();
    }
    // A table file of the header lines and these rows.
    void table(const std::string& file, const std::vector<std::string>& rows) {
        // Two filler lines stand in for the header. The tests find id 1 from the first row, so
        // data begins on the third line.
        std::string text = "h1\nh2\n";
        for (const auto& r : rows) text += r + "\n";
        writeRes("normal/config/" + file, text);
    }
    // Reduces rows to their ids in list order, so a comparison checks the order as well as the
    // members. A null entry is not tolerated.
    template <class Row>
    static std::vector<int> ids(const std::vector<const Row*>& rows) {
        std::vector<int> out;
        for (const Row* r : rows) out.push_back(r->id);
        return out;
    }
};

TEST_F(WelfareTablesTest, RankingTierWalksSkipMissingRows) {
    std::vector<std::string> rows;
    for (int id = 1; id <= 20; ++id)
        if (id != 4) rows.push_back(std::to_string(id) + "\t1301\t0\t0");
    table("Consumptionexchange.txt", rows);
    ConsumptionexchangeDataLib::processData("normal/config/", "Consumptionexchange.txt");
    // Id 5 has a row yet is not expected, so the walk is no plain run of consecutive ids. The
    // missing 4 does not end it either: 6 still follows.
    EXPECT_EQ(ids(ConsumptionexchangeDataLib::getGhostListByStartId(1)), (std::vector<int>{1, 2, 3, 6}));
    EXPECT_EQ(ids(ConsumptionexchangeDataLib::getXianshizhanjianListById(1)), (std::vector<int>{1, 2, 3, 6, 11}));
    EXPECT_EQ(ConsumptionexchangeDataLib::getListById(4), nullptr);
    EXPECT_EQ(ConsumptionexchangeDataLib::getDataList().size(), 19u);
}

TEST_F(WelfareTablesTest, MonthlyCalendarStopsAtTheFirstMissingId) {
    std::vector<std::string> rows;
    for (int id = 1; id <= 31; ++id) rows.push_back(std::to_string(id) + "\t1\t" + std::to_string(id) + "\t3\t0\t500\t0\t0");
    // Id 32 is left out. Id 33 is then day 1 of month 2 and id 60 is day 28.
    for (int id = 33; id <= 60; ++id)
        rows.push_back(std::to_string(id) + "\t2\t" + std::to_string(id - 32) + "\t3\t0\t500\t2\t1");
    table("monthSignIn.txt", rows);
    MonthSignInLib::processData("normal/config/", "monthSignIn.txt");
    const auto january = MonthSignInLib::getDayListByMonth(1);
    ASSERT_EQ(january.size(), 31u);
    EXPECT_EQ(january.back()->index, 31);
    EXPECT_TRUE(MonthSignInLib::getDayListByMonth(2).empty()) << "February lies after the gap";
    // A lookup by id does not walk, so it finds row 40 beyond the gap that hides February from the
    // month list.
    ASSERT_NE(MonthSignInLib::getDataByindex(40), nullptr);
    EXPECT_EQ(MonthSignInLib::getDataByindex(40)->vip, 2);
}

TEST_F(WelfareTablesTest, RegisterTimeIsTheDeviceLocalTimeOfDayOneReadOnce) {
    // The offset has to be set before the first getRegisterTime, because that call fixes the
    // result.
    platform::testClock()->setUtcOffsetSeconds(8 * 3600);
    table("monthReward.txt", {"1\t3101\t2014-09-01-00:00:00", "2\t3102\t"});
    MonthRewardDataLib::processData("normal/config/", "monthReward.txt");
    const long long t = MonthRewardDataLib::getRegisterTime();
    EXPECT_EQ(t, 1409529600 - 8 * 3600);  // 2014-09-01 00:00:00 UTC+8
    // Converted again at offset 0, the same text would give 1409529600, eight hours more than t,
    // so equality shows that the stored value is returned.
    platform::testClock()->setUtcOffsetSeconds(0);
    EXPECT_EQ(MonthRewardDataLib::getRegisterTime(), t) << "kept from the first call";
    EXPECT_EQ(MonthRewardDataLib::getListByGiftId(2)->reward_1, 3102);
}

TEST_F(WelfareTablesTest, ActivityItemWithoutItsLocaleTextShowsTheKey) {
    // The empty second cell must keep its place: quality is read from the fourth cell and the icon
    // from the eleventh.
    table("activityitem.txt", {"7\t\t1\t4\t1\t0\t\t0\t0\t0\tactivity_rose\t"});
    ActivityitemLib::processData("normal/config/", "activityitem.txt");
    const ActivityitemRow* r = ActivityitemLib::getItemById(7);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->name, "Config_activityitem_1_7");
    EXPECT_EQ(r->quality, 4);
    EXPECT_EQ(r->icon, "activity_rose");
    EXPECT_EQ(ActivityitemLib::getItemById(8), nullptr);
}

}  // namespace
