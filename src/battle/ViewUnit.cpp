/*
 * Builds and animates one ship as a container node that holds its shadow, wake, hull and fires, so
 * that moving or fading the container carries them along. The path starts in create, which
 * constructs the unit and then calls build; the left fleet sails in and reaches endSailIn through
 * an action's callback, the right fleet gets there at once. From then on the drift flag
 * m_openFloat lets update start small moves around the slot, and recoil and shake close that flag
 * while they own the position. Delayed callbacks hold weak pointers, so an action that outlives
 * its unit does nothing.
 */
#include "battle/ViewUnit.h"

#include "battle/BattleSystem.h"
#include "battle/EffectSystem.h"
#include "engine/Action.h"
#include "engine/Animation.h"
#include "engine/Random.h"
#include "frame/Config.h"
#include "frame/FileManager.h"
#include "frame/SpriteHelpers.h"
#include "toolkit/SceneSystem.h"

namespace {

// Shared by every unit: the cadence of the hit shake.
int& shakeCounter() {
    static int counter = 0;
    return counter;
}

std::string shipDir() { return std::string(Config::RES_SHIP_PATH); }
std::string effectDir() { return std::string(Config::RES_BATTLE_EFFECT_PATH); }

// A dot anywhere in the name counts as an extension already given; otherwise the common picture
// format is appended.
std::string withFormat(const std::string& name) {
    return name.find('.') == std::string::npos ? name + std::string(Config::RES_FORMAT) : name;
}

// A shadow or a wake whose picture is missing is an effect: it draws nothing rather than a box
// under the ship's own title and its neighbours'.
void hideWithoutArt(engine::Sprite& s) {
    if (s.isPlaceholder()) s.setVisible(false);
}

// One name serves three ends: the file name of sheet and picture, the prefix of the frame names,
// and the node's own name. The loop has no end of its own, so callers end it by removing the
// sprite.
std::shared_ptr<engine::Sprite> loopingSheet(const std::string& sheet, int frames, double seconds) {
    const std::string base = effectDir() + sheet;
    auto a = GlobalSystem::addAnimationByPics(base + ".plist", base + std::string(Config::RES_FORMAT), "", sheet + "_", 1,
                                              frames, seconds);
    a.sprite->runAction(engine::RepeatForever::create(engine::Animate::create(a.animation)));
    a.sprite->setName(sheet);
    hideWithoutArt(*a.sprite);
    return a.sprite;
}

// A hull whose picture is missing stands as a plain, half-transparent box of a hull's proportions
// in its fleet's colour (a wreck in grey): no picture name or plate edge competes with the names
// and bars drawn over it.
constexpr engine::Size kPlainHull{200, 64};
constexpr uint8_t kPlainHullOpacity = 160;
constexpr engine::Color3B kOwnHull{78, 98, 122}, kFoeHull{124, 86, 80}, kWreckHull{70, 70, 74};

// Rendering an empty node leaves just the clear colour in the texture. Because the fleet's colour
// sits in the texture and not in the sprite's tint, the return to white at the end of hit() brings
// that colour back.
std::shared_ptr<engine::Sprite> plainHull(engine::Color3B colour) {
    auto box = engine::RenderTexture::create(kPlainHull.width, kPlainHull.height);
    auto nothing = engine::Node::create();
    box->render(*nothing, {colour.r, colour.g, colour.b, 255});
    auto hull = engine::Sprite::createWithTexture(box->texture());
    hull->setOpacity(kPlainHullOpacity);
    return hull;
}

}  // namespace

void ViewUnit::load() { shakeCounter() = 0; }

engine::Vec2 ViewUnit::randomPos(engine::Vec2 point, int range) {
    return {point.x + static_cast<float>(engine::Random::range(-range, range)),
            point.y + static_cast<float>(engine::Random::range(-range, range))};
}

// Places 1 to 4 are the front line. A model factor of 0 counts as 1, so a model without a size
// does not vanish; a right ship at place 5 with factor 1.2 gets 0.37 * 1.2 = 0.444. The left look
// ignores the factor.
float ViewUnit::hullScale(bool isMine, int index, double modelScale) {
    if (isMine) return index <= 4 ? 0.43f : 0.45f;
    const float factor = modelScale != 0 ? static_cast<float>(modelScale) : 1.f;
    return (index <= 4 ? 0.4f : 0.37f) * factor;
}

