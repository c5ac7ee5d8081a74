// The Valentine and red-envelope icons by the server clock: hidden the second before each event's
// start and shown from its second, shown through its end second and gone the second after, with
// the device in two zones; at the start the icon opens its screen.

#include "valentine_redbag_env.h"

#include "timedevents/ActivityRedBagPanel.h"
#include "timedevents/ActivtyValentinesDayPanel.h"

namespace {

using namespace eventtest;

struct Edge {
    const char* name;
    int index;  // 30 or 25
    bool start;  // the window's start, else its end
    int offset;  // the device's zone
};
void PrintTo(const Edge& e, std::ostream* os) { *os << e.name; }

class EventClockTest : public EventsEnv, public ::testing::WithParamInterface<Edge> {
protected:
    static constexpr long long kEdge = 1771200000;
    long long loginTime() const override { return kEdge - 4; }
    int deviceOffset() const override { return GetParam().offset; }
    void adjust(nlohmann::json& j) const override {
        const Edge& e = GetParam();
        const int row = e.index == 30 ? 0 : 1;
        j["switches"][row]["start"] = e.start ? kEdge : kEdge - 86400;
        // An event runs through its end second and is off the second after.
        j["switches"][row]["end"] = e.start ? kEdge + 86400 : kEdge - 1;
        j["switches"][1 - row]["enable"] = false;
    }
    const char* icon() const { return GetParam().index == 30 ? "btn_qingrenjie" : "btn_hong_bao"; }
    bool at(long long t) {
        return playUntil([t] { return PlayerOptData::getOldServerTime() >= t; }, 30 * 10) &&
               PlayerOptData::getOldServerTime() == t;
    }
};

TEST_P(EventClockTest, TheSecondBeforeAndTheSecondOf) {
    const Edge& e = GetParam();
    ASSERT_TRUE(at(kEdge - 1));
    EXPECT_EQ(offered(icon()), !e.start) << "the second before";
    ASSERT_TRUE(at(kEdge));
    EXPECT_EQ(offered(icon()), e.start) << "the second of";
    if (!e.start) return;
    ASSERT_NO_FATAL_FAILURE(tapActivity(icon()));
    ASSERT_TRUE(playUntil([&] {
        return e.index == 30 ? ActivtyValentinesDayPanel::instance() != nullptr : ActivityRedBagPanel::instance() != nullptr;
    })) << "the icon opens its screen";
}

INSTANTIATE_TEST_SUITE_P(Edges, EventClockTest,
                         ::testing::Values(Edge{"valentine_start_utc", 30, true, 0},
                                           Edge{"valentine_end_utc", 30, false, 0},
                                           Edge{"valentine_start_utc_plus_9h30", 30, true, 34200},
                                           Edge{"valentine_end_utc_minus_7", 30, false, -25200},
                                           Edge{"redbag_start_utc", 25, true, 0},
                                           Edge{"redbag_end_utc", 25, false, 0},
                                           Edge{"redbag_start_utc_minus_7", 25, true, -25200},
                                           Edge{"redbag_end_utc_plus_9h30", 25, false, 34200}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
