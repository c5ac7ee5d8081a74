#include "shop/ShopType3Panel.h"

#include "channels/VipBagOpenPanel.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "frame/Config.h"
#include "frame/Config_LocaleText.h"
#include "frame/EventDefines.h"
#include "frame/EventManager.h"
#include "frame/FileManager.h"
#include "frame/TimeText.h"
#include "frame/TutorialBridge.h"
#include "player/GiftDataLib.h"
#include "player/ItemDataLib.h"
#include "player/PlayerOptData.h"
#include "ships/ShipViews.h"
#include "shop/ShopBuySpyPanel.h"
#include "shop/ShopModels.h"
#include "shop/ShopRequests.h"
#include "shop/ShopSpyChooserPanel.h"
#include "shop/ShopSystem.h"
#include "shop/ShopTables.h"
#include "shop/ShopViews.h"
#include "toolkit/QualitySystem.h"
#include "toolkit/SceneSystem.h"

#include <algorithm>

using Config_LocaleText::lang;
using namespace ShipViews;

namespace {

constexpr float kCellWidth = 210;
constexpr float kCellHeight = 400;
constexpr engine::Color3B kGrey{222, 222, 222};
constexpr engine::Color3B kYellow{255, 220, 100};

struct State {
    int midMode = SpyDataLib::MODE_FREE;
    int highMode = SpyDataLib::MODE_FREE;
    ShopPanel::BadgeInputs badge;
    bool openOnNormal = false;
    bool listening = false;
};
State& st() {
    static State s;
    return s;
}

bool offered(const ShopRow& r, int kind) {
    return r.enable == 1 && r.type == kind && !ShopOptData::OnceItemById(r.id);
}

// The lowest VIP requirement over every VIP good still on offer.
int lowestVipOnOffer() {
    int lowest = 16;
    for (const ShopRow* r : ShopDataLib::walk())
        if (offered(*r, ShopDataLib::KIND_VIP)) lowest = std::min(lowest, r->reqVIPLevel);
    return lowest;
}

void fillCell(LayoutLoader::Group& cell, const ShopType3Panel::Goods& g, bool vip) {
    const ShopRow& row = *g.row;
    const ItemRow* item = ItemDataLib::getItemById(row.itemId);
    if (engine::Node* holder = at(&cell, "goods_image")) {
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
    setText(&cell, "lvl", row.reqLevel == -1 ? std::string() : lang("ui_campBattle_charge_reqLevel", row.reqLevel));
    setText(at(&cell, "btn_vip_buy"), "comment", std::to_string(row.saleValue));
    engine::Node* tips = at(&cell, "red_tips");
    setColor(at(tips, "txt_num"), kWhite);
    for (const char* n : {"vip_background", "vip_name_bg", "vip_line_1", "vip_line_2"}) show(at(&cell, n), vip);
    for (const char* n : {"normal_background", "normal_line_1", "normal_line_2", "txt_normal_name"}) show(at(&cell, n), !vip);
    engine::Node* buy = at(at(&cell, "btn_vip_buy"), "btn");
    engine::Node* stamp = at(&cell, "count_limt_img");
    engine::Node* count = at(&cell, "count_limt");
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
        if (item->twinLukcyBoxId > 0) held += ShopViews::bagCount(item->twinLukcyBoxId);
    }
    show(tips, held > 0);
    setText(tips, "txt_num", std::to_string(held));
}

}  // namespace

ShopType3Panel* ShopType3Panel::s_open = nullptr;

void ShopType3Panel::load() {
    s_open = nullptr;
    st() = State{};
}

std::optional<int> ShopType3Panel::getSpyType(int tier) {
    switch (tier) {
        case 1: return SpyDataLib::MODE_TICKET;
        case 2: return st().midMode;
        case 3: return st().highMode;
        default: return std::nullopt;
    }
}

void ShopType3Panel::setOpenShopPanelFlag(bool on) { st().openOnNormal = on; }
bool ShopType3Panel::openShopPanelFlag() { return st().openOnNormal; }
const ShopPanel::BadgeInputs& ShopType3Panel::badgeInputs() { return st().badge; }

