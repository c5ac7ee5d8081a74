#include "support/ListEnds.h"

#include "support/TouchTargets.h"

#include "engine/ClippingNode.h"
#include "engine/Director.h"
#include "engine/Touch.h"
#include "toolkit/BasePanel.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <utility>

namespace testsupport {

namespace {

using engine::DragAxis;
using engine::Node;
using engine::Rect;
using engine::Vec2;

Rect intersection(const Rect& a, const Rect& b) { return intersectionOf(a, b); }

Rect screen() {
    auto& d = engine::Director::instance();
    return {d.visibleOrigin(), d.visibleSize()};
}

bool within(const Node* n, const Node* ancestor) {
    for (; n; n = n->parent())
        if (n == ancestor) return true;
    return false;
}

// Names from its screen down: the panel's layout, or the named nodes above it.
std::string pathOf(const Node* n) {
    std::vector<std::string> names;
    for (const Node* p = n; p && names.size() < 6; p = p->parent()) {
        const auto& stack = BasePanel::Panel_Stack();
        const auto panel = std::find_if(stack.begin(), stack.end(), [p](const BasePanel::Entry& e) { return e.panel.get() == p; });
        if (panel != stack.end() && panel->instance) {
            names.push_back(panel->instance->layoutName());
            break;
        }
        if (!p->name().empty()) names.push_back(p->name());
    }
    std::string out;
    for (auto it = names.rbegin(); it != names.rend(); ++it) out += (out.empty() ? "" : "/") + *it;
    return out.empty() ? "(unnamed)" : out;
}

// Whether the first node to take a touch begun at p, front to back, is the scroller or a widget it
// holds (whose drag it is offered): nothing that swallows stands before it there.
bool reaches(const std::vector<TouchTarget>& all, const Node* scroller, Vec2 p) {
    for (auto it = all.rbegin(); it != all.rend(); ++it) {
        if (it->clip && !it->clip->containsPoint(p)) continue;
        if (!takesTouch(*it->node, p)) continue;
        if (within(it->node, scroller)) return true;
        if (it->node->isTouchSwallowEnabled()) return false;
    }
    return false;
}

// Where the scroller shows its content: its clip's region, else its window's box.
std::optional<Rect> regionOf(Node& n, const std::optional<Rect>& clip) {
    Node* p = n.parent();
    Rect r;
    if (p && p->kind() == engine::NodeKind::ClippingNode) {
        r = static_cast<engine::ClippingNode*>(p)->worldClippingRegion();
    } else if (p) {
        const engine::Size s = p->contentSize();
        r = s.width > 0 && s.height > 0 ? p->nodeToWorldTransform().applyToRect({0, 0, s.width, s.height}) : n.cascadeBoundingBox();
    } else {
        r = n.cascadeBoundingBox();
    }
    r = intersection(r, screen());
    if (clip) r = intersection(r, *clip);
    if (r.size.width < 20 || r.size.height < 20) return std::nullopt;
    return r;
}

// The finger's direction towards the far end: up for a column (later rows come from below),
// left for a row, both for a sheet.
Vec2 direction(DragAxis axis, bool forward) {
    const float s = forward ? 1.f : -1.f;
    switch (axis) {
        case DragAxis::Vertical: return {0, s};
        case DragAxis::Horizontal: return {-s, 0};
        case DragAxis::Both: return {-s, s};
        case DragAxis::None: break;
    }
    return {0, 0};
}

// A point as a mouse gives it: a design point moved to the window's pixel grid and back.
Vec2 onPixel(Vec2 p) {
    auto& d = engine::Director::instance();
    const Rect s = screen();
    p = {std::clamp(p.x, s.minX() + 1, s.maxX() - 1), std::clamp(p.y, s.minY() + 1, s.maxY() - 1)};
    const Vec2 pixel = d.designToScreen(p);
    return d.screenToDesign({std::floor(pixel.x), std::floor(pixel.y)});
}

// Where a drag towards `dir` begins: a point of the region that the touch reaches, on the
// trailing side so that the finger travels across the region.
std::optional<Vec2> startPoint(Node* scroller, const Rect& region, Vec2 dir) {
    engine::Director::instance().measureDrawn();
    const std::vector<TouchTarget> all = touchTargets(engine::Director::instance().runningScene());
    const float along[] = {0.2f, 0.3f, 0.4f, 0.5f, 0.1f, 0.6f};
    const float across[] = {0.5f, 0.35f, 0.65f, 0.2f, 0.8f, 0.1f, 0.9f};
    for (float a : along)
        for (float c : across) {
            // `a` runs from the trailing edge along each axis the finger moves on.
            const float fx = dir.x > 0 ? a : dir.x < 0 ? 1 - a : c;
            const float fy = dir.y > 0 ? a : dir.y < 0 ? 1 - a : c;
            const Vec2 p = onPixel({region.minX() + region.size.width * fx, region.minY() + region.size.height * fy});
            if (region.containsPoint(p) && reaches(all, scroller, p)) return p;
        }
    return std::nullopt;
}

// Where the scroller and what it holds stand: the scroller itself, then its shown children by
// place (a line made again at the end it was dropped from is the same view).
using Signature = std::vector<Vec2>;

Signature signatureOf(Node& n) {
    Signature s;
    for (const auto& c : n.children())
        if (c->isVisible()) s.push_back(c->convertToWorldSpace({0, 0}));
    std::sort(s.begin(), s.end(), [](Vec2 a, Vec2 b) { return a.x != b.x ? a.x < b.x : a.y < b.y; });
    s.insert(s.begin(), n.convertToWorldSpace({0, 0}));
    return s;
}

bool same(const Signature& a, const Signature& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::fabs(a[i].x - b[i].x) > 0.5f || std::fabs(a[i].y - b[i].y) > 0.5f) return false;
    return true;
}

// Frames until the scroller has stood still for a few of them (its glide and spring-back over),
// or five seconds of the client's clock.
void settle(const std::weak_ptr<Node>& weak, const std::function<void()>& frame) {
    Signature last;
    int still = 0;
    for (int i = 0; i < 150 && still < 6; ++i) {
        frame();
        auto n = weak.lock();
        if (!n || !n->isRunning()) return;
        Signature now = signatureOf(*n);
        still = same(now, last) ? still + 1 : 0;
        last = std::move(now);
    }
}

// Whether anything the scroller holds is drawn within its region: a list's rows, a sheet.
bool showsContent(Node& n, const Rect& region) {
    auto& d = engine::Director::instance();
    d.measureDrawn();
    std::function<bool(Node&)> drawnIn = [&](Node& c) {
        if (!c.isVisible()) return false;
        if (const auto r = d.drawnRect(c); r && intersection(*r, region).size.width > 1 && intersection(*r, region).size.height > 1)
            return true;
        for (const auto& k : c.children())
            if (drawnIn(*k)) return true;
        return false;
    };
    return drawnIn(n);
}

std::string describe(const Rect& r) {
    return fmt::format("({:.0f},{:.0f} {:.0f}x{:.0f})", r.minX(), r.minY(), r.size.width, r.size.height);
}

}  // namespace

