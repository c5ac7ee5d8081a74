#include "support/NodeCheck.h"

#include "engine/ClippingNode.h"
#include "engine/Director.h"
#include "engine/Font.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "engine/Widgets.h"
#include "toolkit/BasePanel.h"
#include "toolkit/SceneSystem.h"
#include "toolkit/TextBox.h"

#include <fmt/format.h>

#include <algorithm>
#include <optional>

namespace testsupport {

namespace {

using engine::Node;
using engine::NodeKind;
using engine::Rect;

constexpr float kSlack = 2;            // points a text may reach past an edge
constexpr float kCoverShare = 0.10f;   // of a label's text hidden by a picture
constexpr float kOverlapShare = 0.10f; // of the smaller of two texts

struct Drawn {
    Node* node = nullptr;
    Node* unit = nullptr;  // the panel, alert, HUD or scene it belongs to
    Rect box;              // world box: the text's for labels, the node's own for pictures
    std::optional<Rect> clip;      // all the clips it is drawn within
    std::optional<Rect> listClip;  // the clips of lists and scroll areas only
    std::optional<Rect> textClip;  // the box a player's or the server's text is kept in (TextBox)
    int order = 0;
};

float area(const Rect& r) { return std::max(0.0f, r.size.width) * std::max(0.0f, r.size.height); }

Rect intersection(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.minX(), b.minX()), y0 = std::max(a.minY(), b.minY());
    const float x1 = std::min(a.maxX(), b.maxX()), y1 = std::min(a.maxY(), b.maxY());
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

bool inside(const Rect& inner, const Rect& outer, float slack = kSlack) {
    return inner.minX() >= outer.minX() - slack && inner.maxX() <= outer.maxX() + slack &&
           inner.minY() >= outer.minY() - slack && inner.maxY() <= outer.maxY() + slack;
}

std::string describe(const Rect& r) {
    return fmt::format("({:.0f},{:.0f} {:.0f}x{:.0f})", r.minX(), r.minY(), r.size.width, r.size.height);
}

// Names from the unit down to the node, for the message.
std::string pathOf(Node* n, Node* unit) {
    std::vector<std::string> names;
    for (Node* p = n; p; p = p->parent()) {
        if (!p->name().empty()) names.push_back(p->name());
        if (p == unit) break;
    }
    std::string out;
    for (auto it = names.rbegin(); it != names.rend(); ++it) out += (out.empty() ? "" : "/") + *it;
    return out.empty() ? "(unnamed)" : out;
}

std::string unitName(Node* unit) {
    for (const BasePanel::Entry& e : BasePanel::Panel_Stack())
        if (e.panel.get() == unit && e.instance) return e.instance->layoutName();
    return unit && !unit->name().empty() ? unit->name() : "screen";
}

std::string pictureName(Node* n) {
    if (auto* s = dynamic_cast<engine::Sprite*>(n); s && s->spriteFrame()) return s->spriteFrame()->name;
    return "colour layer";
}

// The world rectangle of a label's drawn text; empty when it shows none.
std::optional<Rect> textBox(engine::Label& l) {
    const float lh = l.lineHeight();
    std::optional<Rect> box;
    const engine::AffineTransform world = l.nodeToWorldTransform();
    for (const engine::Label::Line& line : l.lines()) {
        if (line.text.find_first_not_of(" \t") == std::string::npos || line.width <= 0) continue;
        const Rect r = world.applyToRect({line.offset.x, line.offset.y, line.width, lh});
        if (!box) {
            box = r;
        } else {
            const float x0 = std::min(box->minX(), r.minX()), y0 = std::min(box->minY(), r.minY());
            const float x1 = std::max(box->maxX(), r.maxX()), y1 = std::max(box->maxY(), r.maxY());
            box = Rect{x0, y0, x1 - x0, y1 - y0};
        }
    }
    return box;
}

bool opaquePicture(Node& n, uint8_t opacity) {
    const NodeKind k = n.kind();
    if (k == NodeKind::LayerColor) return opacity >= 200;
    if (k != NodeKind::Sprite && k != NodeKind::Scale9Sprite && k != NodeKind::ProgressBar) return false;
    auto& s = static_cast<engine::Sprite&>(n);
    if (!s.spriteFrame() || opacity < 160 || !s.drawsSomething()) return false;
    // Light and tint effects (additive, destination-colour blends) add to what lies beneath.
    const engine::BlendFunc b = n.blendFunc();
    return b == engine::BlendFunc::normal() ||
           b == engine::BlendFunc{engine::BlendFactor::One, engine::BlendFactor::OneMinusSrcAlpha};
}

// A black copy of a sibling label's text drawn behind it: the label's shadow, not a second text.
bool shadowCopy(engine::Label& l) {
    const engine::Color3B c = l.color();
    if (c.r > 40 || c.g > 40 || c.b > 40 || !l.parent()) return false;
    for (const auto& sibling : l.parent()->children())
        if (auto* other = dynamic_cast<engine::Label*>(sibling.get()); other && other != &l && other->string() == l.string())
            return true;
    return false;
}

// The cell of a list the node lies in: its ancestor that is a child of the list's content group.
Node* listCell(Node* n) {
    for (Node* p = n; p && p->parent(); p = p->parent())
        if (p->parent()->parent() && p->parent()->parent()->kind() == NodeKind::ClippingNode) return p;
    return nullptr;
}

class Walk {
public:
    Walk(Node* root, const std::vector<Node*>& popups) : m_popups(popups) {
        for (Node* l : {SceneSystem::sceneLayer(), SceneSystem::uiLayer(), SceneSystem::winLayer(),
                        SceneSystem::alertLayer(), SceneSystem::loadingLayer()})
            if (l) m_layers.push_back(l);
        m_root = root;
        visit(*root, 255, false, {}, nullptr);
    }

