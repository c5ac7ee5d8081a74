// The 2-against-2 fixture played through the real scene, on the test clock.
#include "fixture_battle_env.h"

#include <map>

namespace {

class PlaybackTest : public fixture::SceneEnv {
protected:
    void SetUp() override {
        SceneEnv::SetUp();
        EventManager::addEventListener(EventDefines::BATTLE_SHIP_HIT, this, [this](const BattleShipHit& h) {
            const std::string id = h.data->targetBattleUnit.id();
            ++hits[id];
            hitLog.push_back(id + "#" + std::to_string(h.index));
            landedAt = now();
            landings.push_back(now());
        });
        EventManager::addEventListener(EventDefines::BATTLE_SHIP_HP, this, [this](const BattleUnit& u) {
            ++hpUpdates[u.id()];
            hitLog.push_back("hp " + u.id());
        });
        EventManager::addEventListener(EventDefines::BATTLE_ACTION_START, this + 1, [this](const BattleSystem::ActionPtr&) {
            starts.push_back(now());
        });
        EventManager::addEventListener(EventDefines::BATTLE_ACTION_END, this + 1, [this] {
            ends.push_back(now());
            if (!landings.empty()) endGaps.push_back(now() - landings.back());
        });
    }

    std::map<std::string, int> hits, hpUpdates;
    std::vector<std::string> hitLog;
    std::vector<double> starts, ends, landings, endGaps;
    double landedAt = 0;
};

TEST_F(PlaybackTest, TheFixtureFightShowsHitsMissesAndTheSinking) {
    begin(1);
    auto& s = BattleScene::state();
    ASSERT_EQ(s.unitsById.size(), 4u);
    frames(1);
    runFight();
    EXPECT_FALSE(BattleSystem::flags().isStart);
    // Three actions, in server order, each in its round.
    ASSERT_EQ(starts.size(), 3u);
    EXPECT_EQ(actions(), (std::vector<std::string>{"round 1/3", "action a1", "round 2/3", "round 3/3", "action e2",
                                                   "action a2"}));
    // The counter shows the round's place over 30, not over the fight's three rounds.
    auto* counter = hud()->root()->getChild<engine::Label>("txt_round");
    ASSERT_NE(counter, nullptr);
    EXPECT_EQ(counter->string(), lang("ui_mainBattle_round").replace(lang("ui_mainBattle_round").find("#0#"), 3, "3/30"));
    EXPECT_TRUE(counter->isVisible());
    // Two bullets of the gunfire and one of the strike land on e1; the torpedo's one on a2.
    EXPECT_EQ(hits["e1"], 3);
    EXPECT_EQ(hits["a2"], 1);
    // Hit points once per hit, right on its first bullet, never for the miss.
    EXPECT_EQ(hitLog, (std::vector<std::string>{"e1#1", "hp e1", "e1#2", "a2#1", "e1#1", "hp e1"}));
    EXPECT_EQ(hpUpdates["e1"], 2);
    EXPECT_EQ(hpUpdates.count("a2"), 0u);
    EXPECT_EQ(s.titlesById.at("a2")->progressTo(), 100);
    EXPECT_EQ(s.unitsById.at("a2")->hurtType(), 0);
    EXPECT_TRUE(s.titlesById.at("a2")->container()->isVisible());
    // The sunk ship loses its title and becomes a wreck.
    EXPECT_FALSE(s.titlesById.at("e1")->container()->isVisible());
    EXPECT_TRUE(s.unitsById.at("e1")->isDead());
    EXPECT_FALSE(s.unitsById.at("a1")->isDead());
}

// What the player sees in the frames right after each landing.
TEST_F(PlaybackTest, HitsShowOneNumberAMissShowsAMarkAndTheSunkTitleGoesBeforeTheWreck) {
    begin(1);
    auto& s = BattleScene::state();
    auto countNamed = [](int layer, std::string_view name) {
        int n = 0;
        for (const auto& c : BattleScene::layer(layer)->children()) n += c->name() == name;
        return n;
    };
    // Wait for each landing and look at the frame it happened in.
    auto untilLanding = [&](size_t count) {
        for (int i = 0; i < 30 * 20 && landings.size() < count; ++i) frames(1);
        ASSERT_EQ(landings.size(), count);
    };
    untilLanding(2);  // both gunfire bullets on e1: one number for the hit
    EXPECT_EQ(countNamed(BattleScene::LAYER_TYPE_BASEEFFTOP, "damageNumber"), 1);
    frames(16);  // the bar runs in half a second
    EXPECT_EQ(s.titlesById.at("e1")->progress()->percentage(), 70);

    untilLanding(3);  // the torpedo misses a2: a mark, no digits, nothing changed
    EXPECT_EQ(countNamed(BattleScene::LAYER_TYPE_BASEEFFTOP, "missMark"), 1);
    EXPECT_EQ(countNamed(BattleScene::LAYER_TYPE_BASEEFFTOP, "damageNumber"), 0);
    EXPECT_EQ(s.titlesById.at("a2")->progressTo(), 100);
    EXPECT_EQ(s.unitsById.at("a2")->hurtType(), 0);

    untilLanding(4);  // the strike sinks e1: its title goes at once, the wreck a second later
    EXPECT_FALSE(s.titlesById.at("e1")->container()->isVisible());
    EXPECT_FALSE(s.unitsById.at("e1")->isDead());
    frames(29);
    EXPECT_FALSE(s.unitsById.at("e1")->isDead());
    frames(1);
    EXPECT_TRUE(s.unitsById.at("e1")->isDead());
    auto* ship = s.unitsById.at("e1")->container().get();
    EXPECT_NE(ship->parent(), nullptr);  // the wreck stays on the field
}

TEST_F(PlaybackTest, EveryActionEndsOneScaledSecondAfterItsLastLanding) {
    for (int speed : {1, 3}) {
        endGaps.clear();
        landings.clear();
        begin(speed);
        runFight();
        // The first end is the opening's; the three actions follow.
        ASSERT_EQ(endGaps.size(), 3u) << "speed " << speed;
        const double pause = speed == 1 ? 1.0 : BattleSystem::BATTLE_SPEED_X3;
        for (double gap : endGaps) EXPECT_NEAR(gap, pause, 0.5 / 30) << "speed " << speed;
        BattleSystem::existBattle();
        seconds(3);
    }
}

TEST_F(PlaybackTest, AnActionThatCannotBePlayedStillEnds) {
    begin(1);
    seconds(5);
    const size_t before = ends.size();
    BattleAction bad;
    bad.set_actionshipid("a1");
    bad.set_skillid(999999);
    EventManager::dispatchGameEvent(EventDefines::BATTLE_ACTION_START, std::make_shared<const BattleAction>(bad));
    seconds(2);
    EXPECT_TRUE(logged("##########Error:BattleSkill is not found, id:999999"));
    EXPECT_GT(ends.size(), before);

    BattleAction ghost;
    ghost.set_actionshipid("a1");
    ghost.set_skillid(fixture::SKILL_GUN);
    *ghost.add_targetlist() = fixture::unit("nobody", 10, 10, true, false, 5);
    const size_t mid = ends.size();
    EventManager::dispatchGameEvent(EventDefines::BATTLE_ACTION_START, std::make_shared<const BattleAction>(ghost));
    seconds(2);
    EXPECT_TRUE(logged("##########Error:BattleTargetId is not Found, id:nobody"));
    EXPECT_GT(ends.size(), mid);
}

}  // namespace
