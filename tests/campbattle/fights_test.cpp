// Fights as the stand-in plays them: a second won attack shows the winning streak in blue digits
// and the kill stamp with its shake; five fight notices leave the four newest on the HUD, each
// older one lower and fainter.

#include "campbattle_env.h"

#include <utility>
#include <vector>

namespace {

using namespace camptest;

// Both targets, ports 6 and 31, border the fleet's port 4 and belong to other camps from the
// start, so two attacks can follow each other without waiting for a capture.
class StreakTest : public CampEnv {
protected:
    void adjust(nlohmann::json& j) const override {
        j["campbattle"]["camps"] = nlohmann::json::array({{{"camp", 1}, {"resource", 100}, {"ports", {1, 4}}},
                                                          {{"camp", 2}, {"resource", 100}, {"ports", {2, 31}}},
                                                          {{"camp", 3}, {"resource", 100}, {"ports", {3, 6}}}});
        // With no timetable and no bosses, nothing but the test's own attacks changes ports or
        // morale.
        j["campbattle"]["timetable"] = nlohmann::json::array();
        j["campbattle"]["bosses"] = nlohmann::json::array();
    }
};

TEST_F(StreakTest, ASecondWinShowsTheStreakAndTheKillStamp) {
    ASSERT_NO_FATAL_FAILURE(enterMap());
    tapPort(6);
    ASSERT_TRUE(playUntil([] { return CampBattleOverPanel::instance() != nullptr; }, 30 * 2));
    // The first result has to close by itself, or the wait after the second tap would be met by
    // the old panel.
    ASSERT_TRUE(playUntil([] { return CampBattleOverPanel::instance() == nullptr; }, 30 * 7));
    // A tap during the cool-down is refused on the client and would start no second fight.
    ASSERT_TRUE(playUntil([] { return CampBattleSystem::battle().actionReady(); }, 30 * 40));
    tapPort(31);
    ASSERT_TRUE(playUntil([] { return CampBattleOverPanel::instance() != nullptr; }, 30 * 2));
    CampBattleOverPanel* over = CampBattleOverPanel::instance();
    // The outcome appears 3 s after the panel opens.
    seconds(3.1);
    ASSERT_TRUE(over->outcomeShown());
    ASSERT_NE(over->streak(), nullptr);
    EXPECT_EQ(over->streak()->name(), "streak_blue");
    EXPECT_EQ(text(over->getChild("txt_erwai")), "+15") << "the second row of extra merit";
    engine::Node* kill = over->getChild("txt_kill");
    EXPECT_FALSE(kill->isVisible());
    // Taken while the stamp is still hidden, so the shake is measured from its resting place.
    const engine::Vec2 rest = kill->position();
    seconds(0.55);
    EXPECT_TRUE(kill->isVisible());
    // Scaled down, then eight shake steps, the eighth included, and back at rest.
    std::vector<std::pair<float, float>> offsets;
    // One second of frames from about 3.65 s, ending before the panel closes at 5.5 s and takes
    // the node with it. Only changes are recorded, so a step held for several frames counts once.
    for (int frame = 0; frame < 30; ++frame) {
        const std::pair<float, float> d{kill->position().x - rest.x, kill->position().y - rest.y};
        if (offsets.empty() || offsets.back() != d) offsets.push_back(d);
        play(1);
    }
    const std::vector<std::pair<float, float>> steps{{0, 0}, {-2, 0}, {2, 0}, {0, 2}, {0, -2},
                                                     {-2, 0}, {2, 0}, {0, 2}, {0, -2}, {0, 0}};
    EXPECT_EQ(offsets, steps);
    EXPECT_FLOAT_EQ(kill->scaleX(), 1.f);
}

class NoticesTest : public CampEnv {
protected:
    void adjust(nlohmann::json& j) const override {
        nlohmann::json t = nlohmann::json::array();
        for (int i = 0; i < 5; ++i)
            t.push_back({{"at", 3}, {"notice", {"Rival " + std::to_string(i), "Gull Point", std::to_string(90 - i), "3", "0"}}});
        // The third text is the fleet's morale, falling from 90 to 86, so each notice leaves a
        // distinct value.
        j["campbattle"]["timetable"] = t;
    }
};

TEST_F(NoticesTest, TheFourNewestFightNoticesStandNewestOnTop) {
    ASSERT_NO_FATAL_FAILURE(enterMap());
    // Morale 86 comes from the last notice (90 - 4), so all five have been handled by then.
    ASSERT_TRUE(playUntil([] { return CampBattleSystem::battle().getMorale() == 86; }, 30 * 15));
    const auto& quick = CampBattleUI::getInstance()->quickMessages();
    ASSERT_EQ(quick.size(), 4u);
    // Index 0 is the oldest one kept: Rival 1 at -215 with opacity 105, up to Rival 4 at -35 with
    // 255. Rival 0 has been pushed out.
    const float ys[] = {-215, -155, -95, -35};
    const int alphas[] = {105, 155, 205, 255};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(quick[i]->string(), lang("ui_campBattle_msg_battle", "Rival " + std::to_string(i + 1), "Gull Point"));
        EXPECT_FLOAT_EQ(quick[i]->position().y, ys[i]);
        EXPECT_EQ(quick[i]->opacity(), alphas[i]);
    }
}

}  // namespace
