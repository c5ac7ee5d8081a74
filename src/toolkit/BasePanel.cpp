/*
 * Runs the life of the client's screens: it loads a layout and its atlases, puts a touch-catching
 * backdrop under it, and takes both away again on closing. BasePanel instances form a stack in the
 * win layer, where opening one hides the one below and closing it brings that one back; the first
 * may replace the live scene with a still picture. BasePanelLite stays off the stack and lives in
 * a given parent or the UI layer. Both share one PanelState, which owns the open panels and parks
 * closed ones until a scheduled flush deletes them. A shared alive flag stops late callbacks from
 * reaching a closed panel.
 */
#include "toolkit/BasePanel.h"

#include "engine/Action.h"
#include "engine/Animation.h"
#include "engine/Director.h"
#include "engine/TextureCache.h"
#include "engine/Touch.h"
#include "frame/Config.h"
#include "frame/FileManager.h"
#include "frame/GuiManager.h"
#include "frame/LayoutLoader.h"
#include "frame/MainSystem.h"
#include "frame/TutorialBridge.h"
#include "platform/Log.h"
#include "toolkit/SceneSystem.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace toolkit {

// A layout group answers through its own lookup. For other nodes a direct child wins over a deeper
// one of the same name, and among direct children the last match wins: of two children called
// "icon" the second is returned. The deep search runs only when no direct child matches.
engine::Node* findWidget(engine::Node* root, std::string_view name) {
    if (!root) return nullptr;
    if (auto* group = dynamic_cast<LayoutLoader::Group*>(root)) return group->getChild(name);
    engine::Node* top = nullptr;
    for (const auto& c : root->children())
        if (c->name() == name) top = c.get();
    if (top) return top;
    return root->findChild(name);
}

void setCaption(engine::Node* group, const std::string& text) {
    if (auto* l = findWidget<engine::Label>(group, "txt_name")) l->setString(text);
}

std::string atlasPlist(const std::string& base) { return base + ".plist"; }
std::string atlasTexture(const std::string& base) { return base + std::string(Config::RES_FORMAT); }
std::string panelAtlas(const std::string& layoutName) {
    return std::string(Config::UI_PATH) + layoutName + "/" + layoutName;
}
// A name that already starts at the resource root is kept; others are taken relative to the UI
// folder, so "ui_frames/ui_frames" gains the UI_PATH prefix.
std::string atlasBase(const std::string& name) {
    if (name.starts_with(Config::RES_ROOT)) return name;
    return std::string(Config::UI_PATH) + name;
}

// The result is never null: a layout that fails to build is logged and replaced by an empty node,
// so panels can use their layout without a check, though its widgets will be missing.
engine::Node::Ptr loadLayout(const std::string& name) {
    engine::Node::Ptr root = LayoutLoader::load(std::string(Config::LAYOUT_PATH) + name);
    if (!root) {
        platform::Log::writef("toolkit: layout {} could not be built", name);
        root = engine::Node::create();
    }
    return root;
}

}  // namespace toolkit

namespace {

// The live and closed lists own the panels, while a stack entry holds just a bare pointer to its
// panel. A panel must therefore leave the stack before it is deleted.
struct PanelState {
    std::vector<BasePanel::Entry> stack;
    std::shared_ptr<engine::Node> snapshot;
    // The picture the snapshot shows, drawn anew for each snapshot: one full-screen buffer for the
    // run rather than a new one per screen opened, which the heap could not always place where the
    // last one lay.
    std::shared_ptr<engine::RenderTexture> snapshotTarget;
    std::vector<std::unique_ptr<BasePanel>> live;
    std::vector<std::unique_ptr<BasePanel>> closed;
    std::vector<std::unique_ptr<BasePanelLite>> liteLive;
    std::vector<std::unique_ptr<BasePanelLite>> liteClosed;
    bool flushQueued = false;
};

PanelState& ps() {
    static PanelState s;
    return s;
}

// Closed panels are deleted once the touch or callback that closed them has returned.
void queueFlush() {
    PanelState& s = ps();
    // One flush serves however many panels close before it runs.
    if (s.flushQueued) return;
    s.flushQueued = true;
    engine::Director::instance().scheduler().scheduleOnce([](double) { BasePanel::flushClosed(); }, 0);
}

std::shared_ptr<engine::Sprite> makeBackdrop() {
    std::shared_ptr<engine::Sprite> b =
        FileManager::loadImg(std::string(Config::UI_PATH) + "ui_common/Translucent-reproduction");
    // The sprite is made 10 by 10 and then scaled to the screen: a visible size of 960 by 640
    // gives scales of 96 and 64.
    b->setContentSize({10, 10});
    const engine::Size v = engine::Director::instance().visibleSize();
    b->setScale(v.width / 10, v.height / 10);
    b->setOpacity(100);
    return b;
}

bool outsideLayout(engine::Node* layout, engine::Vec2 p) {
    // Without a layout each point counts as outside, so a tap can still close the panel.
    if (!layout) return true;
    return !layout->cascadeBoundingBox().containsPoint(p);
}

void setEntryVisible(const BasePanel::Entry& e, bool visible) {
    if (e.swallow) e.swallow->setVisible(visible);
    if (e.panel) e.panel->setVisible(visible);
}

// A hook that was not set counts as a no.
bool ask(const std::function<bool()>& hook) { return hook && hook(); }

}  // namespace