ViewUnit::ViewUnit(BattleShipOptData::Ptr optData, engine::Vec2 point, int index)
    : m_optData(std::move(optData)), m_point(point), m_index(index), m_container(engine::Node::create()) {}

// build() runs after the shared pointer exists, since it calls weak_from_this(), which yields an
// empty pointer inside a constructor.
ViewUnit::Ptr ViewUnit::create(BattleShipOptData::Ptr optData, engine::Vec2 point, int index) {
    Ptr u(new ViewUnit(std::move(optData), point, index));
    u->build();
    return u;
}

// Needs m_urlType set beforehand, as it is part of the picture's file name. The mask is applied
// just to a picture that was found; the plain box ignores it.
std::shared_ptr<engine::Sprite> ViewUnit::maskedHull(const std::string& mask, bool wreck) {
    const std::string url = m_optData && m_optData->modelData ? m_optData->modelData->url : std::string();
    std::shared_ptr<engine::Sprite> picture =
        FileManager::loadImg(shipDir() + m_urlType + "_" + url + std::string(Config::RES_FORMAT), std::nullopt, std::nullopt, true);
    auto hull = picture->isPlaceholder() ? plainHull(wreck ? kWreckHull : isMine() ? kOwnHull : kFoeHull)
                                         : GlobalSystem::createMaskBySprite(*picture, mask);
    hull->setName("hull");
    return hull;
}

void ViewUnit::build() {
    const bool left = isMine();
    // Null without model data; scale 1, the common mask and a centre of 0 then stand in.
    const ShipModelRow* model = m_optData && m_optData->modelData ? &*m_optData->modelData : nullptr;
    m_urlType = left ? "z" : "y";
    m_scaleCopy = hullScale(left, m_index, model ? model->scale : 1);

    std::string mask = shipDir() + "ship_mask" + std::string(Config::RES_FORMAT);
    if (model && !model->maskRes.empty()) {
        // Entry 0 of the mask list belongs to the right look and entry 1 to the left. A list with
        // one entry, or an empty entry, leaves the common mask in place for the side it lacks.
        const size_t i = left ? 1 : 0;
        if (i < model->maskRes.size() && !model->maskRes[i].empty()) mask = shipDir() + withFormat(model->maskRes[i]);
    }
    m_bg = maskedHull(mask, false);
    m_bg->setScale(m_scaleCopy);
    const double centreY = model ? (left ? model->leftCenterPos.y : model->rightCenterPos.y) : 0;
    // Shifts the hull so that the model's centre height falls on the container's origin: at scale
    // 0.43 a centre of 20 puts the hull at -8.6.
    m_bg->setPosition(0, static_cast<float>(-m_scaleCopy * centreY));

    const double pf = BattleSystem::PLAYFRAMES();
    auto wake = loopingSheet("battle_water_mov", 24, pf * 1.0);
    if (!left) {
        wake->setFlippedX(true);
        wake->setRotation(-40);
    }
    wake->setScale(m_scaleCopy + 0.4f);
    m_waterMov = wake;

    auto shadow = FileManager::loadImg(effectDir() + "battle_ship_shadow.png", 15.f, -10.f).sprite;
    shadow->setName("shadow");
    hideWithoutArt(*shadow);
    m_shadow = shadow;

    // Without cascading, the container's opacity of 0 and its fade-in would not reach the shadow,
    // wake and hull.
    m_container->setCascadeOpacityEnabled(true);
    m_container->setCascadeColorEnabled(true);
    m_container->addChild(m_shadow);
    m_container->addChild(m_waterMov);
    m_container->addChild(m_bg);

    const engine::Vec2 off{SAIL_IN_OFFSET_X, SAIL_IN_OFFSET_Y};
    const double d = left ? 0.5 : 0;
    m_floatFrame = FLOATFRAME;
    m_openFloat = false;
    m_shakeFrame = 0;
    m_hurtType = 0;
    if (d > 0) {
        // The left ship starts one offset short of its slot: for a slot at (400, 300) that is
        // (275, 235). With d = 0.5 it fades in over 0.5 s and moves for 2.5 s, and endSailIn
        // follows the longer of the two.
        m_container->setPosition(m_point - off);
        m_container->setOpacity(0);
        std::weak_ptr<ViewUnit> self = weak_from_this();
        m_container->runAction(engine::Sequence::create(
            engine::Spawn::create(engine::FadeIn::create(d), engine::MoveTo::create(5 * d, m_point)),
            engine::CallFunc::create([self, d] {
                if (auto u = self.lock()) u->endSailIn(d);
            })));
    } else {
        // The right fleet stands at its slots from the first frame.
        m_container->setPosition(m_point);
        endSailIn(0);
    }
    // Comes last because the fires are placed relative to the hull, and gives a ship that enters
    // already damaged its fires from the start.
    if (m_optData) hurt(m_optData->serverData.hp(), m_optData->serverData.maxhp());
}

