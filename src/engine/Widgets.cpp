/*
 * Turns touches into presses, taps and text editing, and keeps what each widget shows in step with
 * its state. The constructors install a touch handler that claims a touch at Began and acts at
 * Ended only when it was not cancelled and lies in the widget's own box. Button and CheckBox
 * choose their picture in showState, and EditBox lays out its label in refresh, both working from
 * stored fields. Callbacks are copied to a local before the call, so one may replace itself while
 * it runs.
 */
#include "engine/Widgets.h"

#include "engine/ClippingNode.h"
#include "engine/Director.h"
#include "engine/Font.h"
#include "engine/SpriteFrameCache.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace engine {

namespace {

// The dispatcher offers a touch by the cascade box, which children can widen; this narrows it to
// the node's own content size, with its scale and its ancestors' applied.
bool ownBoxContains(Node& n, Vec2 world) {
    const Size s = n.contentSize();
    return n.nodeToWorldTransform().applyToRect({0, 0, s.width, s.height}).containsPoint(world);
}

// Claims a touch that begins inside the node's own box and reports a tap (ended inside).
template <class T>
Node::TouchHandler tapHandler(bool (T::*enabled)() const, void (*tapped)(T&)) {
    // The cast holds only because each widget installs the handler on itself, with its own type as
    // T.
    return [enabled, tapped](Node& self, const Touch& t) {
        auto& w = static_cast<T&>(self);
        if (t.phase == TouchPhase::Began) return (w.*enabled)() && ownBoxContains(self, t.location);
        // Enabled is asked again, since the widget may have been disabled while the finger was
        // down.
        if (t.phase == TouchPhase::Ended && !t.cancelled && (w.*enabled)() && ownBoxContains(self, t.location))
            tapped(w);
        return true;
    };
}

// Counts code points by skipping UTF-8 continuation bytes (10xxxxxx): "é" is two bytes and counts
// as one.
size_t utf8Length(std::string_view s) {
    return static_cast<size_t>(std::count_if(s.begin(), s.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

// The first n code points.
std::string utf8Prefix(const std::string& s, size_t n) {
    size_t count = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        if ((s[i] & 0xC0) != 0x80) {
            // Cuts only where a code point starts, so no sequence is split: for "aéb" and n = 2
            // the third start byte is at index 3, giving the three bytes of "aé".
            if (count == n) return s.substr(0, i);
            ++count;
        }
    }
    return s;
}

// A disabled picture without art that its name calls grey ("receive_btn_gray.png"): its
// placeholder alone would read as one more live button.
bool greyWithoutArt(const SpriteFramePtr& f) {
    if (!f || !(f->placeholder || (f->texture && f->texture->placeholder))) return false;
    std::string name = f->name;
    // The unsigned char matters: tolower on a negative char is undefined.
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return name.find("gray") != std::string::npos || name.find("grey") != std::string::npos;
}

}  // namespace

// --- Button -------------------------------------------------------------------------------------
Button::Button() {
    setTouchHandler([](Node& self, const Touch& t) { return static_cast<Button&>(self).handleTouch(t); });
}

std::shared_ptr<Button> Button::create(const std::string& normal, const std::string& pressed,
                                       const std::string& disabled) {
    auto b = std::make_shared<Button>();
    b->setImages(normal, pressed, disabled);
    return b;
}

void Button::setImages(const std::string& normal, const std::string& pressed, const std::string& disabled) {
    m_normal = frameFor(normal);
    // An empty name shares the normal frame's pointer. That equality is what setEnabled and
    // setPlaceholderSize later read as "no picture of its own".
    m_pressedFrame = pressed.empty() ? m_normal : frameFor(pressed);
    m_disabled = disabled.empty() ? m_normal : frameFor(disabled);
    // No setEnabled is needed on this path, as setPlaceholderSize ends with it.
    if (m_placeholderSize.width > 0) return setPlaceholderSize(m_placeholderSize);  // a screen swapping images
    setEnabled(m_enabled);  // greyed or not by the new disabled picture
}

void Button::setDisabledImage(const std::string& disabled) {
    m_disabled = disabled.empty() ? m_normal : frameFor(disabled);
    setEnabled(m_enabled);  // greyed only while it has no picture of its own
    if (m_placeholderSize.width > 0) setPlaceholderSize(m_placeholderSize);
}

void Button::setPlaceholderSize(Size s) {
    m_placeholderSize = s;
    auto resize = [s](SpriteFramePtr& f) {
        if (f && (f->placeholder || (f->texture && f->texture->placeholder)) && !(f->originalSize == s))
            f = SpriteFrameCache::instance().getOrPlaceholder(f->name, s);
    };
    // Sharing is noted before any frame is swapped. Once m_normal is replaced the pointers would
    // differ, and a button without a disabled picture would no longer count as needing grey.
    const bool samePressed = m_pressedFrame == m_normal, sameDisabled = m_disabled == m_normal;
    resize(m_normal);
    if (samePressed) m_pressedFrame = m_normal; else resize(m_pressedFrame);
    if (sameDisabled) m_disabled = m_normal; else resize(m_disabled);
    // With the frame cleared, showState sets one again even when the chosen pointer is the same as
    // before.
    setSpriteFrame(SpriteFramePtr{});
    setEnabled(m_enabled);
}

// Also called with an unchanged value, to judge the greying afresh after a picture change.
void Button::setEnabled(bool on) {
    m_enabled = on;
    const bool grey = !on && (m_disabled == m_normal || greyWithoutArt(m_disabled));
    // Colour and cascade flag are saved only on the change into grey. Disabling twice therefore
    // keeps the real colour instead of saving the grey one over it.
    if (grey != m_greyed) {
        m_greyed = grey;
        if (grey) {
            m_colorBeforeGrey = color();
            m_cascadeBeforeGrey = isCascadeColorEnabled();
            setColor({128, 128, 128});
            setCascadeColorEnabled(true);
        } else {
            setColor(m_colorBeforeGrey);
            setCascadeColorEnabled(m_cascadeBeforeGrey);
        }
    }
    showState();
}

// Disabled wins over pressed. A null frame leaves the current picture in place.
void Button::showState() {
    const SpriteFramePtr& f = !m_enabled ? m_disabled : (m_shownPressed ? m_pressedFrame : m_normal);
    if (f && f != spriteFrame()) setSpriteFrame(f);
}

bool Button::inside(Vec2 world) { return ownBoxContains(*this, world); }

// m_pressed lasts for the whole touch, while m_shownPressed follows the finger in and out of the
// box.
bool Button::handleTouch(const Touch& t) {
    switch (t.phase) {
        case TouchPhase::Began: {
            if (!m_enabled || !inside(t.location)) return false;
            m_pressed = m_shownPressed = true;
            // The scale is saved, not divided back later, so it returns exactly: 2 with a factor
            // of 0.9 shows at 1.8 and goes back to 2.
            m_scaleBeforeX = scaleX();
            m_scaleBeforeY = scaleY();
            if (m_pressedScale != 1.0f) setScale(m_scaleBeforeX * m_pressedScale, m_scaleBeforeY * m_pressedScale);
            showState();
            if (auto h = m_onPressed) h(*this);
            return true;
        }
        case TouchPhase::Moved:
            if (m_pressed) {
                m_shownPressed = inside(t.location);
                showState();
            }
            return true;
        case TouchPhase::Ended: {
            if (!m_pressed) return true;
            m_pressed = m_shownPressed = false;
            if (m_pressedScale != 1.0f) setScale(m_scaleBeforeX, m_scaleBeforeY);
            showState();
            // Decided after the scale is restored, so the full-size box counts, and before the
            // released handler runs, so nothing that handler changes can alter the outcome.
            const bool click = !t.cancelled && m_enabled && inside(t.location);
            // Holds the button alive through both callbacks; lock gives null, not an exception,
            // when no shared_ptr owns it.
            auto keep = weak_from_this().lock();  // a handler may remove the button
            if (auto h = m_onReleased) {
                m_releaseCancelled = t.cancelled;
                h(*this);
                m_releaseCancelled = false;
            }
            if (click)
                if (auto h = m_onClicked) h(*this);
            return true;
        }
    }
    return true;
}

// --- CheckBox -----------------------------------------------------------------------------------
CheckBox::CheckBox() {
    setTouchHandler(tapHandler<CheckBox>(&CheckBox::isEnabled, [](CheckBox& c) {
        // The state flips first, so the handler already sees the new value.
        c.setSelected(!c.isSelected());
        if (auto h = c.m_onChanged) h(c, c.isSelected());
    }));
}

std::shared_ptr<CheckBox> CheckBox::create(const std::string& on, const std::string& off, const std::string& disabled) {
    auto c = std::make_shared<CheckBox>();
    c->m_on = frameFor(on);
    c->m_off = frameFor(off);
    // Null, unlike Button's shared pointer, means that a disabled box keeps showing its on or off
    // picture.
    c->m_disabled = disabled.empty() ? nullptr : frameFor(disabled);
    c->showState();
    return c;
}

void CheckBox::setPlaceholderSize(Size s) {
    for (SpriteFramePtr* f : {&m_on, &m_off, &m_disabled}) {
        const bool missing = *f && ((*f)->placeholder || ((*f)->texture && (*f)->texture->placeholder));
        if (missing && !((*f)->originalSize == s)) *f = SpriteFrameCache::instance().getOrPlaceholder((*f)->name, s);
    }
    setSpriteFrame(SpriteFramePtr{});
    showState();
}

void CheckBox::setSelected(bool on) {
    m_selected = on;
    showState();
}

void CheckBox::setEnabled(bool on) {
    m_enabled = on;
    showState();
}

void CheckBox::showState() {
    SpriteFramePtr f = m_selected ? m_on : m_off;
    if (!m_enabled && m_disabled) f = m_disabled;
    if (f && f != spriteFrame()) setSpriteFrame(f);
}

// --- MenuItemLabel ------------------------------------------------------------------------------
MenuItemLabel::MenuItemLabel() {
    // Without a tap handler an enabled label still claims the touch.
    setTouchHandler(tapHandler<MenuItemLabel>(&MenuItemLabel::isEnabled, [](MenuItemLabel& m) {
        if (auto h = m.m_onTap) h(m);
    }));
}

std::shared_ptr<MenuItemLabel> MenuItemLabel::create(const std::string& text, const std::string& fontFile, float size,
                                                     Handler onTap) {
    auto m = std::make_shared<MenuItemLabel>();
    m->setFontSize(size);
    m->setFontFile(fontFile);
    m->setString(text);
    m->m_onTap = std::move(onTap);
    return m;
}

// --- EditBox ------------------------------------------------------------------------------------
EditBox::EditBox() {
    setAnchorPoint({0.5f, 0.5f});
    m_label = Label::create("", "", 24, {}, TextAlign::Left, VerticalAlign::Center);
    m_label->setAnchorPoint({0, 0});
    // The text stands in the box: one line runs on past its width rather than wrapping, and only
    // what lies inside shows.
    m_clip = ClippingNode::create({0, 0, 0, 0});
    m_clip->setAnchorPoint({0, 0});
    addChild(m_clip, 1);
    m_clip->addChild(m_label);
    // The box has no enabled flag of its own; the inherited touch flag serves as one.
    setTouchHandler(tapHandler<EditBox>(&EditBox::isTouchEnabled, [](EditBox& e) { e.beginEditing(); }));
}

std::shared_ptr<EditBox> EditBox::create(Size size, const std::string& background) {
    auto e = std::make_shared<EditBox>();
    if (!background.empty()) {
        e->m_background = Scale9Sprite::create(background);
        e->m_background->setAnchorPoint({0, 0});
        e->addChild(e->m_background, 0);
    }
    // Comes after the background is attached, so that it is stretched to the size too.
    e->setContentSize(size);
    return e;
}

void EditBox::setContentSize(Size s) {
    Node::setContentSize(s);
    if (m_background) m_background->setContentSize(s);
    if (m_clip) m_clip->setClippingRegion({0, 0, s.width, s.height});
    refresh();
}

void EditBox::setMultiLine(bool on) {
    if (on == m_multiLine) return;
    m_multiLine = on;
    // The one-line branch of refresh leaves the vertical alignment alone, so it is put back here.
    if (!on) m_label->setVerticalAlignment(VerticalAlign::Center);
    refresh();
}

void EditBox::setText(const std::string& text) {
    m_text = text;
    refresh();
}

void EditBox::setPlaceholder(const std::string& text) {
    m_placeholder = text;
    refresh();
}

void EditBox::setPasswordMode(bool on) {
    m_password = on;
    refresh();
}

void EditBox::setFont(const std::string& file, float size) {
    m_label->setFontFile(file);
    m_label->setFontSize(size);
}

void EditBox::setFontColor(Color3B c) {
    m_fontColor = c;
    refresh();
}

void EditBox::setPlaceholderColor(Color3B c) {
    m_placeholderColor = c;
    refresh();
}

void EditBox::refresh() {
    if (m_text.empty()) {
        m_label->setString(m_placeholder);
        m_label->setColor(m_placeholderColor);
    } else {
        // One star per code point, not per byte. A placeholder is never masked.
        m_label->setString(m_password ? std::string(utf8Length(m_text), '*') : m_text);
        m_label->setColor(m_fontColor);
    }
    const Size box = contentSize();
    if (m_multiLine) {
        m_label->setDimensions(box);
        m_label->setPositionX(0);
        // From the top; while typing past the bottom, the lines being typed stay in view.
        m_label->setVerticalAlignment(VerticalAlign::Top);
        // Measured after the text and wrapping width are set, since both decide the height.
        if (m_editing && m_label->textHeight() > box.height)
            m_label->setVerticalAlignment(VerticalAlign::Bottom);
        return;
    }
    // One line is never wrapped: from its start, and while the player types past the box's width,
    // its end stays in view.
    m_label->setDimensions({0, box.height});
    // A 260 wide text in a 200 wide box is 60 over: while editing the label moves to x = -60, so
    // its end meets the right edge. Otherwise it stays at 0.
    const float over = m_label->textWidth() - box.width;
    m_label->setPositionX(m_editing && over > 0 ? -over : 0);
}

void EditBox::emit(Event e) {
    if (auto h = m_handler) h(*this, e);
}

void EditBox::beginEditing() {
    if (m_editing) return;
    // Set before the backend and the handler are called, so a nested beginEditing returns at once.
    m_editing = true;
    Director::instance().backend().textInputStarted(*this);
    emit(Event::Began);
    refresh();
}

// Takes the whole new text, not an addition. Changed is sent even if the cut leaves the text as it
// was.
void EditBox::typeText(const std::string& text) {
    m_text = m_maxLength > 0 ? utf8Prefix(text, static_cast<size_t>(m_maxLength)) : text;
    refresh();
    emit(Event::Changed);
}

void EditBox::endEditing() {
    if (!m_editing) return;
    // Cleared first, so a second end arriving from the backend or a handler does nothing, and
    // refresh shows the line from its start again.
    m_editing = false;
    Director::instance().backend().textInputEnded(*this);
    // The Ended handler may drop the box, and Return is still to be sent from it.
    auto keep = weak_from_this().lock();
    refresh();
    emit(Event::Ended);
    emit(Event::Return);
}

void EditBox::pressReturn() {
    if (!m_editing) return;
    if (m_multiLine)
        typeText(m_text + "\n");
    else
        endEditing();
}

void EditBox::enterText(const std::string& text) {
    beginEditing();
    typeText(text);
    endEditing();
}

// --- ProgressBar --------------------------------------------------------------------------------
std::shared_ptr<ProgressBar> ProgressBar::create(const std::string& image) {
    auto p = std::make_shared<ProgressBar>();
    p->setSpriteFrame(frameFor(image));
    return p;
}

// The finite check comes first because clamp would pass NaN through. 150 becomes 100, but infinity
// becomes 0.
void ProgressBar::setPercentage(float p) { m_percent = std::isfinite(p) ? std::clamp(p, 0.0f, 100.0f) : 0.0f; }

}  // namespace engine
