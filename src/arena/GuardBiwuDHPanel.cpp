/*
 * Shows the duel goods in a horizontal list and buys them with prestige. offered() picks and sorts
 * the shop rows, refreshPanel() stores them in m_goods, and the list pulls its pages from there
 * through callbacks while drawCell() paints the cells. A tap leads to buy(), which refuses, sends
 * the request or opens the trade panel; the outcome comes back in Wind_Words(). The static
 * functions and the list callbacks reach the panel through instance(), so the refresh calls in the
 * constructor take effect only if instance() already returns it.
 */
#include "arena/GuardBiwuDHPanel.h"

#include "arena/BiwuViews.h"
#include "arena/GuardBiwuYulanPanel.h"
#include "engine/Sprite.h"
#include "engine/Widgets.h"
#include "frame/Config.h"
#include "frame/Config_LocaleText.h"
#include "frame/Constants.h"
#include "frame/FileManager.h"
#include "frame/Toasts.h"
#include "player/ItemDataLib.h"
#include "player/PlayerOptData.h"
#include "player/WarehouseOptData.h"
#include "ships/ShipViews.h"
#include "shop/ShopModels.h"
#include "shop/ShopRequests.h"
#include "shop/ShopSystem.h"
#include "shop/ShopTables.h"
#include "toolkit/Amount.h"
#include "toolkit/List.h"
#include "toolkit/QualitySystem.h"
#include "welfare/ActivityPanel.h"

#include <algorithm>
#include <string>

using Config_LocaleText::lang;
using GlobalSystem::toastKey;
using namespace ShipViews;

namespace {

constexpr float kCellWidth = 250;
constexpr float kCellHeight = 400;
constexpr float kGap = 5;
constexpr int kVisible = 4;

// What a goods cell shows of its goods.
struct Shown {
    std::string name, desc, icon;
    bool loc = false;  // the icon is a complete path
    int quality = 0;
    int held = 0;  // the bag's count; 0 hides the badge
};

// A name without a dot gets the default suffix: "a1" becomes the icon folder, "a1" and RES_FORMAT,
// while "a1.jpg" keeps its own ending. A complete path is returned untouched.
std::string iconPath(const Shown& s) {
    if (s.loc) return s.icon;
    const bool named = s.icon.find('.') != std::string::npos;
    return std::string(Config::RES_ICON_PATH) + s.icon + (named ? "" : std::string(Config::RES_FORMAT));
}

// The bag's entry comes first because it also knows how many are held. Otherwise the data comes
// from ActivityPanel and held stays 0. If neither knows the goods, name, description and icon stay
// empty and the cell is drawn without an icon.
Shown shownOf(const ShopRow& row) {
    Shown s;
    // Only an item row can be in the bag: goods of another kind may share an item's id.
    const WarehouseItem* bag =
        row.itemType == Constants::DROP_TYPE_ITEM ? WarehouseOptData::getBagitemById(row.itemId) : nullptr;
    if (bag && bag->baseData) {
        s.name = bag->baseData->name, s.desc = bag->baseData->desc, s.icon = bag->baseData->icon;
        s.quality = bag->baseData->quality;
        s.held = bag->serverData.count;
    } else if (const auto d = ActivityPanel::getItemByData(row.itemType, row.itemId, 1)) {
        // loc is set only on this path; an icon taken from the bag is always looked up in the icon
        // folder.
        s.name = d->name, s.desc = d->desc, s.icon = d->icon, s.quality = d->quality, s.loc = d->loc;
    }
    return s;
}

// The same cell is painted again on a refresh, so visibility and the button's state are set both
// ways. Setting them only when needed would leave a badge, counter or stamp of the previous
// painting behind.
void drawCell(LayoutLoader::Group& cell, const ShopRow& row) {
    const Shown s = shownOf(row);
    engine::Node* tips = at(&cell, "red_tips");
    show(tips, s.held > 0);
    setText(tips, "txt_num", std::to_string(s.held));
    setColor(at(tips, "txt_num"), kWhite);

    // The plain name parts are hidden because the vip_name_bg plate below carries the name.
    for (const char* n : {"normal_background", "normal_line_1", "normal_line_2", "txt_normal_name", "lvl"})
        show(at(&cell, n), false);
    engine::Node* plate = at(&cell, "vip_name_bg");
    show(plate, true);
    if (engine::Node* bg = at(plate, "bg")) bg->setOpacity(125);
    setText(plate, "comment_1", s.name);
    setColor(at(plate, "comment_1"), kWhite);
    if (engine::Node* holder = at(&cell, "goods_image")) {
        // Without this, each repaint would stack another background and icon on the old ones. The
        // background is added before the icon so that it lies beneath.
        holder->removeAllChildren();
        if (auto back = QualitySystem::getItemSmallBack(s.quality)) {
            sizePlaceholder(back.get(), {96, 96});
            holder->addChild(back);
        }
        if (!s.icon.empty()) {
            if (auto icon = FileManager::loadImg(iconPath(s)).sprite) {
                sizePlaceholder(icon.get(), {80, 80});
                holder->addChild(icon);
            }
        }
    }
    setText(&cell, "introduce", s.desc);

    engine::Node* buy = at(&cell, "btn_vip_buy");
    setText(buy, "comment", std::to_string(row.saleValue));
    // Prestige in place of the diamond.
    setFrame(at(buy, "gem"), "#guard_biwu_prestige2_03.png");
    auto* button = toolkit::findWidget<engine::Button>(buy, "btn");
    if (button)
        button->setImages("#Normal-discharge-red-button_03.png", "#Discharge-press-the-red-button_03.png",
                          "#receive_btn_gray.png");
    bool soldOut = false;
    engine::Node* count = at(&cell, "count_limt");
    engine::Node* stamp = at(&cell, "count_limt_img");
    setText(stamp, "comment", lang("panel_guild_saleOut"));
    // With 2 left, the counter shows 2 and the stamp is hidden; at 0 or below, the stamp replaces
    // the counter and the button is disabled. Without a positive limit both are hidden and the
    // button stays enabled.
    if (row.countLimit > 0) {
        const int left = ShopOptData::remaining(row.id, row.countLimit);
        soldOut = left <= 0;
        setText(count, lang("panel_shoptrade_txt_title_litm_count", left));
        show(count, !soldOut);
        show(stamp, soldOut);
    } else {
        show(count, false);
        show(stamp, false);
    }
    if (button) setButtonEnabled(button, !soldOut);
}

}  // namespace