// Swaps the arrival wake for the lasting trail and opens the drift. With d above 0 the two
// cross-fade, with 0 the swap is immediate. A ship sunk during its sail-in gets neither trail nor
// drift.
void ViewUnit::endSailIn(double d) {
    if (m_isDead) return;
    const bool left = isMine();
    if (m_waterMov) {
        auto wake = m_waterMov;
        // The member is let go before the fade, so dead() no longer handles this wake; it removes
        // itself when the fade is over.
        m_waterMov.reset();
        if (d > 0)
            wake->runAction(engine::Sequence::create(engine::FadeOut::create(d), engine::RemoveSelf::create()));
        else
            wake->removeFromParent();
    }
    auto trail = loopingSheet("battle_water_trail", 24, BattleSystem::PLAYFRAMES() * 1.0);
    trail->setPosition(0, left ? 0.f : -5.f);
    trail->setScale(m_scaleCopy + 0.45f);
    if (!left) {
        trail->setFlippedX(true);
        trail->setRotation(-40);
    }
    if (d > 0) {
        trail->setOpacity(0);
        trail->runAction(engine::FadeIn::create(d));
    }
    m_water = trail;
    // The low order keeps the trail beneath shadow and hull although it is added after them.
    m_container->addChild(trail, -100);
    m_openFloat = true;
}

void ViewUnit::hurt(int hp, int maxhp) {
    if (maxhp <= 0 || hp <= 0 || m_isDead) return;
    // Cut off towards zero: a ship at 79.9 % burns once.
    const long long p = static_cast<long long>(hp) * 100 / maxhp;
    int wanted = 0;
    if (p >= 40 && p < 80) wanted = 1;
    else if (p >= 0 && p < 40) wanted = 2;
    // m_hurtType counts the fires already lit and also picks the member for the next one. A drop
    // from 90 % straight to 30 % lights two in one call, and a later rise in hit points leaves
    // both burning.
    while (m_hurtType < wanted) {
        auto fire = EffectSystem::getHurtEff();
        fire->setPosition(static_cast<float>(engine::Random::range(-30, 30)) + m_bg->position().x,
                          static_cast<float>(engine::Random::range(-10, 10)) + m_bg->position().y);
        m_container->addChild(fire, 1);
        (m_hurtType == 0 ? m_hurt1 : m_hurt2) = fire;
        ++m_hurtType;
    }
}

void ViewUnit::hit() {
    if (m_bg) {
        m_bg->runAction(engine::Sequence::create(engine::TintTo::create(0.1, {255, 50, 50}), engine::DelayTime::create(0.3),
                                                 engine::TintTo::create(0.2, {255, 255, 255})));
    }
    // Only raises the flag; update() does the moving. A further hit during a shake does not
    // restart it, since m_shakeBegun still holds.
    m_isShake = true;
}

