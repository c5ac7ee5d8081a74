/*
 * Builds node trees from layout files. parsed reads a file once and caches the result; load then
 * runs a Builder over its records, which makes one widget per record, places it in its parent and
 * registers its name. Names go into two lists, one for the enclosing group and one for the root,
 * and Group's lookups search these. Entries point at names inside the parsed layout and hold their
 * nodes weakly, so the layout must outlive them and a destroyed node is simply passed over.
 */
#include "frame/LayoutLoader.h"

#include "engine/ClippingNode.h"
#include "engine/SpriteFrameCache.h"
#include "frame/AudioManager.h"
#include "frame/ConfigAtlas.h"
#include "frame/LayoutParser.h"
#include "platform/FileSystem.h"
#include "platform/Log.h"

#include <fmt/format.h>

#include <unordered_map>

namespace LayoutLoader {

// --- Group ----------------------------------------------------------------------------------------
engine::Node* Group::named(std::string_view name) const {
    // Walks backwards, so of two direct entries with the same name the later one wins; if its node
    // is gone, the earlier one is returned.
    for (auto it = m_direct.rbegin(); it != m_direct.rend(); ++it)
        if (*it->name == name)
            if (auto n = it->node.lock()) return n.get();
    return nullptr;
}

// The root searches the names of the whole tree, an inner group only its direct ones. Here the
// first match wins, in build order, where the children of a group come before the group itself.
engine::Node* Group::childNamed(std::string_view name) const {
    for (const auto& e : m_root ? m_all : m_direct)
        if (*e.name == name)
            if (auto n = e.node.lock()) return n.get();
    return nullptr;
}

// Direct names take precedence: a match deeper in the tree is found only when no live direct entry
// has the name.
engine::Node* Group::getChild(std::string_view name) const {
    if (auto* n = named(name)) return n;
    return childNamed(name);
}

// --- ShadowLabel ----------------------------------------------------------------------------------
std::shared_ptr<ShadowLabel> ShadowLabel::create(const std::string& text, const std::string& fontFile, float fontSize,
                                                 engine::Size box, engine::TextAlign align, float offset) {
    auto l = std::make_shared<ShadowLabel>();
    // Style first, on the empty text, so that the text is laid out once.
    l->setFontFile(fontFile);
    l->setFontSize(fontSize);
    l->setDimensions(box);
    l->setAlignment(align);
    l->m_offset = offset;
    // Until this point sync returns at once, so size changes caused by the style setters above do
    // not touch the shadow.
    l->m_shadow = std::make_shared<engine::Label>();
    l->m_shadow->setAnchorPoint({0, 0});
    l->m_shadow->setColor(engine::Colors::Black);
    // The negative order draws the shadow behind the label's own text.
    l->addChild(l->m_shadow, -1);
    // Lets the shadow fade together with the label.
    l->setCascadeOpacityEnabled(true);
    // Copies the style while the text is still empty; the text follows in the next step.
    l->sync();
    l->setString(text);
    return l;
}

// A change of size is the hook that keeps the shadow in step with its label. The base class goes
// first, so that sync reads the updated label.
void ShadowLabel::setContentSize(engine::Size s) {
    engine::Label::setContentSize(s);
    sync();
}

// Brings the shadow's style, text and position in line with the label. Colour is left out on
// purpose of the shadow: setColor on the label is not copied, so the shadow keeps its black.
void ShadowLabel::sync() {
    if (!m_shadow) return;
    engine::Label& s = *m_shadow;
    if (s.fontFile() != fontFile() || s.fontSize() != fontSize() || s.dimensions() != dimensions() ||
        s.alignment() != alignment() || s.verticalAlignment() != verticalAlignment() ||
        s.shrinkWidth() != shrinkWidth()) {
        // Emptied first, so the setters below work on no text and the real text is laid out once,
        // at the end.
        s.setString("");
        s.setFontFile(fontFile());
        s.setFontSize(fontSize());
        s.setDimensions(dimensions());
        s.setAlignment(alignment());
        s.setVerticalAlignment(verticalAlignment());
        s.setShrinkToWidth(shrinkWidth());
    }
    s.setString(string());
    // Moves the shadow straight down: an offset of 2 puts it at (0, -2).
    s.setPosition(0, -m_offset);
}

// --- building -------------------------------------------------------------------------------------
namespace {

using LayoutParser::Kind;
using LayoutParser::Record;

struct State {
    // Keyed by the path as the caller wrote it, so "a" and "a.layout" make two entries for the
    // same file.
    std::unordered_map<std::string, std::shared_ptr<const LayoutParser::Layout>> parsed;
};

State& state() {
    static State s;
    return s;
}

const std::string& uiFont() {
    static const std::string font(Config::RES_FONT_UI_PATH);
    return font;
}

// Takes the name with or without its leading "#". The size matters only when the frame is missing
// and a box is drawn in its place.
engine::SpriteFramePtr frameOf(const std::string& ref, engine::Size placeholderSize = {64, 64}) {
    const std::string name = ref.empty() || ref[0] != '#' ? ref : ref.substr(1);
    return engine::SpriteFrameCache::instance().getOrPlaceholder(name, placeholderSize);
}

int pressSound(int kind) {
    if (kind == BTN_KIND_CLOSE) return AudioManager::SOUND_CLOSE_BTN;
    if (kind == BTN_KIND_BATTLE) return AudioManager::SOUND_BATTLE_BTN;
    return AudioManager::SOUND_BTN;
}

std::shared_ptr<engine::Node> makeSprite(const Record& r) {
    const engine::Size given{r.width, r.height};
    if (r.scale9) {
        auto s = std::make_shared<NineSlice>();
        auto frame = frameOf(r.img, r.hasWidth ? given : engine::Size{64, 64});
        s->setSpriteFrame(frame);
        // A nine-slice is resized through its content size, unlike the plain sprite below, which
        // is scaled.
        s->setContentSize(r.hasWidth ? given : frame->originalSize);
        s->maxw = r.maxw;
        s->maxh = r.maxh;
        s->setAnchorPoint({0, 0.5f});
        return s;
    }
    // Looked up without a fallback, so that missing art can be told apart and sized by the layout
    // instead of scaled.
    auto frame = engine::SpriteFrameCache::instance().getSpriteFrame(r.img.empty() ? r.img : r.img.substr(1));
    if (!frame) {
        // No art: the placeholder takes the size the layout gives.
        return engine::Sprite::createWithFrame(frameOf(r.img, r.hasWidth ? given : engine::Size{64, 64}));
    }
    auto s = engine::Sprite::createWithFrame(frame);
    if (r.hasWidth) {
        // The content size stays that of the image and the scale makes up the difference: a 100 x
        // 100 image given 200 x 50 gets scales 2 and 0.5. A zero image side is skipped to avoid
        // dividing by it, and a height of zero leaves the vertical scale alone.
        const engine::Size own = s->contentSize();
        if (own.width > 0) s->setScaleX(r.width / own.width);
        if (own.height > 0 && r.height > 0) s->setScaleY(r.height / own.height);
    }
    return s;
}

std::shared_ptr<engine::Node> makeLabel(const Record& r) {
    std::shared_ptr<engine::Label> l;
    if (r.shadow)
        l = ShadowLabel::create(r.text, uiFont(), r.size, {r.width, r.height}, r.align, 2);
    else
        l = engine::Label::create(r.text, uiFont(), r.size, {r.width, r.height}, r.align, engine::VerticalAlign::Center);
    // Whatever the alignment, the box runs from x to x + width, centred on y.
    l->setAnchorPoint({0, 0.5f});
    l->setColor(r.color);
    return l;
}

std::shared_ptr<engine::Node> makeButton(const Record& r) {
    auto b = std::make_shared<LayoutButton>();
    b->setImages(r.imgNormal, r.imgDown, "");
    // Without art the button is drawn, and takes taps, at the size the layout gives it.
    if (r.hasWidth && r.hasHeight && r.width > 0 && r.height > 0) b->setPlaceholderSize({r.width, r.height});
    if (r.closeKind) b->setBtnKind(BTN_KIND_CLOSE);
    // A button with alpha 0 gets neither the press sound nor the scale reset on release.
    if (r.alpha > 0 && r.pressSound) {
        b->onPressed([](engine::Button& btn) {
            const auto* lb = dynamic_cast<const LayoutButton*>(&btn);
            // Read at the moment of the press, so a kind set after the layout was built still
            // picks the right sound.
            const int kind = lb ? lb->btnKind() : BTN_KIND_NORMAL;
            platform::Log::writef("child btn type = {}", kind);
            AudioManager::playSound(pressSound(kind));
        });
        b->onReleased([](engine::Button& btn) { btn.setScale(1); });
    }
    return b;
}

// A caption longer than its button is drawn smaller rather than past the button's edge: each
// label on the button keeps to the room from its left end to the button's right edge.
void fitCaptions(engine::Node& button, engine::Node& inside) {
    constexpr float kMargin = 4;
    const float width = button.contentSize().width;
    if (width <= 0) return;
    for (const auto& child : inside.children()) {
        auto* label = dynamic_cast<engine::Label*>(child.get());
        if (!label) continue;
        // The label's left edge in the button's coordinates. With a button 100 wide, inside at x
        // 50 and a label at x -40 with anchor 0, left is 10 and room is 100 - 10 - 4 = 86.
        const float left = inside.position().x + label->position().x - label->anchorPoint().x * label->contentSize().width;
        const float room = width - left - kMargin;
        // A label that starts at or past the margin has no room to fit into and keeps its size.
        if (room > 0) label->setShrinkToWidth(room);
    }
}

std::shared_ptr<engine::Node> makeCheckBox(const Record& r) {
    // Disabled without an image of its own shows the on image, checked or not.
    auto box = engine::CheckBox::create(r.imgOn, r.imgOff, r.imgDisable.empty() ? r.imgOn : r.imgDisable);
    // Without art the box is drawn at the size the layout gives it.
    if (r.hasWidth && r.hasHeight && r.width > 0 && r.height > 0) box->setPlaceholderSize({r.width, r.height});
    return box;
}

}  // namespace

// Lives for a single run: it refers to the caller's layout pointer and root rather than holding
// its own.
struct Builder {
    const std::shared_ptr<const LayoutParser::Layout>& layout;
    Group& root;

