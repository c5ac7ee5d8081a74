#pragma once
// What a player can read of a camp battle map's names: each label the chart shows (a port's name
// and count, a boss's name and timer, a marker's word), where its text lies on the screen, and
// whether the screen's edge cuts it or an opaque picture of the HUD over the chart hides it. A
// name wholly beyond the screen is no fault: the chart is dragged to it.

#include "drawn_text.h"

#include "campbattle/CampBattleScene.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "toolkit/SceneSystem.h"

#include <fmt/format.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace camptest {

struct ChartLabel {
    int port = 0;
    std::string path;  // under the port: "portName", "boss/name", ...
    std::string text;
    engine::Rect box;  // the text's world box
};

inline void chartLabelsUnder(engine::Node& n, int port, const std::string& path, std::vector<ChartLabel>& out) {
    if (!n.isVisible() || n.displayedOpacity() == 0) return;
    if (auto* l = dynamic_cast<engine::Label*>(&n)) {
        if (auto box = drawnText(*l)) out.push_back({port, path, l->string(), *box});
        return;  // its shadow is part of it
    }
    for (const auto& c : n.children())
        chartLabelsUnder(*c, port, path.empty() ? c->name() : path + "/" + c->name(), out);
}

// Every label the chart shows, by port.
inline std::vector<ChartLabel> chartLabels(const CampBattleScene& scene) {
    std::vector<ChartLabel> out;
    for (int id = 1; id <= 99; ++id)
        if (const CampBattleScene::PortNode* pn = scene.portNode(id); pn && pn->node && pn->node->isVisibleInTree())
            chartLabelsUnder(*pn->node, id, "", out);
    return out;
}

// The opaque pictures of the HUD, with their names: what hides a name under it.
inline void opaqueUnder(engine::Node& n, uint8_t parent, bool cascade, const std::string& path,
                        std::vector<std::pair<std::string, engine::Rect>>& out) {
    if (!n.isVisible()) return;
    const uint8_t opacity = cascade ? static_cast<uint8_t>((n.opacity() * parent + 127) / 255) : n.opacity();
    const std::string here = n.name().empty() ? path : path + "/" + n.name();
    const engine::NodeKind k = n.kind();
    bool opaque = false;
    if (k == engine::NodeKind::LayerColor) {
        opaque = opacity >= 200;
    } else if (k == engine::NodeKind::Sprite || k == engine::NodeKind::Scale9Sprite || k == engine::NodeKind::ProgressBar) {
        auto& s = static_cast<engine::Sprite&>(n);
        opaque = s.spriteFrame() && opacity >= 160 && s.drawsSomething() &&
                 (n.blendFunc() == engine::BlendFunc::normal() ||
                  n.blendFunc() == engine::BlendFunc{engine::BlendFactor::One, engine::BlendFactor::OneMinusSrcAlpha});
    }
    if (opaque) {
        const engine::Size s = n.contentSize();
        out.emplace_back(here, n.nodeToWorldTransform().applyToRect({0, 0, s.width, s.height}));
    }
    for (const auto& c : n.children()) opaqueUnder(*c, opacity, n.isCascadeOpacityEnabled(), here, out);
}

inline std::vector<std::pair<std::string, engine::Rect>> hudPictures() {
    std::vector<std::pair<std::string, engine::Rect>> out;
    if (engine::Node* ui = SceneSystem::uiLayer()) opaqueUnder(*ui, 255, false, "", out);
    return out;
}

// A text may reach this far past an edge, and show this little of itself, as the node-tree check
// lets it.
inline constexpr float kSlack = 2;
inline bool within(const engine::Rect& r, const engine::Rect& screen) {
    return r.minX() >= screen.minX() - kSlack && r.maxX() <= screen.maxX() + kSlack && r.minY() >= screen.minY() - kSlack &&
           r.maxY() <= screen.maxY() + kSlack;
}
inline bool onScreen(const engine::Rect& r, const engine::Rect& screen) {
    const engine::Rect o = overlapOf(r, screen);
    return o.size.width > kSlack && o.size.height > kSlack;
}

inline engine::Rect visibleScreen() {
    auto& d = engine::Director::instance();
    const engine::Vec2 o = d.visibleOrigin();
    return {o.x, o.y, d.visibleSize().width, d.visibleSize().height};
}

// One line for each chart label the player cannot read where the chart now stands: cut by the
// screen's edge, or a tenth or more of it under an opaque picture of the HUD. "" when all read.
// With placeNames only the ports' names are read.
inline std::string unreadableNames(const CampBattleScene& scene, bool placeNames = false) {
    const engine::Rect screen = visibleScreen();
    const auto pictures = hudPictures();
    std::string out;
    for (const ChartLabel& l : chartLabels(scene)) {
        if (placeNames && l.path != "portName") continue;
        if (!onScreen(l.box, screen)) continue;  // beyond the screen: dragged to
        const std::string what = fmt::format("port {} {} \"{}\" {}", l.port, l.path, l.text, describeBox(l.box));
        if (!within(l.box, screen)) out += what + " is cut by the screen's edge\n";
        for (const auto& [name, box] : pictures)
            if (areaOf(overlapOf(l.box, box)) > 0.1f * areaOf(l.box)) out += what + " lies under the HUD's " + name + "\n";
    }
    return out;
}

// The ports whose names read whole, and clear of the HUD, where the chart now stands.
inline std::vector<int> readablePlaceNames(const CampBattleScene& scene) {
    const engine::Rect screen = visibleScreen();
    const auto pictures = hudPictures();
    std::vector<int> out;
    for (const ChartLabel& l : chartLabels(scene)) {
        if (l.path != "portName" || !within(l.box, screen)) continue;
        if (std::none_of(pictures.begin(), pictures.end(), [&l](const auto& p) { return areaOf(overlapOf(l.box, p.second)) > 0; }))
            out.push_back(l.port);
    }
    return out;
}

}  // namespace camptest
