#include "ships/LinkLabel.h"

#include "campaign/AtlasSystem.h"
#include "campaign/CampaignRequests.h"
#include "frame/Config_LocaleText.h"

#include "engine/Label.h"
#include "engine/Touch.h"

namespace ShipViews {

namespace {
constexpr engine::Color3B kLinkBlue{53, 176, 254};
}

void addLink(engine::Node* parent, const std::string& name, const std::string& text, engine::Vec2 at,
             std::function<void()> onTap, const LinkUnder& under) {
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
        if (t.phase == engine::TouchPhase::Ended && onTap && self.cascadeBoundingBox().containsPoint(t.location))
            onTap();
        return true;
    });
    parent->addChild(link);
    auto line = label(under.text, {at.x, at.y - under.drop});
    line->setName(name + "_line");
    parent->addChild(line);
}

void addAtlasLink(engine::Node* parent, float x, bool (*stillOpen)()) {
    using Config_LocaleText::lang;
    addLink(
        parent, "atlas_link", lang("panel_get_goods_txt_btn_title_6_1"), {x, 262},
        [stillOpen] {
            if (!stillOpen()) return;
            AtlasSystem::setAtlasPanelFlag(true);
            SocketSender::OwnedPaper();
        },
        LinkUnder{lang("panel_get_goods_txt_btn_title_6_2"), 2});
}

}  // namespace ShipViews
