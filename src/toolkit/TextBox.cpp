#include "toolkit/TextBox.h"

#include "toolkit/BasePanel.h"

#include "engine/Font.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace TextBox {

namespace {

// The clip a kept label stands in. It remembers how the label aligned its text before it was
// kept, which it keeps again whenever the text fits its box; it passes the holder's fades and
// tints on to the label, as the holder would.
class Clip : public engine::ClippingNode {
public:
    explicit Clip(engine::VerticalAlign fits) : m_fits(fits) {
        setName(kClipName);
        setCascadeOpacityEnabled(true);
        setCascadeColorEnabled(true);
    }
    engine::VerticalAlign fits() const { return m_fits; }
    // The text the label was given and what of it the box shows, when a word had to be cut; the
    // label's own type size and the smaller one it was drawn at to fit (0: none).
    std::string given, shown;
    float own = 0, shrunk = 0;

private:
    engine::VerticalAlign m_fits;
};

// Below this a name drawn smaller to fit its box cannot be read, as for captions.
constexpr float kReadableSize = 11;
constexpr const char* kEllipsis = "\xE2\x80\xA6";

bool separator(char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t'; }

// The words of the text (runs between blanks and line breaks), as [begin, end) of its bytes.
std::vector<std::pair<std::size_t, std::size_t>> words(const std::string& text, std::size_t end) {
    std::vector<std::pair<std::size_t, std::size_t>> out;
    for (std::size_t i = 0; i < end;) {
        while (i < end && separator(text[i])) ++i;
        const std::size_t from = i;
        while (i < end && !separator(text[i])) ++i;
        if (i > from) out.emplace_back(from, i);
    }
    return out;
}

// A word the wrapper may only break between its letters: wider than the box, and of a script
// written with spaces (CJK lines break between any two characters anyway).
bool tooWide(const std::string& font, float size, std::string_view word, float width) {
    for (unsigned char c : word)
        if (c >= 0xE3 && c <= 0xEF) return false;  // CJK and its punctuation in UTF-8
    return engine::Font::measure(font, size, word).width > width;
}

// The longest start of the word that fits the width with an ellipsis after it.
std::string cut(const std::string& font, float size, std::string_view word, float width) {
    std::size_t keep = 0;
    for (std::size_t i = 0; i < word.size();) {
        std::size_t next = i + 1;
        while (next < word.size() && (static_cast<unsigned char>(word[next]) & 0xC0) == 0x80) ++next;
        if (engine::Font::measure(font, size, std::string(word.substr(0, next)) + kEllipsis).width > width) break;
        keep = next;
        i = next;
    }
    return std::string(word.substr(0, keep)) + kEllipsis;
}

// What the label shows of the text: a word its box cannot hold on a line of its own (a name of
// sixteen wide letters) would be broken between its letters, with the rest hidden below the box.
// A box of one line draws its first line smaller instead, down to the readable size; what still
// does not fit there, and such a word in a taller box, is cut with an ellipsis.
std::string fitWords(engine::Label& label, const std::string& text, float size) {
    const engine::Size box = label.dimensions();
    if (box.width <= 0 || text.empty()) return text;
    const std::string& font = label.fontFile();
    const auto all = words(text, text.size());
    if (std::none_of(all.begin(), all.end(), [&](const auto& w) {
            return tooWide(font, size, std::string_view(text).substr(w.first, w.second - w.first), box.width);
        }))
        return text;
    float drawn = size;
    if (box.height > 0 && box.height < 2 * engine::Font::lineHeight(font, size)) {
        const auto first = words(text, std::min(text.find('\n'), text.size()));
        const float smallest = std::min(kReadableSize, size);
        for (drawn = std::floor(size); drawn > smallest; drawn -= 0.5f) {
            const bool fits = std::none_of(first.begin(), first.end(), [&](const auto& w) {
                return tooWide(font, drawn, std::string_view(text).substr(w.first, w.second - w.first), box.width);
            });
            if (fits) break;
        }
        drawn = std::max(drawn, smallest);
        label.setFontSize(drawn);
    }
    std::string out;
    std::size_t at = 0;
    for (const auto& [from, to] : all) {
        out.append(text, at, from - at);
        const std::string_view word = std::string_view(text).substr(from, to - from);
        out += tooWide(font, drawn, word, box.width) ? cut(font, drawn, word, box.width) : std::string(word);
        at = to;
    }
    out.append(text, at, std::string::npos);
    return out;
}

}  // namespace

void keep(engine::Label* label) {
    if (!label || !label->parent()) return;
    auto* clip = dynamic_cast<Clip*>(label->parent());
    if (!clip) {
        engine::Node* holder = label->parent();
        auto made = std::make_shared<Clip>(label->verticalAlignment());
        holder->addChild(made, label->localZOrder());
        made->addChild(label->shared_from_this(), label->localZOrder());
        clip = made.get();
    }
    // The text as given, also when this keeps a label whose words it cut before.
    const std::string given = !clip->shown.empty() && label->string() == clip->shown ? clip->given : label->string();
    if (clip->shrunk > 0 && label->fontSize() == clip->shrunk) label->setFontSize(clip->own);
    else clip->own = label->fontSize();
    const std::string shown = fitWords(*label, given, clip->own);
    clip->shrunk = label->fontSize() != clip->own ? label->fontSize() : 0;
    clip->given = shown == given ? std::string() : given;
    clip->shown = shown == given ? std::string() : shown;
    if (shown != label->string()) label->setString(shown);
    // The clip stands at the holder's origin, so the label's box in the clip is its box in the
    // holder, wherever the label is moved.
    const bool overflows = label->textHeight() > label->dimensions().height && label->dimensions().height > 0;
    label->setVerticalAlignment(overflows ? engine::VerticalAlign::Top : clip->fits());
    engine::Rect box = label->boundingBox();
    if (overflows && label->lineHeight() > 0) {
        // Whole lines from the top: no sliver of the first line the box cannot hold shows under the
        // last one it can, and a box lower than one line still shows that line whole.
        const float line = label->lineHeight() * std::abs(label->scaleY());
        const float height = std::max(1.0f, std::floor(box.size.height / line)) * line;
        box = {box.minX(), box.maxY() - height, box.size.width, height};
    }
    clip->setClippingRegion(box);
}

void set(engine::Node* node, const std::string& text) {
    auto* label = dynamic_cast<engine::Label*>(node);
    if (!label) return;
    label->setString(text);
    keep(label);
}

void set(engine::Node* root, std::string_view name, const std::string& text) {
    set(root ? toolkit::findWidget(root, name) : nullptr, text);
}

std::shared_ptr<engine::Node> addClipped(engine::Node* holder, const ColorLabel& block, engine::Vec2 at, float width,
                                         float height) {
    if (!holder || !block.layer()) return nullptr;
    // What the block drew, from its left edge (the origin of its content node).
    float widest = width;
    for (const auto& child : block.rt()->children()) widest = std::max(widest, child->boundingBox().maxX());
    auto clip = engine::ClippingNode::create({at.x, at.y - height, widest, height});
    clip->setName(kClipName);
    block.layer()->setPosition(at);
    clip->addChild(block.layer());
    holder->addChild(clip);
    return clip;
}

}  // namespace TextBox
