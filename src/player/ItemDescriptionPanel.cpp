/*
 * Shows one item's name and description in a popup whose constructor wires the button and fills
 * the texts, while s_open remembers, without owning, the popup opened last.
 */
#include "player/ItemDescriptionPanel.h"

#include "engine/Label.h"
#include "frame/Config.h"
#include "frame/Config_LocaleText.h"
#include "player/ItemDataLib.h"

using Config_LocaleText::lang;

ItemDescriptionPanel* ItemDescriptionPanel::s_open = nullptr;

void ItemDescriptionPanel::load() { s_open = nullptr; }

void ItemDescriptionPanel::open(int itemId) { new ItemDescriptionPanel(itemId); }

ItemDescriptionPanel::ItemDescriptionPanel(int itemId)
    : BasePanel("alert_item_description", Config::PANELTYPE_LVL_3), m_itemId(itemId) {
    s_open = this;
    initBtn();
    initLabel();
}

void ItemDescriptionPanel::initBtn() {
    engine::Node* node = need("btn_confirm");
    if (!node) return;
    if (auto* l = toolkit::findWidget<engine::Label>(node, "txt_name")) l->setString(lang("panel_ItemDescriptionPanel_btn_confirm"));
    onClicked(toolkit::findWidget<engine::Button>(node, "btn_blue"), [this] { closePanel(); });
}

void ItemDescriptionPanel::initLabel() {
    // An unknown id still opens the popup, with both texts empty.
    const ItemRow* row = ItemDataLib::getItemById(m_itemId);
    if (auto* l = need<engine::Label>("txt_name")) l->setString(row ? row->name : "");
    if (auto* l = need<engine::Label>("txt_desc")) l->setString(row ? row->desc : "");
}

void ItemDescriptionPanel::closePanel() {
    // Several popups can be open: after A then B, closing A must leave s_open on B, so only the
    // remembered popup clears it.
    if (s_open == this) s_open = nullptr;
    BasePanel::closePanel();
}
