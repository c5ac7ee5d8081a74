/*
 * Builds the two popups in which the player picks one draw or ten, and sends the choice. The
 * constructors fill captions, prices and pictures once, from the scouting state, the gold table
 * and the active version, and make the two pictures pressable. A press ends in draw, which closes
 * the popup, raises ShopSystem's flag for the matching result screen and then sends the request.
 */
#include "shop/ShopOlderChoosers.h"

#include "frame/Config.h"
#include "frame/Config_LocaleText.h"
#include "frame/FileManager.h"
#include "ships/ShipViews.h"
#include "shop/ShopModels.h"
#include "shop/ShopPanel.h"
#include "shop/ShopRequests.h"
#include "shop/ShopSystem.h"
#include "shop/ShopTables.h"
#include "shop/ShopViews.h"

using Config_LocaleText::lang;
using namespace ShipViews;
using ShopViews::goldOf;

namespace {

void putPicture(engine::Node* tile, const char* name) {
    auto s = FileManager::loadImg(std::string(Config::UI_PATH) + "panel_shop/" + name + std::string(Config::RES_FORMAT)).sprite;
    sizePlaceholder(s.get(), {200, 200});
    replaceIn(at(tile, "img_spy"), s);
}

}  // namespace

// --- high tier ---------------------------------------------------------------------------------

ShopSpyPanel::ShopSpyPanel() : SinglePanel(LAYOUT, Config::PANELTYPE_LVL_3) {
    onClicked(need<engine::Button>("btn_close"), [this] { closePanel(); });
    const DseSpyData& data = SpyOptData::GetServerData();
    engine::Node* one = need("panel_one");
    engine::Node* ten = need("panel_ten");
    // A free draw shows only its comment. Otherwise one of two pairs is visible, the plain price
    // or the discounted one, and the comment is hidden.
    if (ShopPanel::getSpyType(3) == SpyDataLib::MODE_FREE) {
        setText(one, "comment", lang("panel_shop_spy_hav_txt_2_1"));
        for (const char* n : {"icon", "txt_number", "icon_2", "txt_number_2"}) show(at(one, n), false);
    } else {
        const bool discount = data.seniordiscount();
        show(at(one, "icon_2"), discount);
        show(at(one, "txt_number_2"), discount);
        show(at(one, "icon"), !discount);
        show(at(one, "txt_number"), !discount);
        setText(one, "txt_number", std::to_string(data.seniorprice()));
        show(at(one, "comment"), false);
    }
    // The label is filled in each mode, even while hidden; the show calls above alone decide
    // whether it is seen.
    ShopViews::discountLabel(at(one, "txt_number_2"), data.seniorprice(), {255, 102, 0}, 480, 24, 24, {0, 7});
    show(at(ten, "comment"), false);
    if (ShopPanel::version() == 2) {
        setText(one, "desc", lang("panel_shop_txt_price_now_new_2_2", goldOf(3)));
        setText(ten, "desc", lang("panel_shop_txt_price_now_new_2_2", goldOf(SpyDataLib::TEN_PACK)));
    } else {
        setText(one, "desc", lang("panel_shop_txt_price_now_new_2", goldOf(3), "3"));
        setText(ten, "desc", lang("panel_shop_txt_price_now_new_1", goldOf(SpyDataLib::TEN_PACK), "3"));
    }
    setText(ten, "txt_number", std::to_string(data.tenprice()));
    show(at(ten, "icon_2"), false);
    show(at(ten, "txt_number_2"), false);
    putPicture(need("spy_ten"), "spy_ten");
    setText(need("spy_ten"), "comment_spy", lang("panel_shop_spy_hav_txt_2_2"));
    putPicture(need("spy_one"), "spy_gj");
    setText(need("spy_one"), "comment_spy", lang("panel_shop_spy_hav_txt_2_3"));
    if (engine::Node* badge = at(need("img"), "comment")) {
        setText(badge, lang("panel_shop_spy_hav_txt_2_4"));
        badge->setRotation(45);
        // The shift is relative to the layout's position, so it must run once per popup; a second
        // run would move the badge another 15 by 15.
        badge->setPosition(badge->position().x + 15, badge->position().y + 15);
    }
    ShopViews::pressable(need("spy_one"), guard([this] { draw(false); }));
    ShopViews::pressable(need("spy_ten"), guard([this] { draw(true); }));
}

void ShopSpyPanel::draw(bool ten) {
    // From here on only the argument and static calls are used, so the rest does not depend on the
    // popup still being there.
    closePanel();
    if (ten) {
        // The flag is raised before the request leaves, so it is already in place when the reply
        // arrives.
        ShopSystem::SetShopSpyHavTenPanel_Open(true);
        // Ten high-tier draws are paid with diamonds even while a single draw would be free.
        SocketSender::ShopSpy(3, SpyDataLib::MODE_DIAMOND, true);
    } else {
        ShopSystem::SetShopSpyHavOnePanel_Open(true);
        // The mode is asked for at the press, not kept from the constructor, so a cool-down check
        // made while the popup was open counts. Diamonds stand in when no mode is known.
        SocketSender::ShopSpy(3, ShopPanel::getSpyType(3).value_or(SpyDataLib::MODE_DIAMOND), false);
    }
}

// --- low tier ----------------------------------------------------------------------------------

ShopSpyPanelForDj::ShopSpyPanelForDj() : SinglePanel(LAYOUT, Config::PANELTYPE_LVL_3) {
    onClicked(need<engine::Button>("btn_close"), [this] { closePanel(); });
    putPicture(need("spy_ten"), "spy_ten_for_dj");
    setText(need("spy_ten"), "comment_spy", lang("panel_shop_spy_hav_txt_2_2"));
    putPicture(need("spy_one"), "spy_dj");
    setText(need("spy_one"), "comment_spy", lang("panel_shop_spy_hav_txt_2_3"));
    engine::Node* one = need("panel_one");
    engine::Node* ten = need("panel_ten");
    for (engine::Node* strip : {one, ten}) setText(strip, "comment_1", lang("panel_shop_spy_hav_txt_8"));
    setText(one, "comment_2", lang("X 1"));
    setText(ten, "comment_2", lang("X 10"));
    if (ShopPanel::version() == 2) {
        setText(one, "desc", lang("panel_shop_txt_price_now_new_2_2", goldOf(1)));
        // Ten low-tier draws are counted as ten times the single gold, so 100 for one draw reads
        // 1000 here; the high tier takes the TEN_PACK row instead.
        setText(ten, "desc", lang("panel_shop_txt_price_now_new_2_2", 10 * goldOf(1)));
    } else {
        show(at(one, "desc"), false);
        show(at(ten, "desc"), false);
    }
    ShopViews::pressable(need("spy_one"), guard([this] { draw(false); }));
    ShopViews::pressable(need("spy_ten"), guard([this] { draw(true); }));
}

void ShopSpyPanelForDj::draw(bool ten) {
    closePanel();
    if (ten) ShopSystem::SetShopSpyHavTenPanel_Open(true);
    else ShopSystem::SetShopSpyHavOnePanel_Open(true);
    // One draw and ten share the same mode here; only the last argument tells them apart.
    SocketSender::ShopSpy(1, ShopPanel::getSpyType(1).value_or(SpyDataLib::MODE_TICKET), ten);
}
