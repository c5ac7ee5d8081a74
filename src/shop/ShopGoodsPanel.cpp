/*
 * Runs the tab bar and the two goods tabs that the shop screens share. buildGoods collects the
 * rows on offer into m_goods and creates the scrolling list once; the list's callbacks find the
 * current screen through s_goods and read m_goods by an index that starts at 1. A press on a buy
 * button ends in onBuy, which checks level and balance before it sends a request or opens the
 * trade panel. Badge values sit in the version's state, which outlives the screen, and the tab
 * flags are drawn from them.
 */
#include "shop/ShopGoodsPanel.h"

#include "channels/VipBagOpenPanel.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "frame/Config.h"
#include "frame/Config_LocaleText.h"
#include "frame/EventDefines.h"
#include "frame/FileManager.h"
#include "frame/Toasts.h"
#include "player/GiftDataLib.h"
#include "player/ItemDataLib.h"
#include "player/PlayerOptData.h"
#include "ships/ShipViews.h"
#include "shop/ShopModels.h"
#include "shop/ShopRequests.h"
#include "shop/ShopSystem.h"
#include "shop/ShopTables.h"
#include "shop/ShopViews.h"
#include "toolkit/Amount.h"
#include "toolkit/QualitySystem.h"
#include "tutorial/TutorialManager.h"

#include <algorithm>

using Config_LocaleText::lang;
using namespace ShipViews;

namespace {

constexpr float kCellWidth = 210;
constexpr float kCellHeight = 400;
constexpr engine::Color3B kGrey{222, 222, 222};

// An enabled row of the right kind is still left out once OnceItemById finds its id.
bool offered(const ShopRow& r, int kind) {
    return r.enable == 1 && r.type == kind && !ShopOptData::OnceItemById(r.id);
}

// The same cell can be filled again with another good or for the other tab. Each branch therefore
// sets every node that the other may have shown, hidden or disabled; a node set in one branch only
// would keep its old look.
void fillCell(LayoutLoader::Group& cell, const ShopGoodsPanel::Goods& g, bool vip) {
    const ShopRow& row = *g.row;
    const ItemRow* item = ItemDataLib::getItemById(row.itemId);
    if (engine::Node* holder = at(&cell, "goods_image")) {
        // Old pictures go first, or each refill would stack another pair. The quality back is
        // added before the icon so that the icon lies on top.
        holder->removeAllChildren();
        if (item && !item->icon.empty()) {
            auto back = QualitySystem::getItemSmallBack(item->quality);
            if (back) {
                sizePlaceholder(back.get(), {96, 96});
                holder->addChild(back);
            }
            auto icon = FileManager::loadImg(std::string(Config::RES_ICON_PATH) + item->icon + std::string(Config::RES_FORMAT)).sprite;
            if (icon) {
                sizePlaceholder(icon.get(), {80, 80});
                holder->addChild(icon);
            }
        }
    }
    setText(&cell, "introduce", item ? item->desc : std::string());
    // A required level of -1 means there is none, and the text is left blank.
    setText(&cell, "lvl", row.reqLevel == -1 ? std::string() : lang("ui_campBattle_charge_reqLevel", row.reqLevel));
    setText(at(&cell, "btn_vip_buy"), "comment", std::to_string(row.saleValue));
    engine::Node* tips = at(&cell, "red_tips");
    setColor(at(tips, "txt_num"), kWhite);
    for (const char* n : {"vip_background", "vip_name_bg", "vip_line_1", "vip_line_2"}) show(at(&cell, n), vip);
    for (const char* n : {"normal_background", "normal_line_1", "normal_line_2", "txt_normal_name"}) show(at(&cell, n), !vip);
    engine::Node* buy = at(at(&cell, "btn_vip_buy"), "btn");
    engine::Node* stamp = at(&cell, "count_limt_img");
    engine::Node* count = at(&cell, "count_limt");
    // VIP goods show neither a remaining count nor the sold-out stamp, and their button stays
    // enabled; the VIP level is checked in onBuy when it is pressed.
    if (vip) {
        show(count, false);
        show(stamp, false);
        engine::Node* plate = at(&cell, "vip_name_bg");
        if (engine::Node* bg = at(plate, "bg")) bg->setOpacity(125);
        setText(plate, "comment_1", item ? item->name : std::string());
        setColor(at(plate, "comment_1"), kWhite);
        const int held = item ? ShopViews::bagCount(row.itemId) : 0;
        show(tips, held > 0);
        setText(tips, "txt_num", std::to_string(held));
        setButtonEnabled(buy, true);
        return;
    }
    setText(&cell, "txt_normal_name", item ? item->name : std::string());
    setText(stamp, "comment", lang("panel_guild_saleOut"));
    bool soldOut = false;
    // Only a positive limit is counted. With 2 left the count is shown and the stamp hidden; with
    // 0 left it is the other way round and the button is disabled.
    if (row.countLimit > 0) {
        const int left = ShopOptData::remaining(row.id, row.countLimit);
        soldOut = left <= 0;
        show(stamp, soldOut);
        show(count, !soldOut);
        setText(count, lang("panel_shoptrade_txt_title_litm_count", left));
    } else {
        show(stamp, false);
        show(count, false);
    }
    setButtonEnabled(buy, !soldOut);
    // A sold-out good shows the shop's own grey button.
    if (auto* b = dynamic_cast<engine::Button*>(buy))
        b->setImages("#Normal-discharge-red-button_03.png", "#Discharge-press-the-red-button_03.png", "#receive_btn_gray.png");
    int held = 0;
    if (item) {
        held = ShopViews::bagCount(row.itemId);
        // An item with a twin box counts both kinds: 2 of the item and 3 of its twin show 5.
        if (item->twinLukcyBoxId > 0) held += ShopViews::bagCount(item->twinLukcyBoxId);
    }
    show(tips, held > 0);
    setText(tips, "txt_num", std::to_string(held));
}

}  // namespace

