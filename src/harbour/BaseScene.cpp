/*
 * Builds the harbour's node tree in the constructor and moves it by repeating actions, apart from
 * the flagship's drift, which update() steps. The constructor publishes the instance through
 * shownRef() near its end and clear() withdraws it, so the static functions work on the shown
 * scene or do nothing. load() resets that pointer and registers the scene's factories, the
 * tutorial's lookups and the flag event, so it belongs before a scene is built. Building views and
 * title plates are kept in two maps under the same record ids, which is how a flag finds its
 * plate.
 */
#include "harbour/BaseScene.h"

#include "engine/Action.h"
#include "engine/Random.h"
#include "frame/Config.h"
#include "frame/EventDefines.h"
#include "frame/EventManager.h"
#include "frame/FileManager.h"
#include "frame/GuiManager.h"
#include "frame/PlayFrames.h"
#include "frame/SpriteHelpers.h"
#include "harbour/BaseUI.h"
#include "harbour/BuildingOptData.h"
#include "harbour/CanUseSystem.h"
#include "player/PlayerOptData.h"
#include "tutorial/TutorialRegistry.h"

namespace {

// A function-local static gives the pointer a defined start whatever order the program's statics
// are built in. It does not own the scene.
BaseScene*& shownRef() {
    static BaseScene* s = nullptr;
    return s;
}

// getBuildingList() returns a reference, so with no scene shown it needs an empty map that
// outlives the call.
const std::map<int, std::unique_ptr<BaseBuildingDIO>>& emptyViews() {
    static const std::map<int, std::unique_ptr<BaseBuildingDIO>> e;
    return e;
}

std::string basePath(const std::string& name) { return std::string(Config::RES_BASE_PATH) + name; }
std::string atlasBase() { return basePath("base"); }

// A frame animation looping forever; its cycle is the factor times the battle speed's frame time.
std::shared_ptr<engine::Sprite> loopAnimation(const std::string& atlas, const std::string& prefix, int frames,
                                              double factor) {
    const std::string base = basePath(atlas);
    const double pf = BattleSystem::PLAYFRAMES();
    auto a = GlobalSystem::addAnimationByPics(base + ".plist", base + std::string(Config::RES_FORMAT), "", prefix, 1,
                                              frames, factor * pf);
    if (a.sprite && a.animation) a.sprite->runAction(engine::RepeatForever::create(engine::Animate::create(a.animation)));
    // A failed load yields an empty, unanimated sprite, so callers can name, place and attach the
    // result without a null check.
    if (!a.sprite) a.sprite = engine::Sprite::create();
    a.sprite->setName(atlas);
    return a.sprite;
}

// The flag, radar and smoke without their art would be tiles over the buildings' stand-ins.
void hideWithoutArt(engine::Sprite& decoration) {
    if (decoration.isPlaceholder()) decoration.setVisible(false);
}

// Callers pair keep with the second argument of play(): false with 0 for the cars, true with 1 for
// the flagship and the warships.
std::shared_ptr<engine::SkeletonNode> bone(const std::string& name, bool keep) {
    const std::string base = basePath(name);
    return GlobalSystem::addAnimationByBone(base + std::string(Config::RES_FORMAT), base + ".plist", base + ".xml", name,
                                            keep);
}

// Where a building's view goes in the building layer; a record whose id has no row here keeps its
// default position.
struct Place {
    int id;
    engine::Vec2 pos;
};
// The BUILD_CENTER row has the same coordinates as the mask placed in the constructor, so moving
// one means moving the other.
constexpr Place kPlaces[] = {
    {BUILD_CENTER, {209.35f, -113.85f}}, {BUILD_STAFF, {18, 1.15f}},        {BUILD_TECH, {291.35f, 23.65f}},
    {BUILD_SHIPFACTORY, {-284.75f, 72.15f}}, {BUILD_YARD, {291.35f, 96.5f}}, {BUILD_OILFACTORY, {-229, -140.95f}},
};

}  // namespace

