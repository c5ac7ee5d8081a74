// Every camp battle screen reads well: the node-tree check finds no label off its plate, covered,
// overlapping another, and no caption beyond its button, on the map with its HUD, the fight
// result, the fleet-destroyed notice, the report list, the lobby's tabs and the end summary.

#include "campbattle_env.h"

#include "support/NodeCheck.h"

#include <utility>
#include <sstream>

namespace {

using namespace camptest;

class CampScreensCheckTest : public CampEnv {
protected:
    // The chart is larger than the window and is dragged: its ports beyond the window are no
    // fault; everything else on it, and every label of the HUD and the screens, is. A port's count
    // under its name and a boss's timer over its name stand at their fixed offsets, where the
    // lines' boxes meet by a few pixels and their letters do not: no fault either.
    void check(const char* what) {
        play(5);
        std::string faults;
        std::istringstream lines(testsupport::screenFaults());
        for (std::string line; std::getline(lines, line);)
            if (!(line.rfind("campBattleScene:", 0) == 0 &&
                  (line.find("lies outside the screen") != std::string::npos || stackedOnOnePort(line))))
                faults += line + "\n";
        EXPECT_EQ(faults, "") << "on " << what;
    }
    // "... label campBattleScene/port_N/<a> "..." overlaps campBattleScene/port_N/<b> "..."" for
    // a name and its count, or a boss's name and its timer, of one port.
    static bool stackedOnOnePort(const std::string& line) {
        const auto pathAfter = [&line](const std::string& mark) {
            const std::size_t at = line.find(mark);
            if (at == std::string::npos) return std::string();
            const std::size_t from = at + mark.size();
            return line.substr(from, line.find(' ', from) - from);
        };
        const std::string a = pathAfter("label "), b = pathAfter(" overlaps ");
        for (const auto& [upper, lower] : {std::pair{"/portName", "/portNum"}, std::pair{"/boss/name", "/boss/timeLeft"}}) {
            const std::string u(upper), l(lower);
            if (a.size() > u.size() && a.ends_with(u) && b == a.substr(0, a.size() - u.size()) + l) return true;
        }
        return false;
    }
};

TEST_F(CampScreensCheckTest, TheHudAndItsScreens) {
    ASSERT_NO_FATAL_FAILURE(enterMap());
    seconds(1.1);
    check("the HUD over the map");
    tapNode(hud("bottomRight", "btn_zhanbao/btn_zhanbao"));
    check("the report list");
    BasePanel::CloseAllPanel();
    tapNode(hud("bottomRight", "btn_paihangbang/btn_paihangbang"));
    check("the lobby's camp ranking");
    CampBattleRankListPanel::getInstance()->showMeritRank();
    ASSERT_TRUE(playUntil([] { return !CampBattleRankListPanel::getInstance()->meritRows().empty(); }, 30 * 3));
    check("the lobby's merit ranking");
    CampBattleRankListPanel::getInstance()->showShop();
    ASSERT_TRUE(playUntil([] { return !CampBattleRankListPanel::getInstance()->goods().empty(); }, 30 * 3));
    check("the camp shop");
}

// The fight result over the chart as the player left it: the port attacked dragged to the middle,
// Tempest Isle with its boss low on the right, the cool-down and the purchases showing; at the
// window's default size and at 960 points' width.
using FightResultCheckTest = AtWindowSize<CampScreensCheckTest>;

TEST_P(FightResultCheckTest, TheFightResult) {
    ASSERT_NO_FATAL_FAILURE(enterMap());
    ASSERT_TRUE(playUntil([] { return port(6) && port(6)->camp == 3; }, 30 * 25));
    play(2);
    tapPort(6);
    ASSERT_TRUE(playUntil([] { return CampBattleOverPanel::instance() != nullptr; }, 30 * 2));
    check("the exchange of fire");
    seconds(3.2);
    check("the fight's outcome");
}

INSTANTIATE_TEST_SUITE_P(WindowSizes, FightResultCheckTest, ::testing::Values(engine::Size{1136, 640}, engine::Size{960, 640}),
                         windowName);

class EndScreensCheckTest : public CampScreensCheckTest {
protected:
    EndScreensCheckTest() { m_time = at(20, 29, 50); }
};

TEST_F(EndScreensCheckTest, TheEndSummary) {
    ASSERT_NO_FATAL_FAILURE(enterMap());
    ASSERT_TRUE(playUntil([] { return CampBattleEndPanel::instance() != nullptr; }, 30 * 20));
    play(15);
    check("the end summary");
}

class DeadScreensCheckTest : public CampScreensCheckTest {
protected:
    void adjust(nlohmann::json& j) const override {
        j["campbattle"]["timetable"] = nlohmann::json::array({{{"at", 5}, {"notice", {"Hale Everett", "Gull Point", "0", "3", "0"}}}});
    }
};

TEST_F(DeadScreensCheckTest, TheFleetDestroyedNotice) {
    ASSERT_NO_FATAL_FAILURE(enterMap());
    ASSERT_TRUE(playUntil([] { return CampBattleDeadMsgPanel::instance() != nullptr; }, 30 * 15));
    check("the fleet-destroyed notice");
}

}  // namespace
