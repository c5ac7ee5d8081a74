#include "support/TapCheck.h"

#include "support/TouchTargets.h"

#include "engine/ClippingNode.h"
#include "engine/Director.h"
#include "engine/Touch.h"
#include "engine/Widgets.h"
#include "toolkit/BasePanel.h"
#include "toolkit/LoadingFrame.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <set>

namespace testsupport {

namespace {

using engine::Node;
using engine::Rect;
using engine::Vec2;

Rect intersection(const Rect& a, const Rect& b) { return intersectionOf(a, b); }

bool isWithin(const Node* n, const Node* ancestor) {
    for (; n; n = n->parent())
        if (n == ancestor) return true;
    return false;
}

// Names from the node up, at most four, for the messages.
std::string pathOf(const Node* n) {
    std::vector<std::string> names;
    for (const Node* p = n; p && names.size() < 4; p = p->parent())
        if (!p->name().empty()) names.push_back(p->name());
    std::string out;
    for (auto it = names.rbegin(); it != names.rend(); ++it) out += (out.empty() ? "" : "/") + *it;
    return out.empty() ? "(unnamed)" : out;
}

// What the visible subtree drew, each node's own box; `stopAtTappable` leaves out the subtrees of
// tappable descendants (widgets of their own).
void drawnUnder(Node* n, bool isRoot, bool stopAtTappable, std::vector<Rect>& out) {
    if (!n->isVisible()) return;
    if (!isRoot && stopAtTappable && n->isTouchEnabled()) return;
    if (const auto r = engine::Director::instance().drawnRect(*n)) out.push_back(*r);
    for (const auto& c : n->children()) drawnUnder(c.get(), false, stopAtTappable, out);
}

// Whether a touch beginning there is the widget's: the dispatcher offers it where its hit area
// lies (the holder of a clip's content, a list's strip, anywhere in the clip), and the engine's
// tappable widgets claim it inside their own box while enabled; any other node claims what it is
// offered.
bool takes(Node& n, Vec2 p) { return takesTouch(n, p); }

struct Candidate {
    Node* node;
    std::optional<Rect> clip;  // where the enclosing clipping nodes let it take touches
    std::vector<Rect> drawn;   // what its subtree drew
};

// The touch dispatcher's candidates, back to front in draw order, with what each drew.
void collect(Node* root, std::vector<Candidate>& out) {
    for (const TouchTarget& t : touchTargets(root)) {
        Candidate c{t.node, t.clip, {}};
        drawnUnder(t.node, true, false, c.drawn);
        out.push_back(std::move(c));
    }
}

bool contains(const std::vector<Rect>& rects, Vec2 p) {
    return std::any_of(rects.begin(), rects.end(), [p](const Rect& r) { return r.containsPoint(p); });
}

float area(const Rect& r) { return std::max(0.0f, r.size.width) * std::max(0.0f, r.size.height); }

// What the scene drew inside the area: each drawn box at least half within it.
void drawnWithin(Node* n, const Rect& area_, std::vector<Rect>& out) {
    if (!n->isVisible()) return;
    if (const auto r = engine::Director::instance().drawnRect(*n))
        if (area(intersection(*r, area_)) >= area(*r) / 2) out.push_back(*r);
    for (const auto& c : n->children()) drawnWithin(c.get(), area_, out);
}

std::optional<Rect> unionOf(const std::vector<Rect>& parts) {
    if (parts.empty()) return std::nullopt;
    Rect box = parts.front();
    for (const Rect& r : parts) box = box.unionWith(r);
    return box;
}

}  // namespace

std::optional<Rect> drawnBox(Node* widget) {
    if (!widget || !widget->isVisibleInTree()) return std::nullopt;
    if (const auto own = engine::Director::instance().drawnRect(*widget)) return own;
    std::vector<Rect> parts;
    drawnUnder(widget, true, false, parts);
    if (const auto all = unionOf(parts)) {
        // What sticks out of the group's own extent takes no click of it.
        const Rect within = intersection(*all, widget->cascadeBoundingBox());
        return within.size.width > 0 && within.size.height > 0 ? within : *all;
    }
    // A transparent touch area over a picture or text of its screen: the player clicks those.
    if (widget->isTouchEnabled())
        if (Node* scene = engine::Director::instance().runningScene()) {
            const Rect hit = widget->cascadeBoundingBox();
            drawnWithin(scene, hit, parts);
            if (const auto seen = unionOf(parts)) return intersection(*seen, hit);
        }
    return std::nullopt;
}

std::optional<Vec2> clickPoint(Node* widget) {
    const auto box = drawnBox(widget);
    if (!box) return std::nullopt;
    auto& d = engine::Director::instance();
    const Vec2 pixel = d.designToScreen({box->midX(), box->midY()});
    return d.screenToDesign({std::floor(pixel.x), std::floor(pixel.y)});
}

void tapDrawn(Node* widget) {
    ASSERT_NE(widget, nullptr);
    engine::Director::instance().measureDrawn();
    const Node* hidden = widget;
    while (hidden && hidden->isVisible()) hidden = hidden->parent();
    ASSERT_EQ(hidden, nullptr) << pathOf(widget) << " is not shown: " << pathOf(hidden) << " is hidden";
    // A widget shown but not drawn this moment (on its way in, or scrolled away) is tapped at its
    // box, as the test asks; the screen walk's tap check is where that counts as a fault.
    const std::optional<Vec2> at = clickPoint(widget);
    const Vec2 p = at ? *at : widget->convertToWorldSpace({widget->contentSize().width / 2, widget->contentSize().height / 2});
    auto& touch = engine::Director::instance().touchDispatcher();
    touch.began(p);
    touch.ended(p);
}

namespace {

struct Drawing {
    Node* node;
    Rect box;
    bool covers;  // a picture or plate that hides what was drawn before it (text does not)
};

// What the last walk drew, in draw order.
void drawOrder(Node* n, std::vector<Drawing>& out) {
    if (!n->isVisible()) return;
    const auto& kids = n->sortedChildren();
    size_t i = 0;
    for (; i < kids.size() && kids[i]->localZOrder() < 0; ++i) drawOrder(kids[i].get(), out);
    if (const auto r = engine::Director::instance().drawnRect(*n)) {
        const engine::NodeKind k = n->kind();
        const bool picture = k == engine::NodeKind::Sprite || k == engine::NodeKind::Scale9Sprite ||
                             k == engine::NodeKind::LayerColor || k == engine::NodeKind::RenderTexture;
        out.push_back({n, *r, picture && n->displayedOpacity() >= 100});
    }
    for (; i < kids.size(); ++i) drawOrder(kids[i].get(), out);
}

// Whether the drawing belongs to the widget itself: in its subtree, not in a tappable part of it.
bool ownPart(const Node* drawn, const Node* widget) {
    for (const Node* p = drawn; p; p = p->parent()) {
        if (p == widget) return true;
        if (p->isTouchEnabled()) return false;
    }
    return false;
}

}  // namespace

std::vector<std::string> tapAreaFaults() {
    std::vector<std::string> faults;
    auto& d = engine::Director::instance();
    Node* scene = d.runningScene();
    if (!scene) return faults;
    d.measureDrawn();
    std::vector<Candidate> all;
    collect(scene, all);
    std::vector<Drawing> order;
    drawOrder(scene, order);
    const Rect screen{d.visibleOrigin(), d.visibleSize()};
    std::set<std::string> seen;

    for (size_t i = 0; i < all.size(); ++i) {
        Node& w = *all[i].node;
        if (auto* b = dynamic_cast<engine::Button*>(&w); b && !b->isEnabled()) continue;  // looks disabled
        std::vector<size_t> parts;
        for (size_t k = 0; k < order.size(); ++k)
            if (ownPart(order[k].node, &w)) parts.push_back(k);
        if (parts.empty()) continue;
        Rect extent = order[parts.front()].box;
        for (size_t k : parts) extent = extent.unionWith(order[k].box);
        // A backdrop is there to take what nothing else takes.
        if (area(intersection(extent, screen)) >= 0.6f * area(screen)) continue;
        std::string fault;
        for (size_t k : parts) {
            const Rect r = intersection(intersection(order[k].box, screen), all[i].clip.value_or(screen));
            if (r.size.width < 4 || r.size.height < 4) continue;
            // Inside the edges, where a player aims.
            for (float fx : {0.2f, 0.5f, 0.8f})
                for (float fy : {0.2f, 0.5f, 0.8f}) {
                    if (!fault.empty()) break;
                    const Vec2 p{r.minX() + r.size.width * fx, r.minY() + r.size.height * fy};
                    // Hidden there by a picture drawn later (a popup, its backdrop): nothing to click.
                    bool hidden = false;
                    for (size_t m = k + 1; m < order.size() && !hidden; ++m)
                        hidden = order[m].covers && !isWithin(order[m].node, &w) && order[m].box.containsPoint(p);
                    if (hidden) continue;
                    for (size_t j = all.size(); j-- > 0;) {
                        const Candidate& c = all[j];
                        if (c.clip && !c.clip->containsPoint(p)) continue;
                        if (j == i) {
                            if (!takes(w, p))
                                fault = fmt::format("{} takes no click at ({:.0f},{:.0f}) on what is drawn for it",
                                                    pathOf(&w), p.x, p.y);
                            break;
                        }
                        if (!takes(*c.node, p)) continue;
                        if (isWithin(c.node, &w)) break;  // a part of its own
                        if (contains(c.drawn, p)) break;  // a widget drawn over it takes the click
                        if (!c.node->isTouchSwallowEnabled()) continue;
                        fault = fmt::format("{}, drawn nothing there, takes the clicks at ({:.0f},{:.0f}) on {}",
                                            pathOf(c.node), p.x, p.y, pathOf(&w));
                        break;
                    }
                }
            if (!fault.empty()) break;
        }
        if (!fault.empty() && seen.insert(fault).second) faults.push_back(fault);
    }
    return faults;
}

std::string tapFaults() {
    std::string out;
    for (const std::string& f : tapAreaFaults()) out += (out.empty() ? "" : "\n") + f;
    return out;
}

std::string tapMoves(Node* widget, const std::function<void()>& settle) {
    if (!widget) return "no widget";
    const Vec2 before = widget->convertToWorldSpace({0, 0});
    tapDrawn(widget);
    settle();
    const Vec2 after = widget->convertToWorldSpace({0, 0});
    using Float = ::testing::internal::FloatingPoint<float>;  // as EXPECT_FLOAT_EQ compares
    if (Float(after.x).AlmostEquals(Float(before.x)) && Float(after.y).AlmostEquals(Float(before.y))) return "";
    return fmt::format("a tap moved {} from ({}, {}) to ({}, {})", pathOf(widget), before.x, before.y, after.x, after.y);
}

std::string closeTopPanel(const std::function<void()>& settle) {
    BasePanel* panel = BasePanel::topPanel();
    Node* button = closeButtonOfTopPanel();
    if (!panel || !button) return "";
    const std::string layout = panel->layoutName();
    // The player waits for a request under way before reaching for the close button.
    for (int i = 0; i < 30 && LoadingFrame::overlay(); ++i) settle();
    tapDrawn(button);
    settle();
    for (const BasePanel::Entry& e : BasePanel::Panel_Stack())
        if (e.instance == panel && e.instance->layoutName() == layout)
            return layout + ": a click on its close button (" + pathOf(button) + ") leaves it open";
    return "";
}

engine::Node* closeButtonOfTopPanel() {
    BasePanel* panel = BasePanel::topPanel();
    if (!panel || !panel->layout()) return nullptr;
    std::function<Node*(Node*)> find = [&](Node* n) -> Node* {
        if (!n->isVisible()) return nullptr;
        if (auto* b = dynamic_cast<engine::Button*>(n); b && b->isEnabled() && b->spriteFrame()) {
            std::string name = b->spriteFrame()->name;
            std::transform(name.begin(), name.end(), name.begin(), [](unsigned char ch) { return std::tolower(ch); });
            if (name.find("close") != std::string::npos || name.find("clouse") != std::string::npos) return n;
        }
        for (const auto& c : n->children())
            if (Node* hit = find(c.get())) return hit;
        return nullptr;
    };
    return find(panel->layout());
}

}  // namespace testsupport