SceneSystem::Factory& BaseScene::uiFactory() {
    static SceneSystem::Factory f;
    return f;
}

void BaseScene::registerPair() {
    SceneSystem::setPair(
        SceneSystem::Pair::Base, [] { return std::make_unique<BaseScene>(); },
        []() -> std::unique_ptr<SceneSystem::ScreenObject> {
            // Looked up when the HUD is built, not at registration, so a factory set later still
            // counts; an empty one gives the real BaseUI.
            auto& f = uiFactory();
            return f ? f() : std::make_unique<BaseUI>();
        });
}

void BaseScene::load() {
    // Only the pointer is dropped: a scene that is still alive is not cleared here.
    shownRef() = nullptr;
    // The tutorial's names carry their own values for three building ids; compilation stops here
    // if one of them drifts from the harbour's constants.
    static_assert(TutorialRegistry::names::StaffBuilding == BUILD_STAFF &&
                  TutorialRegistry::names::ScienceCentreBuilding == BUILD_TECH &&
                  TutorialRegistry::names::ShipyardBuilding == BUILD_SHIPFACTORY);
    // A building's view (its plate and tap area) and its picture, by building id.
    const auto building = [](int id) -> const BaseBuildingDIO* {
        // The list is fetched at each lookup, so the two targets below hold no pointer into a
        // scene and give null for an unknown id or with no harbour shown.
        const auto& list = getBuildingList();
        const auto it = list.find(id);
        return it != list.end() ? it->second.get() : nullptr;
    };
    TutorialRegistry::registerTarget(TutorialRegistry::names::BuildingView, [building](int id) -> engine::Node* {
        const BaseBuildingDIO* b = building(id);
        return b ? b->dio() : nullptr;
    });
    TutorialRegistry::registerTarget(TutorialRegistry::names::BuildingImage, [building](int id) -> engine::Node* {
        const BaseBuildingDIO* b = building(id);
        return b ? b->img() : nullptr;
    });
    registerPair();
    // The listener captures no scene: showBuildFlag() finds the shown one itself and returns at
    // once when there is none.
    EventManager::addEventListener(EventDefines::EVENT_BUILD_FLAG, [] { showBuildFlag(); });
}

BaseScene* BaseScene::shown() { return shownRef(); }

const std::map<int, std::unique_ptr<BaseBuildingDIO>>& BaseScene::getBuildingList() {
    return shownRef() ? shownRef()->m_buildings : emptyViews();
}

