/*
 * Fills the detail screen of a limited-time draw. It takes the ship id from the first parameter
 * field of XianshizhanjianPanel, passes the event row found for that id to showRewards, and adds
 * the ship's texts and picture. A tap on the picture opens that ship's details if this screen is
 * still open.
 */
#include "luckydraws/XianshizhanjianDescPanel.h"

#include "frame/Config_LocaleText.h"
#include "frame/Convert.h"
#include "luckydraws/ShipActivityDataLib.h"
#include "luckydraws/XianshizhanjianPanel.h"
#include "ships/ShipDataLib.h"
#include "ships/ShipViews.h"
#include "ships/ShopSpyShipDitlPanel.h"
#include "toolkit/TouchRules.h"

using Config_LocaleText::lang;
using namespace ShipViews;

XianshizhanjianDescPanel::XianshizhanjianDescPanel()
    : DrawRewardsPanel(LAYOUT,
                       {"panel_game_over/panel_game_over", "shop_goods/shop_goods", "main_world_rank/main_world_rank",
                        "w_tanbao_xiangqing/w_tanbao_xiangqing", "panel_tanbao_xiangqing/panel_tanbao_xiangqing"}) {
    const auto para = XianshizhanjianPanel::para();
    const int shipId = para.empty() ? 0 : Convert::intOr(para[0]);
    showRewards(ShipActivityDataLib::getDataBtShipID(shipId));
    engine::Node* ship = need("ship");
    setText(ship, "txt_1", lang("panel_tanbao_xiangqing_txt_comment_1"));
    setText(ship, "txt_2", lang("panel_tanbao_xiangqing_txt_comment_2"));
    // Without a ship row for the id, including the 0 used when there are no fields, neither the
    // picture nor its tap is set up.
    if (const ShipRow* row = ShipDataLib::getShipDataById(shipId)) {
        engine::Node* picture = at(ship, "ship");
        putShipPicture(picture, ShipModelDataLib::getModelById(row->modelId), 160);
        toolkit::onTapped(picture, [shipId] {
            if (instance()) ShopSpyShipDitlPanel::open(shipId);
        });
    }
}