void ShopType3Panel::open() {
    if (s_open) return;
    new ShopType3Panel();
}

ShopType3Panel::ShopType3Panel()
    : BasePanel(LAYOUT, 0,
                {"shop_goods/shop_goods", "panel_shop/panel_shop", "parts_own/parts_own",
                 "paper_ship_item/paper_ship_item", "alert_shop_spy/alert_shop_spy"}) {
    s_open = this;
    SceneSystem::setAllTouchEnable(true);
    onClicked(need<engine::Button>("btn_close"), [] { onCloseBtnClicked(); });
    toolkit::setCaption(need("btn_1"), lang("panel_shop_btn_spy_shop"));
    toolkit::setCaption(need("btn_2"), lang("panel_shop_btn_normal_shop"));
    toolkit::setCaption(need("btn_3"), lang("panel_shop_btn_vip_shop"));
    show(at(need("btn_1"), "flag"), false);
    show(at(need("btn_2"), "flag"), false);
    st().badge.lowestVipRequirement = lowestVipOnOffer();
    show(at(need("btn_3"), "flag"), PlayerOptData::getViplevel() >= st().badge.lowestVipRequirement);
    for (Tab t : {SPY, NORMAL, VIP})
        onClicked(toolkit::findWidget<engine::Button>(need("btn_" + std::to_string(t)), "btn"), [this, t] { selectTab(t); });
    setText(need("vip_shop_over"), lang("panel_shop_txt_vip_shop_over"));
    show(need("vip_shop_over"), false);
    show(getChild("yy_zj"), false);
    show(getChild("yy_gj"), false);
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
    setColor(at(need("baoshi"), "number"), kWhite);
    engine::Node* spy = need("panel_spy");
    for (const auto& [block, tier] : {std::pair{"txt_spy_zj", 2}, std::pair{"txt_spy_gj", 3}}) {
        engine::Node* b = at(spy, block);
        toolkit::setCaption(at(b, "btn"), lang("panel_luckgirl_reward_6"));
        const int t = tier;
        onClicked(toolkit::findWidget<engine::Button>(at(b, "btn"), "btn_red"),
                  [t] { SocketSender::ShopBuySpy(t, SpyDataLib::MODE_FREE); });
    }
    m_huadong = need("huadong");
    sizeListRegion(m_huadong);
    selectTab(SPY);
    if (!st().listening) {
        st().listening = true;
        EventManager::addEventListener(EventDefines::EVENT_REFRESH_ITEM, [](const std::any&) { refresh(); });
    }
    setText(at(need("baoshi"), "number"), std::to_string(PlayerOptData::getCash()));
    GotoNormalShopPanel();
    TutorialBridge::runStep();
}

void ShopType3Panel::selectTab(Tab tab) {
    m_tab = tab;
    for (Tab t : {SPY, NORMAL, VIP}) {
        engine::Node* group = getChild("btn_" + std::to_string(t));
        if (auto* b = toolkit::findWidget<engine::Button>(group, "btn"))
            b->setImages(t == tab ? "#Note-to-press_03.png" : "#Note-the-normal_03.png", "#Note-to-press_03.png", "");
        setColor(at(group, "txt_name"), t == tab ? kWhite : kGrey);
    }
    if (tab == SPY) {
        show(getChild("vip_shop_over"), false);
        buildSpy();
    } else {
        buildGoods(tab);
        if (m_list) m_list->reset();
    }
}

void ShopType3Panel::GotoNormalShopPanel() {
    if (s_open && st().openOnNormal) s_open->selectTab(NORMAL);
}

void ShopType3Panel::GotoVipShopPanel() {
    if (s_open) s_open->selectTab(VIP);
}