// Layers go into the container from back to front: water, picture, buildings, cars, ships, mask
// and air. The mask has to come after the car layer to cover the cars.
BaseScene::BaseScene() {
    m_container->setName("BaseScene");
    GuiManager::addResource({atlasBase()});

    // Water, scaled to exactly 1140 x 640.
    auto water = loopAnimation("base_back_ani", "base_back_ani_", 7, 1);
    // The size is tested because it divides below. A 570 x 320 frame, for instance, would get a
    // scale of 2 both ways.
    const engine::Size ws = water->contentSize();
    if (ws.width > 0 && ws.height > 0) {
        water->setScaleX(1140 / ws.width);
        water->setScaleY(640 / ws.height);
    }
    m_base = water;
    m_container->addChild(m_base);

    m_bg = FileManager::loadImg("#base.png").sprite;
    m_bg->setName("base");
    m_container->addChild(m_bg);

    m_buildingLayer = engine::Node::create();
    m_buildingLayer->setName("buildingLayer");
    m_container->addChild(m_buildingLayer);
    m_carLayer = engine::Node::create();
    m_carLayer->setName("cars");
    m_container->addChild(m_carLayer);
    m_shipLayer = engine::Node::create();
    m_shipLayer->setName("ships");
    m_container->addChild(m_shipLayer);

    auto mask = FileManager::loadImg("#BuildingBase1Mask.png").sprite;
    mask->setName("BuildingBase1Mask");
    mask->setPosition(209.35f, -113.85f);
    // A cut-out of the command centre that hides the cars passing behind it; without its art it
    // would be a box over the centre's name.
    if (mask->isPlaceholder()) mask->setVisible(false);
    m_container->addChild(mask);

    auto smoke = loopAnimation("smook", "smook_", 7, 1);
    smoke->setPosition(-303.5f, 5);
    hideWithoutArt(*smoke);
    m_smoke = smoke;
    m_buildingLayer->addChild(m_smoke);

    scheduleCar("qiche", 5);
    scheduleCar("qiche1", 10);

    auto flagship = bone("junjian", true);
    flagship->setName("junjian");
    flagship->setPosition(m_point);
    flagship->setSpeedScale(0.3f);
    flagship->play("normal", 1);
    m_shipFlow = flagship;
    m_shipLayer->addChild(m_shipFlow);
    m_floatFrame = 0;

    scheduleWarship();

    for (const BuildingRecord& record : BuildingOptData::getBuildingList()) {
        auto view = std::make_unique<BaseBuildingDIO>(record);
        auto title = std::make_unique<BaseBuildingTitleDIO>(record);
        // The z-order of 1000 keeps the BUILD_TECH view over the rest of the layer, including the
        // radar that is added after it.
        m_buildingLayer->addChild(view->dioPtr(), record.id == BUILD_TECH ? 1000 : 0);
        for (const Place& p : kPlaces)
            if (p.id == record.id) view->dio()->setPosition(p.pos);
        // The plate is a child of the view, so its offset of 50 or -50 counts from the building's
        // own place and follows it.
        view->dio()->addChild(title->dioPtr());
        if (record.id == BUILD_CENTER) {
            auto flag = loopAnimation("flag", "flag_", 5, 0.5);
            flag->setPosition(15, 103);
            hideWithoutArt(*flag);
            view->dio()->addChild(flag);
        }
        if (record.id == BUILD_TECH) {
            auto radar = loopAnimation("leida", "leida0", 6, 2);
            // The radar belongs to the layer, so this position is in the layer's coordinates,
            // while the flag above is placed relative to its building.
            radar->setPosition(280.35f, 89.65f);
            hideWithoutArt(*radar);
            m_radar = radar;
            m_buildingLayer->addChild(m_radar);
        }
        // The moves come last in the pass because they leave title and view null.
        m_titles[record.id] = std::move(title);
        m_buildings[record.id] = std::move(view);
    }

    auto air = FileManager::loadImg("#base_air.png").sprite;
    air->setName("base_air");
    // A blend of destination colour and one adds source times destination to the destination: a
    // source of 0.5 over 0.4 gives 0.6, and black changes nothing, so the picture can only
    // brighten what lies under it.
    air->setBlendFunc(engine::BlendFunc::dstColorOne());
    m_air = air;
    m_container->addChild(m_air);

    // Published only once both maps are filled, since showBuildFlag() reaches the plates through
    // this pointer.
    shownRef() = this;
    showBuildFlag();
}

BaseScene::~BaseScene() {
    // A scene destroyed without an earlier clear() still detaches its container and withdraws the
    // shown pointer.
    if (!m_cleared) clear();
}

// Each period ends in a tick that starts a further wait of 5 to 10 seconds, after which one car is
// added. Ticks do not wait for each other: with a period of 5, the tick at 5 s brings a car
// between 10 and 15 s, and the one at 10 s a car between 15 and 20 s.
void BaseScene::scheduleCar(const char* name, double period) {
    // Weak, because the layer itself holds the action: a shared pointer captured here would make
    // the layer keep itself alive.
    std::weak_ptr<engine::Node> layer = m_carLayer;
    const std::string car = name;
    auto spawn = engine::CallFunc::create([layer, car] {
        auto l = layer.lock();
        if (!l) return;
        const double wait = engine::Random::range(5, 10);
        l->runAction(engine::Sequence::create(engine::DelayTime::create(wait), engine::CallFunc::create([layer, car] {
                                                  // Locked again because the layer may have gone
                                                  // during the wait.
                                                  auto target = layer.lock();
                                                  if (!target) return;
                                                  auto node = bone(car, false);
                                                  node->setName(car);
                                                  node->setSpeedScale(1);
                                                  node->play("normal", 0);
                                                  target->addChild(node);
                                              })));
    });
    m_carLayer->runAction(
        engine::RepeatForever::create(engine::Sequence::create(engine::DelayTime::create(period), spawn)));
}

