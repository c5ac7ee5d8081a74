#pragma once
// One ship on the battle scene: the hull cut by its mask, shadow and wake, the sail-in of the
// opening, a slow drift, the recoil when it fires, the red flash and shake when it is hit, fires
// as its hit points fall and the wreck when it sinks. The left fleet's look (isMine) and the
// right fleet's differ in image prefix, scale and mirroring.

#include "battle/BattleShipOptData.h"
#include "engine/Geometry.h"
#include "engine/Sprite.h"

#include <memory>
#include <string>

class ViewUnit : public std::enable_shared_from_this<ViewUnit> {
public:
    using Ptr = std::shared_ptr<ViewUnit>;

    static constexpr int FLOATFRAME = 30;   // frames between two drift moves
    static constexpr int SHAKEFRAME = 3;    // steps of the hit shake
    static constexpr int SHAKELENGTH = 3;   // distance of each shake step
    static constexpr float SAIL_IN_OFFSET_X = 125;
    static constexpr float SAIL_IN_OFFSET_Y = 65;

    // Builds the unit for the ship record at its slot point (index: its 1-based place in its
    // fleet's list) and starts its sail-in.
    static Ptr create(BattleShipOptData::Ptr optData, engine::Vec2 point, int index);
    ViewUnit(const ViewUnit&) = delete;
    ViewUnit& operator=(const ViewUnit&) = delete;

    // The shared shake cadence back to its start (module load, tests).
    static void load();
    // The point moved by a whole number from -range to range on each axis.
    static engine::Vec2 randomPos(engine::Vec2 point, int range = 3);
    // Hull scale of a look and place: the left look 0.43 in the front line and 0.45 behind; the
    // right look 0.4 and 0.37 times the model's size factor.
    static float hullScale(bool isMine, int index, double modelScale);

    // Adds fires as the share of hit points falls; never takes one away.
    void hurt(int hp, int maxhp);
    // Red flash on the hull and the shake.
    void hit();
    // Turns the ship into a wreck; a second call does nothing.
    void dead();
    // Recoil of a firing ship.
    void moveBack();
    void showSelect(bool show);
    // Once per frame from the scene: drift and shake.
    void update();
    void clear() {}

    const BattleShipOptData::Ptr& optData() const { return m_optData; }
    bool isMine() const { return m_optData && m_optData->isMine; }
    engine::Vec2 point() const { return m_point; }
    int index() const { return m_index; }
    const std::shared_ptr<engine::Node>& container() const { return m_container; }
    // Where the unit stands now.
    engine::Vec2 position() const { return m_container->position(); }
    engine::Sprite* hull() const { return m_bg.get(); }
    float hullScale() const { return m_scaleCopy; }
    int hurtType() const { return m_hurtType; }
    bool isDead() const { return m_isDead; }
    bool isFloating() const { return m_openFloat; }
    bool isShaking() const { return m_isShake; }
    engine::Node* selectMark() const { return m_selected.get(); }
    const std::string& urlType() const { return m_urlType; }

private:
    ViewUnit(BattleShipOptData::Ptr optData, engine::Vec2 point, int index);
    void build();
    // The hull picture cut by the mask; a plain box without the picture (`wreck`: the wreck's).
    std::shared_ptr<engine::Sprite> maskedHull(const std::string& mask, bool wreck);
    void endSailIn(double d);

    BattleShipOptData::Ptr m_optData;
    engine::Vec2 m_point;
    int m_index = 1;
    std::shared_ptr<engine::Node> m_container;
    std::string m_urlType;
    std::shared_ptr<engine::Sprite> m_bg;
    float m_scaleCopy = 1;
    std::shared_ptr<engine::Node> m_shadow, m_waterMov, m_water;
    std::shared_ptr<engine::Node> m_hurt1, m_hurt2;
    int m_hurtType = 0;
    int m_floatFrame = FLOATFRAME;
    bool m_openFloat = false;
    bool m_isShake = false, m_shakeBegun = false;
    int m_shakeFrame = 0;
    engine::Vec2 m_shakeOldPos;
    std::shared_ptr<engine::Node> m_selected;
    bool m_isDead = false;
};
