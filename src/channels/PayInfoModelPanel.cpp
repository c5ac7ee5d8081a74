#include "channels/PayInfoModelPanel.h"

#include "engine/Label.h"
#include "engine/Widgets.h"
#include "frame/Config.h"
#include "frame/Config_LocaleText.h"
#include "toolkit/GlobalSystem.h"
#include "frame/IODefines.h"
#include "frame/StartUp.h"
#include "login/LoginWeb.h"
#include "platform/Http.h"
#include "platform/KeyValueStore.h"
#include "toolkit/LoadingFrame.h"

using Config_LocaleText::lang;

namespace {

constexpr std::array<int, 4> kLimits{12, 11, 12, 50};
constexpr std::array<const char*, 4> kPlaceholders{"panel_payShipModel_edit_1", "panel_payShipModel_edit_2",
                                                   "panel_payShipModel_edit_3", "panel_payShipModel_edit_4"};

void setText(engine::Node* root, std::string_view name, const std::string& s) {
    if (auto* l = toolkit::findWidget<engine::Label>(root, name)) l->setString(s);
}

}  // namespace

PayInfoModelPanel::PayInfoModelPanel() : SinglePanel("panel_payInfoModel", Config::PANELTYPE_LVL_3) {
    setShadowClose(false);
    setText(layout(), "title", lang("panel_payShipModel_title"));
    setText(layout(), "desc", lang("panel_payShipModel_gm"));
    onClicked(need<engine::Button>("closeBt"), [this] { closePanel(); });
    engine::Node* bt = need("bt");
    onClicked(bt ? toolkit::findWidget<engine::Button>(bt, "btn") : nullptr, [this] { onButton(); });
    engine::Node* edit = need("edit");
    setText(edit, "name", lang("panel_payShipModel_I_name"));
    setText(edit, "mobile", lang("panel_payShipModel_I_mobile"));
    setText(edit, "address", lang("panel_payShipModel_I_address"));
    for (int i = 1; i <= 4; ++i) setText(edit, "must" + std::to_string(i), lang("panel_payShipModel_I_must"));
    setText(edit, "desc", lang("panel_payShipModel_I_desc"));
    for (size_t i = 0; i < 4; ++i) {
        engine::Node* bg = edit ? toolkit::findWidget(edit, "editBg" + std::to_string(i + 1)) : nullptr;
        if (!bg) continue;
        auto box = engine::EditBox::create(bg->contentSize());
        box->setName("box");
        box->setPlaceholder(lang(kPlaceholders[i]));
        box->setMaxLength(kLimits[i]);
        box->setReturnKey(engine::ReturnKey::Done);
        box->setSensitive(true);
        box->setPosition(bg->contentSize().width / 2, bg->contentSize().height / 2);
        const bool address = i == 3;
        box->onEvent([this, i, address](engine::EditBox& b, engine::EditBox::Event e) {
            if (!isOpen()) return;
            if (e == engine::EditBox::Event::Began && address) b.setText(m_entries[i]);
            if (e != engine::EditBox::Event::Ended) return;
            m_entries[i] = b.text();
            if (address) {
                // The whole address shows in the label; the box keeps one blank.
                setText(getChild("edit"), "addressV", m_entries[i]);
                if (!m_entries[i].empty()) b.setText(" ");
            }
        });
        m_boxes[i] = box.get();
        bg->addChild(box);
    }
    engine::Node* info = need("info");
    setText(info, "name", lang("panel_payShipModel_I_name") + " :");
    setText(info, "mobile", lang("panel_payShipModel_I_mobile") + " :");
    setText(info, "address", lang("panel_payShipModel_I_address") + " :");
    if (platform::KeyValueStore::getString(kKeys[0]).empty()) showEdit();
    else showInfo();
}

void PayInfoModelPanel::showEdit() {
    m_edit = true;
    if (engine::Node* e = getChild("edit")) e->setVisible(true);
    if (engine::Node* i = getChild("info")) i->setVisible(false);
    setText(getChild("edit"), "addressV", "");
    toolkit::setCaption(getChild("bt"), lang("panel_payShipModel_btn_1"));
}

void PayInfoModelPanel::showInfo() {
    m_edit = false;
    if (engine::Node* e = getChild("edit")) e->setVisible(false);
    engine::Node* info = getChild("info");
    if (info) info->setVisible(true);
    const char* values[] = {"nameV", "mobileV", "qqV", "addressV"};
    for (size_t i = 0; i < 4; ++i) setText(info, values[i], platform::KeyValueStore::getString(kKeys[i]));
    toolkit::setCaption(getChild("bt"), lang("panel_payShipModel_btn_2"));
}

void PayInfoModelPanel::onButton() {
    if (!m_edit) {
        m_entries = {};
        for (engine::EditBox* b : m_boxes)
            if (b) b->setText("");
        showEdit();
        return;
    }
    for (const std::string& e : m_entries) {
        if (e.empty()) {
            GlobalSystem::toastKey("panel_payShipModel_notice");
            return;
        }
    }
    send();
}

// The entries are the player's own words: each value is percent-encoded in the query.
void PayInfoModelPanel::send() {
    LoadingFrame_SetCallback_falg(1);
    LoadingFrame_Show();
    const std::array<std::string, 4> entries = m_entries;
    const std::string url = StartUp::activeUrl("/rechargeReward") + "?" +
                            platform::Http::buildQuery({{"uid", IODefines::values().uid},
                                                        {"name", entries[0]},
                                                        {"mobile", entries[1]},
                                                        {"qq", entries[2]},
                                                        {"address", entries[3]}});
    platform::Http::post(url, {}, "", [entries](const platform::HttpResponse& r) {
        LoadingFrame_Hide();
        if (!r.ok()) {
            GlobalSystem::toastKey("login_txt_error", r.error);
            return;
        }
        std::optional<nlohmann::json> reply = LoginSystem::parseReply(r);
        if (!reply) {
            GlobalSystem::toastKey("login_txt_error_3");
            return;
        }
        if (LoginSystem::replyCode(*reply) != 0) {
            GlobalSystem::toastKey("panel_payShipModel_notice");
            return;
        }
        for (size_t i = 0; i < 4; ++i) platform::KeyValueStore::setString(kKeys[i], entries[i]);
        GlobalSystem::toastKey("panel_payShipModel_notice2");
        if (PayInfoModelPanel* p = instance()) p->showInfo();
    });
}
