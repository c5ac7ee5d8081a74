#pragma once
// The sell dialog of a material: choose how many to sell, see the price, confirm.

#include "toolkit/BasePanel.h"

class BagSellPanel : public BasePanel {
public:
    // Does nothing while a dialog is open.
    static void open(int itemId);
    static void close();
    static BagSellPanel* instance() { return s_open; }
    static bool isOpen() { return s_open != nullptr; }

    void closePanel() override;
    int quantity() const { return m_quantity; }

    static void load();

private:
    explicit BagSellPanel(int itemId);
    void initBtn();
    void initLabel();
    void setQuantity(int q);

    static BagSellPanel* s_open;
    int m_itemId = 0;
    int m_held = 0;
    int m_saleType = 0;
    int m_saleValue = 0;
    int m_quantity = 1;
};
