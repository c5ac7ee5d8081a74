/*
 * Shows the price and the purchases left, and sends the purchase request. The constructor wires
 * both buttons and draws once; later redraws come through refresh(). The number is read from
 * BiwuSystem's main data at each draw, so that data must be updated before refresh() is called.
 * The two text blocks are kept as members because a redraw has to take the previous ones off
 * first.
 */
#include "arena/GuardBiwuBuyTimesPanel.h"

#include "arena/BiwuRequests.h"
#include "arena/BiwuSystem.h"
#include "channels/ViplDataLib.h"
#include "engine/Label.h"
#include "engine/Widgets.h"
#include "frame/ColorLabel.h"
#include "frame/Config.h"
#include "frame/Config_LocaleText.h"
#include "frame/Toasts.h"
#include "player/PlayerOptData.h"

#include <string>

using Config_LocaleText::lang;

namespace {
constexpr engine::Color3B kGreen{101, 229, 110};
constexpr engine::Color3B kWhite{255, 255, 255};

// Gives 0 while there is no main data, which the callers cannot tell from having no purchases
// left.
int buyTimes() {
    const BiwuSystem::MainData* d = BiwuSystem::getBiwuMainData();
    return d ? d->buytime : 0;
}
}  // namespace

GuardBiwuBuyTimesPanel::GuardBiwuBuyTimesPanel() : SinglePanel(LAYOUT, Config::PANELTYPE_LVL_3) {
    engine::Node* buy = need("btn_buy");
    engine::Node* cancel = need("btn_cancel");
    toolkit::setCaption(buy, lang("panel_oil_btn_buy"));
    toolkit::setCaption(cancel, lang("panel_oil_btn_cancel"));
    onClicked(buy ? toolkit::findWidget<engine::Button>(buy, "btn_red") : nullptr, [this] { onBuy(); });
    onClicked(cancel ? toolkit::findWidget<engine::Button>(cancel, "btn_blue") : nullptr, [this] { closePanel(); });
    draw();
}

void GuardBiwuBuyTimesPanel::refresh() {
    if (GuardBiwuBuyTimesPanel* p = instance()) p->draw();
}

void GuardBiwuBuyTimesPanel::draw() {
    // The old text layers must leave the tree before new ones are built, or the new numbers would
    // be drawn over the old. On the first draw both pointers are empty and the loop does nothing.
    for (auto* block : {&m_introduce, &m_times})
        if (*block && (*block)->layer()) (*block)->layer()->removeFromParent();
    if (auto* title = need<engine::Label>("txt_title")) title->setString(lang("panel_guard_biwu_comment_58"));
    m_introduce = ColorLabel::centredIn(need("txt_introduce"), 450, 60,
                                        {{lang("panel_oil_txt_introduce1"), kWhite},
                                         {std::to_string(PRICE), kGreen},
                                         {lang("panel_oil_txt_introduce2"), kWhite},
                                         {std::to_string(PER_PURCHASE), kGreen},
                                         {lang("panel_guard_biwu_comment_57"), kWhite}});
    m_times = ColorLabel::centredIn(need("txt_times"), 300, 30,
                                    {{lang("panel_oil_txt_buy_times1"), kWhite},
                                     {std::to_string(buyTimes()), kGreen},
                                     {lang("panel_oil_txt_buy_times2"), kWhite}});
}

void GuardBiwuBuyTimesPanel::onBuy() {
    // The refusal without a request needs both conditions: the highest VIP level and no purchases
    // left. Below that level the request goes out even at 0.
    if (PlayerOptData::getViplevel() == ViplDataLib::getMaxLevel() && buyTimes() == 0) {
        GlobalSystem::toastKey("panel_oil_txt_windword_4");
        return;
    }
    // Nothing is counted down here, so the shown number stays as it is until the main data changes
    // and refresh() runs.
    SocketSender::getChallengeBuy();
}

void GuardBiwuBuyTimesPanel::closing() {
    m_introduce.reset();
    m_times.reset();
}
