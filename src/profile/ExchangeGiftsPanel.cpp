/*
 * Checks a typed gift code locally, posts it to the web service and toasts the verdict. The
 * confirm button leads to onConfirm, which either refuses the code or locks the button and calls
 * SendToCDK; the reply unlocks the button and picks its toast through verdictKey. The request can
 * outlast the panel, so the reply handler reaches it only through instance().
 */
#include "profile/ExchangeGiftsPanel.h"

#include "engine/Label.h"
#include "frame/Config.h"
#include "frame/Config_LocaleText.h"
#include "frame/IODefines.h"
#include "frame/StartUp.h"
#include "frame/Toasts.h"
#include "frame/Utils.h"
#include "platform/Http.h"

#include <nlohmann/json.hpp>

#include <cctype>

using Config_LocaleText::lang;

namespace {

// The 0x80 bound is needed because std::isalnum follows the C locale, which may count high bytes
// as letters.
bool plain(unsigned char c) { return c < 0x80 && std::isalnum(c); }

}  // namespace

void ExchangeGiftsPanel::create() { openOne(); }

bool ExchangeGiftsPanel::acceptedCode(std::string_view code) {
    if (code.size() != kCodeBytes) return false;
    // Compares neighbouring pairs, so i starts at 1. "ABCD-1234-WXYZ" has 14 bytes and passes;
    // "ABCD--12345678" fails at i = 5, where both bytes are hyphens.
    for (std::size_t i = 1; i < code.size(); ++i)
        if (!plain(static_cast<unsigned char>(code[i - 1])) && !plain(static_cast<unsigned char>(code[i]))) return false;
    return true;
}

const char* ExchangeGiftsPanel::verdictKey(int code) {
    switch (code) {
    case 0: return "panel_system_seting_text_cdk_comment_2";
    // The same text onConfirm shows when the local check fails.
    case 11: return "panel_system_seting_text_cdk_comment_3";
    case 12: return "panel_system_seting_text_cdk_comment_4";
    case 13: return "panel_system_seting_text_cdk_comment_5";
    case 14: return "panel_system_seting_text_cdk_comment_6";
    case 15: return "panel_system_seting_text_cdk_comment_7";
    default: return nullptr;
    }
}

ExchangeGiftsPanel::ExchangeGiftsPanel()
    : SinglePanel(LAYOUT, Config::PANELTYPE_LVL_3, {"panel_system/panel_system", "panel_contact_gm/panel_contact_gm"}) {
    if (auto* t = need<engine::Label>("title")) t->setString(lang("panel_system_seting_text_cdk_comment_1"));
    if (engine::Node* ok = need("ok_btn")) {
        toolkit::setCaption(ok, lang("panel_retired_btn_red"));
        onClicked(toolkit::findWidget<engine::Button>(ok, "btn_red"), [this] { onConfirm(); });
    }
    if (engine::Node* cancel = need("cancle_btn")) {
        toolkit::setCaption(cancel, lang("panle_StaffPanel_txt_btn_cancel"));
        onClicked(toolkit::findWidget<engine::Button>(cancel, "btn_blue"), [] { close(); });
    }
    onClicked(need<engine::Button>("close_btn"), [] { close(); });
    if (engine::Node* holder = need("title_img")) {
        m_edit = engine::EditBox::create({500, 60}, "#The-title_03_gm.png");
        m_edit->setName("code");
        m_edit->setMaxLength(kCodeBytes);
        m_edit->setSensitive(true);
        m_edit->setReturnKey(engine::ReturnKey::Done);
        m_edit->setFontColor({255, 255, 255});
        m_edit->setPosition(holder->position());
        holder->parent()->addChild(m_edit);
    }
}

void ExchangeGiftsPanel::setConfirmEnabled(bool on) {
    if (engine::Node* ok = getChild("ok_btn"))
        if (auto* b = toolkit::findWidget<engine::Button>(ok, "btn_red")) b->setEnabled(on);
}

void ExchangeGiftsPanel::onConfirm() {
    // Without a title_img holder there is no edit box; the empty string then fails the length
    // check.
    const std::string code = m_edit ? m_edit->text() : std::string();
    if (!acceptedCode(code)) {
        GlobalSystem::toastKey("panel_system_seting_text_cdk_comment_3");
        return;
    }
    // Locked before sending, so a second press cannot post again while the first request is
    // pending.
    setConfirmEnabled(false);
    SendToCDK(code);
}

void ExchangeGiftsPanel::SendToCDK(const std::string& code) {
    const std::string url = StartUp::webUrl("cdkey") + "?" +
                            platform::Http::buildQuery({{"uid", IODefines::values().uid},
                                                        {"key", code},
                                                        {"channel", std::to_string(StartUp::globals().LOGIN_CHANNEL)}});
    platform::Http::post(url, {}, "", [](const platform::HttpResponse& r) {
        // Stands before the checks below, so a failed request or an unreadable reply also gives
        // the button back.
        if (instance()) instance()->setConfirmEnabled(true);
        if (!r.ok()) return;
        // With exceptions off, a malformed body yields a discarded value, which the is_object test
        // turns away.
        const nlohmann::json reply = nlohmann::json::parse(r.body, nullptr, false);
        if (!reply.is_object()) return;
        const auto c = reply.find("code");
        if (c == reply.end() || !c->is_number_integer()) return;
        const auto code = utils::jsonInt(*c);  // a code no int holds is none, not a wrapped one
        if (const char* key = code ? verdictKey(*code) : nullptr) GlobalSystem::toastKey(key);
    });
}
