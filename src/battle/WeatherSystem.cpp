#include "battle/WeatherSystem.h"

#include "battle/BattleFieldSystem.h"
#include "battle/BattleScene.h"
#include "battle/BattleSystem.h"
#include "battle/EffectSystem.h"
#include "engine/Action.h"
#include "engine/Animation.h"
#include "engine/Random.h"
#include "frame/AudioManager.h"
#include "frame/Config.h"
#include "frame/Convert.h"
#include "frame/FileManager.h"
#include "frame/SpriteHelpers.h"
#include "platform/Log.h"

#include <optional>

namespace WeatherSystem {

namespace {

struct State {
    std::optional<std::vector<int>> randomList;
    int currentWeather = 0;
};

State& st() {
    static State s;
    return s;
}

std::string effectDir() { return std::string(Config::RES_BATTLE_EFFECT_PATH); }

// A looping frame animation of a sheet in the battle-effect folder.
std::shared_ptr<engine::Sprite> loopSheet(const std::string& sheet, int frames, double seconds) {
    auto a = GlobalSystem::addAnimationByPics(effectDir() + sheet + ".plist", effectDir() + sheet + ".png", "",
                                              sheet + "_", 1, frames, seconds);
    a.sprite->runAction(engine::RepeatForever::create(engine::Animate::create(a.animation)));
    a.sprite->setEffect(true);
    return a.sprite;
}

void stretchTo(engine::Node& n, float w, float h) {
    const engine::Size s = n.contentSize();
    n.setScale(s.width > 0 ? w / s.width : 1, s.height > 0 ? h / s.height : 1);
}

void buildSundown(engine::Node& layer) {
    if (BattleFieldSystem::getCurrentField() != BattleFieldSystem::MAP_NORMAL) return;
    std::shared_ptr<engine::Sprite> light = FileManager::loadImg(std::string(Config::RES_BATTLE_MAP_PATH) + "light.png");
    light->setBlendFunc(EffectSystem::BLENDFUNC_ADD);
    light->setEffect(true);
    light->setName("weather_light");
    layer.addChild(light);
}

void flashOnce(const std::weak_ptr<engine::Node>& boltRef, const std::weak_ptr<engine::Node>& flashRef) {
    auto bolt = boltRef.lock();
    auto flash = flashRef.lock();
    if (!bolt || !flash) return;
    bolt->setRotation(static_cast<float>(engine::Random::range(0, 90)));
    bolt->setVisible(true);
    flash->setVisible(true);
    flash->setOpacity(255);
    AudioManager::playSound(AudioManager::SOUND_BATTLE_DALEI_1 + engine::Random::range(0, 2));
    flash->runAction(engine::Sequence::create(engine::FadeOut::create(0.1), engine::CallFunc::create([boltRef, flashRef] {
        if (auto b = boltRef.lock()) b->setVisible(false);
        if (auto f = flashRef.lock()) f->setVisible(false);
    })));
}

void buildStorm(engine::Node& layer) {
    AudioManager::playSound(AudioManager::SOUND_BATTLE_BAOFENG, true);
    auto storm = engine::Node::create();
    storm->setName("weather_storm");
    auto rain = loopSheet("weather_rain", 7, 0.2);
    stretchTo(*rain, Config::CONFIG_RES_WIDTH, Config::CONFIG_RES_HEIGHT);
    rain->setName("weather_rain");
    storm->addChild(rain);

    const engine::Size screen = BattleScene::screenSize();
    std::shared_ptr<engine::Sprite> bolt = FileManager::loadImg(std::string(Config::UI_COMMON_PATH) + "weatherThunder.png");
    bolt->setAnchorPoint({0, 1});
    bolt->setPosition(-screen.width / 2, BattleScene::topEdge());
    bolt->setVisible(false);
    bolt->setEffect(true);
    bolt->setName("weather_bolt");
    storm->addChild(bolt);

    std::shared_ptr<engine::Sprite> flash = FileManager::loadImg(std::string(Config::UI_COMMON_PATH) + "write.png");
    flash->setContentSize({10, 10});
    flash->setScale(screen.width / 10, screen.height / 10);
    flash->setColor(engine::Colors::White);
    flash->setBlendFunc(EffectSystem::BLENDFUNC_OVER);
    flash->setVisible(false);
    flash->setEffect(true);
    flash->setName("weather_flash");
    storm->addChild(flash);

    std::weak_ptr<engine::Node> boltRef = bolt, flashRef = flash, stormRef = storm;
    auto burst = [boltRef, flashRef, stormRef] {
        auto holder = stormRef.lock();
        if (!holder) return;
        const int n = engine::Random::range(1, 3);
        for (int k = 1; k <= n; ++k)
            holder->runAction(engine::Sequence::create(engine::DelayTime::create(0.15 * k),
                                                       engine::CallFunc::create([boltRef, flashRef] { flashOnce(boltRef, flashRef); })));
    };
    auto scheduleBurst = [stormRef, burst] {
        if (auto holder = stormRef.lock())
            holder->runAction(engine::Sequence::create(engine::DelayTime::create(engine::Random::range(0, 10)),
                                                       engine::CallFunc::create(burst)));
    };
    storm->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::DelayTime::create(5.0), engine::CallFunc::create(scheduleBurst))));
    layer.addChild(storm);
}