// --- BasePanel ----------------------------------------------------------------------------------

BasePanel::BasePanel(const std::string& layoutName, int panelType, const std::vector<std::string>& extraAtlases)
    : m_layoutName(layoutName), m_panelType(panelType) {
    PanelState& s = ps();
    // The list takes ownership from inside the constructor, so a panel has to be created with new
    // and must not be deleted by its creator.
    s.live.emplace_back(this);

    auto& textures = engine::TextureCache::instance();
    std::vector<std::string> list;
    // Keeps just the atlases that are not loaded yet, and each of them once. closePanel() releases
    // this same list, so an atlas that was loaded before the panel opened is not taken from those
    // who use it.
    auto take = [&](const std::string& base) {
        if (!textures.isLoaded(toolkit::atlasTexture(base)) && std::find(list.begin(), list.end(), base) == list.end())
            list.push_back(base);
    };
    for (const auto& extra : extraAtlases) take(toolkit::atlasBase(extra));
    take(toolkit::panelAtlas(layoutName));
    m_resList = list;
    setRes(m_resList);

    m_layout = toolkit::loadLayout(layoutName);
    platform::Log::write("----------------panel loaded-------------------");

    // This panel is pushed further down, so back() is still the panel it covers. That one is
    // hidden, unless the new panel is level 3 and leaves it in view.
    if (!s.stack.empty()) {
        setEntryVisible(s.stack.back(), false);
        if (panelType == Config::PANELTYPE_LVL_3) setEntryVisible(s.stack.back(), true);
    }

    m_swallow = makeBackdrop();
    m_shadowClose = true;
    std::weak_ptr<bool> alive = m_alive;
    m_swallow->setTouchHandler([this, alive](engine::Node&, const engine::Touch& t) {
        // The flag is tested before the panel is touched, because a touch may still arrive after
        // the panel has closed or been deleted.
        auto a = alive.lock();
        if (!a || !*a) return true;
        if (t.phase == engine::TouchPhase::Ended && !t.cancelled) onBackdropTouchEnded(t.location);
        return true;
    });
    m_swallow->setTouchEnabled(true);

    engine::Node* win = SceneSystem::winLayer();
    // Only the first panel of a stack takes the picture, and not during a tutorial or while the
    // welfare hook says yes; the live scene then stays visible behind the panels. The picture must
    // be taken before the scene is hidden.
    if (s.stack.empty() && !s.snapshot && !tutorialRunning() && !ask(welfareOpen())) {
        if (engine::Node* root = SceneSystem::rootScene()) {
            // The picture of the screen: the design area, the root drawn where it stands. A
            // snapshot of the root's own extent (the harbour's water is wider than the screen,
            // a HUD may reach past it) would be centred off by half the excess.
            const engine::Size screen = engine::Director::instance().designSize();
            auto& target = s.snapshotTarget;
            if (!target || target->texture()->size.width != screen.width ||
                target->texture()->size.height != screen.height)
                target = engine::RenderTexture::create(screen.width, screen.height);
            // The layers above the panels (toasts, alerts, the touch lock's cover, the busy
            // overlay) stay out of it: they come and go over the panels, and a toast taken into
            // the picture would lie under them, unfading, for as long as they are open.
            std::vector<std::pair<engine::Node*, bool>> above;
            for (engine::Node* layer : {SceneSystem::alertLayer(), SceneSystem::loadingLayer()}) {
                if (!layer) continue;
                above.emplace_back(layer, layer->isVisible());
                layer->setVisible(false);
            }
            target->render(*root);
            for (const auto& [layer, visible] : above) layer->setVisible(visible);
            s.snapshot = engine::Sprite::createWithTexture(target->texture());
            s.snapshot->setName("panel_snapshot");
            s.snapshot->setPosition(0, 0);
            SceneSystem::setSceneVisible(false);
            // Order -1 puts the picture beneath the backdrops and layouts, which are added without
            // an order of their own.
            if (win) win->addChild(s.snapshot, -1);
        }
    }

    // The entry is pushed even when there is no win layer, so that closing the panel later follows
    // the same path. The backdrop is added before the layout and so lies under it.
    s.stack.push_back({m_swallow, m_layout, this});
    if (win) {
        win->addChild(m_swallow);
        win->addChild(m_layout);
    } else {
        platform::Log::writef("BasePanel: no win layer for {}", layoutName);
    }
}

