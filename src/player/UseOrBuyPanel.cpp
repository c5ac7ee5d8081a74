/*
 * Shows a panel that offers to use an item from the bag or to get one, with m_mode choosing the
 * item, the shop row and the texts. The constructor finds and wires the widgets, draw() fills them
 * from the bag and the tables, and a refresh event draws the open panel again. draw(), onUse() and
 * onBuy() each switch on the mode and test the bag themselves, so a change to one mode has to be
 * made in all three.
 */
#include "player/UseOrBuyPanel.h"

#include "engine/Label.h"
#include "engine/Widgets.h"
#include "frame/Config.h"
#include "frame/Config_LocaleText.h"
#include "frame/EventDefines.h"
#include "frame/EventManager.h"
#include "frame/FileManager.h"
#include "player/BagSystem.h"
#include "player/ItemDataLib.h"
#include "player/WarehouseOptData.h"
#include "shop/ShopRequests.h"
#include "shop/ShopTables.h"
#include "toolkit/LoadingFrame.h"
#include "toolkit/QualitySystem.h"

using Config_LocaleText::lang;

namespace {

// Each shop row serves both for the price that draw() shows and for the purchase that onBuy()
// sends, so the player pays for the row whose price was displayed.
constexpr int SHOP_ROW_TOKEN = 39;
constexpr int SHOP_ROW_ARENA = 22;

// Lives outside the panel because it has to outlast each single instance.
struct State {
    bool listenerAdded = false;
};
State& state() {
    static State s;
    return s;
}

// An item with no entry in the bag counts as 0, so callers need no null test.
int held(int id) {
    const WarehouseItem* w = WarehouseOptData::getBagitemById(id);
    return w ? w->serverData.count : 0;
}

}  // namespace

// Clears listenerAdded as well, so the next panel built after a load registers the refresh
// listener again.
void AlertLueduolingBuy::load() {
    SinglePanel::load();
    state() = State{};
}

AlertLueduolingBuy::AlertLueduolingBuy(int mode)
    : SinglePanel("alert_lueduoling_buy", Config::PANELTYPE_LVL_3,
                  {"panel_game_over/panel_game_over", "alert_bag_item_chests_open/alert_bag_item_chests_open",
                   "alert_shop_buy/alert_shop_buy", "alert_buy_oil/alert_buy_oil"}),
      m_mode(mode) {
    engine::Node* red = need("btn_red");
    engine::Node* blue = need("btn_blue");
    // The same name is used for the outer node and for the button inside it: the outer one takes
    // the caption, the inner one the images and clicks. Either can be null if the layout lacks it.
    m_use = red ? toolkit::findWidget<engine::Button>(red, "btn_red") : nullptr;
    m_buy = blue ? toolkit::findWidget<engine::Button>(blue, "btn_blue") : nullptr;
    for (engine::Button* b : {m_use, m_buy}) {
        if (!b) continue;
        b->setScale(0.95f);
        if (b == m_use) b->setImages("#Normal-discharge-red-button_03.png", "#Discharge-press-the-red-button_03.png", "#The-gray-button_03.png");
        else b->setImages("#Discharge-blue-button_03.png", "#Discharge-the-blue-button_03.png", "#The-gray-button_03.png");
    }
    toolkit::setCaption(red, lang("panel_AlertLueduolingBuy_btn_red"));
    toolkit::setCaption(blue, lang("panel_AlertLueduolingBuy_btn_blue"));
    onClicked(m_use, [this] { onUse(); });
    onClicked(m_buy, [this] { onBuy(); });
    onClicked(need<engine::Button>("close"), [this] { closePanel(); });
    if (auto* own = need("txt_own")) own->setVisible(false);
    draw();
    // One listener serves every panel. It captures nothing and looks up the open instance when
    // called, so it never holds a pointer to a closed panel. Without the flag each opening would
    // add another listener and one event would draw several times.
    if (!state().listenerAdded) {
        state().listenerAdded = true;
        EventManager::addEventListener(EventDefines::EVENT_LUEDUOLING_REFRESH,
                                       [] { AlertLueduolingBuy::refresh(); });
    }
}

// With no panel open there is no instance and the event is ignored.
void AlertLueduolingBuy::refresh() {
    if (AlertLueduolingBuy* open = instance()) open->draw();
}

// An id without a table row gives an empty name and description and a background without a
// quality, with no icon. The count is still shown, as it comes from the bag and not from the
// table.
void AlertLueduolingBuy::drawItem(int itemId) {
    engine::Node* panel = need("item_panel");
    if (!panel) return;
    const ItemRow* row = ItemDataLib::getItemById(itemId);
    if (auto* l = toolkit::findWidget<engine::Label>(panel, "txt_name")) {
        l->setString(row ? row->name : "");
        if (row)
            if (auto c = QualitySystem::getColorByQuality(row->quality)) l->setColor(*c);
    }
    if (auto* l = toolkit::findWidget<engine::Label>(panel, "txt_count_comment")) l->setString(lang("panel_bagchestopen_txt_count"));
    if (auto* l = toolkit::findWidget<engine::Label>(panel, "txt_count")) l->setString(std::to_string(held(itemId)));
    if (auto* l = toolkit::findWidget<engine::Label>(panel, "txt_desc")) l->setString(row ? row->desc : "");
    if (auto* slot = toolkit::findWidget(panel, "item_img")) {
        // draw() runs again on each refresh; without this, backgrounds and icons would pile up in
        // the slot.
        slot->removeAllChildren();
        slot->addChild(QualitySystem::getItemSmallBack(row ? std::optional<int>(row->quality) : std::nullopt));
        if (row) {
            FileManager::Image icon = FileManager::loadImg(std::string(Config::RES_ICON_PATH) + row->icon);
            if (icon.sprite) {
                icon->setName("icon");
                slot->addChild(icon.sprite);
            }
        }
    }
}