void ViewUnit::moveBack() {
    // Closed so that update() starts no drift move while the ship glides back.
    m_openFloat = false;
    const engine::Vec2 p = m_container->position();
    const engine::Vec2 kick = isMine() ? engine::Vec2{-15, -6} : engine::Vec2{15, 6};
    // The kick is an instant jump away from the opposing fleet; the action then brings the ship
    // back to where it stood at the call.
    m_container->setPosition(p + kick);
    std::weak_ptr<ViewUnit> self = weak_from_this();
    m_container->runAction(engine::Sequence::create(engine::MoveTo::create(BattleSystem::PLAYFRAMES() * 1.0, p),
                                                    engine::CallFunc::create([self] {
                                                        if (auto u = self.lock()) u->m_openFloat = true;
                                                    })));
}

void ViewUnit::dead() {
    if (m_isDead) return;
    // Set first, so that a pending endSailIn and later hurt() calls return early.
    m_isDead = true;
    if (m_bg) m_bg->removeFromParent();
    for (auto* n : {&m_shadow, &m_water, &m_waterMov, &m_hurt1, &m_hurt2}) {
        if (*n) (*n)->removeFromParent();
    }
    m_shadow.reset();
    m_water.reset();
    m_waterMov.reset();
    m_hurt1.reset();
    m_hurt2.reset();
    // The wreck takes over m_bg, so hull() and the flash in hit() go on working with it.
    m_bg = maskedHull(shipDir() + "ship_destroy_mask" + std::string(Config::RES_FORMAT), true);
    m_bg->setName("wreck");
    m_bg->setScale(m_scaleCopy);
    m_bg->setRotation(90);
    m_bg->setPosition(0, -50);
    m_container->addChild(m_bg);
    auto burn = EffectSystem::getHurtEff(3);
    burn->setScale(0.8f);
    burn->setPosition(-15, 30);
    m_container->addChild(burn, 1);
    SceneSystem::sceneShake(SceneSystem::SHAKE_HIGH);
}

void ViewUnit::showSelect(bool show) {
    if (show) {
        // The held mark doubles as the guard: a repeated show neither stacks a second mark nor
        // replays the growth from 0.3 to full size.
        if (m_selected) return;
        auto mark = EffectSystem::getTargetSelect();
        mark->setScale(0.3f);
        mark->runAction(engine::EaseBackOut::create(engine::ScaleTo::create(0.5, 1)));
        m_container->addChild(mark, 1000);
        m_selected = mark;
        return;
    }
    if (m_selected) {
        m_selected->removeFromParent();
        m_selected.reset();
    }
}

void ViewUnit::update() {
    if (m_openFloat) {
        if (m_floatFrame <= 0) {
            m_floatFrame = FLOATFRAME;
            // Each target is drawn around the slot and not around the present position, so the
            // drift cannot wander off. Counting down from 30, the move starts on the 31st update.
            m_container->runAction(engine::MoveTo::create(2.0, randomPos(m_point, 3)));
        } else {
            --m_floatFrame;
        }
    }
    if (!m_isShake) return;
    // Repeated on each update of the shake, because the end of a recoil may open the drift in
    // between.
    m_openFloat = false;
    if (!m_shakeBegun) {
        m_shakeBegun = true;
        // Taken once per shake; all steps are offsets from this point, so they do not add up and
        // the ship can return exactly.
        m_shakeOldPos = m_container->position();
        m_shakeFrame = SHAKEFRAME;
    }
    if (m_shakeFrame <= 0) {
        m_isShake = false;
        m_shakeBegun = false;
        m_openFloat = true;
        m_container->setPosition(m_shakeOldPos);
        return;
    }
    int& counter = shakeCounter();
    ++counter;
    // The count rises once per shaking unit and update. One ship alone moves on every third
    // update; two shaking together share the count and reach its multiples of three by turns.
    if (counter % 3 != 0) return;
    // Runs 1, 2, 3 as m_shakeFrame falls from 3, giving offsets (-3, 0), (3, 0) and (0, -3); the
    // next update then ends the shake.
    const int step = SHAKEFRAME - m_shakeFrame + 1;
    --m_shakeFrame;
    static constexpr engine::Vec2 kDir[] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
    const engine::Vec2 dir = kDir[(step - 1) % 4];
    m_container->setPosition(m_shakeOldPos.x + dir.x * SHAKELENGTH, m_shakeOldPos.y + dir.y * SHAKELENGTH);
}