    std::vector<Drawn> labels, pictures;
    std::vector<std::pair<Node*, Rect>> plates;  // the first plate of each panel and alert

private:
    bool isLayer(Node* n) const { return std::find(m_layers.begin(), m_layers.end(), n) != m_layers.end(); }
    bool panelLayer(Node* n) const { return n && (n == SceneSystem::winLayer() || n == SceneSystem::alertLayer()); }

    struct Clips {
        std::optional<Rect> all, list, text;
    };

    void visit(Node& n, uint8_t parentOpacity, bool cascade, const Clips& clip, Node* unit) {
        if (!n.isVisible()) return;
        const uint8_t opacity =
            cascade ? static_cast<uint8_t>((n.opacity() * parentOpacity + 127) / 255) : n.opacity();
        if (!unit && n.parent() && (isLayer(n.parent()) || (m_layers.empty() && n.parent() == m_root))) unit = &n;
        // A scene's own layers ("descLayer", "battleEffTopLayer") stack like panels: what a later
        // layer draws over an earlier one is above it by design.
        else if (unit && n.parent() == unit && n.name().size() > 5 && n.name().ends_with("Layer")) unit = &n;
        if (std::find(m_popups.begin(), m_popups.end(), &n) != m_popups.end()) unit = &n;
        Clips childClip = clip;
        if (n.kind() == NodeKind::ClippingNode) {
            const Rect r = n.nodeToWorldTransform().applyToRect(static_cast<engine::ClippingNode&>(n).clippingRegion());
            childClip.all = clip.all ? intersection(*clip.all, r) : r;
            if (n.name() == TextBox::kClipName) childClip.text = r;
            else childClip.list = clip.list ? intersection(*clip.list, r) : r;
        }
        const auto& kids = n.sortedChildren();
        size_t i = 0;
        for (; i < kids.size() && kids[i]->localZOrder() < 0; ++i)
            visit(*kids[i], opacity, n.isCascadeOpacityEnabled(), childClip, unit);
        self(n, opacity, clip, unit);
        for (; i < kids.size(); ++i) visit(*kids[i], opacity, n.isCascadeOpacityEnabled(), childClip, unit);
    }

    void self(Node& n, uint8_t opacity, const Clips& clip, Node* unit) {
        if (opacity == 0) return;
        if (auto* l = dynamic_cast<engine::Label*>(&n)) {
            if (dynamic_cast<engine::Label*>(n.parent()) || shadowCopy(*l)) return;
            auto box = textBox(*l);
            if (!box || area(*box) <= 0) return;
            if (clip.all && area(intersection(*box, *clip.all)) <= 0) return;  // scrolled out of its list
            labels.push_back({&n, unit, *box, clip.all, clip.list, clip.text, m_order++});
            return;
        }
        if (!opaquePicture(n, opacity)) return;
        const engine::Size s = n.contentSize();
        Rect box = n.nodeToWorldTransform().applyToRect({0, 0, s.width, s.height});
        if (clip.all) box = intersection(box, *clip.all);
        if (area(box) <= 0) return;
        pictures.push_back({&n, unit, box, clip.all, clip.list, clip.text, m_order++});
        if (unit && panelLayer(unit->parent()) && area(box) >= 150 * 100 &&
            std::none_of(plates.begin(), plates.end(), [unit](const auto& p) { return p.first == unit; }))
            plates.emplace_back(unit, box);
    }

