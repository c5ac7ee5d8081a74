/*
 * Builds the battle picture, plays the opening and tells the controller when an action is over.
 * The constructor lays the map and six layers, initBattle places the ships and starts the opening,
 * and endOpening hands over to the rounds or to the guide. From then on update() moves ships and
 * bullets and, once the last bullet has landed, starts the timer that leads to BATTLE_ACTION_END.
 * Static methods and callbacks share one module state, which outlives the scene object; its
 * generation number and timer list keep callbacks of a cleared scene from running.
 */
#include "battle/BattleScene.h"
#include "tutorial/DemoSystem.h"

#include "battle/ActionPlayback.h"
#include "battle/BattleFieldSystem.h"
#include "battle/BattleSystem.h"
#include "battle/BattleUI.h"
#include "battle/EffectSystem.h"
#include "battle/WeatherSystem.h"
#include "engine/Action.h"
#include "engine/Director.h"
#include "frame/Config.h"
#include "frame/Config_LocaleText.h"
#include "frame/EventDefines.h"
#include "frame/EventManager.h"
#include "frame/FileManager.h"
#include "frame/GuiManager.h"
#include "frame/SpriteHelpers.h"
#include "frame/LayoutLoader.h"
#include "frame/ScreenRule.h"
#include "toolkit/TextBox.h"
#include "tutorial/TutorialManager.h"
#include "platform/Log.h"

namespace {

struct Module {
    BattleScene::State state;
};

Module& mod() {
    static Module m;
    return m;
}

// Each table holds two slanted rows of four: slots 1 to 4 are the inner row, 5 to 8 the outer one.
// Slot n is read at index n - 1.
constexpr engine::Vec2 kLeftSlots[8] = {{-222, 23}, {-162, -27}, {-102, -77}, {-42, -127},
                                        {-400, -37}, {-349, -92}, {-280, -152}, {-220, -207}};
constexpr engine::Vec2 kRightSlots[8] = {{42, 127}, {102, 77}, {162, 27}, {222, -23},
                                         {220, 182}, {280, 139.5f}, {340, 104.5f}, {400, 62}};

// The constructor loads this list and clear() releases the same one, so a new atlas needs adding
// here alone.
std::vector<std::string> sceneAtlases() {
    return {std::string(Config::RES_BATTLE_EFFECT_PATH) + "battle_effect",
            std::string(Config::RES_BATTLE_MAP_PATH) + "battle_map_base"};
}

// The faster fleet's mark, a word at the outer upper corner of its title: without its art it is
// a badge of a word's size there, within the title's height, not a square over the screen's edge
// once the titles have gone up to it.
constexpr engine::Size kSpeedMarkSize{64, 36};

// Can be null, so callers test it before use.
BattleUI* hud() { return SceneSystem::currentUIAs<BattleUI>(); }

void setLabel(LayoutLoader::Group& g, std::string_view name, const std::string& text) {
    if (auto* l = g.getChild<engine::Label>(name)) l->setString(text);
}

}  // namespace

BattleScene::State& BattleScene::state() { return mod().state; }
BattleScene* BattleScene::current() { return mod().state.scene; }

void BattleScene::load() {
    State& s = mod().state;
    // A multi-attack run cut short by the end of a battle carries over into the next one.
    const bool active = s.multiAttackActive;
    const int count = s.multiAttackCount;
    if (s.scene) s.scene->clear();
    s = State{};
    s.multiAttackActive = active;
    s.multiAttackCount = count;
    registerPair();
}

void BattleScene::registerPair() {
    SceneSystem::setPair(
        SceneSystem::Pair::MainBattle, [] { return std::make_unique<BattleScene>(); },
        [] { return std::make_unique<BattleUI>(); });
}

engine::Size BattleScene::screenSize() { return engine::Director::instance().visibleSize(); }

float BattleScene::topEdge() { return GlobalSystem::getTopAndBottom().top; }

// A slot outside 1 to 8 falls back to slot 1: the left fleet's slot 9 gives (-222, 23).
engine::Vec2 BattleScene::slotPoint(bool left, int pos) {
    if (pos < 1 || pos > 8) pos = 1;
    return left ? kLeftSlots[pos - 1] : kRightSlots[pos - 1];
}

// Layer types count from 1 and the array from 0, so type 3, the ships, is m_layers[2].
engine::Node* BattleScene::layer(int layerType) {
    BattleScene* s = current();
    if (!s || layerType < 1 || layerType > 6) return nullptr;
    return s->m_layers[static_cast<size_t>(layerType - 1)].get();
}

void BattleScene::addToLayer(const std::shared_ptr<engine::Node>& node, int layerType, int z) {
    if (engine::Node* l = layer(layerType); l && node) l->addChild(node, z);
}

