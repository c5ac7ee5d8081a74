#pragma once
// Turns a layout (res/normal/layout/NAME.layout, addressed as LAYOUT_PATH + NAME) into a tree of
// widgets and gives the screen a lookup by name:
//
//   auto root = LayoutLoader::load(std::string(Config::LAYOUT_PATH) + "panel_rename");
//   auto* ok = root->getChild<engine::Button>("btn_red");
//
// A file is read and parsed once per run; every load builds a new, independent tree from the
// parsed records. The loader loads no atlas: the screen loads the atlases its frames come from.
// A missing or malformed file is logged (with its line) and gives an empty root.

#include "engine/Label.h"
#include "engine/Sprite.h"
#include "engine/Widgets.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace LayoutParser {
struct Layout;
}

namespace LayoutLoader {

// A group of the tree: the root, or the group of a "node" record.
//   named:      the direct children by name, the last of a name winning;
//   childNamed: in a "node" group the direct children, the first of a name winning; in the root
//               every named widget of the layout, the first registered winning (a node's
//               descendants are registered before the node itself);
//   getChild:   named, else childNamed, else null.
class Group : public engine::Node {
public:
    explicit Group(std::shared_ptr<const LayoutParser::Layout> layout, bool root)
        : m_layout(std::move(layout)), m_root(root) {}

    engine::Node* getChild(std::string_view name) const;
    template <class T>
    T* getChild(std::string_view name) const {
        return dynamic_cast<T*>(getChild(name));
    }
    engine::Node* named(std::string_view name) const;
    engine::Node* childNamed(std::string_view name) const;
    bool isRoot() const { return m_root; }

private:
    friend struct Builder;
    struct Entry {
        const std::string* name;  // in the parsed records, which this group keeps alive
        std::weak_ptr<engine::Node> node;
    };
    std::shared_ptr<const LayoutParser::Layout> m_layout;
    std::vector<Entry> m_direct;  // named direct children, in file order
    std::vector<Entry> m_all;     // the root only: every registration, in order
    bool m_root;
};

// Button kinds choose the press sound.
inline constexpr int BTN_KIND_NORMAL = 0;
inline constexpr int BTN_KIND_CLOSE = 1;
inline constexpr int BTN_KIND_BATTLE = 2;

// A push button of a layout. The kind is read when the button is pressed, so a screen may set it
// after loading.
class LayoutButton : public engine::Button {
public:
    void setBtnKind(int kind) { m_kind = kind; }
    int btnKind() const { return m_kind; }

private:
    int m_kind = BTN_KIND_NORMAL;
};

// A nine-slice image of a layout, with the layout's maxw and maxh (read by the lists of the screen
// toolkit; they play no part in drawing).
class NineSlice : public engine::Scale9Sprite {
public:
    float maxw = 0, maxh = 0;
};

// A label with a black copy of itself behind it, `offset` points lower. The copy follows every
// change of the text, font, size, box and alignment; the label's opacity applies to both.
class ShadowLabel : public engine::Label {
public:
    static std::shared_ptr<ShadowLabel> create(const std::string& text, const std::string& fontFile, float fontSize,
                                               engine::Size box = {},
                                               engine::TextAlign align = engine::TextAlign::Left, float offset = 2);
    void setContentSize(engine::Size s) override;
    engine::Label& shadow() { return *m_shadow; }

private:
    void sync();

    std::shared_ptr<engine::Label> m_shadow;
    float m_offset = 2;
};

// Empty cache of parsed layouts (module load, client restart, tests).
void load();
// The widget tree of the layout at the path (LAYOUT_PATH + name), at (0, 0). The caller adds it
// to its layer and owns it.
std::shared_ptr<Group> load(const std::string& path);
// The parsed records of the layout, read and parsed on first use; never null (empty when the
// file is missing or malformed).
std::shared_ptr<const LayoutParser::Layout> parsed(const std::string& path);

}  // namespace LayoutLoader