ShopGoodsPanel* ShopGoodsPanel::s_goods = nullptr;

// The state is kept by reference, so it must outlive the panel. The newest screen takes over
// s_goods, and the cell callbacks follow it from then on.
ShopGoodsPanel::ShopGoodsPanel(const std::string& layout, std::vector<std::string> atlases, VersionState& version)
    : BasePanel(layout, 0, std::move(atlases)), m_state(version) {
    s_goods = this;
}

std::optional<int> ShopGoodsPanel::spyTypeOf(const VersionState& version, int tier) {
    switch (tier) {
        case 1: return SpyDataLib::MODE_TICKET;
        case 2: return version.midMode;
        case 3: return version.highMode;
        default: return std::nullopt;
    }
}

ShopGoodsPanel::~ShopGoodsPanel() {
    // Another screen may have registered itself before this one is destroyed; its pointer must not
    // be cleared.
    if (s_goods == this) s_goods = nullptr;
}

// The lowest VIP requirement over every VIP good still on offer.
int ShopGoodsPanel::lowestVipOnOffer() {
    // With no VIP good on offer the result stays 16, so the VIP flag then lights only from level
    // 16.
    int lowest = 16;
    for (const ShopRow* r : ShopDataLib::walk())
        if (offered(*r, ShopDataLib::KIND_VIP)) lowest = std::min(lowest, r->reqVIPLevel);
    return lowest;
}

void ShopGoodsPanel::initTabs() {
    toolkit::setCaption(need("btn_1"), lang("panel_shop_btn_spy_shop"));
    toolkit::setCaption(need("btn_2"), lang("panel_shop_btn_normal_shop"));
    toolkit::setCaption(need("btn_3"), lang("panel_shop_btn_vip_shop"));
    show(at(need("btn_1"), "flag"), false);
    show(at(need("btn_2"), "flag"), false);
    // This first value covers all VIP goods on offer. Building the VIP tab later replaces it with
    // the lowest one inside the level window.
    m_state.badge.lowestVipRequirement = lowestVipOnOffer();
    show(at(need("btn_3"), "flag"), PlayerOptData::getViplevel() >= m_state.badge.lowestVipRequirement);
    for (Tab t : {SPY, NORMAL, VIP})
        onClicked(toolkit::findWidget<engine::Button>(need("btn_" + std::to_string(t)), "btn"), [this, t] { selectTab(t); });
}

void ShopGoodsPanel::initSpyCards() {
    static constexpr const char* kCards[] = {"panel_spy_dj", "panel_spy_zj", "panel_spy_gj", "panel_spy_wp"};
    static constexpr const char* kPictures[] = {"spy_dj", "spy_zj", "spy_gj", "spy_wp"};
    for (int i = 0; i < 4; ++i) {
        engine::Node* card = at(need("panel_spy"), kCards[i]);
        auto picture = FileManager::loadImg(std::string(Config::UI_PATH) + "panel_shop/" + kPictures[i] +
                                            std::string(Config::RES_FORMAT)).sprite;
        sizePlaceholder(picture.get(), {180, 220});
        replaceIn(at(card, "img_spy"), picture);
        const int tier = i + 1;
        ShopViews::pressable(card, guard([this, tier] { onCardTap(tier); }));
    }
}

void ShopGoodsPanel::drawSpecialTier() {
    if (ShopViews::ticketsOf(SpyDataLib::LV4_SPY) > 0) {
        // Set before the request goes out, so that it is already in place when the reply is
        // handled.
        ShopSystem::SetShopSpyHavOnePanel_Open(true);
        SocketSender::ShopSpy(SpyDataLib::LV4_SPY, SpyDataLib::MODE_TICKET, false);
    } else {
        GlobalSystem::toastKey("panel_shop_spy_txt_windword_9");
    }
}

