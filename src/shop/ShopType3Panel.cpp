/*
 * Runs the shop screen with its scouting, normal and VIP tabs. The constructor wires the buttons,
 * builds the scouting tab and then moves to the normal goods if a flag asks for it; selectTab()
 * handles later changes of tab. What must outlive the panel sits in the static record behind st():
 * the draw modes of tiers 2 and 3, the badge inputs and that flag. checkSpyTime() works out mode
 * and badge input of those two tiers, both when the cards are built and on every
 * revelSpyComment(), and closing hands the badge inputs to ShopPanel.
 */
#include "shop/ShopType3Panel.h"

#include "channels/VipBagOpenPanel.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "frame/Config.h"
#include "frame/Config_LocaleText.h"
#include "frame/TimeText.h"
#include "tutorial/TutorialManager.h"
#include "player/GiftDataLib.h"
#include "player/ItemDataLib.h"
#include "player/PlayerOptData.h"
#include "ships/ShipViews.h"
#include "shop/ShopBuySpyPanel.h"
#include "shop/ShopModels.h"
#include "shop/ShopRequests.h"
#include "shop/ShopSpyChooserPanel.h"
#include "shop/ShopSystem.h"
#include "shop/ShopTables.h"
#include "shop/ShopViews.h"
#include "toolkit/Amount.h"
#include "toolkit/QualitySystem.h"
#include "toolkit/SceneSystem.h"

#include <algorithm>

using Config_LocaleText::lang;
using namespace ShipViews;

namespace {

constexpr engine::Color3B kYellow{255, 220, 100};

// Created on the first call and kept until the program ends, so the static getters can be used
// while no panel is open.
ShopGoodsPanel::VersionState& st() {
    static ShopGoodsPanel::VersionState s;
    return s;
}

}  // namespace

// Puts the draw modes, the badge inputs and the open-on-normal flag back to their defaults, so a
// flag set before this call is lost.
void ShopType3Panel::load() {
    SinglePanel::load();
    st() = VersionState{};
}

std::optional<int> ShopType3Panel::getSpyType(int tier) { return spyTypeOf(st(), tier); }

// GotoNormalShopPanel() reads the flag without clearing it, so it also applies to the next panel
// that is opened.
void ShopType3Panel::setOpenShopPanelFlag(bool on) { st().openOnNormal = on; }
bool ShopType3Panel::openShopPanelFlag() { return st().openOnNormal; }
const ShopPanel::BadgeInputs& ShopType3Panel::badgeInputs() { return st().badge; }

ShopType3Panel::ShopType3Panel()
    : SinglePanel(LAYOUT,
                  {"shop_goods/shop_goods", "panel_shop/panel_shop", "parts_own/parts_own",
                   "paper_ship_item/paper_ship_item", "alert_shop_spy/alert_shop_spy"},
                  st()) {
    SceneSystem::setAllTouchEnable(true);
    onClicked(need<engine::Button>("btn_close"), [] { onCloseBtnClicked(); });
    initTabs();
    setText(need("vip_shop_over"), lang("panel_shop_txt_vip_shop_over"));
    show(need("vip_shop_over"), false);
    show(getChild("yy_zj"), false);
    show(getChild("yy_gj"), false);
    initSpyCards();
    setColor(at(need("baoshi"), "number"), kWhite);
    engine::Node* spy = need("panel_spy");
    // Only tiers 2 and 3 have a free draw, so only their blocks carry this button.
    for (const auto& [block, tier] : {std::pair{"txt_spy_zj", 2}, std::pair{"txt_spy_gj", 3}}) {
        engine::Node* b = at(spy, block);
        toolkit::setCaption(at(b, "btn"), lang("panel_luckgirl_reward_6"));
        // A lambda cannot capture a structured binding in C++17, hence the plain copy.
        const int t = tier;
        // The mode can be fixed here because checkSpyTime() shows this button only while the
        // tier's free draw is ready.
        onClicked(toolkit::findWidget<engine::Button>(at(b, "btn"), "btn_red"),
                  [t] { SocketSender::ShopBuySpy(t, SpyDataLib::MODE_FREE); });
    }
    // Must be set before the first selectTab(), since buildSpy() hides this node.
    m_huadong = need("huadong");
    sizeListRegion(m_huadong);
    selectTab(SPY);
    listenForRefresh([] { refresh(); });
    Amount::set(at(need("baoshi"), "number"), std::to_string(PlayerOptData::getCash()));
    // Comes after the scouting tab was built, so the draw modes and badge inputs are already
    // worked out even if the screen moves on to the goods.
    GotoNormalShopPanel();
    TutorialManager::RunStep();
}

