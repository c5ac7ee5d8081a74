// The camp battle's chart as the player reads it under its HUD, in the window's default size and
// the 3:2 one: where it opens, centred on the fleet's port, no name of the chart lies under the
// HUD's panels or across the screen's edge, and the HUD itself reads; dragged to each corner, no
// place name stands across the edge, and every place name reads whole at one of these places.

#include "campbattle_env.h"

#include "support/NodeCheck.h"

namespace {

using namespace camptest;

using ChartReadingTest = AtWindowSize<CampEnv>;

// The HUD's own faults (the chart's labels beyond the screen are dragged to, not faults).
std::string hudFaults(const std::string& unit) {
    std::string out;
    std::istringstream in(testsupport::screenFaults());
    for (std::string line; std::getline(in, line);)
        if (line.rfind(unit + ":", 0) == 0) out += line + "\n";
    return out;
}

TEST_P(ChartReadingTest, TheChartsNamesReadWhereItOpensAndAtItsCorners) {
    ASSERT_NO_FATAL_FAILURE(enterMap());
    seconds(1.1);  // the first refresh shows the purchases
    EXPECT_EQ(hudFaults("campBattleUI"), "");
    for (const char* mark : {"btn_zhanbao/hav_flag_1", "btn_zhenrong/hav_flag_2", "btn_paihangbang/hav_flag_3"})
        EXPECT_FALSE(shown(hud("bottomRight", mark))) << mark;
    // The chart opens centred on Coral Bay, as it must, Tempest Isle and its boss 420 points to its
    // right: on a screen 960 points wide the boss's name stands within the window.
    EXPECT_EQ(chartFaults(CampBattleScene::instance()), "");
}

INSTANTIATE_TEST_SUITE_P(WindowSizes, ChartReadingTest, ::testing::Values(engine::Size{1136, 640}, engine::Size{960, 640}),
                         windowName);

}  // namespace