    void run() {
        root.m_all.reserve(layout->nodeCount);
        build(root, layout->children);
    }

    void build(Group& group, const std::vector<Record>& records) { build(group, records, group); }

    // Builds the records into `parent`, registering their names with `group`.
    void build(Group& group, const std::vector<Record>& records, engine::Node& parent) {
        for (const Record& r : records) {
            std::shared_ptr<engine::Node> widget, registered;
            switch (r.kind) {
                case Kind::Node: {
                    // The false marks an inner group, whose childNamed searches its direct names
                    // only.
                    auto g = std::make_shared<Group>(layout, false);
                    build(*g, r.children);
                    g->setContentSize({r.width, r.height});
                    widget = g;
                    break;
                }
                case Kind::Sprite: widget = makeSprite(r); break;
                case Kind::Label: widget = makeLabel(r); break;
                case Kind::Button: {
                    widget = makeButton(r);
                    if (!r.children.empty()) {
                        // The caption is the button's own: it takes the button's taps, scale
                        // and greying. Placed from the button's centre, and found by name from
                        // the group that holds the button.
                        auto inside = engine::Node::create();
                        // Children of a node are placed from its lower left corner, so this shift
                        // makes the caption's coordinates count from the button's anchor point.
                        inside->setPosition(widget->anchorPointInPoints());
                        inside->setCascadeColorEnabled(true);  // passes on the button's grey
                        widget->addChild(inside);
                        // A temporary group that only collects names; the nodes themselves hang
                        // under inside, so they survive it.
                        Group holder(layout, false);
                        build(holder, r.children, *inside);
                        // Only the direct list needs copying, since the nested build has already
                        // entered these names in the root's list. The button's own name is added
                        // later, so it wins over a caption of the same name in named.
                        for (auto& e : holder.m_direct) group.m_direct.push_back(e);
                        // Must follow the build, which creates the labels and sets the positions
                        // measured here.
                        fitCaptions(*widget, *inside);
                    }
                    break;
                }
                case Kind::CheckBox: widget = makeCheckBox(r); break;
                case Kind::List: {
                    // The clip rectangle is centred on the region's origin: 200 x 100 gives {-100,
                    // -50, 200, 100}.
                    auto region = engine::ClippingNode::create({-r.width / 2, -r.height / 2, r.width, r.height});
                    // Its size is the region's: the lists lay their cells out from it.
                    region->setContentSize({r.width, r.height});
                    auto inner = engine::ClipContent::create();
                    inner->setContentSize({r.width, r.height});
                    inner->setOpacity(r.alpha);
                    region->addChild(inner);
                    region->setPosition(r.x, r.y);
                    parent.addChild(region);
                    // The name leads to the inner content node, not to the clipping region. widget
                    // stays null, so the shared placement below is skipped; the region was already
                    // placed and added above.
                    registered = inner;
                    break;
                }
            }
            if (widget) {
                widget->setPosition(r.x, r.y);
                widget->setOpacity(r.alpha);
                parent.addChild(widget);
                registered = widget;
            }
            if (r.hasName && registered) {
                registered->setName(r.name);
                // Stores the address of the name inside the layout record, not a copy.
                group.m_direct.push_back({&r.name, registered});
                root.m_all.push_back({&r.name, registered});
            }
        }
    }
};

void load() { state() = State{}; }

std::shared_ptr<const LayoutParser::Layout> parsed(const std::string& path) {
    auto& cache = state().parsed;
    if (auto it = cache.find(path); it != cache.end()) return it->second;

    std::string file = path;
    // The length test comes first because a name shorter than the suffix would make size - 7 wrap
    // around. "shop" becomes "shop.layout"; a name that already ends so is kept.
    if (file.size() < 7 || file.compare(file.size() - 7, 7, ".layout") != 0) file += ".layout";
    auto layout = std::make_shared<LayoutParser::Layout>();
    layout->path = file;
    if (auto text = platform::FileSystem::readText(file)) {
        LayoutParser::Error error;
        // On success this replaces the whole object, including the path set above; after a failure
        // the layout keeps that path and has no children.
        if (auto p = LayoutParser::parse(*text, file, &error))
            *layout = std::move(*p);
        else
            platform::Log::write(fmt::format("##########Error:Layout is malformed, file:{}, line:{}: {}", file,
                                             error.line, error.message));
    } else {
        platform::Log::write("##########Error:Layout is not Found, url:" + file);
    }
    // Kept also when it failed: the fault is reported once and every load gives an empty root.
    cache.emplace(path, layout);
    return layout;
}

// Each call builds a new tree, while the parsed layout is shared between calls for the same path.
// A missing or malformed file still gives a root, just an empty one, so a caller has to check its
// name lookups for null.
std::shared_ptr<Group> load(const std::string& path) {
    auto layout = parsed(path);
    auto root = std::make_shared<Group>(layout, true);
    Builder{layout, *root}.run();
    return root;
}

}  // namespace LayoutLoader
