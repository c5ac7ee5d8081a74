/*
 * Flies a picture of the ship from the opener's place and scale to the origin of ship_img, while
 * the backdrop fades in over the same FLIGHT_SECONDS. The opener's picture is shown again both
 * when the flight lands and when a tap closes the panel, so a tap in mid-flight does not leave the
 * card blank.
 */
#include "ships/BigShipPanel.h"

#include "engine/Action.h"
#include "frame/Config.h"
#include "frame/FileManager.h"
#include "frame/SpriteHelpers.h"
#include "ships/ShipDataLib.h"
#include "ships/ShipViews.h"
#include "toolkit/TouchRules.h"

#include <string>

namespace {

// Where the particles burn, in the backdrop's own coordinates (origin at its lower-left corner).
constexpr engine::Vec2 kParticleAt{300, 400};

}  // namespace

void BigShipPanel::open(const ShipRow& ship, engine::Vec2 start, engine::Vec2, engine::Node* source, float scale) {
    openOne(ship, start, scale, source);
}

BigShipPanel::BigShipPanel(const ShipRow& ship, engine::Vec2 start, float scale, engine::Node* source)
    : SinglePanel(LAYOUT, Config::PANELTYPE_LVL_3) {
    // Held weakly, since the card may be destroyed while this panel is open; showSource() then
    // does nothing.
    if (source) m_source = source->shared_from_this();
    engine::Node* root = layout();
    if (!root) return;
    toolkit::onTapped(root, [this] {
        if (instance() != this) return;
        showSource();
        closePanel();
    });

    if (engine::Node* star = need("star_node")) {
        star->setVisible(false);
        auto frame = FileManager::loadImg("#game_big_ship_star_" + std::to_string(ship.quality) + ".png").sprite;
        ShipViews::replaceIn(star, frame);
    }

    engine::Node* holder = need("ship_img");
    const ShipModelRow* model = ShipDataLib::modelOf(ship);
    auto picture = ShipViews::shipPicture(model ? model->url : std::string());
    picture->setScale(scale);
    if (holder) {
        // The start is a world position, while the flight runs in the holder's space and ends at
        // its {0, 0}.
        picture->setPosition(holder->convertToNodeSpace(start));
        holder->addChild(picture);
        // The holder owns the sprite; this bare pointer is for looking at it and is cleared in
        // closing().
        m_picture = picture.get();
        auto landed = engine::CallFunc::create(guard([this] {
            showSource();
            ShowShipImg();
            if (engine::Node* star = getChild("star_node")) star->setVisible(true);
        }));
        // Move and growth run together and landed follows both, so the quality star stays hidden
        // until the picture has arrived.
        picture->runAction(engine::Sequence::create(
            engine::Spawn::create(engine::MoveTo::create(FLIGHT_SECONDS, {0, 0}), engine::ScaleTo::create(FLIGHT_SECONDS, 1)),
            landed));
    }

    if (engine::Node* back = need("background")) {
        for (const char* name : {"dian", "fireFlash"}) {
            auto particles = GlobalSystem::addParticial(name);
            particles->setPosition(kParticleAt);
            back->addChild(particles);
        }
        back->setOpacity(0);
        back->runAction(engine::FadeIn::create(FLIGHT_SECONDS));
    }
}

void BigShipPanel::showSource() {
    if (auto source = m_source.lock()) source->setVisible(true);
}

void BigShipPanel::ShowShipImg() {
    if (!instance()) return;
    if (engine::Node* img = instance()->getChild("ship_img")) img->setVisible(true);
}

engine::Node* BigShipPanel::getPanel() { return instance() ? instance()->layout() : nullptr; }

void BigShipPanel::closing() {
    m_picture = nullptr;
}
