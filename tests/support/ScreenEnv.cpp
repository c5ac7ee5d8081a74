/*
 * Brings up the client's screens without the tutorial and gives tests the means to act on them and
 * read them. SetUp builds the module state and texts first and the main scene last; TearDown sets
 * the modules up afresh. Name lookups start at the top panel at the moment of the call, so the
 * same name can find another widget once a panel opens or closes. Taps and drags go to the
 * Director's touch dispatcher or through tapDrawn, and toasts are read back from their label
 * nodes.
 */
#include "support/ScreenEnv.h"

#include "support/TapCheck.h"

#include "engine/Director.h"
#include "engine/Label.h"
#include "toolkit/Alerts.h"
#include "frame/Config.h"
#include "frame/Config_LocaleText.h"
#include "frame/EventManager.h"
#include "frame/FileManager.h"
#include "frame/LayoutLoader.h"
#include "frame/MainScene.h"
#include "frame/MainSystem.h"
#include "frame/Toasts.h"
#include "toolkit/Velmora.h"
#include "game/Includes.h"
#include "net/NetServices.h"
#include "platform/FileSystem.h"
#include "player/PlayerOptData.h"
#include "player/WhereToGet.h"
#include "toolkit/AlertFrame.h"
#include "toolkit/BasePanel.h"
#include "toolkit/LoadingFrame.h"
#include "toolkit/RulesPopup.h"
#include "toolkit/SceneSystem.h"
#include "tutorial/TutorialManager.h"

