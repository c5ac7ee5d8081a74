/*
 * Builds both halves of the exchange popup from one loop and handles the result code of an
 * exchange. Prices come from the exchange price table by way of nextPrice, and soul counts from
 * the package data in JianZhangSystem. Both are read once, when the panel is built. A tap only
 * sends the request; Wind_Words then closes the popup or shows a toast.
 */
#include "captains/JianXhangDuiHuanPanel.h"

#include "captains/JianZhangSystem.h"
#include "frame/Config.h"
#include "frame/Config_LocaleText.h"
#include "frame/Toasts.h"
#include "ships/ShipViews.h"

using Config_LocaleText::lang;
using namespace ShipViews;

// The row is the number of exchanges made plus one: after 4 exchanges, row 5 gives the price.
// Without package data the count is taken as 0, so the first row applies. Any kind other than 1
// gets price2.
std::optional<int> JianXhangDuiHuanPanel::nextPrice(int kind) {
    const auto& data = JianZhangSystem::pkgData();
    const CaptainExchangePriceRow* row =
        CaptainExchangePriceDataLib::getDataBtId((data ? data->hasexchangetimes() : 0) + 1);
    if (!row) return std::nullopt;
    return kind == 1 ? row->price1 : row->price2;
}

void JianXhangDuiHuanPanel::Wind_Words(int res) {
    if (res == 0) {
        close();
        return;
    }
    // Codes 1 to 3 map to the texts ending in 2 to 4 and leave the popup open; other codes do
    // nothing.
    if (res >= 1 && res <= 3)
        GlobalSystem::toastKey("panel_jianzhang_duihuan_wind_" + std::to_string(res + 1));
}

JianXhangDuiHuanPanel::JianXhangDuiHuanPanel() : SinglePanel(LAYOUT, Config::PANELTYPE_LVL_3) {
    onClicked(need<engine::Button>("top"), [this] { closePanel(); });
    const auto& data = JianZhangSystem::pkgData();
    struct Side {
        const char* node;
        int kind;
        int souls;
        const char* label;
    };
    for (const Side& s : {Side{"middle_left", 1, data ? data->seniorcaptain() : 0, "panel_jianzhang_duihuan_btn_1"},
                          Side{"middle_right", 2, data ? data->juniorcaptain() : 0, "panel_jianzhang_duihuan_btn_2"}}) {
        engine::Node* side = need(s.node);
        setText(side, "comment_1", lang("panel_jianzhang_duihuan_comment_1"));
        setText(side, "comment_5", lang("panel_jianzhang_duihuan_comment_2"));
        // Past the price table's end the price is left blank; the server still decides the exchange.
        const auto price = nextPrice(s.kind);
        setText(side, "commen_2", price ? std::to_string(*price) : std::string());
        setText(side, "jianghun", std::to_string(s.souls));
        engine::Node* button = at(side, "btn_red");
        setText(button, "txt_name", lang(s.label));
        const int kind = s.kind;
        onClicked(toolkit::findWidget<engine::Button>(button, "btn_red"), [kind] {
            // The kind is stored before the request goes out, so it is already in place when the
            // answer is handled.
            JianZhangSystem::ExchangeCaptain() = kind;
            JianZhangSystem::DceExchangeCaptain(kind);
        });
    }
}