void ShopType3Panel::selectTab(Tab tab) {
    setTabLook(tab);
    if (tab == SPY) {
        show(getChild("vip_shop_over"), false);
        buildSpy();
    } else {
        buildGoods(tab);
        // The reset follows buildGoods(), and is skipped when there is no list.
        if (m_list) m_list->reset();
    }
}

// Does nothing without an open panel or with the flag off; GotoVipShopPanel() needs only the open
// panel.
void ShopType3Panel::GotoNormalShopPanel() {
    if (instance() && st().openOnNormal) instance()->selectTab(NORMAL);
}

void ShopType3Panel::GotoVipShopPanel() {
    if (instance()) instance()->selectTab(VIP);
}

void ShopType3Panel::buildSpy() {
    show(getChild("shop_bg"), false);
    show(m_huadong, false);
    engine::Node* spy = getChild("panel_spy");
    show(spy, true);
    struct Card {
        const char* card;
        const char* block;
        const char* name;
        const char* quality;
    };
    // The order matters: the index plus one is the tier, which picks the ticket count and the
    // ticket icon.
    static constexpr Card kCards[] = {
        {"panel_spy_dj", "txt_spy_dj", "panel_shop_txt_spy_dj_name", "panel_shop_spy_quality_txt_comment_1"},
        {"panel_spy_zj", "txt_spy_zj", "panel_shop_txt_spy_zj_name", "panel_shop_spy_quality_txt_comment_2"},
        {"panel_spy_gj", "txt_spy_gj", "panel_shop_txt_spy_gj_name", "panel_shop_spy_quality_txt_comment_3"},
        {"panel_spy_wp", "txt_spy_wp", "panel_shop_txt_spy_wp_name", "panel_shop_spy_quality_txt_comment_4"},
    };
    for (int i = 0; i < 4; ++i) {
        const Card& c = kCards[i];
        engine::Node* card = at(spy, c.card);
        engine::Node* block = at(spy, c.block);
        setText(card, "comment_1", lang(c.name));
        engine::Node* quality = at(at(card, "comment_2"), "comment_1");
        setText(quality, lang(c.quality));
        setColor(quality, kYellow);
        const int tier = i + 1;
        // Tiers 1 and 4 have no cool-down, so their ticket count is written here, while tiers 2
        // and 3 leave the count and the timer to checkSpyTime().
        if (tier == 1 || tier == 4) {
            const int tickets = ShopViews::ticketsOf(tier);
            setText(block, "comment_1", lang("panel_shop_txt_spy_comment_2_008", tickets));
            setText(block, "comment_2_2", lang("X 1"));
            if (tier == 1) setText(block, "comment_3_2", lang("panel_shop_spy_hav_txt_8"));
            ShopViews::setFrame(at(block, "img_2"), ShopViews::ticketFrame(tier));
            (tier == 1 ? st().badge.lowTicketsHeld : st().badge.specialTicketsHeld) = tickets > 0;
        } else {
            setText(card, "comment_3", lang(tier == 2 ? "panel_shop_txt_spy_zj_show" : "panel_shop_txt_spy_gj_show"));
            setText(block, "comment_1", lang("panel_shop_spy_hav_txt_8"));
            setText(block, "comment_2", lang("X 1"));
            ShopViews::setFrame(at(block, "img"), ShopViews::ticketFrame(tier));
            checkSpyTime(tier);
        }
    }
}

