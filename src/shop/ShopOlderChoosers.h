#pragma once
// The one-or-ten choosers of shop versions 1 and 2: ShopSpyPanel for the high tier (one draw in
// the tier's current mode, ten always with diamonds) and ShopSpyPanelForDj for the low tier (both
// with tickets). Nothing is tested before sending: the server decides, and its reply opens the
// result screen of the active version or tells the refusal.

#include "toolkit/BasePanel.h"

class ShopSpyPanel : public BasePanel {
public:
    static constexpr const char* LAYOUT = "alert_shop_spy";
    static void load();
    static void open();
    static ShopSpyPanel* instance() { return s_open; }
    void closePanel() override;

private:
    ShopSpyPanel();
    void draw(bool ten);
    static ShopSpyPanel* s_open;
};

class ShopSpyPanelForDj : public BasePanel {
public:
    static constexpr const char* LAYOUT = "alert_shop_spy_for_dj";
    static void load();
    static void open();
    static ShopSpyPanelForDj* instance() { return s_open; }
    void closePanel() override;

private:
    ShopSpyPanelForDj();
    void draw(bool ten);
    static ShopSpyPanelForDj* s_open;
};
