/*
 * Builds a blue text link on a parent node and marks it from below, either with a drawn rule as
 * wide as the text or, when under is given, with a second line of blue text. Both marks are named
 * after the link plus "_line", so one lookup finds either. A null parent adds nothing.
 */
#include "shipgrowth/LinkLabel.h"

#include "engine/Label.h"
#include "engine/Sprite.h"
#include "engine/Touch.h"

namespace ShipGrowthViews {

namespace {
constexpr engine::Color3B kLinkBlue{53, 176, 254};
}

void addLink(engine::Node* parent, const std::string& name, const std::string& text, engine::Vec2 at,
             std::function<void()> onTap, std::optional<LinkUnder> under) {
    if (!parent) return;
    const auto label = [&](const std::string& words, engine::Vec2 where) {
        auto l = engine::Label::create(words, "", 24, {}, engine::TextAlign::Left);
        l->setAnchorPoint({0, 0.5f});
        l->setColor(kLinkBlue);
        l->setPosition(where);
        return l;
    };
    auto link = label(text, at);
    link->setName(name);
    link->setTouchEnabled(true);
    link->setTouchHandler([onTap = std::move(onTap)](engine::Node& self, const engine::Touch& t) {
        // The release must fall inside the text's box, so a finger that slides off before lifting
        // runs nothing.
        if (t.phase == engine::TouchPhase::Ended && onTap && self.cascadeBoundingBox().containsPoint(t.location))
            onTap();
        return true;
    });
    const engine::Size size = link->contentSize();
    parent->addChild(link);
    if (under) {
        auto line = label(under->text, {at.x, at.y - under->drop});
        line->setName(name + "_line");
        parent->addChild(line);
        return;
    }
    // The rule under the text, just below its line.
    auto rule = engine::LayerColor::create({kLinkBlue.r, kLinkBlue.g, kLinkBlue.b, 255}, size.width, 2);
    rule->setName(name + "_line");
    // The text is centred on at.y, so half its height leads to its lower edge: y 100 and height 30
    // put the rule at 82.
    rule->setPosition(at.x, at.y - size.height / 2 - 3);
    parent->addChild(rule);
}

}  // namespace ShipGrowthViews
