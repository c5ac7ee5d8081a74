/*
 * Loads and releases the picture sheets of a fight and builds its effect nodes from them on
 * request. One static State remembers the skill sheets loaded for the coming fight, so that
 * clearEffect can give back what initSkillEffect took; the common sheets come from a fixed name
 * list and need no record. The sprite factories settle on a variant and pass its sheet, frame
 * count and length to sheetAnimation, while the two skeleton effects go through
 * GlobalSystem::addAnimationByBone. No node is kept here, so a looping effect lasts until its user
 * removes it.
 */
#include "battle/EffectSystem.h"

#include "battle/BattleSystem.h"
#include "battle/SkillDataLib.h"
#include "engine/Random.h"
#include "frame/Config.h"
#include "frame/FileManager.h"
#include "frame/SpriteHelpers.h"
#include "platform/Log.h"

#include <array>
#include <string_view>

namespace EffectSystem {

namespace {

struct State {
    // Holds one base path per load, repeats kept, so that each load gets its own release in
    // clearEffect.
    std::vector<std::string> skillSheets;
};

// The static is built on the first call, so start-up code elsewhere cannot reach it before it
// exists.
State& st() {
    static State s;
    return s;
}

// The size must follow the list: with a name removed and 19 left as it is, the last entry would be
// an empty name and the loaders would ask for a sheet called just ".plist".
constexpr std::array<std::string_view, 19> kPreloaded = {
    "battle_fire1",          "battle_fire2",        "battle_fire3",        "battle_hit1",
    "battle_hit2",           "battle_hit3",         "battle_torpedo_explosion", "battle_water_spray1",
    "battle_water_spray2",   "battle_burn1",        "battle_burn2",        "battle_burn3",
    "battle_shipDestroy",    "battle_dunkerDestroy", "battle_target_select", "hangmu-youfeiji",
    "hangmu-zuofeiji",       "hangmu-zuotoudan",    "VS"};

std::string effectDir() { return std::string(Config::RES_BATTLE_EFFECT_PATH); }
std::string skillDir() { return std::string(Config::RES_BATTLE_SKILL_PATH); }
std::string texture(const std::string& base) { return base + std::string(Config::RES_FORMAT); }

enum class Play { Once, Loop };

// A frame animation of a sheet of the battle-effect folder, its duration scaled by the time factor.
std::shared_ptr<engine::Sprite> sheetAnimation(const std::string& sheet, int frames, double seconds, Play play) {
    const std::string base = effectDir() + sheet;
    auto a = GlobalSystem::addAnimationByPics(base + ".plist", texture(base), "", sheet + "_", 1, frames,
                                              seconds * BattleSystem::PLAYFRAMES());
    auto animate = engine::Animate::create(a.animation);
    if (play == Play::Loop)
        a.sprite->runAction(engine::RepeatForever::create(animate));
    else
        a.sprite->runAction(engine::Sequence::create(animate, engine::RemoveSelf::create()));
    a.sprite->setName(sheet);
    a.sprite->setEffect(true);
    return a.sprite;
}

// A kind outside lo to hi falls back to lo rather than to the nearest end: with 1 to 3, a kind of
// 5 gives 1. The random draw is made even when a kind is given, because value_or evaluates its
// argument first.
int pick(std::optional<int> kind, int lo, int hi) {
    const int k = kind.value_or(engine::Random::range(lo, hi));
    return k < lo || k > hi ? lo : k;
}

}  // namespace

// Forgets the list without releasing anything, so after a fight clearEffect has to come first or
// the skill sheets lose their matching release.
void load() { st() = State{}; }

// Walks the whole tree, since plain nodes may hold sprites further down. Children added after the
// call stay unmarked.
void markEffect(engine::Node& node) {
    if (auto* sprite = dynamic_cast<engine::Sprite*>(&node)) sprite->setEffect(true);
    for (const auto& child : node.children()) markEffect(*child);
}

std::vector<std::string> preloadedSheets() {
    std::vector<std::string> out;
    for (auto n : kPreloaded) out.push_back(effectDir() + std::string(n));
    return out;
}

const std::vector<std::string>& skillSheets() { return st().skillSheets; }

void initBattleEff() {
    for (const auto& base : preloadedSheets()) FileManager::loadAtlas(base + ".plist", texture(base));
}

void initSkillEffect(const std::vector<int>& skillIds) {
    State& s = st();
    for (int id : skillIds) {
        const SkillRow* row = SkillDataLib::getSkillDataById(id);
        if (!row || row->action.empty()) continue;
        const std::string base = skillDir() + row->action;
        // Appends to what is there: two calls before a clearEffect add up, and both sets are
        // released together.
        s.skillSheets.push_back(base);
        FileManager::loadAtlas(base + ".plist", texture(base));
    }
}

void initSkillEffect() { initSkillEffect(BattleSystem::getSkillList()); }

// Paths are rebuilt exactly as they were for loading. The skill list is emptied last, so a second
// call releases no skill sheet twice; the common sheets are released on every call, which
// therefore pairs with one initBattleEff.
void clearEffect() {
    for (const auto& base : preloadedSheets()) FileManager::releaseAtlas(base + ".plist", texture(base));
    for (const auto& base : st().skillSheets) FileManager::releaseAtlas(base + ".plist", texture(base));
    st().skillSheets.clear();
}

std::shared_ptr<engine::Sprite> getShipFireEff(std::optional<int> kind) {
    static constexpr int kFrames[] = {10, 12, 22};
    static constexpr double kSeconds[] = {0.7, 0.9, 1.2};
    // pick keeps k within 1 to 3, which keeps k - 1 inside both arrays: kind 2 plays 12 frames of
    // battle_fire2 over 0.9 s before the time factor.
    const int k = pick(kind, 1, 3);
    return sheetAnimation("battle_fire" + std::to_string(k), kFrames[k - 1], kSeconds[k - 1], Play::Once);
}

std::shared_ptr<engine::Sprite> getShipHitEff(std::optional<int> kind) {
    const int k = pick(kind, 1, 2);
    return sheetAnimation("battle_hit" + std::to_string(k), k == 1 ? 27 : 31, 1.0, Play::Once);
}

std::shared_ptr<engine::Sprite> getShipCriEff() { return sheetAnimation("battle_hit3", 31, 1.0, Play::Once); }

std::shared_ptr<engine::Sprite> getTorpedoHit() {
    auto s = sheetAnimation("battle_torpedo_explosion", 30, 1.0, Play::Once);
    // Whole draws of 80 to 100 give a scale from 0.8 to 1 in steps of 0.01.
    s->setScale(static_cast<float>(engine::Random::range(80, 100)) / 100.f);
    return s;
}

std::shared_ptr<engine::Sprite> getMissEff(std::optional<int> kind) {
    const int k = pick(kind, 1, 2);
    return sheetAnimation("battle_water_spray" + std::to_string(k), k == 1 ? 44 : 30, 1.0, Play::Once);
}

std::shared_ptr<engine::Sprite> getHurtEff(std::optional<int> kind) {
    // A random burn is only ever 1 or 2; the third sheet appears only when asked for by kind.
    const int k = kind ? pick(kind, 1, 3) : engine::Random::range(1, 2);
    return sheetAnimation("battle_burn" + std::to_string(k), 20, 1.0, Play::Loop);
}

std::shared_ptr<engine::Sprite> getDeadEff(std::optional<int> kind) {
    const int k = pick(kind, 1, 2);
    return sheetAnimation(k == 1 ? "battle_shipDestroy" : "battle_dunkerDestroy", k == 1 ? 9 : 10, 1.0, Play::Loop);
}

std::shared_ptr<engine::Sprite> getTargetSelect() {
    return sheetAnimation("battle_target_select", 9, 0.5, Play::Loop);
}

std::shared_ptr<engine::SkeletonNode> getSpeedTitleBack() {
    const std::string base = effectDir() + "VS";
    auto node = GlobalSystem::addAnimationByBone(texture(base), base + ".plist", base + ".xml", "VS", true);
    node->setSpeedScale(1);
    node->play("normal");
    node->setPosition(0, 0);
    return node;
}

std::shared_ptr<engine::SkeletonNode> skillPlay(const SkillRow& skill, bool isMine, std::function<void()> onEnd) {
    platform::Log::write("==========skillData.action:" + skill.action);
    const std::string base = skillDir() + skill.action;
    auto node = GlobalSystem::addAnimationByBone(texture(base), base + ".plist", base + ".xml", skill.action, false,
                                                 std::move(onEnd));
    // The scale is a speed, so it divides by the time factor where sheetAnimation multiplies: a
    // factor of 0.5 gives 1.6, twice the speed of a factor of 1.
    node->setSpeedScale(static_cast<float>(0.8 / BattleSystem::PLAYFRAMES()));
    node->play("normal", 0);
    node->setScale(0.8f);
    node->setPosition(0, 0);
    if (!isMine) node->setMirror(true);
    markEffect(*node);
    return node;
}

}  // namespace EffectSystem
