/*
 * Builds the one generic alert from an Options value: it fills in the title and text, shows a
 * button for each label given, and can lay an edit box over the text. Both forms of open() end in
 * openOne(), and the constructor ties the buttons to press(), which closes the alert and runs the
 * matching action. What the player enters is kept in a value shared by the whole class rather than
 * in the panel, so an action can still read it after the alert has closed; load() clears it.
 */
#include "toolkit/AlertFrame.h"

#include "engine/Label.h"
#include "frame/Config.h"
#include "frame/Config_LocaleText.h"
#include "platform/Log.h"
#include "toolkit/TextBox.h"

namespace {

std::optional<std::string>& editContent() {
    static std::optional<std::string> s;
    return s;
}

}  // namespace

AlertFrame* AlertFrame::open(Options options) { return openOne(std::move(options)); }

AlertFrame* AlertFrame::open(const std::string& text, const std::string& okText, const std::string& cancelText,
                             Action onOk, Action onCancel, const std::string& title, int panelType) {
    Options o;
    o.text = text;
    o.okText = okText;
    o.cancelText = cancelText;
    o.onOk = std::move(onOk);
    o.onCancel = std::move(onCancel);
    o.title = title;
    o.panelType = panelType;
    return open(std::move(o));
}

const std::optional<std::string>& AlertFrame::getEditContent() { return editContent(); }

void AlertFrame::load() {
    SinglePanel::load();
    editContent().reset();
}

// The base reads panelType before the member initialiser moves options into m_opt, so the body
// must read m_opt and not options.
AlertFrame::AlertFrame(Options options)
    : SinglePanel("alert_frame", options.panelType, {"alert_shop_buy/alert_shop_buy", "ui_frames/ui_frames"}),
      m_opt(std::move(options)) {
    setShadowClose(false);
    if (m_opt.title.empty()) m_opt.title = Config_LocaleText::lang("alert_title");

    if (auto* title = need<engine::Label>("txt_title")) title->setString(m_opt.title);
    // The text may quote a name another player chose, of any length or number of lines: it stays
    // in its box, clear of the title and the buttons.
    TextBox::set(need<engine::Label>("txt_desc"), m_opt.text);

    engine::Node* cancel = need("btn_cancel");
    engine::Node* ok = need("btn_ok");
    if (cancel) cancel->setVisible(false);
    if (ok) ok->setVisible(false);
    // With one label given, that button moves to x 0, the middle; with both, the two keep their
    // places from the layout.
    const bool both = !m_opt.okText.empty() && !m_opt.cancelText.empty();
    if (ok && !m_opt.okText.empty()) {
        ok->setVisible(true);
        if (!both) ok->setPositionX(0);
        if (auto* label = toolkit::findWidget<engine::Label>(ok, "txt_name")) label->setString(m_opt.okText);
        onClicked(toolkit::findWidget<engine::Button>(ok, "btn_red"), [this] { press(true); });
    }
    if (cancel && !m_opt.cancelText.empty()) {
        cancel->setVisible(true);
        if (!both) cancel->setPositionX(0);
        if (auto* label = toolkit::findWidget<engine::Label>(cancel, "txt_name")) label->setString(m_opt.cancelText);
        onClicked(toolkit::findWidget<engine::Button>(cancel, "btn_blue"), [this] { press(false); });
    }
    if (m_opt.editPlaceholder) buildEditBox();
}

// The action is copied out and the alert closed first, so the action can open a further alert.
// Closing parks this object for a later flush rather than deleting it, so the members can still be
// cleared afterwards, which lets go of whatever the callbacks captured.
void AlertFrame::press(bool ok) {
    Action action = ok ? m_opt.onOk : m_opt.onCancel;
    closePanel();
    if (action) action();
    m_opt.text.clear();
    m_opt.okText.clear();
    m_opt.cancelText.clear();
    m_opt.onOk = nullptr;
    m_opt.onCancel = nullptr;
}

void AlertFrame::buildEditBox() {
    auto* desc = getChild<engine::Label>("txt_desc");
    if (!desc) return;
    const engine::Rect box = desc->boundingBox();
    // As wide as the label and a quarter as high: a text area of 400 by 200 gives a box of 400 by
    // 50.
    m_edit = engine::EditBox::create({box.size.width, box.size.height / 4}, "#transparent.png");
    m_edit->setName("edit");
    // The label stands by its left edge and the box by its centre: half the width further right.
    m_edit->setPosition(desc->position().x + box.size.width / 2, desc->position().y);
    m_edit->setPlaceholder(*m_opt.editPlaceholder);
    m_edit->setMaxLength(m_opt.editMaxLength);
    m_edit->setReturnKey(engine::ReturnKey::Done);
    m_edit->setSensitive(true);
    m_edit->setFont(std::string(Config::RES_FONT_UI_PATH), desc->fontSize());
    m_edit->setFontColor(engine::Colors::White);
    m_edit->onEvent([this](engine::EditBox& box, engine::EditBox::Event e) {
        if (!isOpen()) return;
        auto* label = getChild<engine::Label>("txt_desc");
        if (!label) return;
        if (e == engine::EditBox::Event::Began) {
            // What was entered, not what the label shows of it: a word too wide is cut there.
            const std::string current = editContent() ? *editContent() : label->string();
            box.setText(current);
            editContent() = current;
        } else if (e == engine::EditBox::Event::Ended) {
            // The full entry is kept here while the label gets it fitted to its space; the box is
            // left with one blank, so the label alone shows the entry.
            editContent() = box.text();
            TextBox::set(label, box.text());
            box.setText(" ");
        }
    });
    layout()->addChild(m_edit);
}
