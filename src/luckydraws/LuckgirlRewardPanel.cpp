/*
 * Builds two popups that share the helpers displayOf and fillReward. The first makes its cards
 * once from the LadyLuckDataLib rows; a claim tap sends DceGoddessReward, and wind takes a result
 * code and has update repaint from the points and claimed ids kept in LuckGirlSystem. The second
 * reads its pool id from the activity's parameters, turns it into sorted entries once at
 * construction and lays them out five to a list row. The row callback indexes those entries at
 * each fill, so entries and list have to live and end together.
 */
#include "luckydraws/LuckgirlRewardPanel.h"

#include "engine/Widgets.h"
#include "frame/Config.h"
#include "frame/Config_LocaleText.h"
#include "frame/Constants.h"
#include "frame/Convert.h"
#include "frame/FileManager.h"
#include "frame/LayoutLoader.h"
#include "frame/Toasts.h"
#include "timedevents/YYActivitySystem.h"
#include "luckydraws/LadyLuckDataLib.h"
#include "luckydraws/LuckGirlSystem.h"
#include "player/ClientDropDataLib.h"
#include "player/ItemDataLib.h"
#include "ships/ShipViews.h"
#include "toolkit/List.h"
#include "toolkit/QualitySystem.h"
#include "toolkit/TouchRules.h"
#include "welfare/ActivitySystem.h"
#include "welfare/RewardCell.h"

#include <algorithm>

using Config_LocaleText::lang;
using namespace ShipViews;

namespace {

// The highest card id update accepts. The constructor does not use it: it takes its ids from the
// table and skips those the layout has no card for.
constexpr int kCards = 4;
constexpr float kRowWidth = 862;
constexpr float kRowHeight = 150;
constexpr engine::Color3B kGold{246, 174, 0};

// The reward display record; a diamond reward is named by its share of the pool while the wheel
// screen is open.
std::optional<RewardView::View> displayOf(int type, int item, int count) {
    auto v = RewardView::viewOf(RewardRecord{type, item, count}, true);
    // A cash row's count is itself the percentage, so a count of 30 is named "30%" plus the locale
    // text. With the wheel closed the name from viewOf stays.
    if (v && type == Constants::DROP_TYPE_CASH && LuckGirlSystem::isOpen())
        v->name = std::to_string(count) + "%" + lang("panel_reward_txt_comment_6");
    return v;
}

// Works on a reward card and on a list cell alike, since both name their children item_name,
// item_img and item_count. Without a quality, or without a colour for it, the name keeps the
// colour it already has.
void fillReward(engine::Node* item, const RewardView::View& v) {
    engine::Node* name = at(item, "item_name");
    setText(name, v.name);
    if (v.quality)
        if (auto c = QualitySystem::getColorByQuality(*v.quality)) setColor(name, *c);
    RewardView::fillIcon(at(item, "item_img"), v);
    engine::Node* count = at(item, "item_count");
    // Set on both paths, so a node that showed a number before is hidden again when its new count
    // is 1.
    show(count, v.count != 1);
    if (v.count != 1) setText(at(count, "txt_num"), std::to_string(v.count));
}

}  // namespace

// Also loads the detail screen, which is declared in the same header, so one call covers both.
void LuckgirlRewardPanel::load() {
    SinglePanel::load();
    LuckgirlXiangqingPanel::load();
}

