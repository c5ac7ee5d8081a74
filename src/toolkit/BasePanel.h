#pragma once
// Panels: screens shown over the current scene, each one layout file.
//
// BasePanel is the base of the stacked, modal panels. The open ones form one stack in the `win`
// layer; each brings a translucent full-screen backdrop that swallows every touch beneath it,
// and a tap ending outside the layout closes the panel while isShadowClose() is true. Opening a
// panel hides the one directly beneath unless the new one is PANELTYPE_LVL_3. While the stack
// is not empty the scene and HUD are replaced by a still snapshot (not while the tutorial runs
// or the welfare centre is open).
//
// BasePanelLite is the base of the few unstacked panels: same backdrop, added to a given parent
// or the `ui` layer, gone with the next scene switch.
//
// A panel loads the atlases it needs when it opens (only those not yet in the texture cache)
// and releases exactly those when it closes.
//
// Ownership: the toolkit owns every panel object from its construction (`new Derived(...)` in
// the screen's static open) and deletes it after it has closed, once the current touch or
// callback has returned. Handlers wired with onClicked()/guard() are cut when the panel closes.

#include "engine/Node.h"
#include "engine/Sprite.h"
#include "engine/Widgets.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace toolkit {

// A widget by name: a layout group answers by its own getChild; any other node by the same rule,
// a child of that name at the top level (of two there, the later), else the first met deeper.
engine::Node* findWidget(engine::Node* root, std::string_view name);
template <class T>
T* findWidget(engine::Node* root, std::string_view name) {
    return dynamic_cast<T*>(findWidget(root, name));
}
// Sets the caption label "txt_name" of a button group; nothing without the group or the label.
void setCaption(engine::Node* group, const std::string& text);

// Atlas base paths (UI_PATH + N + "/" + N) to their frame list and texture.
std::string atlasPlist(const std::string& base);
std::string atlasTexture(const std::string& base);
std::string panelAtlas(const std::string& layoutName);
// An extra atlas as callers name it ("ui_frames/ui_frames", under UI_PATH) to its base path; a
// path already under the resource root is kept.
std::string atlasBase(const std::string& name);

// Builds a layout by name; a layout that cannot be read gives an empty node (logged), so the
// screen still opens.
engine::Node::Ptr loadLayout(const std::string& name);

}  // namespace toolkit

class BasePanel {
public:
    struct Entry {
        engine::Node::Ptr swallow;  // the backdrop
        engine::Node::Ptr panel;    // the layout root
        BasePanel* instance = nullptr;
    };

    virtual ~BasePanel();
    BasePanel(const BasePanel&) = delete;
    BasePanel& operator=(const BasePanel&) = delete;

    // Closes this panel: takes its own entry off the stack (the top one in the usual case),
    // releases its atlases and shows the new top entry. Overrides clear their own state and call
    // the base. A second call does nothing.
    virtual void closePanel();
    void RemovePanelByStack();
    void OpenPanelByStack();

    // The layout grows from 0.1 at `from` to full size at (0, 0) in 0.2 s.
    void initPanelAnimation(engine::Vec2 from = {});
    // Places the layout at `to`, eases it there over 0.2 s, then calls back.
    void closePanelAniamtion(engine::Vec2 to = {}, std::function<void()> callback = {});

    engine::Node* layout() const { return m_layout.get(); }
    const engine::Node::Ptr& layoutPtr() const { return m_layout; }
    engine::Node* swallow() const { return m_swallow.get(); }
    template <class T = engine::Node>
    T* getChild(std::string_view name) const {
        return toolkit::findWidget<T>(m_layout.get(), name);
    }
    // A widget the screen needs; a missing one is logged once with the layout's name.
    template <class T = engine::Node>
    T* need(std::string_view name) const {
        T* w = getChild<T>(name);
        if (!w) missingWidget(name);
        return w;
    }