void buildClouds(engine::Node& layer, int count) {
    const std::string sheet = effectDir() + "weather_cloud";
    auto batch = FileManager::addBatchNode(sheet + ".plist", sheet + ".png");
    batch->setName("weather_clouds");
    for (int i = 0; i < count; ++i) {
        const int sign = engine::Random::range(1, 10) > 5 ? -1 : 1;
        const float x = static_cast<float>(engine::Random::range(-400, 450));
        const float y = static_cast<float>(engine::Random::range(200, 500) * sign);
        auto cloud = engine::Sprite::create("#weather_cloud_00" + std::to_string(engine::Random::range(1, 8)) + ".png");
        cloud->setPosition(x, y);
        cloud->setEffect(true);  // without its art no tile stands over the fight
        cloud->runAction(engine::Sequence::create(
            engine::MoveTo::create(engine::Random::range(25, 65), {x - 150, y}), engine::RemoveSelf::create()));
        batch->addChild(cloud);
    }
    batch->setRotation(-20);
    layer.addChild(batch);
}

void buildSnow(engine::Node& layer) {
    auto snow = engine::Node::create();
    snow->setName("weather_snow");
    for (float y : {150.f, -150.f})
        for (float x : {-450.f, -150.f, 150.f, 450.f}) {
            auto flake = loopSheet("weather_snow", 10, 0.6);
            flake->setPosition(x, y);
            snow->addChild(flake);
        }
    layer.addChild(snow);
}

bool known(int id) { return id >= SUNDOWN && id <= SNOW; }

}  // namespace

void load() { st() = State{}; }

void setRandomList(std::vector<int> ids) { st().randomList = std::move(ids); }

void setRandomList(const std::vector<std::string>& ids) {
    std::vector<int> out;
    for (const auto& t : ids) out.push_back(Convert::intOr(t, 0));
    setRandomList(std::move(out));
}

std::vector<int> getRandomWeather() { return {SUNDOWN, STORMRAIN, CLOUD_LESS, CLOUD_MUCH, SNOW}; }

int getCurrentWeather() { return st().currentWeather; }

void clear() { st().randomList.reset(); }

void buildWeather(engine::Node& layer, int id) {
    switch (id) {
        case SUNDOWN: buildSundown(layer); break;
        case STORMRAIN: buildStorm(layer); break;
        case CLOUD_LESS: buildClouds(layer, CLOUDS_LESS); break;
        case CLOUD_MUCH: buildClouds(layer, CLOUDS_MUCH); break;
        case SNOW: buildSnow(layer); break;
        default: break;
    }
}

int randomWeatherByList(engine::Node& layer) {
    State& s = st();
    const std::vector<int> list = s.randomList.value_or(std::vector<int>{});
    std::string text;
    for (size_t i = 0; i < list.size(); ++i) text += (i ? "," : "") + std::to_string(list[i]);
    platform::Log::write("weather:" + text);
    const int pick = list.empty() ? SUNDOWN : list[static_cast<size_t>(engine::Random::range(0, static_cast<int>(list.size()) - 1))];
    if (!BattleSystem::flags().replay_flag) s.currentWeather = pick;
    if (!known(s.currentWeather)) s.currentWeather = SUNDOWN;
    buildWeather(layer, s.currentWeather);
    return s.currentWeather;
}

int randomWeather(engine::Node& layer) {
    const int id = engine::Random::range(SUNDOWN, SNOW);
    buildWeather(layer, id);
    return id;
}

}  // namespace WeatherSystem
