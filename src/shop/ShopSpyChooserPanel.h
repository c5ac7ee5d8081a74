#pragma once
// The live shop's choice between one and ten draws of a tier, both paid with tickets. A tap on a
// tile closes the chooser, asks for the matching result screen and sends the draw.

#include "toolkit/SinglePanel.h"

class ShopSpyForType3Panel : public SinglePanel<ShopSpyForType3Panel> {
public:
    static constexpr const char* LAYOUT = "alert_shop_spy_for_type_3";
    static void load();
    static void open(int tier) { openOne(tier); }
    static int tier();

private:
    friend SinglePanel;
    explicit ShopSpyForType3Panel(int tier);
    void draw(bool ten);
};
