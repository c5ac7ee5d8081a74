/*
 * Fills the parts that the limited-time draws' reward panels share and hands the finished list
 * back to the caller, which owns it. The brackets come from the featured row's rankstart; a null
 * row gives an empty list, while titles and close button still work.
 */
#include "luckydraws/DrawRewardsPanel.h"

#include "frame/Config_LocaleText.h"
#include "luckydraws/RankRewardCell.h"
#include "ships/ShipViews.h"
#include "welfare/ConsumptionexchangeDataLib.h"
#include "welfare/RewardCell.h"

using Config_LocaleText::lang;
using namespace ShipViews;

std::shared_ptr<List> showDrawRewards(BasePanel& panel, const FeaturedDrawRow* event, int& rows) {
    panel.onClicked(panel.need<engine::Button>("close"), [&panel] { panel.closePanel(); });
    engine::Node* tab = panel.need("btn_1");
    setText(tab, "txt_name", lang("panel_xianshizhanjian_xiangqing_btn"));
    RewardCell::setEnabled(toolkit::findWidget(tab, "btn"), false, "#Treasure-2-labels-in-the-background_03.png");
    setText(panel.need("txt_title"), lang("panel_xianshizhanjian_xiangqing_title"));
    setText(panel.need("txt_jiangli"), lang("panel_tanbao_xiangqing_txt_comment_3"));
    auto tiers = event ? ConsumptionexchangeDataLib::getXianshizhanjianListById(event->rankstart)
                       : std::vector<const ConsumptionexchangeRow*>{};
    // Counted before the vector is moved into the list, since its size can't be relied on
    // afterwards.
    rows = static_cast<int>(tiers.size());
    return RankRewardCell::makeList(panel.need("huadong_2"), std::move(tiers), RankRewardCell::Style::Limit);
}
