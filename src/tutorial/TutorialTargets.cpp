#include "tutorial/TutorialTargets.h"

#include "engine/Widgets.h"
#include "toolkit/BasePanel.h"
#include "toolkit/SceneSystem.h"
#include "tutorial/TutorialManager.h"
#include "tutorial/TutorialOverlay.h"
#include "tutorial/TutorialRegistry.h"

#include <cmath>

namespace TutorialManager {

namespace {

// Each name is looked up among the node's children first, then anywhere below it (layouts nest
// some widgets in holders the path does not name).
engine::Node* walk(engine::Node* from, std::initializer_list<std::string_view> path) {
    engine::Node* n = from;
    for (std::string_view name : path) {
        if (!n) return nullptr;
        engine::Node* next = n->getChildByName(name);
        if (!next) next = n->findChild<engine::Node>(name);
        n = next;
    }
    return n;
}

}  // namespace

engine::Node* hudContainer() {
    SceneSystem::ScreenObject* ui = SceneSystem::currentUI();
    return ui ? ui->container().get() : nullptr;
}

engine::Node* topPanelLayout() {
    const BasePanel::Entry* e = BasePanel::topEntry();
    return e ? e->panel.get() : nullptr;
}

namespace {

// The button a holder without a size of its own stands for: our layouts keep a button in a group
// with its caption or its "new" mark, which are no part of what is pointed at.
engine::Button* heldButton(engine::Node& holder) {
    for (const auto& c : holder.children())
        if (auto* b = dynamic_cast<engine::Button*>(c.get()); b && b->isVisible()) return b;
    return nullptr;
}

}  // namespace

std::optional<Target> nodeTarget(engine::Node* node, engine::Node* host) {
    if (!node || !host || !node->parent()) return std::nullopt;
    Target t;
    t.centre = node->parent()->convertToWorldSpace(node->position());
    t.width = node->contentSize().width;
    t.height = node->contentSize().height;
    t.pass = node->cascadeBoundingBox();
    if (t.width <= 0 || t.height <= 0) {
        if (engine::Button* b = heldButton(*node)) {
            t.width = b->contentSize().width;
            t.height = b->contentSize().height;
            t.centre = b->convertToWorldSpace({t.width / 2, t.height / 2});
        } else {
            // A holder of pictures and texts alone: the box of what it shows.
            t.width = t.pass.size.width;
            t.height = t.pass.size.height;
        }
    }
    t.host = host;
    return t;
}

std::optional<Target> hudWidget(std::initializer_list<std::string_view> path) {
    engine::Node* host = hudContainer();
    return nodeTarget(walk(host, path), host);
}

std::optional<Target> topWidget(std::initializer_list<std::string_view> path) {
    engine::Node* host = topPanelLayout();
    return nodeTarget(walk(host, path), host);
}

std::optional<Target> childOf(engine::Node* node, std::initializer_list<std::string_view> path) {
    return nodeTarget(walk(node, path), topPanelLayout());
}

std::optional<Target> childOf(std::string_view registered, int index, std::initializer_list<std::string_view> path) {
    return childOf(TutorialRegistry::target(registered, index), path);
}

std::optional<Target> building(int id, bool passFromView) {
    engine::Node* view = TutorialRegistry::target(TutorialRegistry::names::BuildingView, id);
    engine::Node* img = TutorialRegistry::target(TutorialRegistry::names::BuildingImage, id);
    engine::Node* host = hudContainer();
    if (!view || !img || !host || !view->parent()) return std::nullopt;
    Target t;
    // The picture's centre: the view's own place when the picture has art, its stand-in's box
    // (which holds the name plate too) when it has none.
    t.centre = img->convertToWorldSpace({img->contentSize().width / 2, img->contentSize().height / 2});
    t.width = img->contentSize().width;
    t.height = img->contentSize().height;
    t.pass = passFromView ? view->cascadeBoundingBox() : img->cascadeBoundingBox();
    t.host = host;
    return t;
}

std::optional<Target> marineButton() {
    auto t = hudWidget({"bottomRight", "btn_marine"});
    if (t) shift(*t, 0, 5);
    return t;
}

std::optional<Target> campaignButton() {
    auto t = hudWidget({"bottomRight", "btn_campaign"});
    if (t) shift(*t, -5, 5);
    return t;
}

std::optional<Target> campaignIcon() {
    auto t = nodeTarget(TutorialRegistry::target(TutorialRegistry::names::CampaignIcon), hudContainer());
    if (t) hole(*t, 110, 85);
    return t;
}

std::optional<Target> stageFight() {
    engine::Node* card = TutorialRegistry::target(TutorialRegistry::names::NewestStageCard);
    return card ? childOf(card, {"liteFront", "btn_25_fight"}) : std::nullopt;
}

std::optional<Target> backButton(std::string_view name) {
    auto t = topWidget({name});
    if (t) hole(*t, 90, 40);
    return t;
}

// The pager holds every card of the line-up: the touch box and the hole are cut to the one in view.
std::optional<Target> middleShip() {
    auto t = topWidget({"middle"});
    if (!t) return t;
    t->pass.origin.y = 150;
    t->pass.size.height = 295;
    t->height = 295;
    return t;
}

std::optional<Target> hudSquareButton(std::string_view name, float up) {
    auto t = hudWidget({"bottomRight", name});
    if (!t) return t;
    shift(*t, 0, up);
    t->pass.size = {95, 95};
    return t;
}

void shift(Target& t, float dx, float dy) {
    t.centre = t.centre + engine::Vec2(dx, dy);
    t.pass.origin = t.pass.origin + engine::Vec2(dx, dy);
}

void hole(Target& t, float width, float height) {
    t.width = width;
    t.height = height;
}

void attachOverlay(engine::Node* host) {
    State& s = state();
    if (!s.currentOverlay || !host) return;
    host->addChild(s.currentOverlay);
    // The overlay is drawn in screen coordinates: put its origin on the screen's corner and undo
    // the host's scale, whatever the host's own origin and size are.
    s.currentOverlay->setPosition(host->convertToNodeSpace({0, 0}));
    const engine::AffineTransform w = host->nodeToWorldTransform();
    const float sx = std::hypot(w.a, w.b), sy = std::hypot(w.c, w.d);
    if (sx > 0 && sy > 0) s.currentOverlay->setScale(1 / sx, 1 / sy);
}

void point(const std::optional<Target>& t, std::string_view key, std::string_view mark) {
    if (!t || !t->host) return;
    createGuideOverlay(t->centre, t->width, t->height, t->pass, key);
    attachOverlay(t->host);
    if (!mark.empty()) WebMark(mark);
}

}  // namespace TutorialManager
