/*
 * Shows a form for a title and a message to support and posts them to the mail address of the web
 * service. The labels hold the text, and the edit boxes laid over them only carry it while the
 * player types. onSend therefore reads the labels, refuses an empty one with a toast, and
 * otherwise hands both texts to SendToGM and closes the popup.
 */
#include "profile/ContactGMPanel.h"

#include "engine/Label.h"
#include "frame/Config.h"
#include "frame/Config_LocaleText.h"
#include "frame/IODefines.h"
#include "frame/StartUp.h"
#include "frame/Toasts.h"
#include "login/LoginAccounts.h"
#include "platform/Http.h"
#include "platform/KeyValueStore.h"

using Config_LocaleText::lang;

void ContactGMPanel::create() { openOne(); }

ContactGMPanel::ContactGMPanel()
    : SinglePanel(LAYOUT, Config::PANELTYPE_LVL_3,
                  {"guard_oilfield_sort/guard_oilfield_sort", "alert_bag_vip_open/alert_bag_vip_open"}) {
    if (auto* l = need<engine::Label>("txt_name")) l->setString(lang("panel_system_seting_text_gm_comment_1"));
    if (auto* l = need<engine::Label>("txt_title")) l->setString(lang("panel_system_seting_text_gm_comment_2"));
    if (auto* l = need<engine::Label>("txt_comment")) l->setString(lang("panel_system_seting_text_gm_comment_3"));
    // Any text the layout puts in these two labels must go, because onSend would take it for the
    // player's own.
    for (const char* n : {"comment_title", "comment_comment"})
        if (auto* l = need<engine::Label>(n)) l->setString("");
    if (auto* l = getChild<engine::Label>("comment_comment")) l->setVerticalAlignment(engine::VerticalAlign::Top);
    if (engine::Node* g = need("btn_buy")) {
        toolkit::setCaption(g, lang("panel_retired_btn_red"));
        onClicked(toolkit::findWidget<engine::Button>(g, "btn_red"), [this] { onSend(); });
    }
    onClicked(need<engine::Button>("close"), [] { close(); });
    // The boxes are made after the labels are cleared, and each is tied to its label by name.
    m_title = makeBox("title_img", "comment_title", kTitleChars, "title_box");
    m_message = makeBox("comment_img", "comment_comment", kMessageChars, "message_box");
    if (m_message) m_message->setMultiLine(true);  // the message may hold several lines
}

// The text always shows in the label: editing starts from it and gives it back when it ends.
std::shared_ptr<engine::EditBox> ContactGMPanel::makeBox(const char* holder, const char* label, int maxChars,
                                                         const char* name) {
    engine::Node* h = need(holder);
    // Without its holder a field gets no box, so the result may be null.
    if (!h) return nullptr;
    auto box = engine::EditBox::create(h->contentSize(), "");
    box->setName(name);
    box->setMaxLength(maxChars);
    box->setSensitive(true);
    box->setReturnKey(engine::ReturnKey::Done);
    // The box becomes a sibling of the holder, so the holder's size and position can be used
    // unchanged.
    box->setPosition(h->position());
    // The handler outlives this call, so it keeps its own copy of the name and looks the label up
    // at each event.
    const std::string labelName = label;
    box->onEvent([this, labelName](engine::EditBox& b, engine::EditBox::Event e) {
        // An event can arrive when this popup is no longer the open one; the check has to come
        // before any member is used.
        if (instance() != this) return;
        auto* l = getChild<engine::Label>(labelName);
        if (!l) return;
        if (e == engine::EditBox::Event::Began) {
            b.setText(l->string());
        } else if (e == engine::EditBox::Event::Ended) {
            l->setString(b.text());
            // Emptied so that the text is not drawn twice, once in the box and once in the label
            // below it. The next Began fills it again.
            b.setText("");
        }
    });
    h->parent()->addChild(box);
    return box;
}

void ContactGMPanel::onSend() {
    auto* title = getChild<engine::Label>("comment_title");
    auto* message = getChild<engine::Label>("comment_comment");
    // A missing label counts as empty text and leads to the toast.
    const std::string t = title ? title->string() : std::string();
    const std::string m = message ? message->string() : std::string();
    if (t.empty() || m.empty()) {
        GlobalSystem::toastKey("panel_system_seting_text_gm_comment_4");
        return;
    }
    SendToGM(t, m);
    closePanel();
}

void ContactGMPanel::SendToGM(const std::string& title, const std::string& message) {
    namespace kv = platform::KeyValueStore;
    const std::string url =
        StartUp::webUrl("mail") + "?" +
        platform::Http::buildQuery({{"region", kv::getString(std::string(LoginSystem::REGION))},
                                    {"uid", IODefines::values().uid},
                                    {"openid", kv::getString(std::string(LoginSystem::OPENID))},
                                    {"title", title},
                                    {"content", message},
                                    {"channel", std::to_string(StartUp::globals().LOGIN_CHANNEL)}});
    // The callback captures nothing because the popup closes right after the call, before a reply
    // can be expected.
    platform::Http::post(url, {}, "", [](const platform::HttpResponse&) {});
}