    Node* m_root = nullptr;
    std::vector<Node*> m_popups;
    std::vector<Node*> m_layers;
    int m_order = 0;
};

// The first line of the label that its text box shows in part but cuts at the left or right; ""
// when none.
std::string cutAtTheSide(engine::Label& l, const Rect& box) {
    const engine::AffineTransform world = l.nodeToWorldTransform();
    const float lh = l.lineHeight();
    for (std::size_t i = 0; i < l.lines().size(); ++i) {
        const engine::Label::Line& line = l.lines()[i];
        if (line.width <= 0) continue;
        const Rect r = world.applyToRect({line.offset.x, line.offset.y, line.width, lh});
        if (r.maxY() <= box.minY() || r.minY() >= box.maxY()) continue;  // below or above the box
        if (r.minX() < box.minX() - 1 || r.maxX() > box.maxX() + 1)
            return fmt::format("line {} \"{}\" {} is cut at the side of its box {}", i + 1, line.text, describe(r),
                               describe(box));
    }
    return {};
}

bool isAncestor(Node* a, Node* n) {
    for (Node* p = n ? n->parent() : nullptr; p; p = p->parent())
        if (p == a) return true;
    return false;
}

engine::Button* buttonOf(Node* n) {
    for (Node* p = n->parent(); p; p = p->parent())
        if (auto* b = dynamic_cast<engine::Button*>(p)) return b;
    return nullptr;
}

}  // namespace

std::vector<std::string> checkNodeTree(Node* root, const std::vector<Node*>& popups) {
    if (!root) root = engine::Director::instance().runningScene();
    if (!root) return {};
    Walk w(root, popups);
    std::vector<std::string> out;
    auto& d = engine::Director::instance();
    const engine::Vec2 o = d.visibleOrigin();
    const Rect screen{o.x, o.y, d.visibleSize().width, d.visibleSize().height};
    auto labelText = [](const Drawn& l) {
        return fmt::format("{}: label {} \"{}\"", unitName(l.unit), pathOf(l.node, l.unit),
                           static_cast<engine::Label*>(l.node)->string());
    };

    for (const Drawn& l : w.labels) {
        // What shows of a label in a list is what its clip lets through; a cell that scrolls past
        // the list's edge is cut with everything on it, a label sticking out of a cell that fits
        // is misplaced. Text kept in its box shows only what lies within the box.
        const Rect shown = l.clip ? intersection(l.box, *l.clip) : l.box;
        const Rect kept = l.textClip ? intersection(l.box, *l.textClip) : l.box;
        if (!inside(shown, screen)) out.push_back(labelText(l) + " " + describe(l.box) + " lies outside the screen");
        if (l.listClip && !inside(kept, *l.listClip)) {
            Node* cell = listCell(l.node);
            if (!cell || inside(cell->cascadeBoundingBox(), *l.listClip))
                out.push_back(labelText(l) + " " + describe(l.box) + " is cut by its list " + describe(*l.listClip));
        }
        // Its box may cut the lines below its height, never a letter of a line it shows.
        if (l.textClip)
            if (const std::string cut = cutAtTheSide(*static_cast<engine::Label*>(l.node), *l.textClip); !cut.empty())
                out.push_back(labelText(l) + " " + cut);
        for (const auto& [unit, plate] : w.plates)
            if (unit == l.unit && !inside(shown, plate))
                out.push_back(labelText(l) + " " + describe(l.box) + " lies outside its panel " + describe(plate));
        if (engine::Button* b = buttonOf(l.node)) {
            const engine::Size s = b->contentSize();
            const Rect own = b->nodeToWorldTransform().applyToRect({0, 0, s.width, s.height});
            if (!inside(kept, own))
                out.push_back(labelText(l) + " " + describe(l.box) + " reaches beyond its button " + describe(own));
        }
        for (const Drawn& p : w.pictures) {
            // A popup or layer above may cover; the screen a popup opened from may not cover it.
            if (p.order < l.order || (p.unit != l.unit && !isAncestor(p.unit, l.node))) continue;
            // Only what its clip lets through can be covered.
            if (area(intersection(shown, p.box)) > kCoverShare * area(shown))
                out.push_back(labelText(l) + " is covered by " + pathOf(p.node, p.unit) + " (" + pictureName(p.node) +
                              ") drawn after it");
        }
    }
    // A label of underscores only is the underline of the text above it: it overlaps by design.
    const auto underline = [](const Drawn& d) {
        const std::string& t = static_cast<engine::Label*>(d.node)->string();
        return !t.empty() && t.find_first_not_of('_') == std::string::npos;
    };
    for (size_t i = 0; i < w.labels.size(); ++i)
        for (size_t j = i + 1; j < w.labels.size(); ++j) {
            const Drawn &a = w.labels[i], &b = w.labels[j];
            if (a.unit != b.unit || underline(a) || underline(b)) continue;
            // What the clips let through of each.
            const Rect sa = a.clip ? intersection(a.box, *a.clip) : a.box, sb = b.clip ? intersection(b.box, *b.clip) : b.box;
            const float smaller = std::min(area(sa), area(sb));
            if (area(intersection(sa, sb)) > kOverlapShare * smaller)
                out.push_back(labelText(a) + " overlaps " + pathOf(b.node, b.unit) + " \"" +
                              static_cast<engine::Label*>(b.node)->string() + "\"");
        }
    return out;
}

std::string screenFaults(Node* root, const std::vector<Node*>& popups) {
    std::string out;
    for (const std::string& f : checkNodeTree(root, popups)) out += f + "\n";
    return out;
}

}  // namespace testsupport
