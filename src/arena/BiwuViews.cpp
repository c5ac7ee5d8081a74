#include "arena/BiwuViews.h"

#include "engine/Label.h"
#include "engine/Touch.h"
#include "frame/Config.h"

namespace BiwuViews {

void addLink(engine::Node* parent, const std::string& text, const std::string& underline, engine::Vec2 at,
             std::function<void()> onTap) {
    if (!parent) return;
    for (int tag : {LINK_TAG, LINK_LINE_TAG})
        while (parent->getChildByTag(tag)) parent->removeChildByTag(tag);
    const std::string font(Config::RES_FONT_UI_PATH);
    auto link = engine::Label::create(text, font, 24);
    link->setColor(kLinkBlue);
    link->setPosition(at);
    link->setTouchEnabled(true);
    link->setTouchHandler([onTap = std::move(onTap)](engine::Node& self, const engine::Touch& t) {
        if (t.phase == engine::TouchPhase::Ended && !t.cancelled && onTap &&
            self.cascadeBoundingBox().containsPoint(t.location))
            onTap();
        return true;
    });
    parent->addChild(link, 0, LINK_TAG);
    auto line = engine::Label::create(underline, font, 24);
    line->setColor(kLinkBlue);
    line->setPosition(at.x, at.y - 2);
    parent->addChild(line, 0, LINK_LINE_TAG);
}

std::string personFrame(int head) {
    return "#person-" + std::to_string(head / 100) + "-" + std::to_string(head % 10) + std::string(Config::RES_FORMAT);
}

}  // namespace BiwuViews