// The callback remembers the generation it was made in and does nothing once clear() has raised
// it, which is why callers may capture a raw this. A negative delay counts as 0. The handle also
// goes into the timer list, where clear() finds it to unschedule.
engine::Scheduler::Handle BattleScene::after(double seconds, std::function<void()> fn) {
    State& s = mod().state;
    const unsigned gen = s.generation;
    auto h = engine::Director::instance().scheduler().scheduleOnce(
        [gen, fn = std::move(fn)](double) {
            if (mod().state.generation != gen || !mod().state.scene) return;
            fn();
        },
        seconds < 0 ? 0 : seconds);
    s.timers.push_back(h);
    return h;
}

void BattleScene::endActionSoon() {
    State& s = mod().state;
    // A second call replaces the waiting timer, so one action does not end twice.
    if (s.nextActionTimer) engine::Director::instance().scheduler().unschedule(s.nextActionTimer);
    s.nextActionTimer = after(BattleSystem::PLAYFRAMES() * 1.0, [] { nextAction(); });
}

void BattleScene::nextAction() {
    State& s = mod().state;
    if (s.nextActionTimer) engine::Director::instance().scheduler().unschedule(s.nextActionTimer);
    // Reset before the dispatch: a listener may start the next action at once, and a timer set
    // from there must not be wiped afterwards.
    s.nextActionTimer = 0;
    EventManager::dispatchGameEvent(EventDefines::BATTLE_ACTION_END);
}

BattleScene::BattleScene() {
    GuiManager::addResource(sceneAtlases());
    State& s = mod().state;
    // The older scene has to be cleared while it is still the current one; once the pointer has
    // moved on, its clear() would skip the listeners, timers and shared state.
    if (s.scene && s.scene != this) s.scene->clear();
    s.scene = this;
    m_container->setName("battleScene");
    m_bg = BattleFieldSystem::initBattleField(*m_container);
    static constexpr const char* kNames[6] = {"baseEffBottomLayer", "battleEffBottomLayer", "shipLayer",
                                              "descLayer",          "battleEffTopLayer",    "baseEffTopLayer"};
    // The map is already in the container, and the layers follow in type order, so effects named
    // bottom lie under the ships and those named top over the titles.
    for (size_t i = 0; i < m_layers.size(); ++i) {
        m_layers[i] = engine::Node::create();
        m_layers[i]->setName(kNames[i]);
        m_container->addChild(m_layers[i]);
    }
    EffectSystem::initBattleEff();
    // Rounds that came before this scene (a replay, a fight again) had their skill sheets loaded
    // then, and the clear of the scene before released them: this scene loads them again.
    if (EffectSystem::skillSheets().empty()) EffectSystem::initSkillEffect();
    WeatherSystem::randomWeatherByList(*m_layers[LAYER_TYPE_DESC - 1]);
    ActionPlayback::addListeners(this);
}

BattleScene::~BattleScene() {
    // A scene that has been replaced must not wipe the state of the one now on show.
    if (mod().state.scene == this) clear();
}

// Creates a unit and a title for each ship still afloat and files both under the record's id, the
// key by which ChangeShipName finds the title again.
void BattleScene::placeFleet(const BattleTeamOptData::Ptr& team, bool left) {
    if (!team) return;
    State& s = mod().state;
    int i = 0;
    for (const auto& rec : team->list) {
        // Counts skipped records too, so a unit keeps its place in the list: with the second of
        // three ships sunk, the others get 1 and 3.
        ++i;
        if (!rec || rec->serverData.hp() <= 0) continue;
        const engine::Vec2 p = slotPoint(left, rec->pos);
        auto unit = ViewUnit::create(rec, p, i);
        (left ? s.leftUnits : s.rightUnits).push_back(unit);
        s.unitsById[rec->id()] = unit;
        addToLayer(unit->container(), LAYER_TYPE_SHIP);
        auto title = ViewUnitTitle::create(rec);
        // The title sits 80 left of and 50 above its ship: for the left slot 1 at (-222, 23) that
        // is (-302, 73).
        title->container()->setPosition(p.x - 80, p.y + 50);
        s.titlesById[rec->id()] = title;
        addToLayer(title->container(), LAYER_TYPE_DESC);
    }
}

