/*
 * Shows one ship's card from its table row alone. Opening looks the row up by id, then the
 * constructor loads the card's sheet, hides two of its buttons, fills it from the row and mounts
 * it on the panel with a tap handler. Closing unmounts the card first and only then lets go of the
 * sheet.
 */
#include "ships/ShopSpyShipDitlPanel.h"

#include "frame/Config.h"
#include "platform/Log.h"
#include "ships/ShipCard.h"
#include "ships/ShipDataLib.h"
#include "ships/ShipViews.h"
#include "toolkit/LoadingFrame.h"

void ShopSpyShipDitlPanel::open(int shipId) {
    if (instance()) return;
    const ShipRow* row = ShipDataLib::getShipDataById(shipId);
    if (!row) {
        // The openers take ids from blueprint and event tables; a card without its row shows nothing.
        platform::Log::writef("##########Error:ShipDataLib is not exist, id:{}", shipId);
        // The constructor hides the loading frame when the card opens; this path never reaches it,
        // so the frame is hidden here.
        LoadingFrame_NoImg_Hide();
        return;
    }
    openOne(*row);
}

ShopSpyShipDitlPanel::ShopSpyShipDitlPanel(const ShipRow& row)
    : SinglePanel(ShipCard::PANEL_LAYOUT, Config::PANELTYPE_LVL_3, {ShipCard::CONTENT_ATLAS}), m_row(&row) {
    m_sheet = ShipCard::loadSheet();
    ShipCard::closeOnlyRow(*this, [this] { closePanel(); });
    ShipViews::show(ShipViews::at(m_sheet.get(), "right_up", "btn_rename"), false);
    ShipViews::show(ShipViews::at(m_sheet.get(), "btn_dec"), false);
    update();
    ShipCard::mount(*this, m_sheet, [this](float x, float y) {
        if (instance() == this) onTap(x, y);
    });
    ShipCard::setHeadings(m_sheet.get());
    LoadingFrame_NoImg_Hide();
}

void ShopSpyShipDitlPanel::update() { ShipCard::fill(m_sheet.get(), ShipCard::ofRow(*m_row)); }

void ShopSpyShipDitlPanel::onTap(float x, float y) { ShipCard::tapPicture(m_sheet.get(), *m_row, x, y); }

void ShopSpyShipDitlPanel::closing() {
    ShipCard::unmount(*this);
    m_sheet.reset();
}
