/*
 * Shows the guild's goods as a horizontal list and handles their purchase. goods() joins the shop
 * table with what was already bought, redraw() puts the result into a vector shared with the list,
 * and each GoodCell draws one entry of it. A press on a cell's button goes through buy(), which
 * refuses, opens the quantity dialog or sends the request. The answer arrives in Wind_Words, which
 * lowers the stored points but redraws nothing; updateUI does that for an open panel.
 */
#include "guild/GuildShopPanel.h"

#include "engine/Label.h"
#include "frame/Config.h"
#include "frame/Config_LocaleText.h"
#include "frame/FileManager.h"
#include "frame/LayoutLoader.h"
#include "frame/Toasts.h"
#include "guild/GuildOptData.h"
#include "player/ItemDataLib.h"
#include "player/PlayerOptData.h"
#include "player/WarehouseOptData.h"
#include "shipgrowth/PaperOptData.h"
#include "shipgrowth/PaperTables.h"
#include "shop/ShopModels.h"
#include "shop/ShopRequests.h"
#include "shop/ShopSystem.h"
#include "shop/ShopTables.h"
#include "toolkit/Amount.h"
#include "toolkit/List.h"
#include "toolkit/QualitySystem.h"

#include <algorithm>

using Config_LocaleText::lang;

namespace {

constexpr float kCellW = 220, kCellH = 380, kGap = 5;
// For goods of this type itemId is a key of the paper piece table; for others it is a key of the
// item table.
constexpr int ITEM_PAPER_PIECE = 7;
constexpr engine::Color3B kRed{255, 33, 33}, kWhite{255, 255, 255};

// The colour is set on each call, so a label once red turns white again when written without a
// colour. A missing label is skipped.
void setText(engine::Node* root, std::string_view name, const std::string& text, engine::Color3B color = kWhite) {
    if (auto* l = toolkit::findWidget<engine::Label>(root, name)) {
        l->setString(text);
        l->setColor(color);
    }
}
void show(engine::Node* root, std::string_view name, bool on) {
    if (engine::Node* n = toolkit::findWidget(root, name)) n->setVisible(on);
}

std::string goodName(const ShopRow& r) {
    if (r.itemType == ITEM_PAPER_PIECE) {
        const PaperPieceRow* p = PaperPieceDataLib::getDataById(r.itemId);
        return p ? p->name : std::string();
    }
    const ItemRow* i = ItemDataLib::getItemById(r.itemId);
    return i ? i->name : std::string();
}

// A reqLevel of -1 means no level is asked. With exactly one left there is no quantity to choose,
// so one is ordered at once; with several left, or no limit (-1), the dialog asks how many.
void buy(const GuildShopPanel::Good& g) {
    const ShopRow& r = *g.row;
    if (r.reqLevel != -1 && r.reqLevel > PlayerOptData::getLevel()) {
        GlobalSystem::toastKey("panel_shop_txt_windword_2");
        return;
    }
    if (g.lastNum > 1 || g.lastNum == -1) ShopSystem::OpenShopTradePanel(r, true);
    else SocketSender::ShopItemBuyById(r.id, 1);
}

class GoodCell : public ListItem {
public:
    GoodCell() {
        auto group = LayoutLoader::load(std::string(Config::LAYOUT_PATH) + GuildShopPanel::ITEM_LAYOUT);
        group->setContentSize({kCellW, kCellH});
        m_root = group;
    }
    engine::Node::Ptr view() override { return m_root; }
    void setData(const std::any& record, int) override {
        // The pointer form of any_cast yields null for a record of another type instead of
        // throwing; the cell then stays as it was.
        const auto* g = std::any_cast<GuildShopPanel::Good>(&record);
        if (!g || !g->row) return;
        engine::Node* root = m_root.get();
        const ShopRow& r = *g->row;
        for (const char* n : {"vip_name_bg", "vip_line_1", "vip_line_2"}) show(root, n, false);
        std::string name, icon, desc;
        int quality = 0, owned = 0;
        if (r.itemType == ITEM_PAPER_PIECE) {
            if (const PaperPieceRow* p = PaperPieceDataLib::getDataById(r.itemId)) {
                name = p->name;
                icon = "#" + p->icon;
                quality = p->quality;
                desc = p->desc_l;
            }
            owned = PaperOptData::getPiecePaperListById(r.itemId).value_or(0);
        } else {
            const WarehouseItem* bag = WarehouseOptData::getBagitemById(r.itemId);
            // The bag entry's own row is preferred; the item table answers for goods the player
            // does not hold.
            const ItemRow* item = bag && bag->baseData ? bag->baseData : ItemDataLib::getItemById(r.itemId);
            if (item) {
                name = item->name;
                // The folder is added only to a non-empty name. Otherwise icon would hold a bare
                // path and pass the empty test below.
                if (!item->icon.empty()) icon = std::string(Config::RES_ICON_PATH) + item->icon;
                quality = item->quality;
                desc = item->desc;
                if (bag) owned += bag->serverData.count;
                // An item and its twin count as one stock: 3 in the bag and 2 of the twin give 5.
                // A twin id of 0 means there is none.
                if (item->twinLukcyBoxId != 0)
                    if (const WarehouseItem* twin = WarehouseOptData::getBagitemById(item->twinLukcyBoxId))
                        owned += twin->serverData.count;
            }
        }
        setText(root, "txt_normal_name", name);
        setText(root, "introduce", desc);
        if (engine::Node* holder = toolkit::findWidget(root, "goods_image")) {
            // Pictures from an earlier setData must go first, or they would pile up under the new
            // ones.
            holder->removeAllChildren();
            if (!icon.empty()) {
                if (auto back = QualitySystem::getItemSmallBack(quality)) holder->addChild(back);
                if (auto pic = FileManager::loadImg(icon); pic.sprite) holder->addChild(pic.sprite);
            }
        }
        show(root, "red_tips", owned > 0);
        if (owned > 0) setText(root, "txt_num", std::to_string(std::min(owned, 999)));
        bool enabled = true;
        bool soldOut = false;
        // Despite its name, reqVIPLevel is held against the guild's level. A good asking 4 in a
        // level 3 guild shows the red text and a disabled button, and its remaining count is not
        // shown.
        if (r.reqVIPLevel > GuildOptData::getGuildLevel()) {
            setText(root, "lastNum", lang("panel_guild_openLevel", r.reqVIPLevel), kRed);
            enabled = false;
        } else if (g->lastNum > 0) {
            setText(root, "lastNum", lang("panel_guild_lastNum", g->lastNum));
        } else {
            setText(root, "lastNum", "");
            soldOut = g->lastNum != -1;
        }
        show(root, "saleOutImg", soldOut);
        if (soldOut) {
            setText(root, "saleOutTxt", lang("panel_guild_saleOut"));
            if (engine::Node* t = toolkit::findWidget(root, "saleOutTxt")) t->setRotation(-15);
        }
        // The player's level is only displayed here and does not disable the button; buy() checks
        // it on the press.
        setText(root, "lvl", r.reqLevel != -1 ? lang("ui_campBattle_charge_reqLevel", r.reqLevel) : std::string());
        engine::Node* group = toolkit::findWidget(root, "btn_vip_buy");
        setText(group ? group : root, "comment", std::to_string(r.saleValue) + lang("panel_guild_contributePoint"));
        if (auto* b = group ? toolkit::findWidget<engine::Button>(group, "btn") : nullptr) {
            b->setImages("#Normal-discharge-red-button_03.png", "#Press-the-red-button_03.png", "#receive_btn_gray.png");
            b->setEnabled(enabled);
            // The handler keeps its own copy of the good, because g points into a record that
            // belongs to the caller. The row inside the copy still points into the shop table.
            b->onClicked([good = *g](engine::Button&) { buy(good); });
        }
    }

private:
    engine::Node::Ptr m_root;
};

}  // namespace

