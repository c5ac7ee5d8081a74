// Maps and weathers of a battle, and what a replay keeps of them.
#include "fixture_battle_env.h"

#include "engine/Sprite.h"

#include <functional>
#include <set>

namespace {

class WeatherTest : public fixture::BattleEnv {
protected:
    // Both systems start anew for each test; the replay test counts on no map or weather having
    // been chosen before it.
    void SetUp() override {
        BattleEnv::SetUp();
        WeatherSystem::load();
        BattleFieldSystem::load();
    }
    // Returns the weather drawn from the list; the layer it is built on is dropped. No value means
    // that no list is set at all, which is a different case from an empty list. The clear() comes
    // first on every call, so what a replay keeps has to outlast it.
    static int built(std::optional<std::vector<int>> list) {
        WeatherSystem::clear();
        if (list) WeatherSystem::setRandomList(*list);
        auto layer = engine::Node::create();
        return WeatherSystem::randomWeatherByList(*layer);
    }
    static size_t cloudsIn(const engine::Node& layer) {
        auto* batch = layer.getChildByName("weather_clouds");
        return batch ? batch->children().size() : 0;
    }
};

TEST_F(WeatherTest, TheIslandMapIsNeverDrawn) {
    std::set<int> seen;
    // Of the ids 1 to 6 only 4 must stay away. With 600 draws over five maps, one of the others
    // missing by chance is practically ruled out.
    for (int i = 0; i < 600; ++i) seen.insert(BattleFieldSystem::getMapRandom());
    EXPECT_EQ(seen, (std::set<int>{1, 2, 3, 5, 6}));
}

TEST_F(WeatherTest, SundownIsTheFallbackAndShowsOnlyOnTheNormalMap) {
    EXPECT_EQ(built(std::nullopt), WeatherSystem::SUNDOWN);
    EXPECT_EQ(built(std::vector<int>{}), WeatherSystem::SUNDOWN);
    // Neither 0 nor 9 is a weather, so whichever is drawn ends as the sundown.
    EXPECT_EQ(built(std::vector<int>{0, 9}), WeatherSystem::SUNDOWN);
    // Entries come as texts; each stays in the draw, made a whole number: "x" is no weather (the
    // sundown), "2.7" the storm.
    std::set<int> seen;
    // Enough draws for all three entries to turn up: "5" gives the snow, "2.7" is cut to 2, the
    // storm, and "x" falls back to the sundown.
    for (int i = 0; i < 200; ++i) {
        WeatherSystem::setRandomList(std::vector<std::string>{"5", "x", "2.7"});
        auto layer = engine::Node::create();
        seen.insert(WeatherSystem::randomWeatherByList(*layer));
    }
    EXPECT_EQ(seen, (std::set<int>{WeatherSystem::SUNDOWN, WeatherSystem::STORMRAIN, WeatherSystem::SNOW}));

    for (int map : {BattleFieldSystem::MAP_NORMAL, BattleFieldSystem::MAP_BEACH}) {
        BattleFieldSystem::setBattleField(map);
        auto parent = engine::Node::create();
        // The field has to be set and initialised before the weather is built, since the sundown
        // adds its one node on the normal map and nothing on the beach.
        BattleFieldSystem::initBattleField(*parent);
        auto desc = engine::Node::create();
        WeatherSystem::buildWeather(*desc, WeatherSystem::SUNDOWN);
        EXPECT_EQ(desc->children().size(), map == BattleFieldSystem::MAP_NORMAL ? 1u : 0u) << "map " << map;
    }
}

TEST_F(WeatherTest, AReplayKeepsTheMapAndWeatherOfTheShowingBefore) {
    BattleSystem::flags().replay_flag = true;  // nothing chosen since start-up
    // The list offers only 4, yet a replay does not draw from it; with no earlier showing to
    // repeat it gets the sundown.
    EXPECT_EQ(built(std::vector<int>{4}), WeatherSystem::SUNDOWN);
    BattleSystem::flags().replay_flag = false;
    BattleFieldSystem::setBattleField(BattleFieldSystem::MAP_ROCK);
    EXPECT_EQ(built(std::vector<int>{2}), WeatherSystem::STORMRAIN);
    BattleSystem::flags().replay_flag = true;
    BattleFieldSystem::setBattleField(BattleFieldSystem::MAP_ICE);
    // The list now holds only 5, but the storm drawn from {2} comes back. The ice map set during
    // the replay is passed over in the same way, and the rock map stands once the field is
    // initialised.
    EXPECT_EQ(built(std::vector<int>{5}), WeatherSystem::STORMRAIN);
    auto parent = engine::Node::create();
    BattleFieldSystem::initBattleField(*parent);
    EXPECT_EQ(BattleFieldSystem::getCurrentField(), BattleFieldSystem::MAP_ROCK);
    // The flag is shared battle state, so it is put back by hand before the test ends.
    BattleSystem::flags().replay_flag = false;
}

// No art is shipped: no weather may draw placeholders over the fight.
TEST_F(WeatherTest, WithoutItsArtNoWeatherDrawsOverTheFight) {
    // Held in a std::function because it calls itself for the children. It counts placeholder
    // sprites and, among them, those that would draw something.
    std::function<void(engine::Node&, int&, int&)> walk = [&](engine::Node& n, int& sprites, int& drawn) {
        if (auto* s = dynamic_cast<engine::Sprite*>(&n); s && s->isPlaceholder()) {
            ++sprites;
            drawn += s->drawsSomething();
        }
        for (const auto& c : n.children()) walk(*c, sprites, drawn);
    };
    BattleFieldSystem::setBattleField(BattleFieldSystem::MAP_NORMAL);
    auto parent = engine::Node::create();
    BattleFieldSystem::initBattleField(*parent);
    for (int id : WeatherSystem::getRandomWeather()) {
        SCOPED_TRACE(id);
        auto layer = engine::Node::create();
        WeatherSystem::buildWeather(*layer, id);
        int sprites = 0, drawn = 0;
        walk(*layer, sprites, drawn);
        // Without this check a weather that built no sprites at all would pass the next one for
        // nothing.
        EXPECT_GT(sprites, 0);
        EXPECT_EQ(drawn, 0);
    }
}

TEST_F(WeatherTest, CloudsComeSixtyOrTen) {
    auto many = engine::Node::create();
    WeatherSystem::buildWeather(*many, WeatherSystem::CLOUD_MUCH);
    EXPECT_EQ(cloudsIn(*many), 60u);
    auto few = engine::Node::create();
    WeatherSystem::buildWeather(*few, WeatherSystem::CLOUD_LESS);
    EXPECT_EQ(cloudsIn(*few), 10u);
    // The tilt sits on the batch node that holds the clouds.
    EXPECT_FLOAT_EQ(few->getChildByName("weather_clouds")->rotation(), -20);
}

}  // namespace
