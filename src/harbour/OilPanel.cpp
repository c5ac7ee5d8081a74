/*
 * Shows the price of the next oil purchase and the purchases left today, and sends one request at
 * a time. A tap goes through onBuy, which takes the reply lock; the reply enters at Wind_Words,
 * which lifts it and shows a toast. The texts are redrawn separately, on EVENT_REFRESH_ITEM, from
 * the player's current count.
 */
#include "harbour/OilPanel.h"
#include "harbour/OilPanelOpener.h"

#include "channels/ViplDataLib.h"

#include "engine/Label.h"
#include "engine/Widgets.h"
#include "frame/ColorLabel.h"
#include "frame/Config.h"
#include "frame/Config_LocaleText.h"
#include "frame/EventDefines.h"
#include "frame/EventManager.h"
#include "frame/Toasts.h"
#include "harbour/BuyOilDataLib.h"
#include "harbour/HarbourRequests.h"
#include "harbour/SupplySystem.h"
#include "player/PlayerOptData.h"

#include <string>

using Config_LocaleText::lang;

namespace {

constexpr engine::Color3B kGreen{101, 229, 110};
constexpr engine::Color3B kWhite{255, 255, 255};

struct State {
    bool listenerAdded = false;
};
State& st() {
    static State s;
    return s;
}

// A VIP level without a row counts as no purchases allowed.
int dayBuyOilCnt(int vipLevel) {
    const VipLevelRow* row = ViplDataLib::getDataBylevel(vipLevel);
    return row ? row->dayBuyOilCnt : 0;
}

}  // namespace

void OilPanel::load() {
    SinglePanel::load();
    // Forgets the registration, so the next window built adds the refresh listener again.
    st() = State{};
    OilPanelOpener::registerOpener(open);
}

void OilPanel::open() { openOne(); }

OilPanel::OilPanel() : SinglePanel(LAYOUT, Config::PANELTYPE_LVL_3) {
    if (auto* title = need<engine::Label>("txt_title")) title->setString(lang("panel_building_buyOil"));
    engine::Node* buy = need("btn_buy");
    engine::Node* cancel = need("btn_cancel");
    toolkit::setCaption(buy, lang("panel_oil_btn_buy"));
    toolkit::setCaption(cancel, lang("panel_oil_btn_cancel"));
    m_buy = buy ? toolkit::findWidget<engine::Button>(buy, "btn_red") : nullptr;
    onClicked(m_buy, [this] { onBuy(); });
    // The lock reports its state here, so the button follows it without onBuy or Wind_Words
    // touching the button.
    m_buying.bind([this](bool unlocked) {
        if (m_buy) m_buy->setEnabled(unlocked);
    });
    onClicked(cancel ? toolkit::findWidget<engine::Button>(cancel, "btn_blue") : nullptr, [this] { closePanel(); });
    draw();
    // Registered by the first window and kept after it closes. The listener therefore captures no
    // window and goes through the static refresh, which looks up the open one.
    if (!st().listenerAdded) {
        st().listenerAdded = true;
        EventManager::addEventListener(EventDefines::EVENT_REFRESH_ITEM, [] { OilPanel::refresh(); });
    }
}

void OilPanel::refresh() {
    if (instance()) instance()->draw();
}

void OilPanel::draw() {
    const int bought = PlayerOptData::getBuyoilcount();
    // The price is that of the coming purchase: with 2 bought, the row for count 3 is used.
    // Without a row, a single text replaces the price.
    if (const BuyOilRow* row = BuyOilDataLib::getDataBycount(bought + 1))
        m_introduce = ColorLabel::centredIn(need("txt_introduce"), 450, 60,
                                            {{lang("panel_oil_txt_introduce1"), kWhite},
                                             {std::to_string(row->costCash), kGreen},
                                             {lang("panel_oil_txt_introduce2"), kWhite},
                                             {std::to_string(BuyOilDataLib::OIL_PER_PURCHASE), kGreen},
                                             {lang("panel_oil_txt_introduce3"), kWhite}});
    else
        m_introduce =
            ColorLabel::centredIn(need("txt_introduce"), 450, 60, {{lang("panel_oil_txt_introduce4"), kWhite}});
    // A daily limit of 5 with 2 bought shows 3.
    m_times = ColorLabel::centredIn(need("txt_times"), 300, 30,
                                    {{lang("panel_oil_txt_buy_times1"), kWhite},
                                     {std::to_string(dayBuyOilCnt(PlayerOptData::getViplevel()) - bought), kGreen},
                                     {lang("panel_oil_txt_buy_times2"), kWhite}});
}

void OilPanel::onBuy() {
    const int vip = PlayerOptData::getViplevel();
    // Only a player at the highest VIP level with the day's purchases used up is stopped here. At
    // lower levels the request still goes out and the server's result chooses the toast.
    if (vip == ViplDataLib::getMaxLevel() && PlayerOptData::getBuyoilcount() == dayBuyOilCnt(vip)) {
        GlobalSystem::toastKey("panel_oil_txt_windword_4");
        return;
    }
    // One purchase at a time: the window shows the next price only once the server has answered,
    // and a second tap before that bought a second time.
    if (m_buying.held()) return;
    SocketSender::BuyOil();
    m_buying.take();
}

void OilPanel::Wind_Words(int res) {
    // Lifted before the result is looked at, so a result without a toast also frees the button.
    if (OilPanel* p = instance()) p->m_buying.lift();
    std::string key;
    switch (res) {
        case 0: key = "panel_oil_txt_windword_1"; break;
        case 1: key = "panel_oil_txt_windword_2"; break;
        case 2: key = "panel_oil_txt_windword_3"; break;
        case 3:
            // VIP 12 gets windword_5, VIP 13 gets windword_4.
            key = PlayerOptData::getViplevel() < RESULT3_TOP_WORDING_VIP ? "panel_oil_txt_windword_5"
                                                                         : "panel_oil_txt_windword_4";
            break;
        default: return;
    }
    GlobalSystem::toastKey(key);
}

void OilPanel::closing() {
    // The lock's callback tests this pointer, so clearing it keeps a later change of the lock away
    // from a button of the closed window.
    m_buy = nullptr;
    m_introduce.reset();
    m_times.reset();
}
