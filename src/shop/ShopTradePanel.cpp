/*
 * Lets the player choose a quantity of one goods row and sends the purchase. The currency picked
 * at opening decides which balance is compared and which shortage text appears. The plus buttons
 * test limit and balance before they raise m_quantity, and show a toast when refused; the minus
 * buttons stop at 0 without one. Buying sends the quantity as it stands, with no second check. The
 * row is kept by pointer, so it must outlive the panel.
 */
#include "shop/ShopTradePanel.h"

#include "frame/Config.h"
#include "frame/Config_LocaleText.h"
#include "frame/Toasts.h"
#include "player/ItemDataLib.h"
#include "player/PlayerOptData.h"
#include "shipgrowth/PaperTables.h"
#include "ships/ShipViews.h"
#include "shop/ShopModels.h"
#include "shop/ShopPanel.h"
#include "guild/GuildOptData.h"
#include "shop/ShopRequests.h"
#include "shop/ShopTables.h"
#include "welfare/ActivityPanel.h"

#include <algorithm>
#include <optional>

using Config_LocaleText::lang;
using namespace ShipViews;

// Guild points win if both flags are set.
void ShopTradePanel::open(const ShopRow& row, bool guildPoints, bool prestige) {
    openOne(row, guildPoints ? GUILD_POINTS : prestige ? PRESTIGE : DIAMONDS);
}

ShopTradePanel::ShopTradePanel(const ShopRow& row, Pay pay)
    : SinglePanel(LAYOUT, Config::PANELTYPE_LVL_3), m_row(&row), m_pay(pay) {
    // m_hasToday tells a missing record from a recorded count, and the limit tests of the plus
    // buttons choose their rule by it.
    if (const ShopBuyData* today = ShopOptData::DayItemById(row.id)) {
        m_hasToday = true;
        m_boughtToday = today->count();
    }
    std::optional<std::string> name;
    // itemId belongs to a different table for type 7. A piece or item that is not found leaves the
    // name empty, and the reward lookup below gets its turn.
    if (row.itemType == 7) {
        if (const PaperPieceRow* piece = PaperPieceDataLib::getDataById(row.itemId)) name = piece->name;
    } else if (const ItemRow* item = ItemDataLib::getItemById(row.itemId)) {
        name = item->name;
    }
    // Goods of another reward kind (a captain, a part) are named as a reward of their kind.
    if (!name)
        if (const auto reward = ActivityPanel::getItemByData(row.itemType, row.itemId, 1)) name = reward->name;
    setText(need("txt_title"), lang("panel_shoptrade_txt_title"));
    setText(need("txt_introduce"), lang("panel_shoptrade_txt_introduce_1") + name.value_or("") + lang("panel_shoptrade_txt_introduce_2"));
    setText(need("txt_price_comment"), lang("panel_shoptrade_txt_price"));
    struct Step {
        const char* group;
        const char* button;
        const char* caption;
        void (ShopTradePanel::*fn)();
    };
    const Step steps[] = {{"btn_add_1", "btn_buy_red", "+1", &ShopTradePanel::addOne},
                          {"btn_add_10", "btn_buy_red", "+10", &ShopTradePanel::addTen}};
    for (const Step& s : steps) {
        engine::Node* g = need(s.group);
        toolkit::setCaption(g, s.caption);
        auto fn = s.fn;
        onClicked(toolkit::findWidget<engine::Button>(g, s.button), [this, fn] { (this->*fn)(); });
    }
    toolkit::setCaption(need("btn_sub_1"), "-1");
    toolkit::setCaption(need("btn_sub_10"), "-10");
    onClicked(toolkit::findWidget<engine::Button>(need("btn_sub_1"), "btn_buy_blue"), [this] { sub(1); });
    onClicked(toolkit::findWidget<engine::Button>(need("btn_sub_10"), "btn_buy_blue"), [this] { sub(10); });
    toolkit::setCaption(need("btn_cancel"), lang("panel_shoptrade_btn_close"));
    onClicked(toolkit::findWidget<engine::Button>(need("btn_cancel"), "btn_blue"), [this] { closePanel(); });
    toolkit::setCaption(need("btn_buy"), lang("panel_shoptrade_btn_confirm"));
    onClicked(toolkit::findWidget<engine::Button>(need("btn_buy"), "btn_red"), [this] { buy(); });
    show();
    ShipViews::show(need("btn_sub_1"), true);
    ShipViews::show(need("btn_sub_10"), false);
}

long long ShopTradePanel::balance() const {
    switch (m_pay) {
        case GUILD_POINTS: return GuildOptData::getGuildPoint();
        case PRESTIGE: return PlayerOptData::getPrestige();
        default: return PlayerOptData::getCash();
    }
}

// Inside the class this name hides ShipViews::show, which is why calls on nodes spell out the
// namespace.
void ShopTradePanel::show() {
    setText(getChild("txt_quantity"), std::to_string(m_quantity));
    // Multiplied as long long, since a large quantity at a high price can pass the range of int:
    // 999 at 3,000,000 is 2,997,000,000.
    setText(getChild("txt_price"), std::to_string(static_cast<long long>(m_quantity) * m_row->saleValue));
}