    void setShadowClose(bool on) { m_shadowClose = on; }
    bool isShadowClose() const { return m_shadowClose; }
    const std::vector<std::string>& resList() const { return m_resList; }
    const std::string& layoutName() const { return m_layoutName; }
    int panelType() const { return m_panelType; }
    bool isOpen() const { return m_open; }

    // Wires a button's click to a handler that runs only while the panel is open.
    void onClicked(engine::Button* button, std::function<void()> fn);
    // Wraps any callback so that it does nothing once the panel has closed.
    std::function<void()> guard(std::function<void()> fn) const;

    // --- the stack ---------------------------------------------------------------------------
    static const std::vector<Entry>& Panel_Stack();
    static const Entry* topEntry();
    static BasePanel* topPanel();
    static void setTopPanelVisible(bool visible);
    // Closes every stacked panel, top first, each through its own closePanel.
    static void CloseAllPanel();
    // The scene snapshot behind the stack, or null.
    static engine::Node* snapshot();
    // Read at the first opening of an empty stack: while either is true no snapshot is taken.
    // The tutorial counts as running from the start of the run until the game is entered (its
    // state is first set up there), then as long as the tutorial says it runs or a branch
    // is set.
    static bool tutorialRunning();
    // ActivityPanel.isopen: the welfare centre, above the toolkit. The game layer connects it once
    // per run (connectCore); an empty one counts as false.
    static std::function<bool()>& welfareOpen();

    // Empty stack, no snapshot, every panel object dropped (load time, restart, tests).
    static void load();
    // Deletes the panels that have closed (also done after each frame).
    static void flushClosed();

protected:
    // panelType 0 for none, PANELTYPE_LVL_3 for an overlay that leaves the panel below visible.
    BasePanel(const std::string& layoutName, int panelType = 0, const std::vector<std::string>& extraAtlases = {});
    virtual void setRes(const std::vector<std::string>& list);

private:
    void missingWidget(std::string_view name) const;
    void onBackdropTouchEnded(engine::Vec2 p);

    std::string m_layoutName;
    int m_panelType = 0;
    engine::Node::Ptr m_layout;
    engine::Node::Ptr m_swallow;
    std::vector<std::string> m_resList;
    bool m_shadowClose = true;
    bool m_open = true;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
    mutable std::vector<std::string> m_reportedMissing;
};

class BasePanelLite {
public:
    virtual ~BasePanelLite();
    BasePanelLite(const BasePanelLite&) = delete;
    BasePanelLite& operator=(const BasePanelLite&) = delete;

    // Removes the layout and the backdrop and releases the atlases; a second call does nothing.
    virtual void closePanel();
    void initPanelAnimation(engine::Vec2 from = {});
    void closePanelAniamtion(engine::Vec2 to = {}, std::function<void()> callback = {});

    engine::Node* layout() const { return m_layout.get(); }
    engine::Node* SwallowTouch() const { return m_swallow.get(); }
    template <class T = engine::Node>
    T* getChild(std::string_view name) const {
        return toolkit::findWidget<T>(m_layout.get(), name);
    }
    void setShadowClose(bool on) { m_shadowClose = on; }
    bool isShadowClose() const { return m_shadowClose; }
    const std::vector<std::string>& resList() const { return m_resList; }
    bool isOpen() const { return m_open; }

    void onClicked(engine::Button* button, std::function<void()> fn);
    std::function<void()> guard(std::function<void()> fn) const;

    // Every unstacked panel dropped (load time, restart, tests).
    static void load();

protected:
    // panelType is accepted and ignored; parent null means the `ui` layer.
    BasePanelLite(const std::string& layoutName, int panelType = 0, const std::vector<std::string>& extraAtlases = {},
                  engine::Node* parent = nullptr);
    virtual void setRes(const std::vector<std::string>& list);

    // A scene switch emptied the layer holding the panel: it closes without touching the tree.
    virtual void onRemovedWithLayer();

private:
    void finish(bool removeNodes);

    engine::Node::Ptr m_layout;
    engine::Node::Ptr m_swallow;
    std::vector<std::string> m_resList;
    bool m_shadowClose = true;
    bool m_open = true;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};
