#pragma once
// One shot of an action, from the acting ship to its landing point: a shell (gunfire), an
// aircraft strike (explosive) or a torpedo. The scene calls update() every frame while it is in
// flight; on landing the bullet takes itself off the scene and dispatches BATTLE_SHIP_HIT.

#include "battle/BattleUnitActionOptData.h"
#include "engine/Geometry.h"
#include "engine/Node.h"

#include <memory>

// Payload of BATTLE_SHIP_HIT.
struct BattleShipHit {
    std::shared_ptr<const BattleUnitActionOptData> data;
    int damage = 0;
    float x = 0, y = 0;  // landing point
    int index = 1;       // the bullet's index within its target, from 1
};

class SkillBullet {
public:
    using ActionData = std::shared_ptr<const BattleUnitActionOptData>;
    virtual ~SkillBullet() = default;
    SkillBullet(const SkillBullet&) = delete;
    SkillBullet& operator=(const SkillBullet&) = delete;

    // Called every frame by the scene; the first call starts the flight.
    void update();

    const std::shared_ptr<engine::Node>& container() const { return m_container; }
    engine::Vec2 start() const { return m_start; }
    engine::Vec2 target() const { return m_target; }
    int damage() const { return m_damage; }
    int index() const { return m_index; }
    bool started() const { return m_play; }
    bool landed() const { return m_landed; }
    const ActionData& data() const { return m_data; }
    bool isMine() const;

protected:
    SkillBullet(ActionData data, engine::Vec2 start, engine::Vec2 target, int damage, int index);
    virtual void onStart() {}
    // Removes the container and reports the landing, once.
    void land();

    std::shared_ptr<engine::Node> m_container;
    engine::Vec2 m_start, m_target;
    ActionData m_data;
    int m_damage = 0;
    int m_index = 1;
    bool m_play = false;
    bool m_landed = false;
    std::shared_ptr<bool> m_aliveToken = std::make_shared<bool>(true);
};

// A shell: flies to the landing point in PF x 0.4 s from its first update.
class SkillBulletFire : public SkillBullet {
public:
    static std::shared_ptr<SkillBulletFire> create(ActionData data, engine::Vec2 start, engine::Vec2 target, int damage,
                                                   int index);
    static constexpr double FLIGHT = 0.4;

private:
    using SkillBullet::SkillBullet;
    void build();
    void onStart() override;
};

// A torpedo: flies to the landing point in PF x 0.8 s from its first update.
class SkillBulletTorpedo : public SkillBullet {
public:
    static std::shared_ptr<SkillBulletTorpedo> create(ActionData data, engine::Vec2 start, engine::Vec2 target, int damage,
                                                      int index);
    static constexpr double FLIGHT = 0.8;

private:
    using SkillBullet::SkillBullet;
    void build();
    void onStart() override;
};

// An aircraft strike: with take-off the carrier launch plays first (PF x 0.8 s); the strike
// then crosses the landing point and reports PF x 0.7 s after it began. Its timing runs from
// creation.
class SkillBulletExplosion : public SkillBullet {
public:
    static std::shared_ptr<SkillBulletExplosion> create(ActionData data, engine::Vec2 start, engine::Vec2 target,
                                                        int damage, int index, bool plantUp);
    static constexpr double TAKE_OFF = 0.8;
    static constexpr double STRIKE = 0.7;
    bool plantUp() const { return m_plantUp; }

private:
    SkillBulletExplosion(ActionData data, engine::Vec2 start, engine::Vec2 target, int damage, int index, bool plantUp)
        : SkillBullet(std::move(data), start, target, damage, index), m_plantUp(plantUp) {}
    void build();
    void strike();

    bool m_plantUp = false;
};
