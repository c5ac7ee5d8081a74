/*
 * Runs the sell dialog for one item. The constructor copies the held count, sale type and unit
 * price from the bag record, and from then on the buttons only move m_quantity between 0 and that
 * copy. Changes of quantity go through setQuantity, which keeps the number, the price and the
 * minus buttons in step. Confirming closes the dialog and then sends the sale.
 */
#include "player/BagSellPanel.h"

#include "engine/Label.h"
#include "frame/Config.h"
#include "frame/Config_LocaleText.h"
#include "player/BagSystem.h"
#include "player/ItemDataLib.h"
#include "player/WarehouseOptData.h"

#include <algorithm>

using Config_LocaleText::lang;

namespace {

}  // namespace

BagSellPanel::BagSellPanel(int itemId) : SinglePanel("alert_bag_item_sell", Config::PANELTYPE_LVL_3), m_itemId(itemId) {
    // The number held is read once, now.
    if (const WarehouseItem* w = WarehouseOptData::getBagitemById(itemId)) {
        // A negative count is treated as 0. If the bag has no such item, the held count and price
        // also stay 0, so the +1 button does nothing.
        m_held = std::max(0, w->serverData.count);
        if (w->baseData) {
            m_saleType = w->baseData->saleType;
            m_saleValue = w->baseData->saleValue;
        }
    }
    initBtn();
    initLabel();
}

void BagSellPanel::initBtn() {
    const struct {
        const char* node;
        const char* button;
        std::string label;
    } buttons[] = {{"btn_cancel", "btn_blue", lang("panel_bagsell_btn_close")},
                   {"btn_buy", "btn_red", lang("panel_bagsell_btn_sell")},
                   {"btn_sub_1", "btn_buy_blue", "-1"},
                   {"btn_sub_10", "btn_buy_blue", "-10"},
                   {"btn_add_1", "btn_buy_red", "+1"},
                   {"btn_add_10", "btn_buy_red", lang("panel_bagsell_btn_all")}};
    for (const auto& b : buttons) {
        engine::Node* node = need(b.node);
        if (!node) continue;
        toolkit::setCaption(node, b.label);
        auto* button = toolkit::findWidget<engine::Button>(node, b.button);
        const std::string name = b.node;
        onClicked(button, [this, name] {
            if (name == "btn_cancel") closePanel();
            else if (name == "btn_buy") {
                // Both values are copied out before closePanel so that the sale request does not
                // depend on the panel after it has closed.
                const int id = m_itemId, count = m_quantity;
                closePanel();
                WarehouseSystem::bagitemSellById(id, count);
            } else if (name == "btn_sub_1") {
                if (m_quantity > 0) setQuantity(m_quantity - 1);
            } else if (name == "btn_sub_10") {
                // Never below 0, whatever the count.
                if (m_quantity > 0) setQuantity(std::max(0, m_quantity - 10));
            } else if (name == "btn_add_1") {
                if (m_quantity < m_held) setQuantity(m_quantity + 1);
            } else if (name == "btn_add_10") {
                setQuantity(m_held);
            }
        });
    }
    if (auto* n = getChild("btn_sub_10")) n->setVisible(false);
}

void BagSellPanel::initLabel() {
    const ItemRow* row = ItemDataLib::getItemById(m_itemId);
    if (auto* l = need<engine::Label>("txt_title")) l->setString(lang("panel_bagsell_lab_title"));
    if (auto* l = need<engine::Label>("comment_1")) l->setString(lang("panel_bagsell_lab_itemcomment"));
    if (auto* l = need<engine::Label>("comment_3")) l->setString(lang("panel_bagsell_lab_pricecomment"));
    if (auto* l = need<engine::Label>("comment_2")) l->setString(row ? row->name : "");
    // A saleType of 1 shows the coin; any other value shows the gem.
    if (auto* n = need("gem")) n->setVisible(m_saleType != 1);
    if (auto* n = need("coin")) n->setVisible(m_saleType == 1);
    setQuantity(1);
}

void BagSellPanel::setQuantity(int q) {
    m_quantity = q;
    if (auto* l = need<engine::Label>("txt_quantity")) l->setString(std::to_string(q));
    // Widened before multiplying: 70000 pieces at 40000 each make 2800000000, which a 32-bit int
    // cannot hold.
    if (auto* l = getChild<engine::Label>("comment_4")) l->setString(std::to_string(static_cast<long long>(q) * m_saleValue));
    // Each minus button shows only when its full step is available: at 9 only -1 is visible, at 10
    // both are.
    if (auto* n = getChild("btn_sub_1")) n->setVisible(q >= 1);
    if (auto* n = getChild("btn_sub_10")) n->setVisible(q >= 10);
}