// Decides how the next draw of tier 2 or 3 is paid and shows the matching widgets; any tier other
// than 2 is handled as 3. A ready free draw comes first, then a ticket, then diamonds: during the
// cool-down, 2 tickets give MODE_TICKET and 0 give MODE_DIAMOND. The tier's badge input is true
// for the first two modes and false for diamonds.
void ShopType3Panel::checkSpyTime(int tier) {
    engine::Node* spy = getChild("panel_spy");
    engine::Node* block = at(spy, tier == 2 ? "txt_spy_zj" : "txt_spy_gj");
    engine::Node* card = at(spy, tier == 2 ? "panel_spy_zj" : "panel_spy_gj");
    // A reference into st(), so the chosen mode is still there after the panel closes.
    int& mode = tier == 2 ? st().midMode : st().highMode;
    const std::int64_t now = PlayerOptData::getOldServerTime();
    if (SpyOptData::freeReady(tier, now)) {
        mode = SpyDataLib::MODE_FREE;
        show(at(block, "comment_4"), false);
        show(at(block, "comment_3"), false);
        show(at(block, "btn"), true);
    } else {
        const int tickets = ShopViews::ticketsOf(tier);
        mode = tickets > 0 ? SpyDataLib::MODE_TICKET : SpyDataLib::MODE_DIAMOND;
        show(at(block, "comment_4"), true);
        show(at(block, "comment_3"), true);
        show(at(block, "btn"), false);
        setText(block, "comment_4",
                GlobalSystem::formatDate(SpyOptData::remaining(tier, now)) + lang("panel_shop_txt_spy_comment_3_001"));
        setText(block, "comment_3", lang("panel_shop_txt_spy_comment_2_008", tickets));
    }
    const DseSpyData& data = SpyOptData::GetServerData();
    // Only hides: when the server flag is off, both nodes are left as they are.
    if (tier == 2 ? data.hasbuy2() : data.hasbuy3()) {
        show(at(card, "comment_3"), false);
        show(at(card, "comment_box"), false);
    }
    (tier == 2 ? st().badge.midWithoutDiamonds : st().badge.highWithoutDiamonds) = mode != SpyDataLib::MODE_DIAMOND;
}

// Tier 2 with a ticket draws at once, while tier 3 with a ticket opens the chooser first. The free
// draw does not pass through here but through the buttons wired in the constructor.
void ShopType3Panel::onCardTap(int tier) {
    switch (tier) {
        case 1: ShopSpyForType3Panel::open(1); break;
        case 2:
            if (ShopViews::ticketsOf(2) > 0) {
                // Set before the request goes out, so the flag is already on when the answer
                // arrives.
                ShopSystem::SetShopSpyHavOnePanel_Open(true);
                SocketSender::ShopSpy(2, SpyDataLib::MODE_TICKET, false);
            } else {
                ShopBuySpyForType3Panel::open();
            }
            break;
        case 3:
            if (ShopViews::ticketsOf(3) > 0) ShopSpyForType3Panel::open(3);
            else ShopBuySpyForType3Panel::open();
            break;
        case 4: drawSpecialTier(); break;
        default: break;
    }
}

// Renews only what changes while the panel is open: modes, timers, ticket counts and badge inputs.
// Names, quality texts and icons stay as buildSpy() set them. The two low and special badge inputs
// are worked out here by the same rule as there, so keep both places in step.
void ShopType3Panel::revelSpyComment() {
    ShopType3Panel* p = instance();
    if (!p) return;
    p->checkSpyTime(2);
    p->checkSpyTime(3);
    engine::Node* spy = p->getChild("panel_spy");
    const int low = ShopViews::ticketsOf(1);
    st().badge.lowTicketsHeld = low > 0;
    setText(at(spy, "txt_spy_dj"), "comment_1", lang("panel_shop_txt_spy_comment_2_008", low));
    const int special = ShopViews::ticketsOf(4);
    st().badge.specialTicketsHeld = special > 0;
    setText(at(spy, "txt_spy_wp"), "comment_1", lang("panel_shop_txt_spy_comment_2_008", special));
}

void ShopType3Panel::refresh() {
    if (ShopType3Panel* p = instance()) p->refreshShown(revelSpyComment);
}

// The badge inputs live in st() and not in the panel, so they can still be read after close().
void ShopType3Panel::onCloseBtnClicked() {
    close();
    ShopPanel::applyBadge(st().badge);
}
