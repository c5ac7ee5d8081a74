/*
 * Shows the two draw tiles for a tier and turns a tap into a draw request. The constructor stores
 * the tier outside the panel, in a static that load sets back to 0, so tier() still answers after
 * the chooser has closed. A tap runs draw, which raises a request flag in ShopSystem before
 * sending; the reply finds that flag and creates the result screen instead of redrawing one.
 */
#include "shop/ShopSpyChooserPanel.h"

#include "frame/Config.h"
#include "frame/Config_LocaleText.h"
#include "frame/FileManager.h"
#include "ships/ShipViews.h"
#include "shop/ShopRequests.h"
#include "shop/ShopSystem.h"
#include "shop/ShopTables.h"
#include "shop/ShopViews.h"

using Config_LocaleText::lang;
using namespace ShipViews;

namespace {
int& storedTier() {
    static int t = 0;
    return t;
}
}  // namespace

void ShopSpyForType3Panel::load() {
    SinglePanel::load();
    storedTier() = 0;
}
int ShopSpyForType3Panel::tier() { return storedTier(); }

ShopSpyForType3Panel::ShopSpyForType3Panel(int tier)
    : SinglePanel(LAYOUT, Config::PANELTYPE_LVL_3, {"alert_shop_spy/alert_shop_spy"}) {
    storedTier() = tier;
    onClicked(need<engine::Button>("btn_close"), [this] { closePanel(); });
    // Tier 1 takes the low pictures and backgrounds; any other value falls to the high set.
    const bool low = tier == 1;
    engine::Node* one = need("spy_one");
    engine::Node* tenTile = need("spy_ten");
    auto picture = [](const std::string& name) {
        auto s = FileManager::loadImg(std::string(Config::UI_PATH) + "panel_shop/" + name + std::string(Config::RES_FORMAT)).sprite;
        sizePlaceholder(s.get(), {200, 200});
        return s;
    };
    replaceIn(at(one, "img_spy"), picture(low ? "spy_dj" : "spy_gj"));
    replaceIn(at(tenTile, "img_spy"), picture(low ? "spy_ten_for_dj" : "spy_ten"));
    if (low) {
        ShopViews::setFrame(at(one, "background"), "game_shop_spy_bg_g.png");
        ShopViews::setFrame(at(tenTile, "background"), "game_shop_spy_bg_g.png");
    } else {
        ShopViews::setFrame(at(need("panel_one"), "img"), "gj_spy_icon.png");
        ShopViews::setFrame(at(need("panel_ten"), "img"), "gj_spy_icon.png");
    }
    setText(one, "comment_spy", lang("panel_shop_spy_hav_txt_2_3"));
    setText(tenTile, "comment_spy", lang("panel_shop_spy_hav_txt_2_2"));
    setText(need("panel_one"), "comment_1", lang("panel_shop_spy_hav_txt_8"));
    setText(need("panel_ten"), "comment_1", lang("panel_shop_spy_hav_txt_8"));
    setText(need("panel_one"), "comment_2", lang("X 1"));
    setText(need("panel_ten"), "comment_2", lang("X 10"));
    show(getChild("img"), false);
    ShopViews::pressable(one, guard([this] { draw(false); }));
    ShopViews::pressable(tenTile, guard([this] { draw(true); }));
}

void ShopSpyForType3Panel::draw(bool ten) {
    // Copied first, so that after closePanel the code uses just locals and static calls, no member
    // of the panel.
    const int t = storedTier();
    closePanel();
    // The flag goes up before the request leaves, so the reply cannot be taken for a redraw. A tap
    // on the ten tile of tier 1 raises the ten flag and sends tier 1, ticket mode and true.
    if (ten) ShopSystem::SetShopSpyHavTenPanel_Open(true);
    else ShopSystem::SetShopSpyHavOnePanel_Open(true);
    SocketSender::ShopSpy(t, SpyDataLib::MODE_TICKET, ten);
}