std::vector<Scroller> reachableScrollers() {
    std::vector<Scroller> out;
    Node* scene = engine::Director::instance().runningScene();
    if (!scene) return out;
    engine::Director::instance().measureDrawn();
    const std::vector<TouchTarget> all = touchTargets(scene);
    for (auto it = all.rbegin(); it != all.rend(); ++it) {
        Node* n = it->node;
        if (n->dragAxis() == DragAxis::None) continue;
        const std::optional<Rect> region = regionOf(*n, it->clip);
        if (!region) continue;
        Scroller s{n->shared_from_this(), n->dragAxis(), *region, pathOf(n)};
        bool reached = false;
        for (bool forward : {true, false})
            reached = reached || startPoint(n, *region, direction(s.axis, forward)).has_value();
        if (reached) out.push_back(std::move(s));
    }
    return out;
}

DragEnd dragToEnd(const Scroller& s, bool forward, const std::function<void()>& frame, int maxDrags) {
    const Vec2 dir = direction(s.axis, forward);
    auto& touch = engine::Director::instance().touchDispatcher();
    DragEnd end;
    for (; end.drags < maxDrags; ++end.drags) {
        auto n = s.node.lock();
        if (!n || !n->isRunning() || !n->isVisibleInTree()) return end;
        const std::optional<Rect> region = regionOf(*n, s.region);
        const std::optional<Vec2> from = region ? startPoint(n.get(), *region, dir) : std::nullopt;
        if (!from) {
            end.fault = fmt::format("no point of its region {} takes a touch", describe(s.region));
            return end;
        }
        const Signature before = signatureOf(*n);
        const float extent = dir.x != 0 && dir.y == 0 ? region->size.width
                             : dir.y != 0 && dir.x == 0 ? region->size.height
                                                        : std::min(region->size.width, region->size.height);
        const float distance = std::max(60.0f, extent * 0.6f);
        constexpr int kMoves = 10;
        touch.began(*from);
        for (int i = 1; i <= kMoves; ++i) {
            frame();
            const float f = distance * static_cast<float>(i) / kMoves;
            touch.moved(onPixel({from->x + dir.x * f, from->y + dir.y * f}));
        }
        touch.ended(onPixel({from->x + dir.x * distance, from->y + dir.y * distance}));
        settle(s.node, frame);
        n = s.node.lock();
        if (!n || !n->isRunning()) return ++end.drags, end;
        if (same(before, signatureOf(*n))) return end;
        if (!showsContent(*n, *region)) {
            end.fault = fmt::format("after {} drag(s) it rests with nothing of what it holds in its region {}", end.drags + 1,
                                    describe(*region));
            ++end.drags;
            return end;
        }
    }
    end.fault = fmt::format("it still moves after {} drags", maxDrags);
    return end;
}

}  // namespace testsupport