// The zoom-out and the title timer start together. The titles come at 2.5 s, half a second before
// the 3 s zoom is done, and run for 2 s, so the opening ends about 4.5 s after this call, with or
// without titles.
void BattleScene::initBattle(BattleTeamOptData::Ptr left, BattleTeamOptData::Ptr right) {
    placeFleet(left, true);
    placeFleet(right, false);
    after(SPEED_TITLE_DELAY, [this] {
        auto l = BattleSystem::getLeftTeam();
        auto r = BattleSystem::getRightTeam();
        if (l && r) {
            showSpeedTitles(l->name, l->speed, r->name, r->speed);
            return;
        }
        // Without both fleets there are no titles, but the opening still ends and the fight starts.
        after(SPEED_TITLE_LENGTH, [this] { endOpening(); });
    });
    // Starts at double size and off centre; the two actions below bring the picture back to scale
    // 1 at the origin.
    m_container->setScale(2);
    m_container->setPosition(500, 200);
    m_container->runAction(engine::Spawn::create(engine::MoveTo::create(3.0, {0, 0}), engine::ScaleTo::create(3.0, 1)));
}

void BattleScene::showSpeedTitles(const std::string& leftName, int leftSpeed, const std::string& rightName,
                                  int rightSpeed) {
    mod().state.changeNameType = false;
    const engine::Size screen = screenSize();
    engine::Node& desc = *m_layers[LAYER_TYPE_DESC - 1];

    m_blackBand = FileManager::loadImg(std::string(Config::UI_COMMON_PATH) + "black.png").sprite;
    m_blackBand->setName("blackBand");
    m_blackBand->setContentSize({10, 10});
    // Scales the 10 by 10 box to the full screen width and a height of 60.
    m_blackBand->setScale(screen.width / 10, 6);
    m_blackBand->setOpacity(51);
    m_blackBand->setPosition(0, topEdge());
    // Stays hidden until endOpening(), when the titles have reached the top edge.
    m_blackBand->setVisible(false);
    desc.addChild(m_blackBand);

    m_speedTitle = engine::Node::create();
    m_speedTitle->setName("speedTitle");
    auto leftTitle = LayoutLoader::load(std::string(Config::LAYOUT_PATH) + "speedTitleLeft");
    auto rightTitle = LayoutLoader::load(std::string(Config::LAYOUT_PATH) + "speedTitleRight");
    leftTitle->setName("speedTitleLeft");
    rightTitle->setName("speedTitleRight");
    // A fleet's name is its player's: it stays in its box.
    TextBox::set(leftTitle.get(), "txt_name", leftName);
    setLabel(*leftTitle, "txt_speed", Config_LocaleText::lang("ui_mainBattle_speedTitle", leftSpeed));
    TextBox::set(rightTitle.get(), "txt_name", rightName);
    setLabel(*rightTitle, "txt_speed", Config_LocaleText::lang("ui_mainBattle_speedTitle", rightSpeed));
    m_vs = EffectSystem::getSpeedTitleBack();
    m_speedTitle->addChild(leftTitle);
    m_speedTitle->addChild(rightTitle);
    m_speedTitle->addChild(m_vs);
    desc.addChild(m_speedTitle);

    for (auto* t : {leftTitle.get(), rightTitle.get()}) {
        // Lets the fade-in of the title reach its children, the name and speed labels.
        t->setCascadeOpacityEnabled(true);
        t->setOpacity(0);
    }
    leftTitle->setPosition(-screen.width / 2, 0);
    leftTitle->runAction(engine::Spawn::create(engine::FadeIn::create(0.5), engine::MoveTo::create(0.3, {-200, 0})));
    rightTitle->setPosition(screen.width / 2, 0);
    rightTitle->runAction(engine::Spawn::create(engine::FadeIn::create(0.5), engine::MoveTo::create(0.3, {200, 0})));

    // Weak references, so the waiting callback does not keep the titles alive; if the holder is
    // gone, no mark is made.
    std::weak_ptr<engine::Node> leftRef = leftTitle, rightRef = rightTitle;
    // Strictly greater: at equal speeds the mark goes to the right fleet.
    const bool leftFaster = leftSpeed > rightSpeed;
    m_speedTitle->runAction(engine::Sequence::create(engine::DelayTime::create(1.0), engine::CallFunc::create([=] {
        auto holder = (leftFaster ? leftRef : rightRef).lock();
        if (!holder) return;
        std::shared_ptr<engine::Sprite> mark =
            FileManager::loadImg(std::string(Config::LOCALLIZE_PATH) + "battle_speed_show_words.png");
        mark->setName("speedMark");
        if (mark->isPlaceholder()) mark->setContentSize(kSpeedMarkSize);
        mark->setPosition(leftFaster ? -170.f : 170.f, 26);
        mark->setOpacity(0);
        mark->setScale(2);
        mark->runAction(engine::Spawn::create(engine::ScaleTo::create(0.2, 1), engine::FadeIn::create(0.2)));
        holder->addChild(mark);
    })));
    const unsigned gen = mod().state.generation;
    // 1.5 s of waiting plus 0.5 s of moving up make the 2 s of SPEED_TITLE_LENGTH; change them
    // together, or the opening without titles will last a different time.
    m_speedTitle->runAction(engine::Sequence::create(
        engine::DelayTime::create(1.5),
        engine::Spawn::create(engine::ScaleTo::create(0.5, 0.7f), engine::MoveTo::create(0.5, {0, topEdge() - 35})),
        engine::CallFunc::create([this, gen] {
            // This callback belongs to an action, not to after(), so it makes the generation check
            // itself before touching the scene.
            if (mod().state.generation == gen && mod().state.scene == this) endOpening();
        })));
}

