#pragma once
// The scouting ticket purchase of the live shop: one mid ticket, one high ticket or ten high
// tickets for diamonds. The server decides each purchase; the popup stays open for the next.

#include "toolkit/SinglePanel.h"

class ShopBuySpyForType3Panel : public SinglePanel<ShopBuySpyForType3Panel> {
public:
    static constexpr const char* LAYOUT = "panel_shop_buy_spy";
    static void open() { openOne(); }
    // The toast of a ticket-purchase reply (also of the scouting tab's free claims).
    static void Spy_Wind_Words(int res, int id, int mode);
    void refresPanelText();

private:
    friend SinglePanel;
    ShopBuySpyForType3Panel();
};