BasePanel::~BasePanel() {
    *m_alive = false;
    PanelState& s = ps();
    // After closePanel() or load() the entry is already gone and this finds nothing; it is here so
    // that no entry outlives its panel.
    auto it = std::find_if(s.stack.begin(), s.stack.end(), [this](const Entry& e) { return e.instance == this; });
    if (it != s.stack.end()) s.stack.erase(it);
}

void BasePanel::setRes(const std::vector<std::string>& list) { GuiManager::addResource(list); }

void BasePanel::onBackdropTouchEnded(engine::Vec2 p) {
    if (!m_open || !m_shadowClose) return;
    // Only the top panel's backdrop takes touches, but a panel hidden under a level-3 one keeps
    // its backdrop visible: it must not close from beneath.
    if (topPanel() != this) return;
    if (outsideLayout(m_layout.get(), p)) closePanel();
}

// The order matters. Clearing m_open first makes a repeated or nested call return at once. The
// panel then leaves the stack, so that OpenPanelByStack() finds the one beneath it as the new top.
// Ownership moves to the closed list last, and the object stays valid for the handler that is
// still running in it until the flush.
void BasePanel::closePanel() {
    if (!m_open) return;
    m_open = false;
    *m_alive = false;
    RemovePanelByStack();
    GuiManager::removeResourceCache(m_resList);
    OpenPanelByStack();
    PanelState& s = ps();
    auto it = std::find_if(s.live.begin(), s.live.end(), [this](const auto& p) { return p.get() == this; });
    if (it != s.live.end()) {
        s.closed.push_back(std::move(*it));
        s.live.erase(it);
        queueFlush();
    }
}

void BasePanel::RemovePanelByStack() {
    PanelState& s = ps();
    auto it = std::find_if(s.stack.begin(), s.stack.end(), [this](const Entry& e) { return e.instance == this; });
    if (it != s.stack.end()) {
        const bool top = std::next(it) == s.stack.end();
        // A copy, because erasing the entry below would invalidate a reference to it.
        const Entry entry = *it;
        if (entry.swallow) {
            entry.swallow->setTouchEnabled(false);
            entry.swallow->removeFromParent();
        }
        if (entry.panel) entry.panel->removeFromParent();
        it = s.stack.erase(it);
        // A panel closed from under another: the one now beneath that other follows its level.
        if (!top && it != s.stack.end() && it != s.stack.begin())
            setEntryVisible(*std::prev(it), it->instance && it->instance->panelType() == Config::PANELTYPE_LVL_3);
    }
    // The last panel to leave brings the live scene back. Without a snapshot the scene was not
    // hidden by a panel, so it is left alone.
    if (s.stack.empty() && s.snapshot) {
        s.snapshot->removeFromParent();
        s.snapshot.reset();
        SceneSystem::setSceneVisible(true);
    }
}

void BasePanel::OpenPanelByStack() {
    PanelState& s = ps();
    if (!s.stack.empty()) setEntryVisible(s.stack.back(), true);
}

// Move and growth run together for 0.2 seconds, from a tenth of the size at the given point to
// full size at the origin.
void BasePanel::initPanelAnimation(engine::Vec2 from) {
    if (!m_layout) return;
    m_layout->setPosition(from);
    m_layout->setScale(0.1f);
    m_layout->runAction(engine::Spawn::create(engine::MoveTo::create(0.2, {0, 0}), engine::ScaleTo::create(0.2, 1)));
}

void BasePanel::closePanelAniamtion(engine::Vec2 to, std::function<void()> callback) {
    if (!m_layout) return;
    m_layout->setPosition(to);
    // The panel is not closed here; that is left to the callback, which runs after the 0.2 seconds
    // and is skipped if the panel has closed in the meantime.
    m_layout->runAction(engine::Sequence::create(
        engine::Spawn::create(engine::MoveTo::create(0.2, to), engine::ScaleTo::create(0.2, 1)),
        engine::CallFunc::create(guard(std::move(callback)))));
}

void BasePanel::onClicked(engine::Button* button, std::function<void()> fn) {
    if (!button) return;
    button->onClicked([g = guard(std::move(fn))](engine::Button&) { g(); });
}

