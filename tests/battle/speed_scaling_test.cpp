// The same fight at x1 and x3: the opening runs in plain seconds, an action's timed steps scale by
// the battle time factor; the few single-frame steps (the announcement on the next frame, the zero
// target delay of the first target, the launch of the first bullet) are frames at every speed.
#include "fixture_battle_env.h"

namespace {

struct ActionFrames {
    long start = 0, lastLaunch = 0, end = 0;
};

class SpeedTest : public fixture::SceneEnv {
protected:
    void SetUp() override {
        SceneEnv::SetUp();
        EventManager::addEventListener(EventDefines::BATTLE_ACTION_START, &fight, [this](const BattleSystem::ActionPtr&) {
            fight.push_back({frameNow(), 0, 0});
        });
        EventManager::addEventListener(EventDefines::BATTLE_ACTION_END, &fight, [this] {
            if (!openingEnd) openingEnd = frameNow();
            // The controller may start the next action inside this same dispatch.
            else
                for (auto& a : fight)
                    if (!a.end) {
                        a.end = frameNow();
                        break;
                    }
        });
        // Bullets are launched by node actions; the per-frame phase sees each new one.
        engine::Director::instance().scheduler().scheduleUpdate([this](double) {
            const size_t n = BattleScene::state().liveBullets.size();
            if (n > inFlight && !fight.empty()) fight.back().lastLaunch = frameNow();
            inFlight = n;
        });
    }
    std::vector<ActionFrames> play(int speed) {
        fight.clear();
        openingEnd = 0;
        begin(speed);
        runFight();
        BattleSystem::existBattle();
        seconds(3);
        return fight;
    }

    std::vector<ActionFrames> fight;
    long openingEnd = 0;
    size_t inFlight = 0;
};

TEST_F(SpeedTest, TheOpeningIsPlainSecondsAndEachActionScalesByTheTimeFactor) {
    const auto x1 = play(1);
    const long opening1 = openingEnd - placedAt;
    const auto x3 = play(3);
    const long opening3 = openingEnd - placedAt;
    EXPECT_NEAR(opening1, 135, 1);  // 4.5 s
    EXPECT_EQ(opening3, opening1);

    ASSERT_EQ(x1.size(), 3u);
    ASSERT_EQ(x3.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE("action " + std::to_string(i + 1));
        // From the last launch (flight, landing, the pause before the end) all is scaled.
        const double scaled1 = static_cast<double>(x1[i].end - x1[i].lastLaunch);
        const double scaled3 = static_cast<double>(x3[i].end - x3[i].lastLaunch);
        EXPECT_NEAR(scaled3, scaled1 * BattleSystem::BATTLE_SPEED_X3, 1.0);
    }
    // The gunfire and the torpedo have no cut-in and no target delay: only single frames come
    // before their launches, the same at both speeds. The next action starts as one ends.
    for (size_t i : {0u, 1u}) {
        EXPECT_EQ(x3[i].lastLaunch - x3[i].start, x1[i].lastLaunch - x1[i].start) << "action " << i + 1;
        EXPECT_LE(x1[i].lastLaunch - x1[i].start, 3);
        EXPECT_EQ(x1[i + 1].start, x1[i].end);
    }
    // The strike's target delay and its cut-in scale too.
    EXPECT_LT(x3[2].lastLaunch - x3[2].start, x1[2].lastLaunch - x1[2].start);
}

}  // namespace
