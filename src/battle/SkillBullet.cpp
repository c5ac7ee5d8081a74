/*
 * Moves a shot from the acting ship to its landing point and reports the hit. A create function
 * constructs the bullet and then builds its container node, whose actions time the flight. Shells
 * and torpedoes start moving on the first update, while an aircraft strike queues its whole
 * sequence in build and update merely marks it as started. All three end in land, which removes
 * the node and sends BATTLE_SHIP_HIT. Node callbacks hold a bare pointer to the bullet and test
 * m_aliveToken before using it, as the node may outlive the bullet.
 */
#include "battle/SkillBullet.h"

#include "battle/BattleSystem.h"
#include "battle/EffectSystem.h"
#include "battle/ViewUnit.h"
#include "engine/Action.h"
#include "engine/Animation.h"
#include "frame/AudioManager.h"
#include "frame/Config.h"
#include "frame/EventDefines.h"
#include "frame/EventManager.h"
#include "frame/FileManager.h"
#include "frame/SpriteHelpers.h"

namespace {

std::string effectDir() { return std::string(Config::RES_BATTLE_EFFECT_PATH); }

}  // namespace

SkillBullet::SkillBullet(ActionData data, engine::Vec2 start, engine::Vec2 target, int damage, int index)
    : m_start(start), m_target(target), m_data(std::move(data)), m_damage(damage), m_index(index) {
}

// The side is looked up afresh on each call through the weak view pointer; without action data, or
// once the acting view is gone, the answer is false, which means the right-hand look.
bool SkillBullet::isMine() const {
    if (!m_data) return false;
    auto actor = m_data->actionViewUnit.lock();
    return actor && actor->isMine();
}

void SkillBullet::update() {
    if (m_play) return;
    // Set before onStart, so an update made from inside it cannot start a second flight.
    m_play = true;
    onStart();
}

void SkillBullet::land() {
    if (m_landed) return;
    // Set before anything else, so a repeated call sends no second hit.
    m_landed = true;
    // The landing handler may drop the last owner of this bullet: keep what is needed first.
    BattleShipHit hit{m_data, m_damage, m_target.x, m_target.y, m_index};
    // A local owner keeps the node alive through its own removal even if the scene held the last
    // other reference. Nothing after the dispatch touches the bullet, which may be gone by then.
    auto node = m_container;
    node->stopAllActions();
    node->removeFromParent();
    EventManager::dispatchGameEvent(EventDefines::BATTLE_SHIP_HIT, hit);
}

// --- shell ----------------------------------------------------------------------------------------
std::shared_ptr<SkillBulletFire> SkillBulletFire::create(ActionData data, engine::Vec2 start, engine::Vec2 target,
                                                         int damage, int index) {
    // Plain new is used because std::make_shared cannot reach a constructor that is not public.
    std::shared_ptr<SkillBulletFire> b(new SkillBulletFire(std::move(data), start, target, damage, index));
    b->build();
    return b;
}

void SkillBulletFire::build() {
    std::shared_ptr<engine::Sprite> shell = FileManager::loadImg(effectDir() + "bullet_ship.png");
    shell->setName("bullet_ship");
    EffectSystem::markEffect(*shell);
    shell->setScale(0.6f);
    // Half the drawn width, used to push the shell forward out of the ship: a picture 100 wide
    // gives 30, so a start at x 200 becomes 230 for the left side and 170 for the right.
    const float half = shell->contentSize().width * 0.6f / 2;
    const bool left = isMine();
    shell->setPosition(m_start.x + (left ? half : -half), m_start.y);
    BattleSystem::setNodeRotation(left, m_start.x, m_start.y, m_target.x, m_target.y, shell.get());
    m_container = shell;
}

void SkillBulletFire::onStart() {
    // The token dies with the bullet, so a failed lock tells the callback that its captured this
    // is no longer valid. Capturing a shared pointer instead would form a ring of bullet, node and
    // action that keeps itself alive.
    std::weak_ptr<bool> alive = m_aliveToken;
    // The time factor is read now, at the first update: 0.5 makes the flight 0.2 s, and a later
    // change does not alter a shell under way.
    m_container->runAction(engine::Sequence::create(
        engine::MoveTo::create(BattleSystem::PLAYFRAMES() * FLIGHT, m_target), engine::CallFunc::create([this, alive] {
            if (alive.lock()) land();
        })));
}

// --- torpedo ------------------------------------------------------------------------------------
std::shared_ptr<SkillBulletTorpedo> SkillBulletTorpedo::create(ActionData data, engine::Vec2 start, engine::Vec2 target,
                                                               int damage, int index) {
    std::shared_ptr<SkillBulletTorpedo> b(new SkillBulletTorpedo(std::move(data), start, target, damage, index));
    b->build();
    return b;
}

