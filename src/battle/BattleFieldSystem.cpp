/*
 * Holds the id of the chosen sea map in one static state and turns it into a looping,
 * screen-filling sprite. The id is stored first and read when initBattleField builds the node, so
 * a choice made after that shows at the next build.
 */
#include "battle/BattleFieldSystem.h"

#include "battle/BattleSystem.h"
#include "engine/Animation.h"
#include "engine/Random.h"
#include "frame/Config.h"
#include "frame/SpriteHelpers.h"
#include "platform/Log.h"

#include <string>

namespace BattleFieldSystem {

namespace {

struct State {
    int currentField = 0;
};

State& st() {
    static State s;
    return s;
}

std::string dir() { return std::string(Config::RES_BATTLE_MAP_PATH); }

}  // namespace

void load() { st() = State{}; }

int mapFrames(int mapId) {
    if (mapId == MAP_NORMAL) return 7;
    if (mapId >= MAP_DESTROY && mapId <= MAP_ICE) return 8;
    return 0;
}

void setBattleField(int mapId) {
    // The stored id survives here, so a replay is drawn on the map of the fight it repeats.
    if (BattleSystem::flags().replay_flag) return;
    st().currentField = mapId;
}

int getMapRandom() {
    const int id = engine::Random::range(1, 6);
    // A draw of 4 becomes 1, so the normal map comes up two times in six and 2, 3, 5 and 6 once
    // each.
    return id == MAP_ISLAND ? MAP_NORMAL : id;
}

int getCurrentField() { return st().currentField; }

std::shared_ptr<engine::Node> initBattleField(engine::Node& parent) {
    State& s = st();
    if (s.currentField == 0) s.currentField = MAP_NORMAL;
    platform::Log::writef("battleField:{}", s.currentField);
    // An id such as 9 has 0 frames and is reset before the sheet name is built from it.
    if (mapFrames(s.currentField) == 0) s.currentField = MAP_NORMAL;
    const std::string sheet = "battle_map_base" + std::to_string(s.currentField);
    auto anim = GlobalSystem::addAnimationByPics(dir() + sheet + ".plist", dir() + sheet + ".png", "", sheet + "_", 1,
                                                 mapFrames(s.currentField), 1.0);
    auto map = anim.sprite;
    map->runAction(engine::RepeatForever::create(engine::Animate::create(anim.animation)));
    const engine::Size size = map->contentSize();
    // Each axis is stretched on its own to the design size; a size of zero keeps scale 1 instead
    // of dividing by zero.
    map->setScale(size.width > 0 ? Config::CONFIG_RES_WIDTH / size.width : 1,
                  size.height > 0 ? Config::CONFIG_RES_HEIGHT / size.height : 1);
    map->setName("battle_map");
    parent.addChild(map);
    return map;
}

}  // namespace BattleFieldSystem