// Can be called repeatedly, so each known mode sets its own title, caption and price visibility
// instead of relying on what an earlier draw left. An unknown mode changes nothing.
void AlertLueduolingBuy::draw() {
    auto* title = getChild<engine::Label>("txt_name");
    engine::Node* blue = getChild("btn_blue");
    engine::Node* gem = getChild("gem");
    auto* price = getChild<engine::Label>("txt_gem");
    auto showPrice = [&](bool on) {
        if (gem) gem->setVisible(on);
        if (price) price->setVisible(on);
    };
    // A missing shop row is shown as price 0.
    auto priceOf = [](int row) {
        const ShopRow* r = ShopDataLib::getShopDataById(row);
        return r ? r->saleValue : 0;
    };
    auto setTitle = [&](const char* key) {
        if (title) title->setString(lang(key));
    };
    switch (m_mode) {
        // ITEM_PLUNDER_TOKEN_2 goes first. With one or more held, the panel shows that item, hides
        // the price and turns the blue button into cancel. With none, it shows
        // ITEM_PLUNDER_TOKEN_1 with its price, and the red button works only if at least one of
        // those is held.
        case 1:
            if (price) price->setString(std::to_string(priceOf(SHOP_ROW_TOKEN)));
            if (held(ItemDataLib::ITEM_PLUNDER_TOKEN_2) > 0) {
                setTitle("panel_AlertLueduolingBuy_txt_comment_4");
                toolkit::setCaption(blue, lang("BuyStageCountPanel_btn_cancel"));
                showPrice(false);
                drawItem(ItemDataLib::ITEM_PLUNDER_TOKEN_2);
            } else {
                setTitle("panel_AlertLueduolingBuy_txt_comment_1");
                toolkit::setCaption(blue, lang("panel_AlertLueduolingBuy_btn_blue"));
                showPrice(true);
                drawItem(ItemDataLib::ITEM_PLUNDER_TOKEN_1);
                if (m_use) m_use->setEnabled(held(ItemDataLib::ITEM_PLUNDER_TOKEN_1) != 0);
            }
            break;
        case 2:
            if (price) price->setString(std::to_string(priceOf(SHOP_ROW_ARENA)));
            setTitle("panel_AlertLueduolingBuy_txt_comment_5");
            toolkit::setCaption(blue, lang("panel_AlertLueduolingBuy_btn_blue"));
            showPrice(true);
            drawItem(ItemDataLib::ITEM_ARENA_TICKET);
            if (m_use) m_use->setEnabled(held(ItemDataLib::ITEM_ARENA_TICKET) != 0);
            break;
        // Nothing is for sale in this mode, so the price is hidden and the blue button is
        // captioned as cancel, matching the closePanel() in onBuy().
        case 3:
            setTitle("panel_AlertLueduolingBuy_txt_comment_6");
            toolkit::setCaption(blue, lang("BuyStageCountPanel_btn_cancel"));
            showPrice(false);
            drawItem(ItemDataLib::ITEM_OIL);
            if (m_use) m_use->setEnabled(held(ItemDataLib::ITEM_OIL) != 0);
            break;
        default:
            break;
    }
}

// Reads the bag again at the click and applies the same preference as draw(): with 1 of
// ITEM_PLUNDER_TOKEN_2 and 5 of ITEM_PLUNDER_TOKEN_1, the first is used.
void AlertLueduolingBuy::onUse() {
    int item = 0;
    switch (m_mode) {
        case 1:
            item = held(ItemDataLib::ITEM_PLUNDER_TOKEN_2) > 0 ? ItemDataLib::ITEM_PLUNDER_TOKEN_2 : ItemDataLib::ITEM_PLUNDER_TOKEN_1;
            break;
        case 2: item = ItemDataLib::ITEM_ARENA_TICKET; break;
        case 3: item = ItemDataLib::ITEM_OIL; break;
        default: return;
    }
    WarehouseSystem::bagitemUseById(item, 0, 0);
}

// Buys one piece per click. The loading frame goes up before the request is sent.
void AlertLueduolingBuy::onBuy() {
    auto buy = [](int row) {
        LoadingFrame_SetCallback_falg(1);
        LoadingFrame_Show();
        SocketSender::ShopItemBuyById(row, 1);
    };
    switch (m_mode) {
        case 1:
            // The blue button reads cancel while this item is held, so it must close here and not
            // buy.
            if (held(ItemDataLib::ITEM_PLUNDER_TOKEN_2) > 0) closePanel();
            else buy(SHOP_ROW_TOKEN);
            break;
        case 2: buy(SHOP_ROW_ARENA); break;
        case 3: closePanel(); break;
        default: break;
    }
}

// draw() tests m_use for null, so a redraw after closing leaves the button alone.
void AlertLueduolingBuy::closing() {
    m_use = m_buy = nullptr;
}
