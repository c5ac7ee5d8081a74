/*
 * Builds tappable text from plain labels, with a second label of stretched characters as the
 * underline. addTextLink clears earlier nodes of the same names or tags, places underline and
 * text, then puts the tap on the text or on a separate area over both. linkLabel instead turns an
 * existing label into a link and narrows the tap to the lines it draws.
 */
#include "toolkit/TextLink.h"

#include "engine/Label.h"
#include "frame/Config.h"
#include "toolkit/TouchRules.h"

#include <algorithm>
#include <utility>

namespace toolkit {

namespace {

// Loops because several children may share a name or tag. An empty name or a tag of -1 means none,
// and skips that search.
void removeEarlier(engine::Node& parent, const std::string& name, int tag) {
    if (!name.empty())
        while (engine::Node* old = parent.getChildByName(name)) old->removeFromParent();
    if (tag != -1)
        while (engine::Node* old = parent.getChildByTag(tag)) old->removeFromParent();
}

void identify(engine::Node& n, const std::string& name, int tag) {
    if (!name.empty()) n.setName(name);
    if (tag != -1) n.setTag(tag);
}

// Whether the world point lies on a line of text the label draws.
bool onDrawnText(engine::Label& label, engine::Vec2 world) {
    // The line offsets are in the label's own space, so the point is brought there before
    // comparing.
    const engine::Vec2 p = label.convertToNodeSpace(world);
    return std::any_of(label.lines().begin(), label.lines().end(), [&label, p](const engine::Label::Line& line) {
        return !line.text.empty() && engine::Rect{line.offset, {line.width, label.lineHeight()}}.containsPoint(p);
    });
}

}  // namespace

void linkLabel(engine::Label* label, std::function<void()> onTap) {
    if (!label) return;
    TapRules rules;
    // The cast holds because onTapped passes back the node the handler was set on, which is this
    // label.
    rules.on = [](engine::Node& n, engine::Vec2 p) { return onDrawnText(static_cast<engine::Label&>(n), p); };
    onTapped(label, std::move(onTap), std::move(rules));
}

engine::Label* addUnderline(engine::Node* parent, engine::Label& text, const Underline& u, int z) {
    if (!parent) return nullptr;
    removeEarlier(*parent, u.name, u.tag);
    auto line = engine::Label::create(u.text, text.fontFile(), u.fontSize > 0 ? u.fontSize : text.fontSize());
    identify(*line, u.name, u.tag);
    line->setColor(text.color());
    line->setAnchorPoint(text.anchorPoint());
    line->setPosition(text.position().x, text.position().y - u.drop);
    // Scaled about the shared anchor, it spans what the text spans.
    if (line->textWidth() > 0 && text.textWidth() > 0) line->setScaleX(text.textWidth() / line->textWidth());
    parent->addChild(line, z);
    // The parent's child list keeps the label alive, so the returned pointer lasts only as long as
    // the label stays there.
    return line.get();
}

PlacedLink addTextLink(engine::Node* parent, const TextLink& link, std::function<void()> onTap) {
    PlacedLink out;
    if (!parent) return out;
    removeEarlier(*parent, link.name, link.tag);
    removeEarlier(*parent, link.touchArea, -1);
    auto text = engine::Label::create(link.text, std::string(Config::RES_FONT_UI_PATH), link.fontSize);
    identify(*text, link.name, link.tag);
    text->setColor(link.colour);
    text->setAnchorPoint(link.anchor);
    text->setPosition(link.at);
    // The underline first: the text is drawn over it.
    out.underline = addUnderline(parent, *text, link.underline, link.z);
    parent->addChild(text, link.z);
    out.text = text.get();
    out.touched = text.get();
    if (!link.touchArea.empty()) {
        // Both boxes are in the parent's space, and the underline's already includes its stretch,
        // so the union can serve directly as the area's position and size.
        const engine::Rect both = text->boundingBox().unionWith(out.underline->boundingBox());
        auto area = engine::Node::create();
        area->setName(link.touchArea);
        area->setAnchorPoint({0, 0});
        area->setContentSize(both.size);
        area->setPosition(both.origin);
        parent->addChild(area, link.z);
        out.touched = area.get();
    }
    onTapped(out.touched, std::move(onTap));
    return out;
}

}  // namespace toolkit
