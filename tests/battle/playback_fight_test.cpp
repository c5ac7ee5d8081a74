// The 2-against-2 fixture played through the real scene, on the test clock.
#include "fixture_battle_env.h"

#include "battle/BattleFieldSystem.h"
#include "battle/BattleScene.h"
#include "battle/BattleUI.h"
#include "battle/EffectSystem.h"
#include "battle/WeatherSystem.h"
#include "engine/Director.h"
#include "toolkit/SceneSystem.h"

#include <map>

namespace {

class PlaybackTest : public fixture::BattleEnv {
protected:
    void SetUp() override {
        BattleEnv::SetUp();
        EffectSystem::load();
        WeatherSystem::load();
        BattleFieldSystem::load();
        BattleScene::load();
        // The opening is timed from the moment the fleets are placed.
        auto place = BattleSystem::hooks().initBattle;
        BattleSystem::hooks().initBattle = [this, place](BattleTeamOptData::Ptr l, BattleTeamOptData::Ptr r) {
            builtAt = now();
            place(std::move(l), std::move(r));
        };
        engine::Director::instance().scheduler().scheduleUpdate([](double) { SceneSystem::rendScene(); });
        EventManager::addEventListener(EventDefines::BATTLE_SHIP_HIT, this, [this](const std::any& a) {
            if (auto* h = std::any_cast<BattleShipHit>(&a)) {
                ++hits[h->data->targetBattleUnit.id()];
                landedAt = now();
            }
        });
        EventManager::addEventListener(EventDefines::BATTLE_SHIP_HP, this, [this](const std::any& a) {
            if (auto* u = std::any_cast<BattleUnit>(&a)) ++hpUpdates[u->id()];
        });
        EventManager::addEventListener(EventDefines::BATTLE_ACTION_START, this + 1, [this](const std::any&) {
            starts.push_back(now());
        });
        EventManager::addEventListener(EventDefines::BATTLE_ACTION_END, this + 1, [this](const std::any&) {
            ends.push_back(now());
        });
    }
    void TearDown() override {
        BattleScene::load();
        BattleEnv::TearDown();
    }
    double now() const { return static_cast<double>(engine::Director::instance().frameCount()) / 30.0; }
    // Outcome and rounds; the scene is built one second into the transition.
    void begin(int speed) {
        BattleSystem::setBattleSpeed(speed, true);
        enter(fixture::battleStart());
        rounds(fixture::battleInfo());
        builtAt = -1;
        for (int i = 0; i < 60 && builtAt < 0; ++i) frames(1);
        ASSERT_NE(BattleScene::current(), nullptr);
    }
    void runFight() {
        for (int i = 0; i < 30 * 40 && BattleSystem::flags().isStart; ++i) frames(1);
    }

    std::map<std::string, int> hits, hpUpdates;
    std::vector<double> starts, ends;
    double builtAt = 0, landedAt = 0;
};

TEST_F(PlaybackTest, TheFixtureFightShowsHitsMissesAndTheSinking) {
    begin(1);
    auto& s = BattleScene::state();
    ASSERT_EQ(s.unitsById.size(), 4u);
    frames(1);
    runFight();
    EXPECT_FALSE(BattleSystem::flags().isStart);
    // Three actions, in server order.
    ASSERT_EQ(starts.size(), 3u);
    EXPECT_EQ(actions(), (std::vector<std::string>{"action a1", "action e2", "action a2"}));
    // The counter shows the round's place over 30, not over the fight's three rounds.
    auto* hud = SceneSystem::currentUIAs<BattleUI>();
    ASSERT_NE(hud, nullptr);
    auto* counter = hud->root()->getChild<engine::Label>("txt_round");
    ASSERT_NE(counter, nullptr);
    EXPECT_EQ(counter->string(), lang("ui_mainBattle_round").replace(lang("ui_mainBattle_round").find("#0#"), 3, "3/30"));
    EXPECT_TRUE(counter->isVisible());
    // Two bullets of the gunfire and one of the strike land on e1; the torpedo's one on a2.
    EXPECT_EQ(hits["e1"], 3);
    EXPECT_EQ(hits["a2"], 1);
    // Hit points once per hit, never for the miss.
    EXPECT_EQ(hpUpdates["e1"], 2);
    EXPECT_EQ(hpUpdates.count("a2"), 0u);
    EXPECT_EQ(s.titlesById.at("a2")->progressTo(), 100);
    EXPECT_TRUE(s.titlesById.at("a2")->container()->isVisible());
    // The sunk ship loses its title and becomes a wreck.
    EXPECT_FALSE(s.titlesById.at("e1")->container()->isVisible());
    EXPECT_TRUE(s.unitsById.at("e1")->isDead());
    EXPECT_FALSE(s.unitsById.at("a1")->isDead());
}

TEST_F(PlaybackTest, TheOpeningTakesFourAndAHalfSecondsAtEverySpeedAndTheRestScales) {
    std::vector<double> gaps;
    for (int speed : {1, 3}) {
        starts.clear();
        ends.clear();
        begin(speed);
        runFight();
        ASSERT_FALSE(ends.empty());
        // The opening's end is the first BATTLE_ACTION_END.
        EXPECT_NEAR(ends.front() - builtAt, 4.5, 2.0 / 30) << "speed " << speed;
        ASSERT_EQ(starts.size(), 3u);
        gaps.push_back(starts[2] - starts[1]);
        BattleSystem::existBattle();
        seconds(3);
    }
    // Between two actions everything is scaled by the time factor; the few one-frame steps of an
    // action (announcement, launch, the check for bullets in flight) do not scale.
    EXPECT_NEAR(gaps[1], gaps[0] * BattleSystem::BATTLE_SPEED_X3, 3.0 / 30);
}

TEST_F(PlaybackTest, AnActionEndsOneScaledSecondAfterItsLastLanding) {
    begin(3);
    runFight();
    ASSERT_GE(ends.size(), 4u);
    EXPECT_NEAR(ends.back() - landedAt, 0.3, 2.0 / 30);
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
