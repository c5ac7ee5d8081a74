// The events of the sample scenario, the desktop run's, as its player meets them: the period line
// of an event screen names the days and the closing hour the server set.

#include "luckydraws_env.h"

#include "luckydraws/XianshizhanjianPanel.h"

namespace {

class SampleEventsTest : public luckytest::LuckyEnv {
protected:
    std::string scenario() const override { return {}; }  // the sample's own switch list
};

// The events run from the first day of one year to the last day of the next, closing at 23:59:59
// in the server's zone; on a device in that zone the period reads from 1/1 to 12/31, closing at
// 24 o'clock.
TEST_F(SampleEventsTest, TheLimitedWarshipNamesItsWholePeriod) {
    clock().setUtcOffsetSeconds(8 * 3600);
    ASSERT_NO_FATAL_FAILURE(tapActivity("btn_shenjiang"));
    ASSERT_TRUE(playUntil([] { return XianshizhanjianPanel::instance() != nullptr; })) << "the limited warship";
    EXPECT_EQ(shownText(XianshizhanjianPanel::instance()->getChild("activity_time")),
              lang("panel_tanbao_comment_1") + "1/1 ~ 12/31 24" + lang("panel_xianshizhanjian_bottom_comment_1"));
}

}  // namespace
