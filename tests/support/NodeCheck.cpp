#include "support/NodeCheck.h"

#include "engine/ClippingNode.h"
#include "engine/Director.h"
#include "engine/Font.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "engine/Widgets.h"
#include "toolkit/BasePanel.h"
#include "toolkit/List.h"
#include "toolkit/ListNano.h"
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
constexpr float kOverlapShare = 0.10f; // of the smaller of two lines of text
constexpr float kSheetStrip = 20;      // points a slider's sheet may end short of its window

struct Drawn {
    Node* node = nullptr;
    Node* unit = nullptr;  // the panel, alert, HUD or scene it belongs to
    Rect box;              // world box: the text's for labels, the node's own for pictures
    std::optional<Rect> clip;      // all the clips it is drawn within
    std::optional<Rect> listClip;  // the clips of lists and scroll areas only
    std::optional<Rect> textClip;  // the box a player's or the server's text is kept in (TextBox)
    int order = 0;
    std::vector<Rect> lines;       // labels: the world boxes of the lines that show text
    engine::DragAxis listAxis = engine::DragAxis::None;  // the axis the innermost list scrolls along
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

// The world rectangles of the lines of a label that show text.
std::vector<Rect> textLines(engine::Label& l) {
    const float lh = l.lineHeight();
    std::vector<Rect> out;
    const engine::AffineTransform world = l.nodeToWorldTransform();
    for (const engine::Label::Line& line : l.lines()) {
        if (line.text.find_first_not_of(" \t") == std::string::npos || line.width <= 0) continue;
        out.push_back(world.applyToRect({line.offset.x, line.offset.y, line.width, lh}));
    }
    return out;
}

Rect unite(const Rect& a, const Rect& b) {
    const float x0 = std::min(a.minX(), b.minX()), y0 = std::min(a.minY(), b.minY());
    const float x1 = std::max(a.maxX(), b.maxX()), y1 = std::max(a.maxY(), b.maxY());
    return {x0, y0, x1 - x0, y1 - y0};
}

// The world rectangle of a label's drawn text; empty when it shows none.
std::optional<Rect> textBox(const std::vector<Rect>& lines) {
    std::optional<Rect> box;
    for (const Rect& r : lines) box = box ? unite(*box, r) : r;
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

// The axis a list or slider in the clip scrolls its content along: a list's direction, else the
// drag axis of what the clip holds.
engine::DragAxis scrollAxis(Node& clip) {
    for (const auto& c : clip.children()) {
        if (const List* list = List::ofContainer(c.get()))
            return list->direction_ == List::DIRECTION_H ? engine::DragAxis::Horizontal : engine::DragAxis::Vertical;
        if (c->dragAxis() != engine::DragAxis::None) return c->dragAxis();
    }
    return engine::DragAxis::None;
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
    std::vector<Drawn> backdrops;                // the dimmed backdrops of the stacked panels

private:
    bool isLayer(Node* n) const { return std::find(m_layers.begin(), m_layers.end(), n) != m_layers.end(); }
    bool panelLayer(Node* n) const { return n && (n == SceneSystem::winLayer() || n == SceneSystem::alertLayer()); }

    struct Clips {
        std::optional<Rect> all, list, text;
        engine::DragAxis axis = engine::DragAxis::None;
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
            if (n.name() == TextBox::kClipName) {
                childClip.text = r;
            } else {
                childClip.list = clip.list ? intersection(*clip.list, r) : r;
                childClip.axis = scrollAxis(n);
            }
        }
        const auto& kids = n.sortedChildren();
        size_t i = 0;
        for (; i < kids.size() && kids[i]->localZOrder() < 0; ++i)
            visit(*kids[i], opacity, n.isCascadeOpacityEnabled(), childClip, unit);
        self(n, opacity, clip, unit);
        for (; i < kids.size(); ++i) visit(*kids[i], opacity, n.isCascadeOpacityEnabled(), childClip, unit);
    }

    // The box lies beside the innermost list, level with its region along the axis it scrolls.
    static bool besideList(const Rect& box, const Clips& clip) {
        if (!clip.list) return false;
        const Rect& c = *clip.list;
        if (clip.axis == engine::DragAxis::Vertical) return box.maxY() > c.minY() && box.minY() < c.maxY();
        if (clip.axis == engine::DragAxis::Horizontal) return box.maxX() > c.minX() && box.minX() < c.maxX();
        return false;
    }

    static bool panelBackdrop(Node& n) {
        const auto& stack = BasePanel::Panel_Stack();
        return std::any_of(stack.begin(), stack.end(), [&n](const BasePanel::Entry& e) { return e.swallow.get() == &n; });
    }

    void self(Node& n, uint8_t opacity, const Clips& clip, Node* unit) {
        if (opacity == 0) return;
        if (panelBackdrop(n)) {
            const engine::Size s = n.contentSize();
            backdrops.push_back({&n, unit, n.nodeToWorldTransform().applyToRect({0, 0, s.width, s.height}), {}, {}, {},
                                 m_order++, {}, {}});
            return;
        }
        if (auto* l = dynamic_cast<engine::Label*>(&n)) {
            if (dynamic_cast<engine::Label*>(n.parent()) || shadowCopy(*l)) return;
            std::vector<Rect> lines = textLines(*l);
            auto box = textBox(lines);
            if (!box || area(*box) <= 0) return;
            // Scrolled out of its list; beside it, across the axis it scrolls along, it is misplaced.
            if (clip.all && area(intersection(*box, *clip.all)) <= 0 && !besideList(*box, clip)) return;
            labels.push_back({&n, unit, *box, clip.all, clip.list, clip.text, m_order++, std::move(lines), clip.axis});
            return;
        }
        if (!opaquePicture(n, opacity)) return;
        const engine::Size s = n.contentSize();
        Rect box = n.nodeToWorldTransform().applyToRect({0, 0, s.width, s.height});
        if (clip.all) box = intersection(box, *clip.all);
        if (area(box) <= 0) return;
        pictures.push_back({&n, unit, box, clip.all, clip.list, clip.text, m_order++, {}, {}});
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

// a is n or one of its ancestors.
bool holds(Node* a, Node* n) { return n == a || isAncestor(a, n); }

// The node under one of the scene's layers (or the walk's root) that holds n: its screen.
Node* unitOf(Node* n, Node* root) {
    const Node* layers[] = {SceneSystem::sceneLayer(), SceneSystem::uiLayer(), SceneSystem::winLayer(),
                            SceneSystem::alertLayer(), SceneSystem::loadingLayer(), root};
    for (Node* p = n; p && p->parent(); p = p->parent())
        if (std::find(std::begin(layers), std::end(layers), p->parent()) != std::end(layers)) return p;
    return nullptr;
}

// Where the subtree draws something (pictures and text), in world space and within the clips
// inside it; empty when it draws nothing.
void drawnExtent(Node& n, const std::optional<Rect>& clip, std::optional<Rect>& out) {
    if (!n.isVisible() || n.opacity() == 0) return;
    std::optional<Rect> own;
    if (auto* l = dynamic_cast<engine::Label*>(&n)) {
        own = textBox(textLines(*l));
    } else if (const NodeKind k = n.kind(); k == NodeKind::LayerColor ||
               ((k == NodeKind::Sprite || k == NodeKind::Scale9Sprite || k == NodeKind::ProgressBar) &&
                static_cast<engine::Sprite&>(n).spriteFrame() && static_cast<engine::Sprite&>(n).drawsSomething())) {
        own = n.nodeToWorldTransform().applyToRect({{0, 0}, n.contentSize()});
    }
    if (own && clip) own = intersection(*own, *clip);
    if (own && area(*own) > 0) out = out ? unite(*out, *own) : *own;
    std::optional<Rect> inner = clip;
    if (n.kind() == NodeKind::ClippingNode) {
        const Rect r = static_cast<engine::ClippingNode&>(n).worldClippingRegion();
        inner = clip ? intersection(*clip, r) : r;
    }
    if (dynamic_cast<engine::Label*>(&n)) return;  // its children are its shadow
    for (const auto& c : n.children()) drawnExtent(*c, inner, out);
}

bool moving(Node& n) { return n.numberOfRunningActions() > 0; }

// The empty strips at the ends of the lists and sliders at rest under root. Along the scroll axis
// "start" is where the first row (or the sheet's origin) rests, "end" the far side.
void listStrips(Node& n, Node* root, std::vector<std::string>& out) {
    if (!n.isVisible()) return;
    if (n.kind() == NodeKind::ClippingNode && n.name() != TextBox::kClipName) {
        const Rect region = static_cast<engine::ClippingNode&>(n).worldClippingRegion();
        for (const auto& c : n.children()) {
            if (!c->isVisible() || moving(*c)) continue;
            const List* list = List::ofContainer(c.get());
            if (dynamic_cast<const ListNano*>(list)) continue;  // a pager shows one page at a time
            const engine::DragAxis axis = list ? (list->direction_ == List::DIRECTION_H ? engine::DragAxis::Horizontal
                                                                                    : engine::DragAxis::Vertical)
                                               : c->dragAxis();
            if (axis != engine::DragAxis::Horizontal && axis != engine::DragAxis::Vertical) continue;
            const bool h = axis == engine::DragAxis::Horizontal;
            // The content's extent along the axis: a list's rows by the slots it lays them out in
            // (their pitch, not what a row happens to draw), a sheet by what it draws.
            std::optional<Rect> content;
            int first = 0, last = 0, count = 0;
            if (list) {
                if (list->isGliding()) continue;
                const engine::AffineTransform world = c->nodeToWorldTransform();
                const float half = (h ? list->itemWidth() : list->itemHeight()) / 2;
                bool easing = false;
                for (const List::DisplayItem& d : list->getDisplayItems()) {
                    auto v = d.item ? d.item->view() : nullptr;
                    if (!v || !v->isVisible()) continue;
                    easing = easing || d.item->move_to.has_value() || moving(*v);
                    const engine::Vec2 at = v->position();
                    const Rect slot =
                        world.applyToRect(h ? Rect{at.x - half, at.y, 2 * half, 0} : Rect{at.x, at.y - half, 0, 2 * half});
                    content = content ? unite(*content, slot) : slot;
                    first = first ? std::min(first, d.index) : d.index;
                    last = std::max(last, d.index);
                }
                if (easing) continue;
                count = list->rowCount();
            } else {
                drawnExtent(*c, std::nullopt, content);
            }
            if (!content) continue;
            // Along the axis, measured from the region's edges inwards: how far the content stops
            // short of each end (a strip) and how far it runs past it.
            const float shortOfStart = h ? content->minX() - region.minX() : region.maxY() - content->maxY();
            const float shortOfEnd = h ? region.maxX() - content->maxX() : content->minY() - region.minY();
            const bool rowsBefore = list && first > 1, rowsAfter = list && last < count;
            const bool pastStart = shortOfStart < -kSlack || rowsBefore, pastEnd = shortOfEnd < -kSlack || rowsAfter;
            // A list's next row stands a gap beyond the last: within the gap no row is missing.
            const float strip = list ? std::max(0.0f, list->gap_) + kSlack : kSheetStrip;
            Node* unit = unitOf(&n, root);
            const std::string rows = list ? fmt::format(" (rows {} to {} of {} drawn)", first, last, count) : "";
            const auto fault = [&](float gap, const char* end, const char* why) {
                out.push_back(unitName(unit) + ": " + (list ? "list " : "slider ") + pathOf(c.get(), unit) + " " +
                              describe(region) + fmt::format(" rests with an empty strip of {:.0f} at its {}", gap, end) +
                              rows + " while " + why);
            };
            if (shortOfEnd > strip && (pastStart || rowsAfter))
                fault(shortOfEnd, "end", rowsAfter ? "rows after it are not drawn" : "its content runs past its start");
            // A sheet that starts short of its window where its own layout places it is no strip.
            if (list && shortOfStart > strip && pastEnd)
                fault(shortOfStart, "start", rowsBefore ? "rows before it are not drawn" : "its content runs past its end");
        }
    }
    for (const auto& c : n.children()) listStrips(*c, root, out);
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
    // The HUD stands over the scene it belongs to: a scene's label under its bars is hidden.
    Node* scene = SceneSystem::sceneLayer();
    Node* hud = SceneSystem::currentUI() ? SceneSystem::currentUI()->container().get() : nullptr;

    for (const Drawn& l : w.labels) {
        // What shows of a label in a list is what its clip lets through; a cell that scrolls past
        // the list's edge is cut with everything on it, a label sticking out of a cell that fits
        // is misplaced. Text kept in its box shows only what lies within the box.
        const Rect shown = l.clip ? intersection(l.box, *l.clip) : l.box;
        const Rect kept = l.textClip ? intersection(l.box, *l.textClip) : l.box;
        // Nothing of it shows (it stands beside its list): only its place in the list is at fault.
        const bool seen = area(shown) > 0;
        // A scene may stand larger than the window (a map, a battle field): what lies wholly beyond
        // the window there is out of view, not cut; a panel or HUD has nothing beyond it.
        const bool outOfView = scene && isAncestor(scene, l.node) && area(intersection(shown, screen)) <= 0;
        if (seen && !outOfView && !inside(shown, screen))
            out.push_back(labelText(l) + " " + describe(l.box) + " lies outside the screen");
        if (l.listClip && area(kept) > 0 && !inside(kept, *l.listClip)) {
            // Rows scroll along the list's axis only: across it nothing is cut by scrolling.
            const Rect& c = *l.listClip;
            const char* across = nullptr;
            if (l.listAxis == engine::DragAxis::Vertical)
                across = kept.minX() < c.minX() - kSlack ? "starts left of" : kept.maxX() > c.maxX() + kSlack ? "ends right of" : nullptr;
            else if (l.listAxis == engine::DragAxis::Horizontal)
                across = kept.maxY() > c.maxY() + kSlack ? "rises above" : kept.minY() < c.minY() - kSlack ? "sinks below" : nullptr;
            Node* cell = listCell(l.node);
            if (across)
                out.push_back(labelText(l) + " " + describe(kept) + " " + across + " its list " + describe(c));
            else if (!cell || inside(cell->cascadeBoundingBox(), c))
                out.push_back(labelText(l) + " " + describe(l.box) + " is cut by its list " + describe(c));
        }
        // Its box may cut the lines below its height, never a letter of a line it shows.
        if (l.textClip)
            if (const std::string cut = cutAtTheSide(*static_cast<engine::Label*>(l.node), *l.textClip); !cut.empty())
                out.push_back(labelText(l) + " " + cut);
        for (const auto& [unit, plate] : w.plates)
            if (seen && unit == l.unit && !inside(shown, plate))
                out.push_back(labelText(l) + " " + describe(l.box) + " lies outside its panel " + describe(plate));
        if (engine::Button* b = seen ? buttonOf(l.node) : nullptr) {
            const engine::Size s = b->contentSize();
            const Rect own = b->nodeToWorldTransform().applyToRect({0, 0, s.width, s.height});
            if (!inside(kept, own))
                out.push_back(labelText(l) + " " + describe(l.box) + " reaches beyond its button " + describe(own));
        }
        const bool inScene = scene && holds(scene, l.node);
        for (const Drawn& p : w.pictures) {
            if (p.order < l.order) continue;
            // A popup or layer above may cover; the screen a popup opened from may not cover it,
            // nor may the HUD cover the scene under it, unless the cover is a popup of the HUD's
            // or a panel's dimmed backdrop stands over both: what lies behind it is not read.
            const bool own = p.unit == l.unit || isAncestor(p.unit, l.node);
            const bool popup = std::find(popups.begin(), popups.end(), p.unit) != popups.end();
            const bool dimmed = std::any_of(w.backdrops.begin(), w.backdrops.end(), [&](const Drawn& b) {
                return b.order > p.order && area(intersection(shown, b.box)) > 0;
            });
            const bool hudOverScene = !own && !popup && !dimmed && inScene && hud && holds(hud, p.node);
            if (!own && !hudOverScene) continue;
            // Only what its clip lets through can be covered.
            if (area(intersection(shown, p.box)) > kCoverShare * area(shown))
                out.push_back(labelText(l) + (own ? " is covered by " : " is under ") + pathOf(p.node, p.unit) + " (" +
                              pictureName(p.node) + (own ? ") drawn after it" : ") of the HUD"));
        }
    }
    // A label of underscores only is the underline of the text above it: it overlaps by design.
    const auto underline = [](const Drawn& d) {
        const std::string& t = static_cast<engine::Label*>(d.node)->string();
        return !t.empty() && t.find_first_not_of('_') == std::string::npos;
    };
    // Text against text line by line: the lines of a tall block that run into the block below
    // are a small share of the block, and the blank corners of two blocks' boxes hide nothing.
    const auto shownLine = [](const Drawn& d, const Rect& line) { return d.clip ? intersection(line, *d.clip) : line; };
    for (size_t i = 0; i < w.labels.size(); ++i)
        for (size_t j = i + 1; j < w.labels.size(); ++j) {
            const Drawn &a = w.labels[i], &b = w.labels[j];
            if (a.unit != b.unit || underline(a) || underline(b)) continue;
            if (area(intersection(shownLine(a, a.box), shownLine(b, b.box))) <= 0) continue;
            std::optional<std::pair<size_t, size_t>> hit;
            for (size_t la = 0; la < a.lines.size() && !hit; ++la)
                for (size_t lb = 0; lb < b.lines.size() && !hit; ++lb) {
                    const Rect ra = shownLine(a, a.lines[la]), rb = shownLine(b, b.lines[lb]);
                    if (area(intersection(ra, rb)) > kOverlapShare * std::min(area(ra), area(rb))) hit = {la, lb};
                }
            if (!hit) continue;
            const std::string other = pathOf(b.node, b.unit) + " \"" + static_cast<engine::Label*>(b.node)->string() + "\"";
            if (a.lines.size() == 1 && b.lines.size() == 1)
                out.push_back(labelText(a) + " overlaps " + other);
            else
                out.push_back(fmt::format("{} line {} {} runs into {} line {} {}", labelText(a), hit->first + 1,
                                          describe(a.lines[hit->first]), other, hit->second + 1,
                                          describe(b.lines[hit->second])));
        }
    listStrips(*root, root, out);
    return out;
}

std::string screenFaults(Node* root, const std::vector<Node*>& popups) {
    std::string out;
    for (const std::string& f : checkNodeTree(root, popups)) out += f + "\n";
    return out;
}

}  // namespace testsupport