void ShopType3Panel::buildSpy() {
    show(getChild("shop_bg"), false);
    show(m_huadong, false);
    engine::Node* spy = getChild("panel_spy");
    show(spy, true);
    struct Card {
        const char* card;
        const char* block;
        const char* name;
        const char* quality;
    };
    static constexpr Card kCards[] = {
        {"panel_spy_dj", "txt_spy_dj", "panel_shop_txt_spy_dj_name", "panel_shop_spy_quality_txt_comment_1"},
        {"panel_spy_zj", "txt_spy_zj", "panel_shop_txt_spy_zj_name", "panel_shop_spy_quality_txt_comment_2"},
        {"panel_spy_gj", "txt_spy_gj", "panel_shop_txt_spy_gj_name", "panel_shop_spy_quality_txt_comment_3"},
        {"panel_spy_wp", "txt_spy_wp", "panel_shop_txt_spy_wp_name", "panel_shop_spy_quality_txt_comment_4"},
    };
    for (int i = 0; i < 4; ++i) {
        const Card& c = kCards[i];
        engine::Node* card = at(spy, c.card);
        engine::Node* block = at(spy, c.block);
        setText(card, "comment_1", lang(c.name));
        engine::Node* quality = at(at(card, "comment_2"), "comment_1");
        setText(quality, lang(c.quality));
        setColor(quality, kYellow);
        const int tier = i + 1;
        if (tier == 1 || tier == 4) {
            const int tickets = ShopViews::ticketsOf(tier);
            setText(block, "comment_1", lang("panel_shop_txt_spy_comment_2_008", tickets));
            setText(block, "comment_2_2", lang("X 1"));
            if (tier == 1) setText(block, "comment_3_2", lang("panel_shop_spy_hav_txt_8"));
            ShopViews::setFrame(at(block, "img_2"), ShopViews::ticketFrame(tier));
            (tier == 1 ? st().badge.lowTicketsHeld : st().badge.specialTicketsHeld) = tickets > 0;
        } else {
            setText(card, "comment_3", lang(tier == 2 ? "panel_shop_txt_spy_zj_show" : "panel_shop_txt_spy_gj_show"));
            setText(block, "comment_1", lang("panel_shop_spy_hav_txt_8"));
            setText(block, "comment_2", lang("X 1"));
            ShopViews::setFrame(at(block, "img"), ShopViews::ticketFrame(tier));
            checkSpyTime(tier);
        }
    }
}

void ShopType3Panel::checkSpyTime(int tier) {
    engine::Node* spy = getChild("panel_spy");
    engine::Node* block = at(spy, tier == 2 ? "txt_spy_zj" : "txt_spy_gj");
    engine::Node* card = at(spy, tier == 2 ? "panel_spy_zj" : "panel_spy_gj");
    int& mode = tier == 2 ? st().midMode : st().highMode;
    const std::int64_t now = PlayerOptData::getOldServerTime();
    if (SpyOptData::freeReady(tier, now)) {
        mode = SpyDataLib::MODE_FREE;
        show(at(block, "comment_4"), false);
        show(at(block, "comment_3"), false);
        show(at(block, "btn"), true);
    } else {
        const int tickets = ShopViews::ticketsOf(tier);
        mode = tickets > 0 ? SpyDataLib::MODE_TICKET : SpyDataLib::MODE_DIAMOND;
        show(at(block, "comment_4"), true);
        show(at(block, "comment_3"), true);
        show(at(block, "btn"), false);
        setText(block, "comment_4",
                GlobalSystem::formatDate(SpyOptData::remaining(tier, now)) + lang("panel_shop_txt_spy_comment_3_001"));
        setText(block, "comment_3", lang("panel_shop_txt_spy_comment_2_008", tickets));
    }
    const DseSpyData& data = SpyOptData::GetServerData();
    if (tier == 2 ? data.hasbuy2() : data.hasbuy3()) {
        show(at(card, "comment_3"), false);
        show(at(card, "comment_box"), false);
    }
    (tier == 2 ? st().badge.midWithoutDiamonds : st().badge.highWithoutDiamonds) = mode != SpyDataLib::MODE_DIAMOND;
}

