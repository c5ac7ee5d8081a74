#pragma once
// Interactive widgets: Button, CheckBox, MenuItemLabel (tappable text), EditBox (text input, one
// line or several) and ProgressBar.
//
// The tappable widgets claim a touch that begins inside their own box while they are enabled,
// and swallow it; a disabled one lets the touch through to what lies beneath.

#include "engine/Label.h"
#include "engine/Sprite.h"
#include "engine/Touch.h"

#include <functional>
#include <memory>
#include <string>

namespace engine {

class ClippingNode;

class Button : public Sprite {
public:
    using Handler = std::function<void(Button&)>;

    Button();
    // Images as for Sprite; an empty pressed or disabled image shows the normal one.
    static std::shared_ptr<Button> create(const std::string& normal, const std::string& pressed = "",
                                          const std::string& disabled = "");
    void setImages(const std::string& normal, const std::string& pressed, const std::string& disabled);
    // Only the disabled picture, the others kept (empty: the normal one, shown greyed).
    void setDisabledImage(const std::string& disabled);
    // The size its pictures without art are drawn at (64x64 unless set); pictures with art keep
    // their own.
    void setPlaceholderSize(Size s);

    // Without a picture of its own for the disabled state, or with a grey one that has no art, a
    // disabled button and what it holds (its caption) are shown greyed.
    void setEnabled(bool on);
    bool isEnabled() const { return m_enabled; }
    bool isPressed() const { return m_pressed; }
    // Factor applied to the scale while pressed (1 = no change).
    void setPressedScale(float f) { m_pressedScale = f; }
    float pressedScale() const { return m_pressedScale; }

    // Pressed: a touch began on the button. Released: that touch ended (anywhere) or was
    // cancelled; either way the pressed look comes off. Clicked: it ended on the button.
    void onPressed(Handler h) { m_onPressed = std::move(h); }
    void onReleased(Handler h) { m_onReleased = std::move(h); }
    void onClicked(Handler h) { m_onClicked = std::move(h); }
    // While the released handler runs: the engine took the touch away (a list took it as its
    // drag, a screen opened over it), so a release that acts does nothing.
    bool isReleaseCancelled() const { return m_releaseCancelled; }

private:
    bool handleTouch(const Touch& t);
    void showState();
    bool inside(Vec2 world);

    SpriteFramePtr m_normal, m_pressedFrame, m_disabled;
    bool m_enabled = true;
    Size m_placeholderSize;  // 0: the caches' default
    bool m_greyed = false;
    Color3B m_colorBeforeGrey;
    bool m_cascadeBeforeGrey = false;
    bool m_pressed = false;
    bool m_shownPressed = false;
    bool m_releaseCancelled = false;
    float m_pressedScale = 1.0f;
    float m_scaleBeforeX = 1, m_scaleBeforeY = 1;
    Handler m_onPressed, m_onReleased, m_onClicked;
};

class CheckBox : public Sprite {
public:
    using Handler = std::function<void(CheckBox&, bool selected)>;

    CheckBox();
    // An empty disabled image shows the on or off image.
    static std::shared_ptr<CheckBox> create(const std::string& on, const std::string& off,
                                            const std::string& disabled = "");
    void setSelected(bool on);  // no event
    bool isSelected() const { return m_selected; }
    // Its pictures that have no art are drawn, and take taps, at that size.
    void setPlaceholderSize(Size s);
    void setEnabled(bool on);
    bool isEnabled() const { return m_enabled; }
    // Called when a tap changes the state.
    void onChanged(Handler h) { m_onChanged = std::move(h); }

private:
    void showState();

    SpriteFramePtr m_on, m_off, m_disabled;
    bool m_selected = false;
    bool m_enabled = true;
    Handler m_onChanged;
};

class MenuItemLabel : public Label {
public:
    using Handler = std::function<void(MenuItemLabel&)>;

