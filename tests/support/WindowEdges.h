#pragma once
// Labels the player cannot read whole because the window ends first: each visible label with text
// whose drawn box (Director::drawnRect: its text, within its clips, as the last walk drew it)
// reaches more than a pixel past the visible area.

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Node.h"

#include <fmt/format.h>

#include <functional>
#include <string>

namespace testsupport {

// One line per label, "" when every label stands within the window; under `root` (the running
// scene when null).
inline std::string labelsPastWindow(engine::Node* root = nullptr) {
    engine::Director& d = engine::Director::instance();
    d.measureDrawn();
    if (!root) root = d.runningScene();
    if (!root) return "no scene";
    const engine::Vec2 o = d.visibleOrigin();
    const engine::Size s = d.visibleSize();
    std::string out;
    std::function<void(engine::Node*)> walk = [&](engine::Node* n) {
        if (!n->isVisible()) return;
        if (const auto* l = dynamic_cast<const engine::Label*>(n); l && !l->string().empty())
            if (const auto box = d.drawnRect(*n))
                if (box->minX() < o.x - 1 || box->minY() < o.y - 1 || box->maxX() > o.x + s.width + 1 ||
                    box->maxY() > o.y + s.height + 1)
                    out += fmt::format("\"{}\" ({}) drawn at ({:.0f},{:.0f} {:.0f}x{:.0f}) past the {:.0f}x{:.0f} window\n",
                                       l->string().substr(0, 40), n->name(), box->origin.x, box->origin.y,
                                       box->size.width, box->size.height, s.width, s.height);
        for (const auto& c : n->children()) walk(c.get());
    };
    walk(root);
    return out;
}

}  // namespace testsupport