void GuildShopPanel::open() { openOne(); }

void GuildShopPanel::onCloseBtnClicked() { close(); }

std::vector<GuildShopPanel::Good> GuildShopPanel::goods() {
    std::vector<Good> out;
    for (const ShopRow* r : ShopDataLib::walk()) {
        if (r->enable != 1 || r->type != ShopDataLib::KIND_GUILD || ShopOptData::OnceItemById(r->id)) continue;
        const ShopBuyData* today = ShopOptData::DayItemById(r->id);
        // A limit of 5 with 2 bought today leaves 3. A limit below 1 is passed on unchanged, which
        // keeps -1 as the mark for no limit.
        const int left = today && r->countLimit >= 1 ? r->countLimit - today->count() : r->countLimit;
        out.push_back({r, left});
    }
    // Being stable, the sort leaves goods of equal order in table order.
    std::stable_sort(out.begin(), out.end(), [](const Good& a, const Good& b) { return a.row->order < b.row->order; });
    return out;
}

GuildShopPanel::GuildShopPanel()
    : SinglePanel(LAYOUT, Config::PANELTYPE_LVL_3,
                  {"shop_goods/shop_goods", "paper_ship_item/paper_ship_item", "panel_limit_war/panel_limit_war"}) {
    setShadowClose(false);
    onClicked(need<engine::Button>("btn_close"), [] { onCloseBtnClicked(); });
    if (engine::Node* tab = need("btn_1")) {
        toolkit::setCaption(tab, lang("panel_guild_btn7"));
        if (auto* b = toolkit::findWidget<engine::Button>(tab, "btn")) {
            b->setImages("#Note-the-normal_03.png", "#Note-to-press_03.png", "#Note-to-press_03.png");
            b->setEnabled(false);
        }
    }
    // Runs before the list exists, so that the goods are already filled in when the list first
    // asks for them.
    redraw();
    engine::Node* shop = need("guildShop");
    if (engine::Node* area = shop ? toolkit::findWidget(shop, "goodsList") : nullptr) {
        List::Options o;
        o.container = area;
        o.direction = List::DIRECTION_H;
        o.gap = kGap;
        o.item_width = kCellW;
        o.item_height = kCellH;
        o.max_display = 4;
        o.inertial = true;
        o.donot_play = true;
        o.create_item_func = [] { return std::make_shared<GoodCell>(); };
        // The callbacks share this vector with the panel. redraw() therefore has to replace its
        // contents, not the pointer, or the list would go on reading the old goods.
        auto goods = m_goods;
        o.get_data = [goods](int from, int to) {
            std::vector<std::any> out;
            // Rows count from 1 and the range is cut to what exists: with 3 goods, 0 to 5 yields
            // rows 1 to 3, at indexes 0 to 2.
            for (int i = std::max(1, from); i <= to && static_cast<std::size_t>(i) <= goods->size(); ++i)
                out.emplace_back((*goods)[static_cast<std::size_t>(i - 1)]);
            return out;
        };
        o.get_data_count = [goods] { return static_cast<int>(goods->size()); };
        o.onTap = [](ListItem&, int, float, float) {};
        m_list = List::create(o);
    }
    GuildOptData::setShopIsOpen(true);
}