LuckgirlRewardPanel::LuckgirlRewardPanel()
    : SinglePanel(LAYOUT, Config::PANELTYPE_LVL_3,
                {"panel_guard_oilfield/panel_guard_oilfield", "w_tanbao_xiangqing/w_tanbao_xiangqing",
                 "panel_decoration/dec_item_icon"}) {
    onClicked(need<engine::Button>("close"), [this] { closePanel(); });
    setText(need("txt_title"), lang("panel_luckgirl_reward_1"));
    // Joins the draw counts of the rows for the explanation line: counts of 10 and 50 become
    // "10、50", with no separator in front of the first.
    std::string counts;
    for (const auto& [id, row] : LadyLuckDataLib::getList())
        counts += (counts.empty() ? "" : "、") + std::to_string(row.lotterycount);
    setText(need("comment"), lang("panel_luckgirl_reward_2") + counts + lang("panel_luckgirl_reward_3"));
    for (const auto& [id, row] : LadyLuckDataLib::getList()) {
        engine::Node* card = getChild("item_" + std::to_string(id));
        if (!card) continue;
        engine::Node* item = at(card, "item");
        if (auto v = displayOf(row.type, row.item, row.count)) fillReward(item, *v);
        setText(at(card, "title"), lang("panel_luckgirl_reward_5", row.lotterycount));
        engine::Node* btn = at(card, "btn");
        setText(at(btn, "txt_name"), lang("panel_luckgirl_reward_6"));
        if (auto* claim = dynamic_cast<engine::Button*>(at(btn, "btn_red"))) {
            // Each button starts enabled. update only ever turns buttons off, so the enabled state
            // has to be set here, before update runs at the end.
            setButtonEnabled(claim, true);
            // The row id is copied into the handler, because the loop's references are gone by the
            // time the button is tapped.
            onClicked(claim, [rowId = row.id] { LuckGirlSystem::DceGoddessReward(rowId); });
        }
        toolkit::onTapped(item, guard([type = row.type, it = row.item, c = row.count] { RewardCell::showDetail(type, it, c); }));
    }
    update();
}

// Static, so message handlers can call it without knowing whether the screen is up. It works one
// way: a claimed id disables its button and changes the caption, but an id that leaves the list is
// not enabled again until the screen is rebuilt.
void LuckgirlRewardPanel::update() {
    LuckgirlRewardPanel* p = instance();
    if (!p) return;
    setText(p->getChild("txt_jifen"), lang("panel_luckgirl_reward_4", LuckGirlSystem::points()));
    for (int id : LuckGirlSystem::rewardlist()) {
        // Ids outside 1 to 4 are passed over.
        if (id < 1 || id > kCards) continue;
        engine::Node* btn = at(p->getChild("item_" + std::to_string(id)), "btn");
        setButtonEnabled(at(btn, "btn_red"), false);
        setText(at(btn, "txt_name"), lang("panel_luckgirl_reward_7"));
    }
}

void LuckgirlRewardPanel::wind(int res) {
    static constexpr const char* kKeys[] = {"panel_luckgirl_reward_8", "panel_luckgirl_reward_9",
                                            "panel_luckgirl_reward_10", "panel_luckgirl_reward_11"};
    // The code is used as an index into the four keys, so anything outside 0 to 3 has to stop
    // here; it gives neither a toast nor a refresh.
    if (res < 0 || res > 3) return;
    if (res == 0) update();
    GlobalSystem::toastKey(kKeys[res]);
}

// --- the reward-pool detail screen -------------------------------------------------------------

std::vector<LuckgirlXiangqingPanel::Entry> LuckgirlXiangqingPanel::entriesOf(int poolId) {
    std::vector<Entry> out;
    // Rows for which displayOf has no view are left out. The entry keeps the index and pool of the
    // row it was made from, so a row reached through an item carries the inner pool's id.
    const auto add = [&](const ClientDropRow& row) {
        if (auto v = displayOf(row.type, row.item, row.count)) out.push_back({*v, row.index, row.id});
    };
    for (const ClientDropRow& row : ClientDropDataLib::getTanBaoDataById(poolId)) {
        const ItemRow* item = row.type == Constants::DROP_TYPE_ITEM ? ItemDataLib::getItemById(row.item) : nullptr;
        if (item && item->type == 1) {
            // Opens one level only: an inner row that is itself an item of type 1 is listed as it
            // stands. The outer item gets no entry of its own.
            for (const ClientDropRow& inner : ClientDropDataLib::getTanBaoDataById(item->randomId)) add(inner);
        } else {
            add(row);
        }
    }
    // A missing quality counts as 0 and so sorts behind the positive ones. Rows from different
    // pools can share an index; the stable sort leaves those in the order they were added.
    std::stable_sort(out.begin(), out.end(), [](const Entry& a, const Entry& b) {
        const int qa = a.view.quality.value_or(0), qb = b.view.quality.value_or(0);
        return qa != qb ? qa > qb : a.pos < b.pos;
    });
    // Has to follow the sort, and be stable, so that both groups keep their quality order. An
    // entry of quality 5 from 71001 therefore still lands behind one of quality 2 from 70004.
    std::stable_partition(out.begin(), out.end(), [](const Entry& e) { return e.id != 71001 && e.id != 71002 && e.id != 71008; });
    return out;
}

