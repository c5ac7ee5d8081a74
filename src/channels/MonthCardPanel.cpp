#include "channels/MonthCardPanel.h"

#include "channels/CashDataLib.h"
#include "channels/ChannelRequests.h"
#include "engine/Label.h"
#include "frame/ColorLabel.h"
#include "frame/Config.h"
#include "frame/Config_LocaleText.h"
#include "frame/EventDefines.h"
#include "frame/EventManager.h"
#include "frame/FileManager.h"
#include "player/PlayerOptData.h"

#include <string>
#include <utility>
#include <vector>

using Config_LocaleText::lang;

MonthCardPanel::MonthCardPanel()
    : SinglePanel("panel_month_card", 0, {"paper_ship_item/paper_ship_item", "panel_limit_war/panel_limit_war"}) {
    setShadowClose(false);
    const CashRow* pack = CashDataLib::getDataById(PlayerOptData::getMonthCardId());
    const int days = PlayerOptData::getMonthCardDate();
    auto text = [this](const char* name, const std::string& s) {
        if (auto* l = need<engine::Label>(name)) l->setString(s);
    };
    text("title", lang("panel_month_card_title"));
    text("name", lang("panel_month_card_name"));
    text("subName", lang("panel_month_card_subName"));
    text("money", lang("panel_month_card_money", pack ? pack->dayGet : 0));
    text("time", lang("panel_month_card_time", days));
    text("notice", lang("panel_month_card_notice"));
    engine::Node* btn = need("btn");
    auto* red = btn ? toolkit::findWidget<engine::Button>(btn, "btn_red") : nullptr;
    engine::Node* flag = need("hav_flag");
    if (days != 0 && PlayerOptData::getMonthCardGet()) {
        showClaimed();
    } else if (days != 0) {
        if (flag) flag->setVisible(false);
        toolkit::setCaption(btn, lang("panel_mail_txt_porp"));
        onClicked(red, [] { SocketSender::MonthCard(); });
    } else {
        if (flag) flag->setVisible(false);
        if (red) red->setEnabled(false);
        toolkit::setCaption(btn, lang("panel_month_card_overDate"));
    }
    if (pack && !pack->icon.empty()) {
        if (engine::Node* holder = need("icon")) {
            FileManager::Image img = FileManager::loadImg(std::string(Config::RES_ICON_PATH) + pack->icon + std::string(Config::RES_FORMAT));
            if (img.sprite) holder->addChild(img.sprite);
        }
    }
    if (engine::Node* close = need("close"))
        onClicked(toolkit::findWidget<engine::Button>(close, "btn") ? toolkit::findWidget<engine::Button>(close, "btn")
                                                                     : dynamic_cast<engine::Button*>(close),
                  [this] { closePanel(); });
}

void MonthCardPanel::showClaimed() {
    if (engine::Node* btn = getChild("btn")) btn->setVisible(false);
    if (engine::Node* flag = getChild("hav_flag")) {
        flag->setVisible(true);
        if (auto* l = dynamic_cast<engine::Label*>(flag)) l->setString(lang("panel_month_card_gotten"));
        else if (auto* l2 = toolkit::findWidget<engine::Label>(flag, "txt")) l2->setString(lang("panel_month_card_gotten"));
    }
}

void MonthCardPanel::gottenSuccess() {
    PlayerOptData::setMonthCardGet(true);
    EventManager::dispatchGameEvent(EventDefines::EVENT_MONTH_CARD_FALG);
    if (MonthCardPanel* p = instance()) p->showClaimed();
}

// --- first-charge notice ----------------------------------------------------------------------

void FirstChargeAlert::load() {
    SinglePanel::load();
    EventManager::addEventListener(EventDefines::EVENT_FIRST_CHARGE_FLAG, [](const int& packId) {
        open(packId);
    });
}

FirstChargeAlert::FirstChargeAlert(int packId)
    : SinglePanel("alert_first_charge", Config::PANELTYPE_LVL_3,
                  {"alert_shop_buy/alert_shop_buy", "ui_frames/ui_frames", "alert_frame/alert_frame"}),
      m_packId(packId) {
    setShadowClose(false);
    engine::Node* ok = need("btn_ok");
    toolkit::setCaption(ok, lang("alert_firstcharge_btn_red"));
    onClicked(ok ? toolkit::findWidget<engine::Button>(ok, "btn_red") : nullptr, [this] { closePanel(); });
    constexpr engine::Color3B grey{214, 214, 214};
    constexpr engine::Color3B gold{255, 204, 0};
    std::vector<std::pair<std::string, engine::Color3B>> pieces;
    if (packId >= 1 && packId <= 6) {
        const CashRow* pack = CashDataLib::getDataById(packId);
        const int cash = pack ? pack->cash : 0;
        const int first = pack ? pack->firstGet : 0;
        pieces = {{lang("alert_firstcharge_txt_1"), grey}, {std::to_string(cash), gold},
                  {lang("alert_firstcharge_txt_2"), gold}, {lang("alert_firstcharge_txt_3"), grey},
                  {std::to_string(first), gold},          {lang("alert_firstcharge_txt_2"), gold},
                  {lang("alert_firstcharge_txt_4"), grey}};
    } else if (packId == CashDataLib::MONTH_CARD_PACK) {
        pieces = {{lang("alert_firstcharge_txt_5"), grey}, {"30", gold},
                  {lang("alert_firstcharge_txt_6"), gold}, {lang("alert_firstcharge_txt_7"), grey},
                  {"100", gold},                          {lang("alert_firstcharge_txt_2"), gold},
                  {lang("alert_firstcharge_txt_8"), grey}};
    }
    if (engine::Node* desc = need("txt_desc")) {
        auto block = ColorLabel::create(385, 140, 22);
        for (const auto& [text, colour] : pieces) block->addString(text, std::string(Config::RES_FONT_UI_PATH), colour);
        if (block->layer()) {
            block->layer()->setPosition(0, 0);
            desc->addChild(block->layer());
        }
    }
}
