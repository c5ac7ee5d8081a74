#pragma once
// The one-or-ten choosers of shop versions 1 and 2: ShopSpyPanel for the high tier (one draw in
// the tier's current mode, ten always with diamonds) and ShopSpyPanelForDj for the low tier (both
// with tickets). Nothing is tested before sending: the server decides, and its reply opens the
// result screen of the active version or tells the refusal.

#include "toolkit/SinglePanel.h"

class ShopSpyPanel : public SinglePanel<ShopSpyPanel> {
public:
    static constexpr const char* LAYOUT = "alert_shop_spy";
    static void open() { openOne(); }

private:
    friend SinglePanel;
    ShopSpyPanel();
    void draw(bool ten);
};

class ShopSpyPanelForDj : public SinglePanel<ShopSpyPanelForDj> {
public:
    static constexpr const char* LAYOUT = "alert_shop_spy_for_dj";
    static void open() { openOne(); }

private:
    friend SinglePanel;
    ShopSpyPanelForDj();
    void draw(bool ten);
};