void ShopGoodsPanel::listenForRefresh(EventManager::Listener<void> refresh) {
    // The flag lives in the version's state, so reopening the screen does not add a second
    // listener. Closing leaves the listener in place, and the refresh function must therefore cope
    // with no screen being open.
    if (m_state.listening) return;
    m_state.listening = true;
    EventManager::addEventListener(EventDefines::EVENT_REFRESH_ITEM, refresh);
}

void ShopGoodsPanel::refreshShown(void (*spy)()) {
    if (m_tab == SPY) {
        show(m_huadong, false);
        spy();
    } else {
        refreshGoods();
    }
    refreshCashAndBadges();
}

// Besides the button pictures this sets m_tab, which the cells read to choose the VIP or normal
// look. It has to run before the goods of a newly chosen tab are drawn.
void ShopGoodsPanel::setTabLook(Tab tab) {
    m_tab = tab;
    for (Tab t : {SPY, NORMAL, VIP}) {
        engine::Node* group = getChild("btn_" + std::to_string(t));
        if (auto* b = toolkit::findWidget<engine::Button>(group, "btn"))
            b->setImages(t == tab ? "#Note-to-press_03.png" : "#Note-the-normal_03.png", "#Note-to-press_03.png", "");
        setColor(at(group, "txt_name"), t == tab ? kWhite : kGrey);
    }
}

// buildGoods renews m_goods but leaves an existing list as it is, so the visible cells have to be
// refilled afterwards.
void ShopGoodsPanel::refreshGoods() {
    show(m_huadong, true);
    buildGoods(m_tab);
    if (m_list) m_list->updateCurrentItems();
}

void ShopGoodsPanel::refreshCashAndBadges() {
    Amount::set(at(getChild("baoshi"), "number"), std::to_string(PlayerOptData::getCash()));
    const auto& b = m_state.badge;
    show(at(getChild("btn_1"), "flag"),
         b.lowTicketsHeld || b.specialTicketsHeld || b.midWithoutDiamonds || b.highWithoutDiamonds);
    show(at(getChild("btn_3"), "flag"), PlayerOptData::getViplevel() >= b.lowestVipRequirement);
}

void ShopGoodsPanel::closePanel() {
    // A repeated close stops here; otherwise it would reset the shop's opening state and run the
    // tutorial step again.
    if (!isOpen()) return;
    dropList(m_list, m_huadong);
    if (s_goods == this) s_goods = nullptr;
    m_state.openOnNormal = false;
    ShopSystem::setShopSystem_Type(ShopSystem::OPEN_NORMAL);
    ShopSystem::SetShopSystem_Open();
    TutorialManager::CleanPanel();
    TutorialManager::RunStep();
    BasePanel::closePanel();
}

// The index is given in table order, before sorting: rows with order 30, 10 and 20 get indexes 1,
// 2 and 3 but are listed as 2, 3, 1. Use the position in the vector, not this index, to find a
// shown good. The stable sort keeps table order among equal values.
std::vector<ShopGoodsPanel::Goods> ShopGoodsPanel::normalGoods() {
    std::vector<Goods> out;
    for (const ShopRow* r : ShopDataLib::walk())
        if (offered(*r, ShopDataLib::KIND_NORMAL)) out.push_back({r, static_cast<int>(out.size()) + 1});
    std::stable_sort(out.begin(), out.end(), [](const Goods& a, const Goods& b) { return a.row->order < b.row->order; });
    return out;
}

// Goods up to three VIP levels above the player's are listed: at level 2, those requiring 5 or
// less. They stay in table order. When none fit, the lowest requirement is given as 16.
std::vector<ShopGoodsPanel::Goods> ShopGoodsPanel::vipGoods(int* lowestVip) {
    std::vector<Goods> out;
    int lowest = 16;
    const int vip = PlayerOptData::getViplevel();
    for (const ShopRow* r : ShopDataLib::walk())
        if (offered(*r, ShopDataLib::KIND_VIP) && r->reqVIPLevel <= vip + 3) {
            out.push_back({r, static_cast<int>(out.size()) + 1});
            lowest = std::min(lowest, r->reqVIPLevel);
        }
    if (lowestVip) *lowestVip = lowest;
    return out;
}