// The wrapper holds the flag weakly and does not need the panel itself. A deleted panel makes
// lock() fail, and a closed one waiting for the flush has its flag at false, so both tests are
// needed. A second tap on a button whose first tap closed the panel thus does nothing.
std::function<void()> BasePanel::guard(std::function<void()> fn) const {
    std::weak_ptr<bool> alive = m_alive;
    return [alive, fn = std::move(fn)] {
        auto a = alive.lock();
        if (a && *a && fn) fn();
    };
}

void BasePanel::missingWidget(std::string_view name) const {
    // Each missing name is logged once per panel, so a lookup repeated on each redraw does not
    // fill the log.
    if (std::find(m_reportedMissing.begin(), m_reportedMissing.end(), name) != m_reportedMissing.end()) return;
    m_reportedMissing.emplace_back(name);
    platform::Log::writef("{}: no widget {}", m_layoutName, name);
}

const std::vector<BasePanel::Entry>& BasePanel::Panel_Stack() { return ps().stack; }

// The pointer leads into the stack's vector, so it must not be kept across the opening or closing
// of a panel.
const BasePanel::Entry* BasePanel::topEntry() {
    const auto& st = ps().stack;
    return st.empty() ? nullptr : &st.back();
}

BasePanel* BasePanel::topPanel() {
    const Entry* e = topEntry();
    return e ? e->instance : nullptr;
}

void BasePanel::setTopPanelVisible(bool visible) {
    if (const Entry* e = topEntry()) setEntryVisible(*e, visible);
}

void BasePanel::CloseAllPanel() {
    // The panels are listed from the top down beforehand, since each close changes the stack that
    // is being walked.
    std::vector<BasePanel*> panels;
    for (auto it = ps().stack.rbegin(); it != ps().stack.rend(); ++it) panels.push_back(it->instance);
    for (BasePanel* p : panels) {
        // An override may close others with it: only those still open are asked.
        const auto& live = ps().live;
        // Only addresses in the live list are compared, so a pointer whose panel is already gone
        // is not followed.
        const bool stillLive =
            std::any_of(live.begin(), live.end(), [p](const auto& q) { return q.get() == p && q->isOpen(); });
        if (stillLive) p->closePanel();
    }
    // A panel whose override forgot the base close leaves its entry: nothing may stay stacked.
    while (!ps().stack.empty()) {
        BasePanel* p = ps().stack.back().instance;
        // The qualified call goes past the override. If the panel already counts as closed, that
        // call returns at once and the pop below removes the entry, so the loop comes to an end.
        p->BasePanel::closePanel();
        if (!ps().stack.empty() && ps().stack.back().instance == p) ps().stack.pop_back();
    }
}

engine::Node* BasePanel::snapshot() { return ps().snapshot.get(); }

bool BasePanel::tutorialRunning() {
    // Until the main system is initialised this answers true, so panels opened that early take no
    // snapshot.
    return !MainSystem::inited() || TutorialBridge::isRun() || TutorialBridge::branchType() != 0;
}

std::function<bool()>& BasePanel::welfareOpen() {
    static std::function<bool()> open;
    return open;
}

void BasePanel::load() {
    PanelState& s = ps();
    for (auto& e : s.stack) {
        if (e.swallow) e.swallow->removeFromParent();
        if (e.panel) e.panel->removeFromParent();
    }
    if (s.snapshot) s.snapshot->removeFromParent();
    // The lists are moved into locals and the shared state is emptied before any panel is
    // destroyed. The destructors look into that state, and must find no stale entries and no list
    // that is halfway through being cleared.
    auto live = std::move(s.live);
    auto closed = std::move(s.closed);
    s.stack.clear();
    s.snapshot.reset();
    s.snapshotTarget.reset();
    s.flushQueued = false;
    live.clear();
    closed.clear();
    s.live.clear();
    s.closed.clear();
}

void BasePanel::flushClosed() {
    PanelState& s = ps();
    // The flag is lowered and the lists are moved out first, so a panel closed by another's
    // destructor lands in a fresh list and queues a flush of its own.
    s.flushQueued = false;
    auto closed = std::move(s.closed);
    s.closed.clear();
    closed.clear();
    auto liteClosed = std::move(s.liteClosed);
    s.liteClosed.clear();
    liteClosed.clear();
}

// --- BasePanelLite ------------------------------------------------------------------------------