void ShopTradePanel::addOne() {
    // Widened to long long so that the products below do not overflow.
    const long long q = m_quantity, p = m_row->saleValue, limit = m_row->countLimit;
    int code = PASS;
    // The limit is tested before the balance, so a player short of both sees the limit text. With
    // LIMIT_ONE the step from 0 to 1 passes and the step from 1 to 2 is refused. With a limit of 5
    // and no record today, 4 goes to 5 and 5 is refused.
    if (limit == ShopDataLib::LIMIT_ONE && q + 1 > 1) code = ONLY_ONE;
    else if (limit != ShopDataLib::LIMIT_NONE && (m_hasToday ? limit - m_boughtToday <= 0 : q + 1 > limit)) code = LIMIT;
    else if ((q + 1) * p > balance()) code = SHORT;
    // At MAX_QUANTITY the number stays put and no toast appears.
    if (code == PASS) m_quantity = static_cast<int>(std::min<long long>(q + 1, MAX_QUANTITY));
    else Wind_Words(code);
    show();
    ShipViews::show(getChild("btn_sub_1"), m_quantity >= 1);
    ShipViews::show(getChild("btn_sub_10"), m_quantity >= 10);
}

void ShopTradePanel::addTen() {
    const long long q = m_quantity, p = m_row->saleValue, limit = m_row->countLimit;
    // A quantity of 1 counts as nothing chosen yet, so the first step of ten gives 10 and not 11;
    // from 2 it gives 12.
    const long long q0 = q == 1 ? 0 : q;
    const long long b = balance();
    int code = PASS;
    long long step = 10;
    // With LIMIT_ONE ten units cannot fit, whatever the quantity. Under a limit of 15, with no
    // record today and a currency other than guild points, 1 goes to 10 and the next press is
    // refused, as 15 is less than 20.
    if (limit == ShopDataLib::LIMIT_ONE) {
        code = ONLY_ONE;
    } else if (limit != ShopDataLib::LIMIT_NONE &&
               (m_hasToday ? limit - m_boughtToday <= 0
                           : (m_pay == GUILD_POINTS ? limit - q <= 0 : limit < (q <= 1 ? 10 : q + 10)))) {
        code = LIMIT;
    } else if (m_pay == GUILD_POINTS) {
        // Guild points buy as many of the ten as the balance allows. With 75 points, a price of 10
        // and a quantity of 1, the step is min(10, 7 - 0) = 7; the next press is refused, because
        // 8 would cost 80. Passing this test also means that the step below is at least 1.
        if ((q0 + 1) * p > b) code = SHORT;
        // Free goods (a price of 0) would divide by nothing: they step by ten.
        else if (p > 0) step = std::min<long long>(10, b / p - q0);
    } else if ((q0 + 10) * p > b) {
        // The other currencies take ten or nothing: a balance of 75 at a price of 10 is refused
        // outright.
        code = SHORT;
    }
    if (code == PASS) m_quantity = static_cast<int>(q0 + step >= MAX_QUANTITY ? MAX_QUANTITY : q0 + step);
    else Wind_Words(code);
    show();
    ShipViews::show(getChild("btn_sub_1"), m_quantity >= 1);
    ShipViews::show(getChild("btn_sub_10"), m_quantity >= 10);
}

// One at a time reaches 0; a step of ten needs at least ten, so 12 becomes 2 and 9 stays 9. Other
// values of n change nothing.
void ShopTradePanel::sub(int n) {
    if (n == 1 && m_quantity > 0) m_quantity -= 1;
    if (n == 10 && m_quantity - 10 >= 0) m_quantity -= 10;
    show();
    ShipViews::show(getChild("btn_sub_1"), m_quantity >= 1);
    ShipViews::show(getChild("btn_sub_10"), m_quantity >= 10);
}

void ShopTradePanel::Wind_Words(int code) const {
    const char* key = nullptr;
    switch (code) {
        case SHORT:
            // Shortage is the one code whose text depends on the currency.
            key = m_pay == GUILD_POINTS ? "panel_guild_conNoEnough"
                  : m_pay == PRESTIGE   ? "panel_guard_biwu_duihuan_show_text_1"
                                        : "panel_shoptrade_txt_windword_1";
            break;
        case LIMIT: key = "panel_shoptrade_txt_windword_2"; break;
        case ONLY_ONE: key = "panel_shoptrade_txt_windword_5"; break;
        // PASS ends here without a toast.
        default: return;
    }
    GlobalSystem::toastKey(key);
}

void ShopTradePanel::buy() {
    // The minus button can bring the quantity to 0; confirming then just closes the dialog. After
    // a purchase it closes too, without waiting for the reply.
    if (m_quantity > 0) SocketSender::ShopItemBuyById(m_row->id, m_quantity);
    closePanel();
}
