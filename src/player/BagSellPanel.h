#pragma once
// The sell dialog of a material: choose how many to sell, see the price, confirm.

#include "toolkit/SinglePanel.h"

class BagSellPanel : public SinglePanel<BagSellPanel> {
public:
    // Does nothing while a dialog is open.
    static void open(int itemId) { openOne(itemId); }

    int quantity() const { return m_quantity; }

private:
    friend SinglePanel;
    explicit BagSellPanel(int itemId);
    void initBtn();
    void initLabel();
    void setQuantity(int q);

    int m_itemId = 0;
    int m_held = 0;
    int m_saleType = 0;
    int m_saleValue = 0;
    int m_quantity = 1;
};
