/*
 * Plays one battle action on the scene, from its start event to the effects where its bullets
 * land. Control runs from actionStart through announce, actionAttack and fireAtTarget to launch,
 * with delays in between; a hit comes back as an event to onShipHit. The steps share BattleScene's
 * state, where pendingLaunches counts bullets still to leave and liveBullets holds those already
 * launched. Callbacks that carry the attack on compare the generation they captured with the
 * current one, so they do nothing after the scene has changed. An action without a usable skill,
 * actor or target is ended through endActionSoon.
 */
#include "battle/ActionPlayback.h"

#include "battle/BattleScene.h"
#include "battle/BattleSystem.h"
#include "battle/EffectSystem.h"
#include "battle/SkillBullet.h"
#include "engine/Action.h"
#include "engine/Animation.h"
#include "engine/Label.h"
#include "engine/Random.h"
#include "frame/AudioManager.h"
#include "frame/Config.h"
#include "frame/EventDefines.h"
#include "frame/EventManager.h"
#include "frame/FileManager.h"
#include "frame/SpriteHelpers.h"
#include "platform/Log.h"
#include "toolkit/QualitySystem.h"
#include "toolkit/SceneSystem.h"

namespace ActionPlayback {

namespace {

using State = BattleScene::State;
using ActionData = std::shared_ptr<const BattleUnitActionOptData>;

State& st() { return BattleScene::state(); }
// The factor by which many durations here are multiplied. It is read when an animation is built,
// so a change does not touch animations already running.
double pf() { return BattleSystem::PLAYFRAMES(); }

// Returns null for an unknown id, which callers must test. find is used because operator[] would
// add an empty entry to the map.
ViewUnit::Ptr unitOf(const std::string& id) {
    auto it = st().unitsById.find(id);
    return it == st().unitsById.end() ? nullptr : it->second;
}

ViewUnitTitle::Ptr titleOf(const std::string& id) {
    auto it = st().titlesById.find(id);
    return it == st().titlesById.end() ? nullptr : it->second;
}

std::string effectDir() { return std::string(Config::RES_BATTLE_EFFECT_PATH); }

constexpr engine::Size kMissMarkSize{60, 26};

void putOn(const std::shared_ptr<engine::Node>& node, int layerType, engine::Vec2 at, int z = 0) {
    node->setPosition(at);
    BattleScene::addToLayer(node, layerType, z);
}

// --- announcing ---------------------------------------------------------------------------------
void showActorMarker(const ViewUnit& actor) {
    State& s = st();
    // There is one marker at a time: the previous actor's mark is removed before the new one takes
    // its place in the state. The new mark grows from 0.3 to full size in a fixed half second, not
    // scaled by pf().
    if (s.actorMarker) s.actorMarker->removeFromParent();
    auto mark = EffectSystem::getTargetSelect();
    mark->setName("actorMarker");
    mark->setScale(0.3f);
    mark->runAction(engine::EaseBackOut::create(engine::ScaleTo::create(0.5, 1)));
    putOn(mark, BattleScene::LAYER_TYPE_BATTLEEFFBOTTOM, actor.position(), 1000);
    s.actorMarker = mark;
}

void showSkillCaption(const SkillRow& skill, const ViewUnit& actor) {
    AudioManager::playSound(AudioManager::SOUND_BATTLE_WENZI);
    auto label = engine::Label::create(skill.name, std::string(Config::RES_FONT_UI_PATH), 24, {200, 100},
                                       engine::TextAlign::Center);
    label->setName("skillCaption");
    label->setColor({255, 255, 0});
    const double p = pf();
    // The caption removes itself at the end of its rise, so no reference to it is kept.
    label->runAction(engine::Sequence::create(engine::MoveBy::create(p * 0.5, {0, 10}), engine::RemoveSelf::create()));
    putOn(label, BattleScene::LAYER_TYPE_BATTLEEFFTOP, actor.point());
}

// Shows the full-screen announcement of a skill and holds the attack back: attack runs only from
// the callback given to skillPlay, after the backdrop and the name have been taken away.
void playCutIn(const SkillRow& skill, const ViewUnit& actor, std::function<void()> attack) {
    State& s = st();
    const engine::Size screen = BattleScene::screenSize();
    const double p = pf();

    std::shared_ptr<engine::Sprite> back =
        FileManager::loadImg(std::string(Config::UI_PATH) + "ui_common/Translucent-reproduction.png");
    back->setName("skillBackdrop");
    back->setContentSize({10, 10});
    // The picture is set to 10 by 10 and scaled up to cover the screen: a width of 960 gives a
    // scale of 96, and 10 times 96 is 960 again.
    back->setScale(screen.width / 10, screen.height / 10);
    back->setColor(engine::Colors::Black);
    back->setOpacity(0);
    back->runAction(engine::FadeTo::create(0.5, 120));
    putOn(back, BattleScene::LAYER_TYPE_BASEEFFTOP, {0, 0});
    s.skillBackdrop = back;

    auto name = GlobalSystem::getSkillNameSprite(skill.skillNameRes);
    name->setName("skillName");
    name->setCascadeOpacityEnabled(true);
    name->setOpacity(0);
    const bool mine = actor.isMine();
    // The name slides in from the side its owner belongs to. On a screen 960 wide, one's own skill
    // moves from x 480 to 200 and the other side's from -480 to -200.
    const engine::Vec2 from{mine ? screen.width / 2 : -screen.width / 2, -150};
    const engine::Vec2 to{mine ? 200.f : -200.f, -150};
    AudioManager::playSound(AudioManager::SOUND_BATTLE_WENZI);
    name->runAction(engine::Sequence::create(engine::Spawn::create(engine::FadeIn::create(0.2), engine::MoveTo::create(0.2, to)),
                                             engine::DelayTime::create(0.5), engine::FadeOut::create(0.5)));
    putOn(name, BattleScene::LAYER_TYPE_BASEEFFTOP, from);

    if (BattleScene* scene = BattleScene::current()) {
        // Shake times are hundredths of pf(): an entry of 50 shakes the scene after half of it.
        // Each entry gets its own sequence, so several shakes run independently.
        for (int t : skill.skillShake)
            scene->container()->runAction(engine::Sequence::create(
                engine::DelayTime::create(p * t / 100.0),
                engine::CallFunc::create([] { SceneSystem::sceneShake(SceneSystem::SHAKE_NORMAL); })));
    }

    // Weak references let the callback find the nodes without keeping them alive if they have been
    // removed in the meantime.
    std::weak_ptr<engine::Node> backRef = back, nameRef = name;
    const unsigned gen = s.generation;
    auto anim = EffectSystem::skillPlay(skill, mine, [backRef, nameRef, gen, attack = std::move(attack)] {
        if (st().generation != gen || !st().scene) return;
        if (auto b = backRef.lock()) b->removeFromParent();
        // The stored backdrop is cleared only while it is still this one. onSkillBackRemove may
        // have taken it out of the state already to fade it, or a later cut-in may have stored its
        // own.
        if (st().skillBackdrop == backRef.lock()) st().skillBackdrop.reset();
        if (auto n = nameRef.lock()) n->removeFromParent();
        attack();
    });
    AudioManager::playSound(skill.sound + ".mp3");
    BattleScene::addToLayer(anim, BattleScene::LAYER_TYPE_BASEEFFTOP);
}

// --- landing -----------------------------------------------------------------------------------
void showDamageNumber(int damage, bool critical, const ViewUnit& target) {
    auto node = makeDamageNumber(damage, critical);
    const double p = pf();
    // A critical number swells to 2 and settles at 0.8, a normal one to 1.5 and 0.9. Both hold for
    // one pf(), shrink and remove themselves, which takes 1.5 pf() in all for a critical hit and
    // 1.4 for a normal one.
    node->runAction(engine::Sequence::create(engine::ScaleTo::create(p * 0.2, critical ? 2.f : 1.5f),
                                             engine::ScaleTo::create(critical ? p * 0.2 : p * 0.1, critical ? 0.8f : 0.9f),
                                             engine::DelayTime::create(p * 1), engine::ScaleTo::create(p * 0.1, 0.5f),
                                             engine::RemoveSelf::create()));
    putOn(node, BattleScene::LAYER_TYPE_BASEEFFTOP, target.position() + engine::Vec2{0, 50});
}

void showMissMark(const ViewUnit& target) {
    AudioManager::playSound(AudioManager::SOUND_BATTLE_MISS);
    std::shared_ptr<engine::Sprite> miss = FileManager::loadImg(effectDir() + "miss.png");
    miss->setName("missMark");
    // A picture of the word: without its art it reads that word, at the size of a word over the
    // ship rather than a 64-point square.
    if (miss->isPlaceholder()) miss->setContentSize(kMissMarkSize);
    const double p = pf();
    miss->runAction(engine::Sequence::create(engine::ScaleTo::create(p * 0.2, 2), engine::ScaleTo::create(p * 0.1, 1),
                                             engine::DelayTime::create(p * 1), engine::ScaleTo::create(p * 0.1, 0.5f),
                                             engine::RemoveSelf::create()));
    putOn(miss, BattleScene::LAYER_TYPE_BASEEFFTOP, target.position() + engine::Vec2{0, 25});
}

// Sets off four bursts scattered around the point where the ship was hit. The callbacks carry only
// a copy of that point, not the ship, because the last burst at 1.2 pf() comes after onShipHit has
// called dead() at 1 pf().
void playSinkBurst(engine::Vec2 at) {
    AudioManager::playSound(AudioManager::SOUND_BATTLE_CHENMO);
    const double p = pf();
    for (double t : {0.3, 0.6, 0.9, 1.2}) {
        BattleScene::after(p * t, [at] {
            auto eff = EffectSystem::getShipHitEff();
            eff->setName("sinkBurst");
            putOn(eff, BattleScene::LAYER_TYPE_BATTLEEFFTOP,
                  at + engine::Vec2{static_cast<float>(engine::Random::range(-40, 40)),
                                    static_cast<float>(engine::Random::range(-15, 15))});
        });
    }
}

// Handles one landed bullet. It is first taken off liveBullets, even when it carries no skill;
// then the effect is shown at the landing point. The target's own reaction is tied to bullet 1.
void onShipHit(const BattleShipHit& hit) {
    State& s = st();
    const std::string key = (hit.data ? hit.data->targetBattleUnit.id() : std::string()) + std::to_string(hit.index);
    for (auto it = s.liveBullets.begin(); it != s.liveBullets.end(); ++it) {
        // The key alone does not identify a bullet: target "1" with bullet 23 and target "12" with
        // bullet 3 both give "123", and a later attack on the same ship repeats its keys. Hence
        // the bullet must also have landed and share the same data object.
        if (it->first == key && it->second->landed() && it->second->data() == hit.data) {
            // The loop must end here, because erasing makes the iterator invalid.
            s.liveBullets.erase(it);
            break;
        }
    }
    if (!hit.data || !hit.data->skill) return;
    const BattleUnit& tb = hit.data->targetBattleUnit;
    const int atk = hit.data->skill->atkType;
    const engine::Vec2 at{hit.x, hit.y};
    // The ship's view may be gone by the time the bullet lands; the effect at the landing point is
    // still shown, but nothing is done to the ship.
    auto target = hit.data->targetViewUnit.lock();
    if (tb.hit()) {
        std::shared_ptr<engine::Sprite> eff;
        // A critical hit takes precedence over the torpedo effect, while the sound below depends
        // on the attack type alone.
        if (tb.cri()) eff = EffectSystem::getShipCriEff();
        else if (atk == BattleScene::ATK_TYPE_TORP) eff = EffectSystem::getTorpedoHit();
        else eff = EffectSystem::getShipHitEff();
        AudioManager::playSound(atk == BattleScene::ATK_TYPE_TORP ? AudioManager::SOUND_BATTLE_YULEI_MZ
                                                                  : AudioManager::SOUND_BATTLE_MINGZHONG);
        putOn(eff, BattleScene::LAYER_TYPE_BATTLEEFFTOP, at);
        // The data holds one damage value for all bullets fired at this target. Bullet 1 alone
        // shows it and updates the ship; with five bullets the number would otherwise appear five
        // times.
        if (hit.index != 1 || !target) return;
        showDamageNumber(tb.damage(), tb.cri(), *target);
        // This event reaches onShipHp below, which updates the title or hides it. The hit points
        // are used as they come with the action; nothing is subtracted here.
        EventManager::dispatchGameEvent(EventDefines::BATTLE_SHIP_HP, tb);
        target->hurt(tb.hp(), tb.maxhp());
        if (tb.hp() <= 0) {
            playSinkBurst(at);
            SceneSystem::sceneShake();
            // The ship sinks one pf() later. The weak reference makes the callback harmless if the
            // view has been destroyed by then.
            std::weak_ptr<ViewUnit> ref = target;
            BattleScene::after(pf() * 1, [ref] {
                if (auto u = ref.lock()) u->dead();
            });
        } else {
            target->hit();
        }
        return;
    }
    // Every missed bullet makes its own splash, but the miss mark appears once, with bullet 1.
    auto spray = EffectSystem::getMissEff();
    putOn(spray, BattleScene::LAYER_TYPE_BATTLEEFFTOP, at);
    if (hit.index == 1 && target) showMissMark(*target);
}

// A title hidden at zero hit points is shown again as soon as an update brings a positive value.
// Units without a title are ignored.
void onShipHp(const BattleUnit& unit) {
    auto title = titleOf(unit.id());
    if (!title) return;
    if (unit.hp() <= 0) {
        title->container()->setVisible(false);
        return;
    }
    title->container()->setVisible(true);
    title->updateHP(unit.hp(), unit.maxhp());
}

void onSkillBackRemove() {
    State& s = st();
    if (!s.skillBackdrop) return;
    // Moving the backdrop out of the state first means a second event finds nothing and starts no
    // second fade. The node stays in its layer until RemoveSelf takes it out.
    auto back = std::move(s.skillBackdrop);
    back->runAction(engine::Sequence::create(engine::FadeOut::create(pf() * 0.3), engine::RemoveSelf::create()));
}

// --- attacking ----------------------------------------------------------------------------------
void playMuzzleFlash(engine::Vec2 at, bool mine) {
    auto eff = EffectSystem::getShipFireEff();
    if (!mine) {
        eff->setFlippedX(true);
        eff->setRotation(-30);
    }
    putOn(eff, BattleScene::LAYER_TYPE_BATTLEEFFTOP, at);
}

// Creates bullet k for one target and records it in liveBullets. An unknown attack type returns
// before anything is recorded.
void launch(const ActionData& data, int atkType, int k, engine::Vec2 start, engine::Vec2 landing, bool plantUp) {
    State& s = st();
    auto actor = data->actionViewUnit.lock();
    const int damage = data->targetBattleUnit.damage();
    std::shared_ptr<SkillBullet> bullet;
    switch (atkType) {
        case BattleScene::ATK_TYPE_FIRE:
            bullet = SkillBulletFire::create(data, start, landing, damage, k);
            BattleScene::addToLayer(bullet->container(), BattleScene::LAYER_TYPE_BATTLEEFFTOP);
            playMuzzleFlash(start, actor && actor->isMine());
            break;
        case BattleScene::ATK_TYPE_EXPL:
            // This kind starts from the actor's plain position, without the jitter and side offset
            // in start; start serves only when the actor's view is gone.
            bullet = SkillBulletExplosion::create(data, actor ? actor->position() : start, landing, damage, k, plantUp);
            BattleScene::addToLayer(bullet->container(), BattleScene::LAYER_TYPE_BATTLEEFFTOP);
            break;
        case BattleScene::ATK_TYPE_TORP:
            bullet = SkillBulletTorpedo::create(data, start, landing, damage, k);
            // Torpedoes travel in the bottom effect layer, unlike the other two kinds, which use
            // the top one.
            BattleScene::addToLayer(bullet->container(), BattleScene::LAYER_TYPE_BATTLEEFFBOTTOM);
            break;
        default:
            return;
    }
    // The key has to be put together exactly as onShipHit does it, target id followed by bullet
    // number, or the landed bullet would never be taken off the list.
    s.liveBullets.emplace_back(data->targetBattleUnit.id() + std::to_string(k), bullet);
    s.bulletsLaunched = true;
}

void fireAtTarget(const ActionData& data, int atkType, int bulletCount, const SkillRow& skill) {
    State& s = st();
    BattleScene* scene = BattleScene::current();
    auto actor = data->actionViewUnit.lock();
    auto target = data->targetViewUnit.lock();
    // The same rule as in actionAttack, which reserved this many launches; the two must agree or
    // pendingLaunches would not come out even.
    const int n = bulletCount <= 0 ? 1 : bulletCount;
    if (!scene || !actor || !target) {
        // None of these bullets will leave, so the launches reserved for them are given back.
        s.pendingLaunches -= n;
        return;
    }
    switch (atkType) {
        case BattleScene::ATK_TYPE_FIRE: AudioManager::playSound(AudioManager::SOUND_BATTLE_NORMAL_HUOPAO); break;
        case BattleScene::ATK_TYPE_EXPL: AudioManager::playSound(AudioManager::SOUND_BATTLE_FJQF); break;
        case BattleScene::ATK_TYPE_TORP: AudioManager::playSound(AudioManager::SOUND_BATTLE_NORMAL_YULEI); break;
        default: break;
    }
    const bool hit = data->targetBattleUnit.hit();
    const bool mine = actor->isMine();
    // Seconds between two bullets, not scaled by pf(). Five bullets leave over 0.8 seconds for the
    // explosive kind and over 0.2 for the others.
    const double interval = atkType == BattleScene::ATK_TYPE_EXPL ? 0.2 : 0.05;
    const bool plantUp = skill.plantUp == 1;
    const unsigned gen = s.generation;
    for (int k = 1; k <= n; ++k) {
        const engine::Vec2 side = mine ? engine::Vec2{50, 25} : engine::Vec2{-10, -10};
        float dx = 0, dy = 0;
        // A miss is pushed clear of the target along one diagonal: either 40 to 50 right and 20 to
        // 30 down, or the same distances left and up. A hit may scatter around the centre in any
        // direction.
        if (!hit) {
            const bool right = engine::Random::range(0, 100) > 50;
            dx = static_cast<float>(engine::Random::range(40, 50) * (right ? 1 : -1));
            dy = static_cast<float>(engine::Random::range(20, 30) * (right ? -1 : 1));
        } else {
            const int spread = atkType == BattleScene::ATK_TYPE_FIRE ? 40 : 30;
            dx = static_cast<float>(engine::Random::range(-spread, spread));
            dy = static_cast<float>(engine::Random::range(-20, 20));
        }
        const engine::Vec2 jitter{static_cast<float>(engine::Random::range(-5, 5)),
                                  static_cast<float>(engine::Random::range(-5, 5))};
        const engine::Vec2 start = actor->position() + jitter + side;
        const engine::Vec2 scattered = target->point() + engine::Vec2{dx, dy};
        const engine::Vec2 exact = target->point();
        // Start and landing points are worked out before the delay and captured by value, so later
        // movement of either ship does not shift them. The sequence runs on the scene's container
        // rather than on a ship's node.
        scene->container()->runAction(engine::Sequence::create(
            engine::DelayTime::create((k - 1) * interval), engine::CallFunc::create([=] {
                if (st().generation != gen || !st().scene) return;
                // Counted down only after the generation test, so a callback left from an earlier
                // scene cannot disturb the current count.
                --st().pendingLaunches;
                // On a hit, bullet 1 lands exactly on the target's point, and it is also the one
                // that brings up the damage in onShipHit. The other bullets, and all bullets of a
                // miss, land scattered.
                launch(data, atkType, k, start, k == 1 && hit ? exact : scattered, plantUp);
            })));
    }
}

// Sets up one delayed volley per target. Targets that cannot be found are skipped but keep their
// number i, so the delays of the others do not move up.
void actionAttack(const BattleAction& action, const SkillRow& skill) {
    State& s = st();
    if (action.targetlist_size() == 0) {
        platform::Log::write("##########Error:BattleTarget is nil !!!!!");
        BattleScene::endActionSoon();
        return;
    }
    auto actor = unitOf(action.actionshipid());
    if (!actor) {
        BattleScene::endActionSoon();
        return;
    }
    if (skill.atkType == BattleScene::ATK_TYPE_FIRE) actor->moveBack();
    const double p = pf();
    int aimed = 0;
    for (int i = 1; i <= action.targetlist_size(); ++i) {
        const BattleUnit& tb = action.targetlist(i - 1);
        auto target = unitOf(tb.id());
        if (!target) {
            platform::Log::write("##########Error:BattleTargetId is not Found, id:" + tb.id());
            continue;
        }
        auto title = titleOf(tb.id());
        if (title) title->setNameVisible(true);
        auto data = std::make_shared<const BattleUnitActionOptData>(actor, action.actionshipdata(), &skill, target, tb);
        const int n = skill.bulletCount <= 0 ? 1 : skill.bulletCount;
        // Reserved at once, before the delay runs, so the count already includes volleys that have
        // not begun to fire.
        s.pendingLaunches += n;
        ++aimed;
        const int atk = skill.atkType;
        const int count = skill.bulletCount;
        auto fire = engine::CallFunc::create([data, atk, count, gen = s.generation] {
            if (st().generation != gen || !st().scene || !data->skill) return;
            fireAtTarget(data, atk, count, *data->skill);
        });
        // The delay runs on the title's node, or on the ship's own node when it has no title.
        // targetDelay gives a fraction, which p turns into a duration.
        engine::Node* on = title ? title->container().get() : target->container().get();
        on->runAction(engine::Sequence::create(engine::DelayTime::create(p * targetDelay(atk, i)), fire));
    }
    // Nothing to fire at, or a kind of attack that has no bullet: the action ends all the same.
    if (aimed == 0 || (skill.atkType < BattleScene::ATK_TYPE_FIRE || skill.atkType > BattleScene::ATK_TYPE_TORP)) {
        if (skill.atkType < BattleScene::ATK_TYPE_FIRE || skill.atkType > BattleScene::ATK_TYPE_TORP) s.pendingLaunches = 0;
        BattleScene::endActionSoon();
    }
}

// Decides how a skill is introduced and then attacks, at once or after the cut-in. A skill that
// strikes several times arrives as several actions, and only the first of them is announced.
void announce(const std::shared_ptr<const BattleAction>& action, const SkillRow& skill) {
    State& s = st();
    auto actor = unitOf(action->actionshipid());
    if (!actor) {
        BattleScene::endActionSoon();
        return;
    }
    bool announceIt = true;
    if (skill.attackTimes > 1 && !s.multiAttackActive) s.multiAttackActive = true;
    if (s.multiAttackCount > 0) announceIt = false;
    // The closure owns a copy of the skill and a share of the action, because a cut-in may call it
    // long after this function has returned.
    auto attack = [action, skill, gen = s.generation] {
        if (st().generation != gen || !st().scene) return;
        actionAttack(*action, skill);
    };
    if (!skill.action.empty() && announceIt) {
        // An actor without base data counts as quality 0. Below QUALITY_B the caption rises while
        // the attack starts immediately; from there up, playCutIn decides when it starts.
        const int quality = actor->optData() && actor->optData()->baseData ? actor->optData()->baseData->quality : 0;
        if (quality < QualitySystem::QUALITY_B) {
            showSkillCaption(skill, *actor);
            attack();
        } else {
            playCutIn(skill, *actor, attack);
        }
    } else {
        attack();
    }
    if (s.multiAttackActive) {
        // With attackTimes 3 the count goes 0 to 1 on the announced action and 1 to 2 on the next,
        // both leaving the series open; the third reaches 3 and resets count and flag, so the
        // following skill is announced again.
        ++s.multiAttackCount;
        if (s.multiAttackCount >= skill.attackTimes) {
            s.multiAttackCount = 0;
            s.multiAttackActive = false;
        }
    }
}

}  // namespace

// Gives the wait before target i, counted from 1, as a multiple of pf(). For gunfire and torpedoes
// target 3 waits 0.2. For the explosive kind targets 1 to 4 wait 0.3 to 0.6 and target 5 starts
// again at 0.3, so 5 to 8 fire together with 1 to 4.
double targetDelay(int atkType, int i) {
    switch (atkType) {
        case BattleScene::ATK_TYPE_FIRE:
        case BattleScene::ATK_TYPE_TORP: return 0.1 * (i - 1);
        case BattleScene::ATK_TYPE_EXPL: {
            const int j = i <= 4 ? i : i - 4;
            return 0.3 + 0.1 * (j - 1);
        }
        default: return 0;
    }
}

// Builds the number as a minus sign followed by one sprite per digit, all spaced by the width of
// the minus sign. The caller positions, animates and removes the node.
std::shared_ptr<engine::Node> makeDamageNumber(int damage, bool critical) {
    auto node = engine::Node::create();
    node->setName("damageNumber");
    node->setCascadeOpacityEnabled(true);
    auto digit = [critical](std::string_view d) {
        return critical ? GlobalSystem::getNumberCriSprite(d) : GlobalSystem::getNumberSprite(d);
    };
    auto minus = digit("-");
    const std::string text = std::to_string(damage);
    const float w = minus->contentSize().width;
    // Centres the row on the node's origin: for damage 250 and a width of 20, x0 is -30, so the
    // minus sign stands at -30 and the digits at -10, 10 and 30.
    const float x0 = -static_cast<float>(text.size()) * w / 2;
    minus->setPosition(x0, 0);
    node->addChild(minus);
    for (size_t k = 1; k <= text.size(); ++k) {
        auto d = digit(std::string_view(text).substr(k - 1, 1));
        d->setPosition(x0 + static_cast<float>(k) * w, 0);
        node->addChild(d);
    }
    return node;
}

// Clears what the previous action left on the scene, resolves skill and actor, and schedules
// announce. While the battle is stopped it returns without ending the action, unlike the failed
// lookups further down.
void actionStart(const BattleAction& msg) {
    State& s = st();
    if (!s.scene) return;
    if (BattleSystem::flags().isStop) {
        platform::Log::write("==--BattleisStop--==");
        return;
    }
    for (auto& [id, title] : s.titlesById) title->setNameVisible(false);
    for (auto& [id, unit] : s.unitsById) unit->showSelect(false);
    // Both are reset before the lookups, so an action that fails there does not leave the previous
    // one's launch counts behind.
    s.bulletsLaunched = false;
    s.pendingLaunches = 0;
    const SkillRow* found = SkillDataLib::getSkillDataById(msg.skillid());
    if (!found) {
        platform::Log::write("##########Error:BattleSkill is not found, id:" + std::to_string(msg.skillid()));
        BattleScene::endActionSoon();
        return;
    }
    auto actor = unitOf(msg.actionshipid());
    if (!actor) {
        platform::Log::write("##########Error:BattleActionShipId is not Found, id:" + msg.actionshipid());
        BattleScene::endActionSoon();
        return;
    }
    if (auto title = titleOf(msg.actionshipid())) title->setNameVisible(true);
    showActorMarker(*actor);
    // announce runs later through BattleScene::after, even with a delay of zero, when the message
    // passed in by reference may be gone. The action and the skill row are therefore copied.
    auto action = std::make_shared<const BattleAction>(msg);
    const SkillRow skill = *found;
    BattleScene::after(pf() * 0, [action, skill] { announce(action, skill); });
}

// The scene pointer is the owner under which all four listeners are registered; removeListeners
// must be given the same pointer to find them again.
void addListeners(BattleScene* scene) {
    EventManager::addEventListener(EventDefines::BATTLE_ACTION_START, scene, [](const BattleSystem::ActionPtr& a) {
        if (a) actionStart(*a);
    });
    EventManager::addEventListener(EventDefines::BATTLE_SHIP_HIT, scene, [](const BattleShipHit& h) {
        onShipHit(h);
    });
    EventManager::addEventListener(EventDefines::BATTLE_SHIP_HP, scene, [](const BattleUnit& u) {
        onShipHp(u);
    });
    EventManager::addEventListener(EventDefines::BATTLE_SKILLBACK_REMOVE, scene, [] { onSkillBackRemove(); });
}

// Mirrors addListeners event by event, so a listener added there needs its line here too.
void removeListeners(BattleScene* scene) {
    EventManager::removeEventListener(EventDefines::BATTLE_ACTION_START, scene);
    EventManager::removeEventListener(EventDefines::BATTLE_SHIP_HIT, scene);
    EventManager::removeEventListener(EventDefines::BATTLE_SHIP_HP, scene);
    EventManager::removeEventListener(EventDefines::BATTLE_SKILLBACK_REMOVE, scene);
}

}  // namespace ActionPlayback
