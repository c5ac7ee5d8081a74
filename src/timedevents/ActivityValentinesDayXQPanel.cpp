/*
 * Shows the prizes of the Valentine event table as a scrolling list, six to a row. The constructor
 * resolves the whole table into m_rows before creating the list, because the list reads its
 * entries from there and draws them cell by cell. It talks to no server; closing releases the
 * list.
 */
#include "timedevents/ActivityValentinesDayXQPanel.h"

#include "frame/Config_LocaleText.h"
#include "frame/Constants.h"
#include "ships/ShipViews.h"
#include "timedevents/ValentineDisplayDataLib.h"
#include "welfare/ActivityPanel.h"
#include "welfare/RewardCell.h"

using Config_LocaleText::lang;
using namespace ShipViews;

namespace {

using Cells = std::vector<std::optional<ItemDisplay>>;

// Gold, diamonds and science show their kind without the amount.
std::optional<ItemDisplay> descriptorOf(const ValentineDisplayRow& row) {
    // Only the name is replaced below; the rest of the descriptor stays as resolved. An item that
    // can't be resolved is passed on empty.
    auto d = ActivityPanel::getItemByData(row.type, row.item, row.count);
    if (!d) return d;
    if (row.type == Constants::DROP_TYPE_GOLD) d->name = lang("panel_bagchestopen_txt_coin");
    else if (row.type == Constants::DROP_TYPE_CASH) d->name = lang("panel_bagchestopen_txt_diamond");
    else if (row.type == Constants::DROP_TYPE_SCIENCE) d->name = lang("panel_bagchestopen_txt_science");
    return d;
}

}  // namespace

void ActivityValentinesDayXQPanel::onCloseBtnClicked() {
    if (instance()) instance()->closePanel();
}

ActivityValentinesDayXQPanel::ActivityValentinesDayXQPanel()
    : SinglePanel(LAYOUT, 0,
                {"panel_game_over/panel_game_over", "shop_goods/shop_goods", "main_world_rank/main_world_rank",
                 "w_tanbao_xiangqing/w_tanbao_xiangqing"}) {
    onClicked(need<engine::Button>("close"), [] { onCloseBtnClicked(); });
    const auto& table = ValentineDisplayDataLib::getAwardList();
    const int n = static_cast<int>(table.size());
    // Rounds up, so 13 prizes give 3 rows. Row 2 then covers ids 7 to 12, which relies on the
    // table numbering its prizes from 1 without gaps.
    for (int r = 1; r <= (n + 5) / 6; ++r) {
        Cells cells;
        for (int id = 6 * (r - 1) + 1; id <= 6 * r; ++id) {
            const ValentineDisplayRow* row = ValentineDisplayDataLib::getAwardDataById(id);
            // A missing id still takes its place as an empty cell, so the cells after it keep
            // their positions.
            cells.push_back(row ? descriptorOf(*row) : std::nullopt);
        }
        m_rows.push_back(std::move(cells));
    }
    addRewardList();
}

void ActivityValentinesDayXQPanel::addRewardList() {
    engine::Node* container = need("huadong_1");
    if (!container) return;
    sizeListRegion(container);
    List::Options o = RewardCell::rowList(
        container, ROW, {ROW_WIDTH, ROW_HEIGHT}, 4, [](LayoutLoader::Group& row, const std::any& rec, int) {
            const auto* cells = std::any_cast<Cells>(&rec);
            if (!cells) return;
            for (int k = 1; k <= 6; ++k) {
                engine::Node* cell = at(&row, "mid", "item_" + std::to_string(k));
                // The two branches differ in kind, so the result is a temporary copy, which the
                // const reference keeps alive for this pass.
                const auto& d = static_cast<std::size_t>(k) <= cells->size() ? (*cells)[static_cast<std::size_t>(k - 1)]
                                                                             : std::optional<ItemDisplay>{};
                if (d) RewardCell::draw(cell, *d);
                else show(cell, false);
            }
        });
    o.noSwallow = true;
    // Looks the rows up through the instance at each call, and yields null once the screen is
    // gone.
    listEntries(o, [] { return instance() ? &instance()->m_rows : nullptr; });
    m_list = List::create(o);
}

void ActivityValentinesDayXQPanel::closing() {
    dropList(m_list, getChild("huadong_1"));
}
