/*
 * Builds sprites, animations and labels from picture names. Digits, quality icons and ship-type
 * icons load their atlas and then take a frame through frameOrPlaceholder, so a missing picture
 * still gives a sprite, while badges and portraits go through FileManager::loadImg. The two atlas
 * animations convert the texture name with translatePicResType and enter the atlas in
 * FileManager's cache list. Masks and outlines are drawn off-screen into a render texture that
 * becomes a new sprite. The corner placement reads the 4:3 flag, so the screen rule has to be
 * applied before it.
 */
#include "frame/SpriteHelpers.h"

#include "engine/Director.h"
#include "engine/SpriteFrameCache.h"
#include "frame/ConfigAtlas.h"
#include "frame/Config_LocaleText.h"
#include "frame/Convert.h"
#include "frame/FileManager.h"
#include "frame/LayoutLoader.h"
#include "frame/ScreenRule.h"
#include "platform/Log.h"

#include <fmt/format.h>

#include <array>
#include <cmath>

namespace GlobalSystem {

namespace {

// The text before the first occurrence of the ending + the replacement, when the path holds it.
bool replaceEnding(std::string& path, std::string_view ending, std::string_view with) {
    // The result tells the caller whether anything was replaced, which lets translatePicResType
    // chain several endings with || and stop at the first one that fits.
    auto at = path.find(ending);
    if (at == std::string::npos) return false;
    path.erase(at);
    path.append(with);
    return true;
}

std::string join(std::string_view a, std::string_view b) {
    std::string s(a);
    s.append(b);
    return s;
}

// The frame of a loaded atlas, else the engine's placeholder of that name, logged when a line is
// given.
std::shared_ptr<engine::Sprite> frameOrPlaceholder(const std::string& frame, std::string_view missingLog) {
    auto& cache = engine::SpriteFrameCache::instance();
    if (auto f = cache.getSpriteFrame(frame)) return engine::Sprite::createWithFrame(f);
    // With an empty log line the test stops before firstReportOfMissing, so a silent lookup
    // neither logs nor asks whether the name was reported before.
    if (!missingLog.empty() && engine::SpriteFrameCache::firstReportOfMissing(frame))
        platform::Log::write(join(missingLog, frame));
    return engine::Sprite::createWithFrame(cache.getOrPlaceholder(frame));
}

// The atlas `name` in `folder`: frame list folder + name + ".plist", texture folder + name + RES_FORMAT.
void loadNamedAtlas(std::string_view folder, std::string_view name) { FileManager::loadAtlasBase(join(folder, name)); }

// The text itself goes into the frame name, after its numeric value has been checked against 0 to
// 9. "7" gives the atlas name + "_7.png"; "12", "-3" or text that is no number gives the atlas
// name + "_negative.png".
std::shared_ptr<engine::Sprite> digit(std::string_view atlas, std::string_view text) {
    loadNamedAtlas(Config::RES_BATTLE_EFFECT_PATH, atlas);
    const auto value = Convert::asNumber(text);
    const bool isDigit = value && *value >= 0 && *value <= 9;
    const std::string frame = isDigit ? fmt::format("{}_{}.png", atlas, text) : fmt::format("{}_negative.png", atlas);
    auto sprite = frameOrPlaceholder(frame, "##########Error:BattleEffFrame is not Found, name:");
    // Without art a digit stands at a digit's size, so that a number reads as one and covers no
    // more of the ship than its figures do.
    if (sprite->isPlaceholder()) sprite->setContentSize({20, 30});
    return sprite;
}

}  // namespace

std::string translatePicResType(std::string_view path, bool frame) {
    if (path.empty()) return {};
    std::string out(path);
    if (frame) {
        // At most one ending is replaced, tried in this order; a path that already has ".png"
        // passes through unchanged.
        replaceEnding(out, ".jpg", ".png") || replaceEnding(out, ".pvr.ccz", ".png") || replaceEnding(out, ".pkm", ".png");
        // A path that holds a "#" is taken to be a frame name already and keeps everything in
        // front of its ending.
        if (out.find('#') == std::string::npos) {
            auto slash = out.find_last_of('/');
            out = std::string("#").append(slash == std::string::npos ? out : out.substr(slash + 1));
        }
    } else {
        replaceEnding(out, ".png", Config::RES_FORMAT) || replaceEnding(out, ".jpg", Config::RES_FORMAT);
    }
    return out;
}

// --- animations -----------------------------------------------------------------------------------
FrameAnimationResult addAnimationByPics(const std::string& plist, const std::string& texture, const std::string&,
                                        const std::string& prefix, int first, int count, double totalSeconds) {
    // The converted name is used for both the load and the cache list, so that the two entries
    // name the same texture. The atlas is loaded before the animation is made, because the
    // animation finds its frames by name.
    const std::string tex = translatePicResType(texture, false);
    FileManager::loadAtlas(plist, tex);
    FileManager::addCacheList(plist, tex);
    FrameAnimationResult out;
    out.animation = engine::makeFrameAnimation(prefix, first, count, totalSeconds);
    // An animation without frames still gives a sprite, an empty one, as front() must not be
    // called on an empty list.
    out.sprite = out.animation->frames.empty() ? engine::Sprite::create()
                                               : engine::Sprite::createWithFrame(out.animation->frames.front());
    return out;
}

std::shared_ptr<engine::SkeletonNode> addAnimationByBone(const std::string& texture, const std::string& plist,
                                                         const std::string& skeleton, const std::string& armature,
                                                         bool keep, std::function<void()> onComplete) {
    const std::string tex = translatePicResType(texture, false);
    FileManager::loadAtlas(plist, tex);
    FileManager::addCacheList(plist, tex);
    auto node = engine::SkeletonNode::create(skeleton, armature);
    // A kept armature gets neither the self-removal nor the listener, so onComplete is dropped
    // without being called when keep is true.
    if (!keep) {
        node->setRemoveOnComplete(true);
        // The callback is moved into the listener and lives as long as the listener does. Events
        // other than Complete are ignored, and an empty callback is allowed.
        node->onEvent([done = std::move(onComplete)](engine::SkeletonNode&, engine::SkeletonNode::Event e,
                                                     const std::string&) {
            if (e == engine::SkeletonNode::Event::Complete && done) done();
        });
    }
    return node;
}

std::shared_ptr<engine::ParticleNode> addParticial(const std::string& name) {
    auto p = engine::ParticleNode::create(join(Config::RES_PARTICLE_PATH, name) + ".plist");
    p->setPositionType(engine::ParticlePositionType::Relative);
    return p;
}

// --- digits and icons -----------------------------------------------------------------------------
std::shared_ptr<engine::Sprite> getNumberSprite(std::string_view d) { return digit(Config::ATLAS_DAMAGE_NUMBER, d); }
// The whole number is passed on as text and is not split into digits: 7 gives its digit, but 12
// and -3 both give the minus sign. A caller with a longer number asks for one sprite per digit.
std::shared_ptr<engine::Sprite> getNumberSprite(int d) { return getNumberSprite(std::to_string(d)); }
std::shared_ptr<engine::Sprite> getNumberCriSprite(std::string_view d) { return digit(Config::ATLAS_DAMAGE_CRI_NUMBER, d); }
std::shared_ptr<engine::Sprite> getNumberCriSprite(int d) { return getNumberCriSprite(std::to_string(d)); }

std::shared_ptr<engine::Sprite> getQualityIconByQuality(int quality) {
    // The atlas is loaded first so that the frame can be found. The empty log line means that an
    // unknown quality shows the placeholder without a message.
    loadNamedAtlas(Config::RES_BATTLE_EFFECT_PATH, Config::ATLAS_BATTLE_QUALITY);
    return frameOrPlaceholder(fmt::format("{}_{}.png", Config::ATLAS_BATTLE_QUALITY, quality), "");
}

std::shared_ptr<engine::Sprite> getShipTypeIcon(int shipType) {
    // The type is not range-checked here, unlike in getShipType: a type without a picture gives
    // the placeholder and a log line, not null.
    loadNamedAtlas(Config::LOCALLIZE_PATH, Config::ATLAS_SHIP_TYPE);
    return frameOrPlaceholder(fmt::format("{}_{}.png", Config::ATLAS_SHIP_TYPE, shipType),
                              "##########Error:ShipType is not Found, name:");
}

std::optional<std::string> getShipType(int shipType) {
    // The range check comes before the lookup, so no locale key is built for a type outside 1 to
    // 8.
    if (shipType < 1 || shipType > 8) return std::nullopt;
    return Config_LocaleText::lang("GlobalSystem_ShipType_" + std::to_string(shipType));
}

std::pair<std::string, std::optional<std::string>> getShipName(const std::string& name) {
    // Only the first "+" splits: "A+1+2" gives "A" and "+1+2", and a name that starts with "+"
    // gives an empty first part.
    const auto plus = name.find('+');
    if (plus == std::string::npos) return {name, std::nullopt};
    return {name.substr(0, plus), name.substr(plus)};
}

bool checkIsNPC(std::string_view id) {
    // Text that is not a whole number is not an NPC. The number is printed again without its sign
    // before its digits are counted, so neither a minus nor leading zeros count: 999999999 has 9
    // digits and gives true, 1000000000 has 10 and gives false.
    const auto number = Convert::asWhole(id);
    if (!number) return false;
    return std::to_string(*number < 0 ? -*number : *number).size() < 10;
}

std::shared_ptr<engine::Node> getSkillNameSprite(const std::vector<std::string>& frames) {
    // The glyph names are looked up as frames through their "#", so the atlas that holds them is
    // loaded before the loop.
    loadNamedAtlas(Config::LOCALLIZE_PATH, Config::ATLAS_SKILL_NAME);
    auto row = engine::Node::create();
    std::vector<std::shared_ptr<engine::Sprite>> glyphs;
    for (const auto& name : frames) glyphs.push_back(FileManager::loadImg("#" + name + ".png").sprite);
    // An empty list gives an empty node rather than null, and the early return keeps front() below
    // from being called on an empty vector.
    if (glyphs.empty()) return row;
    const float n = static_cast<float>(glyphs.size());
    // The first glyph's width is the step for the whole row, so the spacing is even only for
    // glyphs of equal width.
    const float w = glyphs.front()->contentSize().width;
    for (size_t i = 0; i < glyphs.size(); ++i) {
        // The first glyph's centre stands half a glyph inside the row's left end. With 3 glyphs of
        // width 40 the centres are -60 + 20 = -40, then 0, then 40.
        glyphs[i]->setPosition(-n * w / 2 + w / 2 + static_cast<float>(i) * w, 0);
        row->addChild(glyphs[i]);
    }
    return row;
}

std::shared_ptr<engine::Sprite> getCampIcon(int camp) {
    static constexpr std::array<std::string_view, 3> kBadges = {"Justice-insets.png", "Iron-insets.png",
                                                                "Glory-insets.png"};
    // The check has to come before the lookup, as camp - 1 is the array index: camps 1 to 3 read
    // entries 0 to 2.
    if (camp < 1 || camp > 3) return nullptr;
    return FileManager::loadImg(std::string(kBadges[camp - 1])).sprite;
}

std::shared_ptr<engine::Sprite> getCampIconBig(int camp) {
    static constexpr std::array<std::string_view, 3> kBadges = {"justice_03", "iron_03", "glory_03"};
    if (camp < 1 || camp > 3) return nullptr;
    // The table holds bare names here, so the ending is added at the load; getCampIcon's table
    // already includes it.
    return FileManager::loadImg(join(kBadges[camp - 1], ".png")).sprite;
}

std::shared_ptr<engine::Sprite> getHeadSmallIcon(int camp, int portrait) {
    // Only the portrait id is checked; the camp goes into the file name as given.
    if (portrait <= 0) return nullptr;
    return FileManager::loadImg(fmt::format("{}Picture-{}-{}{}", Config::RES_HEAD_PATH, camp, portrait, Config::RES_FORMAT))
        .sprite;
}

std::shared_ptr<engine::Sprite> getHeadBigIcon(int camp, int portrait) {
    if (portrait <= 0) return nullptr;
    // The last two digits of the id name the picture, without a leading zero: 1203 gives 3 and
    // 1215 gives 15. The check above is made on the full id, so 1200 passes it and asks for
    // picture 0.
    return FileManager::loadImg(
               fmt::format("{}person-{}-{}{}", Config::RES_HEAD_PATH, camp, portrait % 100, Config::RES_FORMAT))
        .sprite;
}

// --- masks and snapshots --------------------------------------------------------------------------
std::shared_ptr<engine::Sprite> createMaskBySprite(engine::Sprite& sprite, const std::string& maskPath) {
    // Works in two passes over one render target: first the mask is written, then a copy of the
    // sprite is multiplied by the alpha that the mask left there.
    auto mask = FileManager::loadImg(maskPath, std::nullopt, std::nullopt, true).sprite;
    // This is the sprite's size before its own scale, and the result has this size too. The copy
    // below does take the scale, so a sprite scaled above 1 is cut off at the target's edge.
    const engine::Size size = sprite.contentSize();
    auto target = engine::RenderTexture::create(size.width, size.height);
    const engine::Vec2 centre{size.width / 2, size.height / 2};

    const engine::Size ms = mask->contentSize();
    // The mask is stretched to cover the target on each axis separately: a mask 50 wide on a
    // sprite 100 wide gets the x scale 2. A mask side of 0 keeps the scale 1, which avoids a
    // division by zero.
    mask->setScale(ms.width > 0 ? size.width / ms.width : 1, ms.height > 0 ? size.height / ms.height : 1);
    mask->setPosition(centre);
    // The mask replaces the target; the sprite is then written through the mask's alpha.
    mask->setBlendFunc({engine::BlendFactor::One, engine::BlendFactor::Zero});

    sprite.setPosition(centre);
    // A copy is drawn, so that the sprite keeps its parent and its own blending.
    auto copy = engine::Sprite::createWithFrame(sprite.spriteFrame());
    copy->setPosition(centre);
    copy->setScale(sprite.scaleX(), sprite.scaleY());
    copy->setRotation(sprite.rotation());
    copy->setFlippedX(sprite.isFlippedX());
    copy->setFlippedY(sprite.isFlippedY());
    copy->setColor(sprite.color());
    copy->setOpacity(sprite.opacity());
    // The source is weighted with the alpha already in the target and the old colour is dropped,
    // so the sprite shows where the mask is opaque and vanishes where the mask is transparent.
    copy->setBlendFunc({engine::BlendFactor::DstAlpha, engine::BlendFactor::Zero});

    auto scene = engine::Node::create();
    // The mask has to be added before the copy, as children of equal order are drawn in the order
    // they were added and the copy's blending reads the mask's alpha.
    scene->addChild(mask);
    scene->addChild(copy);
    target->render(*scene);
    return engine::Sprite::createWithTexture(target->texture());
}

std::shared_ptr<engine::Sprite> createMaskByScene(engine::Node& node) { return engine::RenderTexture::snapshot(node); }

// --- outlined labels ------------------------------------------------------------------------------
void StrokeLabel::setContentSize(engine::Size s) {
    // The base class stores the new size first, because rebuild reads contentSize. Rebuilding from
    // here is what makes the outline follow a change of text, font or box.
    engine::Label::setContentSize(s);
    rebuild();
}

// Draws the outline anew as a picture. It does nothing until createStrokeTTF sets m_ready, and
// with empty text it only removes the old outline.
void StrokeLabel::rebuild() {
    if (!m_ready) return;
    if (m_outline) {
        // The old outline leaves the tree before a new one is made, otherwise outlines of earlier
        // texts would pile up behind the label.
        removeChild(m_outline);
        m_outline.reset();
    }
    if (string().empty()) return;
    const engine::Size s = contentSize();
    const float w = m_outlineWidth;
    // The target has a margin of one outline width on each side, which the shifted copies need: a
    // label of 100 by 20 with width 2 gives 104 by 24.
    auto target = engine::RenderTexture::create(s.width + 2 * w, s.height + 2 * w);
    auto copies = engine::Node::create();
    for (int dx = -1; dx <= 1; ++dx) {
        for (int dy = -1; dy <= 1; ++dy) {
            // Eight copies surround the label's own place, one step left, right, up, down and
            // along the diagonals. The middle one is left out because the label itself is drawn
            // there.
            if (dx == 0 && dy == 0) continue;
            auto c = engine::Label::create(string(), fontFile(), fontSize(), dimensions(), alignment(), verticalAlignment());
            // The copies need the label's shrink limit as well, or a long text would be shrunk in
            // the label but not in its outline.
            c->setShrinkToWidth(shrinkWidth());
            c->setAnchorPoint({0, 0});
            // With the anchor in the lower left corner, the unshifted place would be (w, w). With
            // w = 2 the copies stand at 0, 2 or 4 on each axis, so no position is negative.
            c->setPosition(w + static_cast<float>(dx) * w, w + static_cast<float>(dy) * w);
            c->setColor(m_outlineColor);
            copies->addChild(c);
        }
    }
    target->render(*copies);
    m_outline = engine::Sprite::createWithTexture(target->texture());
    // Centring the larger picture on the label makes its margin stick out equally on all sides;
    // the order -1 in addChild puts it behind the text.
    m_outline->setPosition(s.width / 2, s.height / 2);
    addChild(m_outline, -1);
}

// Sets all properties while m_ready is still false, so that the setters don't render outlines of a
// half-configured label. Then it sets m_ready, and the text that follows triggers the outline; a
// text set before m_ready would stay without one.
std::shared_ptr<StrokeLabel> createStrokeTTF(const std::string& text, const std::string& font, float size,
                                             engine::Color3B color, engine::TextAlign align,
                                             std::optional<engine::Vec2> position, engine::Color3B outlineColor,
                                             float outlineWidth) {
    auto l = std::make_shared<StrokeLabel>();
    l->setFontFile(font);
    l->setFontSize(size);
    l->setAlignment(align);
    l->setColor(color);
    // The outline is a child node, so it fades with the label only when opacity cascades.
    l->setCascadeOpacityEnabled(true);
    l->m_outlineColor = outlineColor;
    // A width of 0 or less falls back to 2, so this function can't make a label without an outline
    // by width.
    l->m_outlineWidth = outlineWidth > 0 ? outlineWidth : 2;
    l->m_ready = true;
    l->setString(text);
    if (position) l->setPosition(*position);
    return l;
}

TopAndBottom getTopAndBottom() {
    // The flag is false until the screen rule has run; a call before that gets the display's edges
    // even on a 4:3 screen.
    if (Config::CONFIG_4_3()) return {Config::CONFIG_RES_HEIGHT / 2, -Config::CONFIG_RES_HEIGHT / 2};
    const float half = engine::Director::instance().visibleSize().height / 2;
    return {half, -half};
}

void setUIFromFreeSizeWindow(engine::Node* layout) {
    if (!layout) return;
    // A layout from the loader finds its corners through its own name table, any other node
    // through its direct children.
    const auto* group = dynamic_cast<const LayoutLoader::Group*>(layout);
    const float right = engine::Director::instance().visibleSize().width / 2, left = -right;
    const TopAndBottom tb = getTopAndBottom();
    struct Corner {
        const char* name;
        bool left, top;
    };
    for (const Corner& c : {Corner{"topLeft", true, true}, Corner{"topRight", false, true},
                            Corner{"bottomLeft", true, false}, Corner{"bottomRight", false, false}}) {
        engine::Node* n = group ? group->named(c.name) : layout->getChildByName(c.name);
        if (!n) continue;
        // The absolute value keeps the half size positive for a node mirrored by a negative scale.
        const float w = n->contentSize().width * std::abs(n->scaleX()) / 2;
        const float h = n->contentSize().height * std::abs(n->scaleY()) / 2;
        // Subtracting half the size places the node's centre, which suits nodes anchored in the
        // middle. On a display 960 wide the right edge is 480, so a node 100 wide at scale -1
        // stands at x = 430 on the right and at -430 on the left.
        n->setPosition(c.left ? left + w : right - w, c.top ? tb.top - h : tb.bottom + h);
    }
}

}  // namespace GlobalSystem