// Shows the HUD's controls, then either lets the guide speak or sends the first BATTLE_ACTION_END.
// In the two guide cases it returns without that event, so the rounds wait.
void BattleScene::endOpening() {
    // The parent title may already be at 0.7, so the sign ends at 0.7 x 0.7 = 0.49 of its full
    // size.
    if (m_vs) m_vs->setScale(0.7f);
    if (BattleUI* ui = hud()) {
        ui->setEndButtonShow(BattleSystem::flags().replay_flag ? true : BattleSystem::checkEndButtonShow());
        ui->setRoundShow(true);
    }
    if (m_blackBand) m_blackBand->setVisible(true);
    // The prologue's guide speaks first; her tap starts the rounds.
    if (BattleSystem::getBattleType() == BattleSystem::BATTLE_TYPE_VIRTUAL) {
        DemoSystem::showGirlWords1();
        return;
    }
    if (TutorialManager::state().first) {
        DemoSystem::showGirlWords3();
        return;
    }
    EventManager::dispatchGameEvent(EventDefines::BATTLE_ACTION_END);
}

void BattleScene::update() {
    State& s = mod().state;
    if (s.scene != this) return;
    for (auto& [id, unit] : s.unitsById) unit->update();
    // A copy: a landing reported from update() changes the set.
    auto bullets = s.liveBullets;
    for (auto& [key, bullet] : bullets) bullet->update();
    // Three things must hold: something was launched, nothing is in flight and nothing waits to
    // launch. Without the last one, a first bullet landing before the second is fired would end
    // the action early.
    if (s.bulletsLaunched && s.liveBullets.empty() && s.pendingLaunches == 0) {
        // Cleared first, so the end is started once and not again on each following frame.
        s.bulletsLaunched = false;
        endActionSoon();
    }
}

// Flips the shared flag and pushes it to the HUD and to the ship titles; showSpeedTitles() sets it
// back to false for a new battle.
void BattleScene::ChangeShipName() {
    State& s = mod().state;
    s.changeNameType = !s.changeNameType;
    if (BattleUI* ui = hud()) ui->SetChangeShipName(s.changeNameType);
    for (const auto& team : {BattleSystem::getLeftTeam(), BattleSystem::getRightTeam()}) {
        if (!team) continue;
        for (const auto& rec : team->list) {
            if (!rec) continue;
            // Ships already sunk when the fleets were placed have no title, so a miss here is
            // normal.
            auto it = s.titlesById.find(rec->id());
            if (it != s.titlesById.end()) it->second->ChangeShipName(s.changeNameType);
        }
    }
}

// Takes the scene down and resets the shared state, keeping the multi-attack values. A scene that
// is no longer current runs just the base clear, because the state then belongs to another scene.
void BattleScene::clear() {
    State& s = mod().state;
    if (s.scene != this) {
        SceneSystem::ScreenObject::clear();
        return;
    }
    if (m_container) {
        m_container->removeFromParent();
        m_container->removeAllChildren();
    }
    m_bg.reset();
    for (auto& l : m_layers) l.reset();
    m_blackBand.reset();
    m_speedTitle.reset();
    m_vs.reset();
    ActionPlayback::removeListeners(this);
    auto& sched = engine::Director::instance().scheduler();
    // Has to come before the state is reset, since the reset also drops the list of handles.
    for (auto h : s.timers) sched.unschedule(h);
    const bool active = s.multiAttackActive;
    const int count = s.multiAttackCount;
    // Taken from the old state before the reset would put it back to 0; the higher number makes
    // callbacks from before this point return at their check.
    const unsigned gen = s.generation + 1;
    s = State{};
    s.multiAttackActive = active;
    s.multiAttackCount = count;
    s.generation = gen;
    // Released after the nodes that draw from these atlases have been removed and their pointers
    // dropped.
    GuiManager::removeResourceCache(sceneAtlases());
    EffectSystem::clearEffect();
}
