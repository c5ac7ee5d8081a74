#include "Taps.h"

#include "engine/Director.h"
#include "engine/Node.h"
#include "engine/Touch.h"
#include "platform/Log.h"

#include <deque>
#include <string_view>

namespace apptaps {

namespace {

// A panel plays its opening animation first: a tap waits until the widget has stood still.
constexpr int kSettleFrames = 10;

struct State {
    std::deque<std::string> paths;
    int seenFor = 0;
};

State& st() {
    static State s;
    return s;
}

// The first visible descendant of that name, depth first in draw order.
engine::Node* findVisible(engine::Node* from, std::string_view name) {
    for (const auto& child : from->children()) {
        if (!child->isVisible()) continue;
        if (child->name() == name) return child.get();
        if (engine::Node* n = findVisible(child.get(), name)) return n;
    }
    return nullptr;
}

// Each name of the path is a descendant of the one before it ("panel_notice/btn_yellow").
engine::Node* findPath(std::string_view path) {
    engine::Node* n = engine::Director::instance().runningScene();
    while (n && !path.empty()) {
        const size_t slash = path.find('/');
        n = findVisible(n, path.substr(0, slash));
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return n;
}

bool drewAny(const engine::Node& n) {
    if (!n.isVisible()) return false;
    if (engine::Director::instance().drawnRect(n)) return true;
    for (const auto& child : n.children())
        if (drewAny(*child)) return true;
    return false;
}

}  // namespace

bool drawn(const std::string& path) {
    const engine::Node* n = findPath(path);
    return n && drewAny(*n);
}

void set(std::vector<std::string> paths) {
    st() = State{};
    st().paths.assign(paths.begin(), paths.end());
}

void step() {
    State& s = st();
    if (s.paths.empty()) return;
    engine::Node* n = findPath(s.paths.front());
    if (!n) {
        s.seenFor = 0;
        return;
    }
    if (++s.seenFor < kSettleFrames) return;
    const engine::Size size = n->contentSize();
    const engine::Vec2 at = n->convertToWorldSpace({size.width / 2, size.height / 2});
    platform::Log::writef("velmora: tap {}", s.paths.front());
    auto& touch = engine::Director::instance().touchDispatcher();
    touch.began(at);
    touch.ended(at);
    s.paths.pop_front();
    s.seenFor = 0;
}

}  // namespace apptaps
