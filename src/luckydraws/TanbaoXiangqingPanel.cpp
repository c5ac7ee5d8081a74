/*
 * Shows what the treasure hunt can give, with the reward pool and the rank rewards on two tabs.
 * The constructor reads the pool key and the featured ship from the activity's parameter fields,
 * builds both lists at once and ends with showTab(1); switching tabs afterwards only changes
 * visibility and button states. The pool list draws its rows from m_rows, while the rank list is
 * handed its tiers when it is made.
 */
#include "luckydraws/TanbaoXiangqingPanel.h"

#include "frame/Config_LocaleText.h"
#include "frame/Convert.h"
#include "frame/FileManager.h"
#include "luckydraws/RankRewardCell.h"
#include "luckydraws/ShipActivityDataLib.h"
#include "player/ClientDropDataLib.h"
#include "shipgrowth/PaperDataLib.h"
#include "ships/ShipDataLib.h"
#include "ships/ShipViews.h"
#include "ships/ShopSpyShipDitlPanel.h"
#include "timedevents/YYActivitySystem.h"
#include "welfare/ActivityPanel.h"
#include "welfare/ActivitySystem.h"
#include "welfare/ConsumptionexchangeDataLib.h"
#include "toolkit/TouchRules.h"
#include "welfare/RewardCell.h"

using Config_LocaleText::lang;
using namespace ShipViews;

TanbaoXiangqingPanel::TanbaoXiangqingPanel()
    : SinglePanel(LAYOUT, 0,
                {"panel_game_over/panel_game_over", "shop_goods/shop_goods", "main_world_rank/main_world_rank",
                 "w_tanbao_xiangqing/w_tanbao_xiangqing"}) {
    const auto record = ModelManager::getModelDataByID(YYActivitySystem::TANBAO);
    const auto para = record ? YYActivitySystem::splitPara(record->para) : std::vector<std::string>{};
    // Indices are zero-based here: para[4] and para[5] are the fifth and sixth fields. A missing
    // field, or no record at all, leaves the pool key empty or the ship id 0.
    const std::string pool = para.size() >= 5 ? para[4] : "";
    const int shipId = para.size() >= 6 ? Convert::intOr(para[5]) : 0;
    const ShipActivityRow* event = ShipActivityDataLib::getDataBtShipID(shipId);

    onClicked(need<engine::Button>("close"), [this] { closePanel(); });
    for (int t = 1; t <= 2; ++t) {
        engine::Node* tab = need("btn_" + std::to_string(t));
        setText(tab, "txt_name", lang("panel_tanbao_xiangqing_btn_" + std::to_string(t)));
        onClicked(toolkit::findWidget<engine::Button>(tab, "btn"), [this, t] { showTab(t); });
    }
    setText(need("txt_title"), lang("panel_tanbao_xiangqing_txt_title"));
    setText(need("txt_jiangli"), lang("panel_tanbao_xiangqing_txt_comment"));
    engine::Node* ship = need("ship");
    setText(ship, "txt_1", lang("panel_tanbao_xiangqing_txt_mengdana_1"));
    setText(ship, "txt_2", lang("panel_tanbao_xiangqing_txt_mengdana_2"));
    if (engine::Node* picture = at(ship, "ship")) {
        picture->removeAllChildren();
        if (event) {
            auto img = FileManager::loadImg(event->icon);
            sizePlaceholder(img.get(), {160, 70});
            picture->addChild(img.sprite);
        }
        // The detail screen is opened for the ship named by the paper, which is found through the
        // ship's drawingId, and not directly for shipId. If a lookup fails the tap does nothing.
        toolkit::onTapped(picture, [shipId] {
            if (!instance()) return;
            const ShipRow* row = ShipDataLib::getShipDataById(shipId);
            const PaperRow* paper = row ? PaperDataLib::getDataByPaperId(row->drawingId) : nullptr;
            if (paper) ShopSpyShipDitlPanel::open(paper->shipId);
        });
    }

    // The pool, six to a row.
    std::vector<ItemDisplay> rewards;
    for (const auto& r : ClientDropDataLib::getTanBaoDataById(std::string_view(pool)))
        if (auto d = ActivityPanel::getItemByData(r.type, r.item, r.count)) rewards.push_back(*d);
    // Cut into rows of six: 14 rewards give rows of 6, 6 and 2. std::min keeps the end of the last
    // row inside the vector.
    for (std::size_t i = 0; i < rewards.size(); i += 6)
        m_rows.emplace_back(rewards.begin() + static_cast<long>(i), rewards.begin() + static_cast<long>(std::min(i + 6, rewards.size())));
    if (engine::Node* container = need("huadong_1")) {
        sizeListRegion(container);
        List::Options o = RewardCell::rowList(
            container, POOL_ROW, {POOL_WIDTH, POOL_HEIGHT}, 4, [](LayoutLoader::Group& row, const std::any& rec, int) {
                // The pointer form of any_cast gives null for a record of another type instead of
                // throwing, so this type must match the elements of m_rows exactly or the row is
                // left undrawn.
                const auto* cells = std::any_cast<std::vector<ItemDisplay>>(&rec);
                if (!cells) return;
                for (int k = 1; k <= 6; ++k) {
                    engine::Node* cell = at(&row, "mid", "item_" + std::to_string(k));
                    if (k <= static_cast<int>(cells->size())) RewardCell::draw(cell, (*cells)[static_cast<std::size_t>(k - 1)]);
                    else show(cell, false);
                }
            });
        // The getter asks instance() on each call and yields null when there is no panel, so it
        // holds no pointer to m_rows of its own.
        listEntries(o, [] { return instance() ? &instance()->m_rows : nullptr; });
        m_pool = List::create(o);
    }
    // Without an event row there are no tiers, and the rank list is made from an empty vector.
    auto tiers = event ? ConsumptionexchangeDataLib::getGhostListByStartId(event->rankstart)
                       : std::vector<const ConsumptionexchangeRow*>{};
    // Counted before the move below, after which the size of tiers is unspecified.
    m_rankCount = static_cast<int>(tiers.size());
    m_ranks = RankRewardCell::makeList(need("huadong_2"), std::move(tiers), RankRewardCell::Style::Tanbao);
    showTab(1);
}

void TanbaoXiangqingPanel::showTab(int tab) {
    m_tab = tab;
    // The chosen tab's button is disabled and the other one enabled, so the button always offers
    // the tab that is not showing.
    RewardCell::setEnabled(toolkit::findWidget(getChild("btn_1"), "btn"), tab != 1, "#Treasure-2-labels-in-the-background_03.png");
    RewardCell::setEnabled(toolkit::findWidget(getChild("btn_2"), "btn"), tab != 2, "#Treasure-2-labels-in-the-background_03.png");
    show(getChild("txt_jiangli"), tab == 2);
    show(getChild("huadong_1"), tab == 1);
    show(getChild("huadong_2"), tab == 2);
}

void TanbaoXiangqingPanel::closing() {
    dropList(m_pool);
    dropList(m_ranks);
}