    MenuItemLabel();
    static std::shared_ptr<MenuItemLabel> create(const std::string& text, const std::string& fontFile, float size,
                                                 Handler onTap = {});
    void onTap(Handler h) { m_onTap = std::move(h); }
    void setEnabled(bool on) { m_enabled = on; }
    bool isEnabled() const { return m_enabled; }

private:
    Handler m_onTap;
    bool m_enabled = true;
};

enum class ReturnKey { Default, Done, Send, Search, Go };

class EditBox : public Node {
public:
    enum class Event { Began, Changed, Ended, Return };
    using Handler = std::function<void(EditBox&, Event)>;

    EditBox();  // anchor at the centre
    // The background is a nine-slice image ("" for none).
    static std::shared_ptr<EditBox> create(Size size, const std::string& background = "");

    // Sets the text from code: no events, no length limit.
    void setText(const std::string& text);
    const std::string& text() const { return m_text; }
    void setPlaceholder(const std::string& text);
    const std::string& placeholder() const { return m_placeholder; }
    // In characters (UTF-8 code points); 0 = no limit. Applies to what the player types.
    void setMaxLength(int n) { m_maxLength = n < 0 ? 0 : n; }
    int maxLength() const { return m_maxLength; }
    // Password: shown as dots. Sensitive: the keyboard keeps no history or suggestions.
    void setPasswordMode(bool on);
    bool isPasswordMode() const { return m_password; }
    void setSensitive(bool on) { m_sensitive = on; }
    bool isSensitive() const { return m_sensitive; }
    void setReturnKey(ReturnKey k) { m_return = k; }
    ReturnKey returnKey() const { return m_return; }
    void setFont(const std::string& file, float size);
    void setFontColor(Color3B c);
    void setPlaceholderColor(Color3B c);
    void setContentSize(Size s) override;
    // Several lines (off: one line, never wrapped, whose end shows while the player types past the
    // box's width). Return then starts a new line, and the editing ends where a phone's keyboard is
    // put away: a tap elsewhere, the screen's own button, the back key. The text wraps inside the
    // box and is drawn from its top; while the player types in a text taller than the box, its last
    // lines show. Either way only what lies in the box is drawn.
    void setMultiLine(bool on);
    bool isMultiLine() const { return m_multiLine; }

    void onEvent(Handler h) { m_handler = std::move(h); }

    // Editing: a tap begins it; the backend (or a test) types and ends it.
    void beginEditing();
    // What the player types replaces the text (cut to the maximum length): a Changed event.
    void typeText(const std::string& text);
    // Ended, then Return.
    void endEditing();
    // The player's Return key: a line break in a box of several lines (within the maximum length),
    // the end of the editing in a box of one line.
    void pressReturn();
    bool isEditing() const { return m_editing; }
    // The whole of a player's entry: begin (if not yet), type, end.
    void enterText(const std::string& text);

    // The label showing the text or the placeholder (for the backend and tests).
    Label& displayLabel() { return *m_label; }

private:
    void emit(Event e);
    void refresh();

    std::shared_ptr<Scale9Sprite> m_background;
    std::shared_ptr<Label> m_label;
    std::shared_ptr<ClippingNode> m_clip;  // the box, holding the label
    std::string m_text, m_placeholder;
    int m_maxLength = 0;
    bool m_password = false, m_sensitive = false, m_editing = false, m_multiLine = false;
    ReturnKey m_return = ReturnKey::Default;
    Color3B m_fontColor = Colors::White, m_placeholderColor{170, 170, 170};
    Handler m_handler;
};

// An image shown from its left edge up to a percentage of its width.
class ProgressBar : public Sprite {
public:
    static std::shared_ptr<ProgressBar> create(const std::string& image);
    NodeKind kind() const override { return NodeKind::ProgressBar; }
    // 0 to 100 (clamped).
    void setPercentage(float p);
    float percentage() const { return m_percent; }

private:
    float m_percent = 0;
};

}  // namespace engine
