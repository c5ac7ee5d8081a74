#pragma once
// What a player reading a step's talk cannot read: a line of the talk out of its box, and a row the
// step talks of under the talk's box or its speaker's portrait. As a walk draws them, headless.

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Node.h"
#include "tutorial/TutorialManager.h"
#include "tutorial/TutorialOverlay.h"

#include <fmt/format.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace talkcheck {

inline engine::Node* find(engine::Node* from, std::string_view name) {
    if (!from || !from->isVisible()) return nullptr;
    if (from->name() == name) return from;
    for (const auto& c : from->children())
        if (engine::Node* n = find(c.get(), name)) return n;
    return nullptr;
}

// The box of what the node and its visible descendants drew; nothing when they drew nothing.
inline std::optional<engine::Rect> drawnTree(engine::Node* n) {
    if (!n || !n->isVisible()) return std::nullopt;
    std::optional<engine::Rect> box = engine::Director::instance().drawnRect(*n);
    for (const auto& c : n->children())
        if (const auto r = drawnTree(c.get())) {
            if (!box) {
                box = r;
                continue;
            }
            const float x0 = std::min(box->minX(), r->minX()), y0 = std::min(box->minY(), r->minY());
            const float x1 = std::max(box->maxX(), r->maxX()), y1 = std::max(box->maxY(), r->maxY());
            box = engine::Rect{x0, y0, x1 - x0, y1 - y0};
        }
    return box;
}

inline std::string boxText(const engine::Rect& r) {
    return fmt::format("({:.0f},{:.0f} {:.0f}x{:.0f})", r.origin.x, r.origin.y, r.size.width, r.size.height);
}

// The rows the talks of the main line and the level branches speak of, by the name of the label or
// of a group above it: a stage card's oil cost and attempts, the paid supply's gold and price, the
// training kinds with their costs and the manuals held, a line-up card's Details and Flagship.
inline const std::vector<std::string_view> kRowsTalkedOf = {
    "txt_cost", "txt_fight", "txt_supply_earnings_comment", "txt_supply_earnings", "txt_supply_consume_comment",
    "txt_supply_consume", "ckb_1", "ckb_2", "ckb_3", "comment_hav", "txt_btn_exam", "txt_zhuangbei"};

inline bool isRow(const engine::Node* n) {
    for (; n; n = n->parent())
        if (std::find(kRowsTalkedOf.begin(), kRowsTalkedOf.end(), n->name()) != kRowsTalkedOf.end()) return true;
    return false;
}

// One line per fault of the talk shown now; "" when its words stand in its box and it leaves every
// row talked of in view.
inline std::string talkFaults() {
    engine::Node* overlay = TutorialManager::state().currentOverlay.get();
    if (!overlay || !TutorialManager::dialogueShown()) return "no talk shown\n";
    engine::Director& d = engine::Director::instance();
    d.measureDrawn();
    std::string out;
    engine::Node* box = find(overlay, "panel_tutorial");
    const std::optional<engine::Rect> bg = box ? d.drawnRect(*box->getChildByName("bg")) : std::nullopt;
    if (!bg) return "the talk box is not drawn\n";
    if (const auto words = drawnTree(box->getChildByName("text")))
        if (words->minX() < bg->minX() - 1 || words->maxX() > bg->maxX() + 1 || words->minY() < bg->minY() - 1 ||
            words->maxY() > bg->maxY() + 1)
            out += "the talk's words " + boxText(*words) + " run out of its box " + boxText(*bg) + "\n";
    std::vector<std::pair<std::string, engine::Rect>> talk{{"the talk box", *bg}};
    for (const char* face : {"guide_girl", "guide_player"})
        if (const auto r = drawnTree(find(overlay, face))) talk.emplace_back("the speaker", *r);
    std::function<void(engine::Node*)> walk = [&](engine::Node* n) {
        if (!n->isVisible() || n == overlay) return;
        if (const auto* l = dynamic_cast<const engine::Label*>(n); l && !l->string().empty() && isRow(n))
            if (const auto r = d.drawnRect(*n))
                for (const auto& [what, t] : talk) {
                    const float w = std::min(r->maxX(), t.maxX()) - std::max(r->minX(), t.minX());
                    const float h = std::min(r->maxY(), t.maxY()) - std::max(r->minY(), t.minY());
                    if (w > 1.5f && h > 1.5f)
                        out += fmt::format("{} {} covers \"{}\" ({}) {}\n", what, boxText(t), l->string().substr(0, 40),
                                           n->name(), boxText(*r));
                }
        for (const auto& c : n->children()) walk(c.get());
    };
    walk(d.runningScene());
    return out;
}

}  // namespace talkcheck