// One cycle is 5 s, the spawn, then 10 s, so spawns come at 5, 20, 35 s and so on, each adding its
// ship 15 to 20 s later. The cycle runs on the container, while the wait and the ship belong to
// the ship layer.
void BaseScene::scheduleWarship() {
    std::weak_ptr<engine::Node> layer = m_shipLayer;
    auto spawn = engine::CallFunc::create([layer] {
        auto l = layer.lock();
        if (!l) return;
        const double wait = engine::Random::range(15, 20);
        l->runAction(engine::Sequence::create(engine::DelayTime::create(wait), engine::CallFunc::create([layer] {
                                                  auto target = layer.lock();
                                                  if (!target) return;
                                                  auto ship = bone("junjianxingzou", true);
                                                  ship->setName("junjianxingzou");
                                                  ship->setSpeedScale(1);
                                                  ship->play("normal", 1);
                                                  ship->setPosition(700, 118);
                                                  // From x 700 to -50 in 15 s is 50 points a second to
                                                  // the left. The ship then removes itself, so that
                                                  // passed ships do not pile up in the layer.
                                                  ship->runAction(engine::Sequence::create(
                                                      engine::MoveTo::create(15, {-50, 353}),
                                                      engine::RemoveSelf::create()));
                                                  target->addChild(ship);
                                              })));
    });
    m_container->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::DelayTime::create(5), spawn, engine::DelayTime::create(10))));
}

// A new drift starts when the counter is at 0. It is then set to 30 and counted down by the
// following calls, so targets come 31 calls apart.
void BaseScene::update() {
    if (!m_shipFlow) return;
    if (m_floatFrame <= 0) {
        m_floatFrame = FLOATFRAME;
        // Drawn round the fixed m_point and not round the present position, so the ship cannot
        // wander: at 95 each coordinate of a target lies between 94 and 96.
        const engine::Vec2 to{m_point.x + engine::Random::range(-1, 1), m_point.y + engine::Random::range(-1, 1)};
        m_shipFlow->runAction(engine::MoveTo::create(2, to));
    } else {
        --m_floatFrame;
    }
}

void BaseScene::clear() {
    if (m_cleared) return;
    m_cleared = true;
    if (m_container) {
        m_container->removeAllChildren();
        m_container->stopAllActions();
        m_container->removeFromParent();
    }
    m_base.reset();
    m_bg.reset();
    m_buildingLayer.reset();
    m_carLayer.reset();
    m_shipLayer.reset();
    m_air.reset();
    m_radar.reset();
    m_smoke.reset();
    m_shipFlow.reset();
    // Another scene may have been shown since, and its pointer must stay. The two building maps
    // are not emptied here, but getBuildingList() stops handing them out once the pointer is gone.
    if (shownRef() == this) shownRef() = nullptr;
    GuiManager::removeResourceCache({atlasBase()});
}

void BaseScene::showBuildFlag() {
    BaseScene* s = shownRef();
    if (!s) return;
    auto flag = [s](int id, bool on) {
        auto it = s->m_titles.find(id);
        if (it != s->m_titles.end() && it->second->flagImg()) it->second->flagImg()->setVisible(on);
    };
    // The level is tested first, so below 50 getJianzhangUseFlag() is not called.
    flag(BUILD_CENTER, PlayerOptData::getLevel() >= 50 && CanUseSystem::getJianzhangUseFlag());
    flag(BUILD_SHIPFACTORY, CanUseSystem::getShipUseFlag());
    flag(BUILD_TECH, CanUseSystem::getScienceUseFlag());
    // These three have no condition: each refresh simply puts their flags out.
    flag(BUILD_STAFF, false);
    flag(BUILD_YARD, false);
    flag(BUILD_OILFACTORY, false);
}