BasePanelLite::BasePanelLite(const std::string& layoutName, int, const std::vector<std::string>& extraAtlases,
                             engine::Node* parent) {
    // The panel type is accepted but ignored: there is no stack here, so no other panel is hidden
    // and no picture is taken.
    ps().liteLive.emplace_back(this);
    for (const auto& extra : extraAtlases) m_resList.push_back(toolkit::atlasBase(extra));
    m_resList.push_back(toolkit::panelAtlas(layoutName));
    setRes(m_resList);

    m_layout = toolkit::loadLayout(layoutName);
    platform::Log::write("----------------panel loaded-------------------");

    m_swallow = makeBackdrop();
    std::weak_ptr<bool> alive = m_alive;
    m_swallow->setTouchHandler([this, alive](engine::Node&, const engine::Touch& t) {
        auto a = alive.lock();
        if (!a || !*a) return true;
        if (t.phase == engine::TouchPhase::Ended && !t.cancelled && m_shadowClose && outsideLayout(m_layout.get(), t.location))
            closePanel();
        return true;
    });
    m_swallow->setTouchEnabled(true);

    engine::Node* holder = parent ? parent : SceneSystem::uiLayer();
    if (holder) {
        holder->addChild(m_swallow);
        holder->addChild(m_layout);
    }
    // Emptied with its layer by a scene switch: closed without touching the tree.
    m_layout->setOnRemoved([alive](engine::Node&) {
        auto a = alive.lock();
        if (!a || !*a) return;
        // The panel is looked up by the identity of its flag. The loop must return right after the
        // call, because finish() erases from the list being walked.
        for (const auto& p : ps().liteLive)
            if (p->m_alive == a) {
                p->onRemovedWithLayer();
                return;
            }
    });
}

BasePanelLite::~BasePanelLite() { *m_alive = false; }

void BasePanelLite::setRes(const std::vector<std::string>& list) { GuiManager::addResource(list); }

void BasePanelLite::onRemovedWithLayer() { finish(false); }

void BasePanelLite::closePanel() { finish(true); }

// Called with false when the layer is already taking the nodes out, and with true when the panel
// has to remove them itself. The flag falls before the nodes are removed, so the layout's removal
// handler sees a closed panel and does not come back in here.
void BasePanelLite::finish(bool removeNodes) {
    if (!m_open) return;
    m_open = false;
    *m_alive = false;
    if (removeNodes) {
        if (m_layout) m_layout->removeFromParent();
        if (m_swallow) {
            m_swallow->setTouchEnabled(false);
            m_swallow->removeFromParent();
        }
    }
    GuiManager::removeResourceCache(m_resList);
    PanelState& s = ps();
    auto it = std::find_if(s.liteLive.begin(), s.liteLive.end(), [this](const auto& p) { return p.get() == this; });
    if (it != s.liteLive.end()) {
        s.liteClosed.push_back(std::move(*it));
        s.liteLive.erase(it);
        queueFlush();
    }
}

void BasePanelLite::initPanelAnimation(engine::Vec2 from) {
    if (!m_layout) return;
    m_layout->setPosition(from);
    m_layout->setScale(0.1f);
    m_layout->runAction(engine::Spawn::create(engine::MoveTo::create(0.2, {0, 0}), engine::ScaleTo::create(0.2, 1)));
}

void BasePanelLite::closePanelAniamtion(engine::Vec2 to, std::function<void()> callback) {
    if (!m_layout) return;
    m_layout->setPosition(to);
    m_layout->runAction(engine::Sequence::create(
        engine::Spawn::create(engine::MoveTo::create(0.2, to), engine::ScaleTo::create(0.2, 1)),
        engine::CallFunc::create(guard(std::move(callback)))));
}

void BasePanelLite::onClicked(engine::Button* button, std::function<void()> fn) {
    if (!button) return;
    button->onClicked([g = guard(std::move(fn))](engine::Button&) { g(); });
}

// Follows the same rule as BasePanel::guard(), with this class's own flag.
std::function<void()> BasePanelLite::guard(std::function<void()> fn) const {
    std::weak_ptr<bool> alive = m_alive;
    return [alive, fn = std::move(fn)] {
        auto a = alive.lock();
        if (a && *a && fn) fn();
    };
}

void BasePanelLite::load() {
    PanelState& s = ps();
    // Each flag is lowered before its layout is removed; otherwise the removal handler would run
    // finish() and erase from this list during the loop.
    for (auto& p : s.liteLive) {
        *p->m_alive = false;
        if (p->m_layout) p->m_layout->removeFromParent();
        if (p->m_swallow) p->m_swallow->removeFromParent();
    }
    auto live = std::move(s.liteLive);
    auto closed = std::move(s.liteClosed);
    s.liteLive.clear();
    s.liteClosed.clear();
    live.clear();
    closed.clear();
}