void GuildShopPanel::closing() {
    GuildOptData::setShopIsOpen(false);
    dropList(m_list, getChild("goodsList"));
    m_goods->clear();
}

void GuildShopPanel::updateUI() {
    if (instance()) instance()->redraw();
}

void GuildShopPanel::redraw() {
    *m_goods = goods();
    if (m_list) m_list->updateCurrentItems();
    if (engine::Node* gem = getChild("gem")) {
        Amount::set(toolkit::findWidget(gem, "money"), lang("panel_guild_contributePoint") + " : " + std::to_string(GuildOptData::getGuildPoint()));
        show(gem, "icon", false);
    }
}

// Without a row for the id, a success shows a toast with no name and leaves the points alone.
// Otherwise price times count is taken off, 3 pieces at 120 costing 360; the cast makes the
// product a long long before it can overflow an int.
void GuildShopPanel::Wind_Words(int res, int id, int count) {
    const ShopRow* row = ShopDataLib::getShopDataById(id);
    switch (res) {
        case 0:
            GlobalSystem::toast(lang("panel_shop_txt_windword_0") + (row ? goodName(*row) : std::string()));
            if (row) GuildOptData::setGuildPoint(GuildOptData::getGuildPoint() - static_cast<long long>(row->saleValue) * count);
            break;
        // These codes are the last digit of their text key. Code 2 thus shows the same text as the
        // level refusal in buy().
        case 1: case 2: case 3: case 4: case 5:
            GlobalSystem::toastKey("panel_shop_txt_windword_" + std::to_string(res));
            break;
        case 6: GlobalSystem::toastKey("panel_guild_conNoEnough"); break;
        case 7: GlobalSystem::toastKey("panel_guild_noInGuild"); break;
        case 8: GlobalSystem::toastKey("panel_guild_levelNoEnough"); break;
        default: break;
    }
}