std::vector<const ShopRow*> GuardBiwuDHPanel::offered() {
    std::vector<const ShopRow*> out;
    for (const ShopRow* r : ShopDataLib::getShopDataByBiwuType())
        if (r->enable == 1 && !ShopOptData::OnceItemById(r->id)) out.push_back(r);
    // The stable sort keeps goods of equal order in the sequence the shop table gave them, so they
    // do not swap places between refreshes.
    std::stable_sort(out.begin(), out.end(), [](const ShopRow* a, const ShopRow* b) { return a->order < b->order; });
    return out;
}

GuardBiwuDHPanel::GuardBiwuDHPanel()
    : SinglePanel(LAYOUT, Config::PANELTYPE_LVL_3,
                  {"panel_decoration/dec_item_icon", "shop_goods/shop_goods", "paper_ship_item/paper_ship_item"}) {
    onClicked(need<engine::Button>("close"), [this] { closePanel(); });
    // After closePanel() the handler makes only a static call, so it uses nothing of this panel
    // once it has closed.
    toolkit::addTextLink(layout(), BiwuViews::crossLink(lang("panel_guard_biwu_comment_34"), {330, 225}), guard([this] {
                             closePanel();
                             GuardBiwuYulanPanel::open();
                         }));
    setText(need("title"), lang("panel_guard_biwu_btn_name_16"));
    setText(need("number"), lang("panel_guard_biwu_comment_56"));
    refreshNumber();
    refreshPanel();
}

void GuardBiwuDHPanel::refreshNumber() {
    if (GuardBiwuDHPanel* p = instance()) Amount::set(p->need("count"), std::to_string(PlayerOptData::getPrestige()));
}