void ShopType3Panel::onCardTap(int tier) {
    switch (tier) {
        case 1: ShopSpyForType3Panel::open(1); break;
        case 2:
            if (ShopViews::ticketsOf(2) > 0) {
                ShopSystem::SetShopSpyHavOnePanel_Open(true);
                SocketSender::ShopSpy(2, SpyDataLib::MODE_TICKET, false);
            } else {
                ShopBuySpyForType3Panel::open();
            }
            break;
        case 3:
            if (ShopViews::ticketsOf(3) > 0) ShopSpyForType3Panel::open(3);
            else ShopBuySpyForType3Panel::open();
            break;
        case 4:
            if (ShopViews::ticketsOf(4) > 0) {
                ShopSystem::SetShopSpyHavOnePanel_Open(true);
                SocketSender::ShopSpy(4, SpyDataLib::MODE_TICKET, false);
            } else {
                ShopPanel::toast(lang("panel_shop_spy_txt_windword_9"));
            }
            break;
        default: break;
    }
}

void ShopType3Panel::revelSpyComment() {
    if (!s_open) return;
    s_open->checkSpyTime(2);
    s_open->checkSpyTime(3);
    engine::Node* spy = s_open->getChild("panel_spy");
    const int low = ShopViews::ticketsOf(1);
    st().badge.lowTicketsHeld = low > 0;
    setText(at(spy, "txt_spy_dj"), "comment_1", lang("panel_shop_txt_spy_comment_2_008", low));
    const int special = ShopViews::ticketsOf(4);
    st().badge.specialTicketsHeld = special > 0;
    setText(at(spy, "txt_spy_wp"), "comment_1", lang("panel_shop_txt_spy_comment_2_008", special));
}

std::vector<ShopType3Panel::Goods> ShopType3Panel::normalGoods() {
    std::vector<Goods> out;
    for (const ShopRow* r : ShopDataLib::walk())
        if (offered(*r, ShopDataLib::KIND_NORMAL)) out.push_back({r, static_cast<int>(out.size()) + 1});
    std::stable_sort(out.begin(), out.end(), [](const Goods& a, const Goods& b) { return a.row->order < b.row->order; });
    return out;
}

