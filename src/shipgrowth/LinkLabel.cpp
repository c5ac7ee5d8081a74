#include "shipgrowth/LinkLabel.h"

#include "engine/Label.h"
#include "engine/Sprite.h"
#include "engine/Touch.h"

namespace ShipGrowthViews {

namespace {
constexpr engine::Color3B kLinkBlue{53, 176, 254};
}

void addLink(engine::Node* parent, const std::string& name, const std::string& text, engine::Vec2 at,
             std::function<void()> onTap) {
    if (!parent) return;
    auto link = engine::Label::create(text, "", 24, {}, engine::TextAlign::Left);
    link->setName(name);
    link->setAnchorPoint({0, 0.5f});
    link->setColor(kLinkBlue);
    link->setPosition(at);
    link->setTouchEnabled(true);
    link->setTouchHandler([onTap = std::move(onTap)](engine::Node& self, const engine::Touch& t) {
        if (t.phase == engine::TouchPhase::Ended && onTap && self.cascadeBoundingBox().containsPoint(t.location))
            onTap();
        return true;
    });
    const engine::Size size = link->contentSize();
    parent->addChild(link);
    // The rule under the text, just below its line.
    auto rule = engine::LayerColor::create({kLinkBlue.r, kLinkBlue.g, kLinkBlue.b, 255}, size.width, 2);
    rule->setName(name + "_line");
    rule->setPosition(at.x, at.y - size.height / 2 - 3);
    parent->addChild(rule);
}

}  // namespace ShipGrowthViews