void GuardBiwuDHPanel::refreshPanel(bool keepPosition) {
    GuardBiwuDHPanel* p = instance();
    if (!p) return;
    // The goods are replaced before the list is told, because its callbacks read m_goods for both
    // the count and the rows. The list itself is created on the first call that finds the "list"
    // node; later calls only update or reset it.
    p->m_goods = offered();
    if (p->m_list) {
        if (keepPosition) p->m_list->updateCurrentItems();
        else p->m_list->reset();
        return;
    }
    engine::Node* area = p->need("list");
    if (!area) return;
    sizeListRegion(area);
    List::Options o = listOptions(area, {kCellWidth, kCellHeight}, kVisible, 1, kGap);
    o.direction = List::DIRECTION_H;
    o.create_item_func = [] {
        auto cell = std::make_shared<LayoutCell>(CELL, engine::Size{kCellWidth, kCellHeight},
                                                 [](LayoutLoader::Group& root, const std::any& rec, int) {
                                                     // The pointer form of any_cast gives null for
                                                     // another type instead of throwing, so a record that
                                                     // is no ShopRow pointer leaves the cell as it was.
                                                     const auto* row = std::any_cast<const ShopRow*>(&rec);
                                                     if (row && *row) drawCell(root, **row);
                                                 });
        // The sold-out stamp is tilted once, when the cell is made.
        if (engine::Node* stamp = at(cell->root(), "count_limt_img")) {
            stamp->setRotation(-15);
            stamp->setPosition(stamp->position().x, stamp->position().y - 12);
        }
        if (auto* b = toolkit::findWidget<engine::Button>(at(cell->root(), "btn_vip_buy"), "btn"))
            b->onClicked([weak = std::weak_ptr<LayoutCell>(cell)](engine::Button&) {
                auto c = weak.lock();
                GuardBiwuDHPanel* p = instance();
                if (!c || !p) return;
                // The index is read at the tap because the cell may show a different row than when
                // it was made. It counts from 1, so index 3 means m_goods[2]; the range check
                // covers goods that have shrunk since.
                const int i = c->getIndex();
                if (i < 1 || i > static_cast<int>(p->m_goods.size())) return;
                p->buy(*p->m_goods[static_cast<std::size_t>(i - 1)]);
            });
        return cell;
    };
    // Both callbacks ask for the open panel on each call instead of capturing it, and report an
    // empty list when there is none.
    o.get_data_count = [] { return instance() ? static_cast<int>(instance()->m_goods.size()) : 0; };
    o.get_data = [](int from, int to) {
        return instance() ? listPage(instance()->m_goods, from, to) : std::vector<std::any>{};
    };
    p->m_list = List::create(o);
}

void GuardBiwuDHPanel::buy(const ShopRow& row) {
    // Prestige equal to the price is enough: 100 buys goods at 100, while 99 is refused here
    // without a request.
    if (PlayerOptData::getPrestige() < row.saleValue) return toastKey("panel_guard_biwu_duihuan_show_text_1");
    // Goods limited to a single piece leave no quantity to choose, so the request for 1 is sent at
    // once. The others go on to the trade panel.
    if (row.countLimit == ShopDataLib::LIMIT_ONE || row.countLimit == 1) return SocketSender::ShopItemBuyById(row.id, 1);
    ShopSystem::OpenShopTradePanel(row, false, true);
}

// A missing result and 6 both show the same text as too little prestige in buy(). 0 redraws the
// cells at the current scroll position, so counters and stamps follow the purchase. 1 to 5 pick
// the shop's text of that number, 3 giving "panel_shop_txt_windword_3"; other codes show nothing.
// While the panel is closed the redraw does nothing, but the toast still appears.
void GuardBiwuDHPanel::Wind_Words(std::optional<int> res, int) {
    if (!res || *res == 6) return toastKey("panel_guard_biwu_duihuan_show_text_1");
    if (*res == 0) {
        refreshPanel(true);
        return toastKey("panel_guard_biwu_duihuan_show_text_2");
    }
    if (*res >= 1 && *res <= 5) toastKey("panel_shop_txt_windword_" + std::to_string(*res));
}

void GuardBiwuDHPanel::closing() {
    // The list is dropped before the goods, since its cells and callbacks work on m_goods. That
    // vector holds bare pointers, so clearing it frees no shop row.
    dropList(m_list, getChild("list"));
    m_goods.clear();
}