void ShopGoodsPanel::buildGoods(Tab tab) {
    show(getChild("vip_shop_over"), false);
    show(getChild("shop_bg"), true);
    show(m_huadong, true);
    show(getChild("panel_spy"), false);
    const bool vip = tab == VIP;
    if (vip) {
        int lowest = 16;
        m_goods = vipGoods(&lowest);
        // Refreshes of the flag elsewhere read this stored value, so it has to change together
        // with the list of goods.
        m_state.badge.lowestVipRequirement = lowest;
        show(getChild("vip_shop_over"), m_goods.empty());
        show(at(getChild("btn_3"), "flag"), PlayerOptData::getViplevel() >= m_state.badge.lowestVipRequirement);
    } else {
        m_goods = normalGoods();
    }
    // One list serves both goods tabs, because its callbacks read m_goods and m_tab when they are
    // called. Without the holder node no list can be made, and m_list stays null.
    if (m_list || !m_huadong) return;
    List::Options o = listOptions(m_huadong, {kCellWidth, kCellHeight}, 4, 1, 5);
    o.direction = List::DIRECTION_H;
    o.create_item_func = [] {
        auto cell = std::make_shared<LayoutCell>(CELL, engine::Size{kCellWidth, kCellHeight},
                                                 [](LayoutLoader::Group& root, const std::any& rec, int) {
                                                     // The pointer form of any_cast gives null for a
                                                     // record of another type instead of throwing, and
                                                     // such a cell is left unfilled.
                                                     const auto* g = std::any_cast<Goods>(&rec);
                                                     if (g && g->row && s_goods) fillCell(root, *g, s_goods->m_tab == VIP);
                                                 });
        // Tilted once, when the cell is made.
        if (engine::Node* stamp = at(cell->root(), "count_limt_img")) {
            stamp->setRotation(-15);
            stamp->setPosition(stamp->position().x, stamp->position().y - 12);
        }
        if (auto* buy = toolkit::findWidget<engine::Button>(at(cell->root(), "btn_vip_buy"), "btn"))
            buy->onClicked([weak = std::weak_ptr<LayoutCell>(cell)](engine::Button&) {
                auto c = weak.lock();
                if (!c || !s_goods) return;
                // The index is read at the press, since the cell may have been given another row
                // since it was made. The bounds check covers goods that have shrunk before the
                // cells were refilled.
                const int i = c->getIndex();
                if (i < 1 || i > static_cast<int>(s_goods->m_goods.size())) return;
                s_goods->onBuy(*s_goods->m_goods[static_cast<size_t>(i - 1)].row, s_goods->m_tab == VIP);
            });
        return cell;
    };
    o.get_data_count = [] { return s_goods ? static_cast<int>(s_goods->m_goods.size()) : 0; };
    o.get_data = [](int from, int to) {
        std::vector<std::any> out;
        if (!s_goods) return out;
        // Both ends are inclusive and count from 1: with 7 goods, a request for 5 to 8 returns
        // goods 5, 6 and 7.
        for (int i = from; i <= to && i <= static_cast<int>(s_goods->m_goods.size()); ++i)
            out.emplace_back(s_goods->m_goods[static_cast<size_t>(i - 1)]);
        return out;
    };
    // Only VIP goods react to a tap outside the buy button, and only on the picture itself; it
    // opens the list of what the gift holds.
    o.onTap = [](ListItem& item, int index, float x, float y) {
        if (!s_goods || s_goods->m_tab != VIP || index < 1 || index > static_cast<int>(s_goods->m_goods.size())) return;
        engine::Node* picture = at(item.view().get(), "goods_image");
        if (!picture || !picture->cascadeBoundingBox().containsPoint({x, y})) return;
        const ShopRow& row = *s_goods->m_goods[static_cast<size_t>(index - 1)].row;
        const ItemRow* it = ItemDataLib::getItemById(row.itemId);
        if (it) VipBagOpenPanel::openGift(GiftDataLib::getListByGiftId(it->randomId));
    };
    m_list = List::create(o);
}

// Checks run in order, and the first that fails shows its message and ends the purchase. VIP goods
// are held to the VIP level, normal goods to the player's level unless the row has -1.
void ShopGoodsPanel::onBuy(const ShopRow& row, bool vip) {
    // Prices and balances compare in 64 bits: a price times a quantity must not wrap.
    const long long cash = PlayerOptData::getCash();
    if (vip) {
        if (PlayerOptData::getViplevel() < row.reqVIPLevel) {
            ShopPanel::Wind_Words(3, row.id);
            return;
        }
    } else if (row.reqLevel != -1 && row.reqLevel > PlayerOptData::getLevel()) {
        GlobalSystem::toastKey("panel_shop_txt_windword_2");
        return;
    }
    // This compares the price of a single unit; a balance equal to the price passes.
    if (cash < static_cast<long long>(row.saleValue)) {
        ShopPanel::Wind_Words(std::nullopt, row.id);
        return;
    }
    // Goods limited to one skip the trade panel and are requested at once with a quantity of 1.
    if (row.countLimit == ShopDataLib::LIMIT_ONE || row.countLimit == 1) SocketSender::ShopItemBuyById(row.id, 1);
    else ShopSystem::OpenShopTradePanel(row);
}