void SkillBulletTorpedo::build() {
    auto node = engine::Node::create();
    node->setName("torpedo");
    node->setPosition(m_start);
    node->setOpacity(150);
    node->setCascadeOpacityEnabled(true);
    std::shared_ptr<engine::Sprite> body = FileManager::loadImg(effectDir() + "battle_torpedo_body.png");
    body->setScale(0.15f, 0.1f);
    body->setOpacity(90);
    body->setName("battle_torpedo_body");
    EffectSystem::markEffect(*body);
    node->addChild(body);
    auto bubbles = GlobalSystem::addParticial("battle_torpedo_circle");
    bubbles->setPosition(-10, 0);
    bubbles->setOpacity(50);
    node->addChild(bubbles);
    // The parent node is turned, not the body, so the bubbles set 10 behind it swing round with
    // it.
    BattleSystem::setNodeRotation(isMine(), m_start.x, m_start.y, m_target.x, m_target.y, node.get());
    m_container = node;
}

void SkillBulletTorpedo::onStart() {
    std::weak_ptr<bool> alive = m_aliveToken;
    m_container->runAction(engine::Sequence::create(
        engine::MoveTo::create(BattleSystem::PLAYFRAMES() * FLIGHT, m_target), engine::CallFunc::create([this, alive] {
            if (alive.lock()) land();
        })));
}

// --- aircraft strike ----------------------------------------------------------------------------
std::shared_ptr<SkillBulletExplosion> SkillBulletExplosion::create(ActionData data, engine::Vec2 start,
                                                                   engine::Vec2 target, int damage, int index,
                                                                   bool plantUp) {
    std::shared_ptr<SkillBulletExplosion> b(
        new SkillBulletExplosion(std::move(data), start, target, damage, index, plantUp));
    b->build();
    return b;
}

void SkillBulletExplosion::build() {
    m_container = engine::Node::create();
    m_container->setName("aircraft");
    const double pf = BattleSystem::PLAYFRAMES();
    std::weak_ptr<bool> alive = m_aliveToken;
    // Steps run in order: optional take-off wait, strike, flight wait, land. With a time factor of
    // 0.5 the strike begins at 0.4 s and lands at 0.75 s; without take-off it begins at once and
    // lands at 0.35 s.
    std::vector<engine::FiniteActionPtr> bomb;
    if (m_plantUp) {
        const std::string sheet = isMine() ? "hangmu-zuofeiji" : "hangmu-youfeiji";
        const std::string base = effectDir() + sheet;
        auto launch = GlobalSystem::addAnimationByBone(base + std::string(Config::RES_FORMAT), base + ".plist", base + ".xml",
                                                       sheet, false);
        // Divided by the factor, so the launch speeds up as the take-off wait shrinks: 0.5 gives a
        // speed of 4.
        launch->setSpeedScale(static_cast<float>(2 / pf));
        launch->play("normal", 0);
        EffectSystem::markEffect(*launch);
        m_container->addChild(launch);
        m_container->setPosition(m_start);
        bomb.push_back(engine::DelayTime::create(TAKE_OFF * pf));
    }
    bomb.push_back(engine::CallFunc::create([this, alive] {
        if (alive.lock()) strike();
    }));
    bomb.push_back(engine::DelayTime::create(STRIKE * pf));
    bomb.push_back(engine::CallFunc::create([this, alive] {
        if (alive.lock()) land();
    }));
    m_container->runAction(std::make_shared<engine::Sequence>(std::move(bomb)));
}

void SkillBulletExplosion::strike() {
    AudioManager::playSound(AudioManager::SOUND_BATTLE_NORMAL_FEIJI);
    // Clears the launch animation, if there was one, as the same container now carries the plane.
    m_container->removeAllChildren();
    const bool left = isMine();
    std::shared_ptr<engine::Sprite> plane =
        FileManager::loadImg(effectDir() + (left ? "battle_plane_left.png" : "battle_plane_right.png"));
    plane->setName(left ? "battle_plane_left" : "battle_plane_right");
    EffectSystem::markEffect(*plane);
    m_container->addChild(plane);
    // The approach is mirrored by side. For a target at (500, 300) the left side's plane starts at
    // (375, 285), 50 being added to y, and heads for (750, 430); the right side's starts at (625,
    // 415) and heads for (250, 170).
    const engine::Vec2 off{125, 65};
    const engine::Vec2 s = left ? m_target - off : m_target + off;
    const engine::Vec2 e = left ? m_target + off * 2 : m_target - off * 2;
    m_container->setPosition(s.x, s.y + 50);
    m_container->runAction(engine::MoveTo::create(STRIKE, e));
}