namespace testsupport {

namespace {

// The tutorial values are written after includes(), since a reset that came later would undo them.
void loadScreenModules() {
    includes();  // every module of the client at its initial state, the core connected
    // The screens meet a player past the tutorial: no harbour entry or record comes to set that up.
    TutorialManager::state().model = false;
    PlayerOptData::setGuidestep(TutorialManager::TutorialSteps);
}

}  // namespace

// The root sits at the middle of the design size, so its children are placed from the screen's
// centre: on an 800 by 600 design it stands at (400, 300). SceneSystem has its root and view frame
// before the scene runs.
void runMainScene() {
    auto scene = engine::Scene::create();
    auto root = engine::Node::create();
    root->setName("rootScene");
    const engine::Size design = engine::Director::instance().designSize();
    root->setPosition(design.width / 2, design.height / 2);
    scene->addChild(root);
    SceneSystem::setRootScene(root);
    SceneSystem::initViewFrame();
    engine::Director::instance().runWithScene(scene);
}

void ScreenEnv::SetUp() {
    TestEnv::SetUp();
    platform::FileSystem::setSearchPaths({std::string(VELMORA_RES_DIR) + "/"});
    loadScreenModules();
    Config_LocaleText::init();
    runMainScene();
}

// Running the module setup again keeps what one test changed in the modules from reaching the
// next.
void ScreenEnv::TearDown() {
    loadScreenModules();
    platform::FileSystem::load();
    TestEnv::TearDown();
}

engine::Vec2 boxCentre(engine::Node* node) {
    const engine::Size s = node->contentSize();
    return node->convertToWorldSpace({s.width / 2, s.height / 2});
}

// Joins the text of child labels in order, going one level further down for a child that is no
// label. Null gives an empty string.
std::string toastText(engine::Node* toast) {
    if (!toast) return {};
    std::string out;
    for (const auto& c : toast->children()) {
        if (auto* l = dynamic_cast<engine::Label*>(c.get())) out += l->string();
        else  // a toast of several colours holds its runs in a row
            for (const auto& run : c->children())
                if (auto* r = dynamic_cast<engine::Label*>(run.get())) out += r->string();
    }
    // No text among the children: the toast may itself be the label.
    if (out.empty())
        if (auto* l = dynamic_cast<engine::Label*>(toast)) out = l->string();
    return out;
}

// The empty check comes first because back() on an empty list is undefined.
std::string newestToast() {
    const auto toasts = GlobalSystem::liveToasts();
    return toasts.empty() ? std::string() : toastText(toasts.back().get());
}

// The panel's own atlas is left out, compared by its full name before the UI path is cut off the
// others.
std::vector<std::string> sheetsOf(const BasePanel& panel) {
    const std::string ui(Config::UI_PATH);
    const std::string own = toolkit::panelAtlas(panel.layoutName());
    std::vector<std::string> out;
    for (const std::string& base : panel.resList()) {
        if (base == own) continue;
        out.push_back(base.starts_with(ui) ? base.substr(ui.size()) : base);
    }
    return out;
}

// For example, Medals without multi gives the game-over sheet, the oil and shop alerts, the medal
// icons and the goods sheet; Own with multi gives just the first sheet and the bag alert.
std::vector<std::string> rewardPopupSheets(RewardArt art, bool multi) {
    std::vector<std::string> out = {"panel_game_over/panel_game_over"};
    if (multi) out.push_back("alert_bag_vip_open/alert_bag_vip_open");
    else out.insert(out.end(), {"alert_buy_oil/alert_buy_oil", "alert_shop_buy/alert_shop_buy"});
    if (art == RewardArt::Medals) out.push_back("panel_decoration/dec_item_icon");
    if (art != RewardArt::Own) out.push_back("shop_goods/shop_goods");
    return out;
}

engine::Vec2 ScreenEnv::centreOf(engine::Node* node) { return boxCentre(node); }

// No frame runs between press and release.
void ScreenEnv::tapAt(engine::Vec2 p) {
    auto& touch = engine::Director::instance().touchDispatcher();
    touch.began(p);
    touch.ended(p);
}

// With 4 steps from x 0 to 100 the touch moves to 25, 50, 75 and 100, with a frame after each.
// With 0 steps it is a press at `from` and a release at `to`.
void ScreenEnv::drag(engine::Vec2 from, engine::Vec2 to, int steps) {
    auto& touch = engine::Director::instance().touchDispatcher();
    touch.began(from);
    for (int i = 1; i <= steps; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(steps);
        touch.moved({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
        frames(1);
    }
    touch.ended(to);
}

void ScreenEnv::tap(engine::Node* node) { tapDrawn(node); }

// The assertion ends only this function, so a caller that must stop on a missing widget has to
// check HasFatalFailure.
void ScreenEnv::tap(std::string_view name) {
    engine::Node* w = widget(name);
    ASSERT_NE(w, nullptr) << "no widget " << name << " on " << topLayout();
    tap(w);
}

void ScreenEnv::tap(std::string_view group, std::string_view name) {
    engine::Node* w = widget(group, name);
    ASSERT_NE(w, nullptr) << "no widget " << group << "/" << name << " on " << topLayout();
    tap(w);
}

BasePanel* ScreenEnv::topPanel() { return BasePanel::topPanel(); }

std::string ScreenEnv::topLayout() {
    BasePanel* p = topPanel();
    return p ? p->layoutName() : std::string();
}

engine::Node* ScreenEnv::widget(std::string_view name) {
    BasePanel* p = topPanel();
    return p ? p->getChild(name) : nullptr;
}

engine::Node* ScreenEnv::widget(std::string_view group, std::string_view name) {
    return toolkit::findWidget(widget(group), name);
}

// A missing widget and one that is no label both read as empty, so an expected "" does not prove
// the label is there.
std::string ScreenEnv::text(std::string_view name) {
    auto* l = dynamic_cast<engine::Label*>(widget(name));
    return l ? l->string() : std::string();
}

std::string ScreenEnv::text(std::string_view group, std::string_view name) {
    auto* l = dynamic_cast<engine::Label*>(widget(group, name));
    return l ? l->string() : std::string();
}

std::string ScreenEnv::lastToast() { return newestToast(); }

std::string ScreenEnv::lang(std::string_view key) { return Config_LocaleText::lang(key); }

// Depth first, the root itself included: of several nodes with the name, the first in child order
// wins, with a child's whole subtree searched before its next sibling.
engine::Node* ScreenEnv::findNamed(engine::Node* root, std::string_view name) {
    if (!root) return nullptr;
    if (root->name() == name) return root;
    for (const auto& c : root->children())
        if (auto* hit = findNamed(c.get(), name)) return hit;
    return nullptr;
}

}  // namespace testsupport