std::vector<ShopType3Panel::Goods> ShopType3Panel::vipGoods(int* lowestVip) {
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

void ShopType3Panel::buildGoods(Tab tab) {
    show(getChild("vip_shop_over"), false);
    show(getChild("shop_bg"), true);
    show(m_huadong, true);
    show(getChild("panel_spy"), false);
    const bool vip = tab == VIP;
    if (vip) {
        int lowest = 16;
        m_goods = vipGoods(&lowest);
        st().badge.lowestVipRequirement = lowest;
        show(getChild("vip_shop_over"), m_goods.empty());
        show(at(getChild("btn_3"), "flag"), PlayerOptData::getViplevel() >= st().badge.lowestVipRequirement);
    } else {
        m_goods = normalGoods();
    }
    if (m_list || !m_huadong) return;
    List::Options o;
    o.container = m_huadong;
    o.direction = List::DIRECTION_H;
    o.gap = 5;
    o.item_width = kCellWidth;
    o.item_height = kCellHeight;
    o.max_display = 4;
    o.inertial = true;
    o.noSwallow = true;
    o.donot_play = true;
    o.create_item_func = [] {
        auto cell = std::make_shared<LayoutCell>(CELL, engine::Size{kCellWidth, kCellHeight},
                                                 [](LayoutLoader::Group& root, const std::any& rec, int) {
                                                     const auto* g = std::any_cast<Goods>(&rec);
                                                     if (g && g->row && s_open) fillCell(root, *g, s_open->m_tab == VIP);
                                                 });
        // Tilted once, when the cell is made.
        if (engine::Node* stamp = at(cell->root(), "count_limt_img")) {
            stamp->setRotation(-15);
            stamp->setPosition(stamp->position().x, stamp->position().y - 12);
        }
        if (auto* buy = toolkit::findWidget<engine::Button>(at(cell->root(), "btn_vip_buy"), "btn"))
            buy->onClicked([weak = std::weak_ptr<LayoutCell>(cell)](engine::Button&) {
                auto c = weak.lock();
                if (!c || !s_open) return;
                const int i = c->getIndex();
                if (i < 1 || i > static_cast<int>(s_open->m_goods.size())) return;
                s_open->onBuy(*s_open->m_goods[static_cast<size_t>(i - 1)].row, s_open->m_tab == VIP);
            });
        return cell;
    };
    o.get_data_count = [] { return s_open ? static_cast<int>(s_open->m_goods.size()) : 0; };
    o.get_data = [](int from, int to) {
        std::vector<std::any> out;
        if (!s_open) return out;
        for (int i = from; i <= to && i <= static_cast<int>(s_open->m_goods.size()); ++i)
            out.emplace_back(s_open->m_goods[static_cast<size_t>(i - 1)]);
        return out;
    };
    o.onTap = [](ListItem& item, int index, float x, float y) {
        if (!s_open || s_open->m_tab != VIP || index < 1 || index > static_cast<int>(s_open->m_goods.size())) return;
        engine::Node* picture = at(item.view().get(), "goods_image");
        if (!picture || !picture->cascadeBoundingBox().containsPoint({x, y})) return;
        const ShopRow& row = *s_open->m_goods[static_cast<size_t>(index - 1)].row;
        const ItemRow* it = ItemDataLib::getItemById(row.itemId);
        if (it) VipBagOpenPanel::openGift(GiftDataLib::getListByGiftId(it->randomId));
    };
    m_list = List::create(o);
}

void ShopType3Panel::onBuy(const ShopRow& row, bool vip) {
    // Prices and balances compare in 64 bits: a price times a quantity must not wrap.
    const long long cash = PlayerOptData::getCash();
    if (vip) {
        if (PlayerOptData::getViplevel() < row.reqVIPLevel) {
            ShopPanel::Wind_Words(3, row.id);
            return;
        }
    } else if (row.reqLevel != -1 && row.reqLevel > PlayerOptData::getLevel()) {
        ShopPanel::toast(lang("panel_shop_txt_windword_2"));
        return;
    }
    if (cash < static_cast<long long>(row.saleValue)) {
        ShopPanel::Wind_Words(std::nullopt, row.id);
        return;
    }
    if (row.countLimit == ShopDataLib::LIMIT_ONE || row.countLimit == 1) SocketSender::ShopItemBuyById(row.id, 1);
    else ShopSystem::OpenShopTradePanel(row);
}

void ShopType3Panel::refresh() {
    if (!s_open) return;
    ShopType3Panel& p = *s_open;
    if (p.m_tab == SPY) {
        show(p.m_huadong, false);
        revelSpyComment();
    } else {
        show(p.m_huadong, true);
        p.buildGoods(p.m_tab);
        if (p.m_list) p.m_list->updateCurrentItems();
    }
    setText(at(p.getChild("baoshi"), "number"), std::to_string(PlayerOptData::getCash()));
    const auto& b = st().badge;
    show(at(p.getChild("btn_1"), "flag"),
         b.lowTicketsHeld || b.specialTicketsHeld || b.midWithoutDiamonds || b.highWithoutDiamonds);
    show(at(p.getChild("btn_3"), "flag"), PlayerOptData::getViplevel() >= b.lowestVipRequirement);
}

void ShopType3Panel::onCloseBtnClicked() {
    if (s_open) s_open->closePanel();
    ShopPanel::applyBadge(st().badge);
}

void ShopType3Panel::closePanel() {
    if (!isOpen()) return;
    if (m_list) m_list->destory();
    m_list.reset();
    if (m_huadong) m_huadong->removeAllChildren();
    if (s_open == this) s_open = nullptr;
    st().openOnNormal = false;
    ShopSystem::setShopSystem_Type(ShopSystem::OPEN_NORMAL);
    ShopSystem::SetShopSystem_Open();
    TutorialBridge::cleanPanel();
    TutorialBridge::runStep();
    BasePanel::closePanel();
}