// Activity 18 goes without the dec_item_icon sheet, which the other activities list as well.
LuckgirlXiangqingPanel::LuckgirlXiangqingPanel(int activityIndex)
    : SinglePanel(LAYOUT, Config::PANELTYPE_LVL_3,
                activityIndex == 18
                    ? std::vector<std::string>{"panel_game_over/panel_game_over", "shop_goods/shop_goods",
                                               "main_world_rank/main_world_rank", "w_tanbao_xiangqing/w_tanbao_xiangqing"}
                    : std::vector<std::string>{"panel_game_over/panel_game_over", "shop_goods/shop_goods",
                                               "main_world_rank/main_world_rank", "w_tanbao_xiangqing/w_tanbao_xiangqing",
                                               "panel_decoration/dec_item_icon"}) {
    onClicked(need<engine::Button>("close"), [this] { onCloseBtnClicked(); });
    setText(need("txt_title"), lang("panel_tanbao_xiangqing_txt_title"));
    const auto fields = YYActivitySystem::paraFields(activityIndex);
    const std::size_t field = activityIndex == 18 ? 5 : 3;
    // Too few parameter fields give pool 0, as does a field that is not a number.
    const int pool = field < fields.size() ? Convert::intOr(fields[field], 0) : 0;
    m_entries = entriesOf(pool);
    engine::Node* huadong = need("huadong_1");
    // Without the container there is no list and m_list stays null, but the entries are already
    // built and can be read through entries().
    if (!huadong) return;
    sizeListRegion(huadong);
    // Rounds up so a part-filled last row counts: 11 entries give (11 + 4) / 5 = 3 rows.
    const auto rows = [this] { return static_cast<int>((m_entries.size() + PER_ROW - 1) / PER_ROW); };
    List::Options o = RewardCell::rowList(
        huadong, "luckgirl_xiangqing_item", {kRowWidth, kRowHeight}, 4,
        [this](LayoutLoader::Group& row, const std::any& record, int) {
            const int* line = std::any_cast<int>(&record);
            if (!line) return;
            engine::Node* mid = at(&row, "mid");
            for (int c = 1; c <= PER_ROW; ++c) {
                engine::Node* cell = at(mid, "item_" + std::to_string(c));
                // Row numbers and cells both count from 1, the entries from 0: row 2, cell 3 gives
                // 1 * 5 + 2 = entry 7.
                const std::size_t k = static_cast<std::size_t>((*line - 1) * PER_ROW + c - 1);
                // Cells past the last entry are hidden, which happens in a part-filled last row.
                show(cell, k < m_entries.size());
                if (k >= m_entries.size() || !cell) continue;
                const Entry& e = m_entries[k];
                fillReward(cell, e.view);
                engine::Node* img = at(cell, "item_img");
                // The corner and percentage depend only on the reward type, so they appear whether
                // or not the wheel is open, unlike the name chosen in displayOf.
                if (e.view.type == Constants::DROP_TYPE_CASH && img) {
                    auto corner = FileManager::loadImg("#luckgirl_conner_red.png");
                    if (corner.sprite) {
                        corner->setName("luck_corner");
                        img->addChild(corner.sprite);
                    }
                    auto pct = LayoutLoader::ShadowLabel::create(std::to_string(e.view.amount) + "%",
                                                                 std::string(Config::RES_FONT_UI_PATH), 16, {60, 20},
                                                                 engine::TextAlign::Center);
                    pct->setName("luck_percent");
                    pct->setColor(kGold);
                    img->addChild(pct);
                }
            }
        });
    // Tapping a row does nothing.
    o.onTap = [](ListItem&, int, float, float) {};
    listNumbers(o, rows);
    m_list = List::create(o);
}

// The list's callbacks hold this panel's pointer and read m_entries through it, so the list must
// not stay in use after the panel closes.
void LuckgirlXiangqingPanel::closing() {
    dropList(m_list, getChild("huadong_1"));
}
