#include "guild/GuildAlertInput.h"

#include "engine/Label.h"
#include "frame/Config.h"
#include "frame/Config_LocaleText.h"
#include "frame/Toasts.h"
#include "player/NameCheckDataLib.h"
#include "toolkit/TextBox.h"

using Config_LocaleText::lang;

namespace {

constexpr std::string_view kRefused = " [,!]$?()*^%";

}  // namespace

GuildAlertInput::Verdict GuildAlertInput::EditBoxPersonNameCheck(const std::string& text, bool characterFilter) {
    if (characterFilter && text.find_first_of(kRefused) != std::string::npos) return Verdict::RefusedCharacter;
    if (NameCheckDataLib::check(text)) return Verdict::ForbiddenWord;
    return Verdict::Accepted;
}

GuildAlertInput* GuildAlertInput::open(Action onConfirm, const std::string& title, std::optional<std::string> initialText,
                                       int maxLength, bool characterFilter) {
    return openOne(std::move(onConfirm), title, std::move(initialText), maxLength, characterFilter);
}

std::optional<std::string> GuildAlertInput::getEditContent() {
    return instance() ? instance()->m_accepted : std::nullopt;
}

GuildAlertInput::GuildAlertInput(Action onConfirm, const std::string& title, std::optional<std::string> initialText,
                                 int maxLength, bool characterFilter)
    : SinglePanel(LAYOUT, Config::PANELTYPE_LVL_3, {"panel_friend_mail/panel_friend_mail"}),
      m_onConfirm(std::move(onConfirm)),
      m_initial(std::move(initialText)),
      m_filter(characterFilter) {
    setShadowClose(false);
    TextBox::set(need<engine::Label>("title"), title);
    m_confirm = need("confirm");
    m_cancel = need("cancel");
    toolkit::setCaption(m_confirm, lang("alert_ok"));
    toolkit::setCaption(m_cancel, lang("alert_cancel"));
    onClicked(m_confirm ? toolkit::findWidget<engine::Button>(m_confirm, "btn_red") : nullptr, [this] {
        if (m_onConfirm) m_onConfirm();
        closePanel();
    });
    onClicked(m_cancel ? toolkit::findWidget<engine::Button>(m_cancel, "btn_blue") : nullptr, [this] { closePanel(); });
    auto* des = need<engine::Label>("des");
    // A text of several lines reads from the top of its area, as the entry does while it is typed;
    // the box keeps this alignment for a text that fits.
    if (des) des->setVerticalAlignment(engine::VerticalAlign::Top);
    if (m_initial && des) {
        m_edit = engine::EditBox::create(des->contentSize(), "#transparent.png");
        m_edit->setName("txt_comment");
        m_edit->setMaxLength(maxLength);
        m_edit->setMultiLine(true);  // a declaration, a notice and a letter may hold several lines
        m_edit->setSensitive(true);
        m_edit->setReturnKey(engine::ReturnKey::Done);
        m_edit->setFontColor({255, 255, 255});
        m_edit->setPosition(des->position() + engine::Vec2{des->contentSize().width / 2, 0});
        m_edit->onEvent([this](engine::EditBox&, engine::EditBox::Event e) {
            if (instance() == this) onEdit(e);
        });
        des->parent()->addChild(m_edit);
    }
    showText();
}

void GuildAlertInput::closing() {
    m_onConfirm = nullptr;
    m_accepted.reset();
}

void GuildAlertInput::onEdit(engine::EditBox::Event e) {
    if (e == engine::EditBox::Event::Began) {
        // The player edits the accepted text, or starts from an empty box. No keyboard of the host
        // shows the entry here: the box itself does, so it stays shown while "des" is hidden,
        // which would otherwise show an older text under the entry (or instead of it).
        if (m_accepted) m_edit->setText(*m_accepted);
        if (engine::Node* des = getChild("des")) des->setVisible(false);
        return;
    }
    if (e != engine::EditBox::Event::Ended) return;
    const std::string entry = m_edit->text();
    switch (EditBoxPersonNameCheck(entry, m_filter)) {
        case Verdict::Accepted: m_accepted = entry; break;
        case Verdict::ForbiddenWord: GlobalSystem::toastKey("panel_guild_createFail3"); break;
        case Verdict::RefusedCharacter: GlobalSystem::toastKey("panel_guild_createFail4"); break;
    }
    m_edit->setText("");
    showText();
}

void GuildAlertInput::showText() {
    auto* des = getChild<engine::Label>("des");
    if (!des) return;
    des->setVisible(true);
    // The notice or declaration another officer wrote, of any length or number of lines, stays in
    // its area, clear of the title and the buttons.
    TextBox::set(des, m_accepted ? *m_accepted : m_initial.value_or(""));
}
