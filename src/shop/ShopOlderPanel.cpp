/*
 * Runs the shop screen of versions 1 and 2, two layouts driven by one class. The constructor
 * builds the scouting tab and then moves to the normal tab if the version's flag asks for it.
 * checkSpyTime is the centre: it turns cool-down and ticket stock into a draw mode and a badge
 * input, both kept in the version's static State, where card taps, getSpyType and the badge find
 * them. revelSpyComment repeats the check on a refresh, revelSpyShow on version 1's timed step.
 * Because State is static, modes and badge inputs outlive the screen.
 */
#include "shop/ShopOlderPanel.h"

#include "engine/Label.h"
#include "engine/Sprite.h"
#include "engine/Touch.h"
#include "frame/Config.h"
#include "frame/Config_LocaleText.h"
#include "frame/TimeText.h"
#include "tutorial/TutorialManager.h"
#include "player/PlayerOptData.h"
#include "player/WarehouseOptData.h"
#include "ships/ShipViews.h"
#include "shop/ShopModels.h"
#include "shop/ShopOlderChoosers.h"
#include "shop/ShopRequests.h"
#include "shop/ShopSystem.h"
#include "shop/ShopTables.h"
#include "shop/ShopViews.h"
#include "toolkit/Amount.h"
#include "toolkit/RulesPopup.h"
#include "toolkit/SceneSystem.h"

#include <algorithm>

using Config_LocaleText::lang;
using namespace ShipViews;
using ShopViews::goldOf;
using ShopViews::ownTicketsOf;

namespace {

constexpr engine::Color3B kYellow{255, 220, 100};
constexpr engine::Color3B kLavender{170, 175, 245};

using State = ShopGoodsPanel::VersionState;
// One set per version (1 and 2).
State& st(int version) {
    static State s[2];
    // Any number other than 1 lands in the second slot, matching the constructor, which turns it
    // into version 2.
    return s[version == 1 ? 0 : 1];
}

}  // namespace

// Both versions are reset, not just the active one, so no draw mode or badge input of an earlier
// session is left in either slot.
void ShopOlderPanel::load() {
    SinglePanel::load();
    st(1) = State{};
    st(2) = State{};
}

std::optional<int> ShopOlderPanel::getSpyType(int version, int tier) { return spyTypeOf(st(version), tier); }

void ShopOlderPanel::setOpenShopPanelFlag(int version, bool on) { st(version).openOnNormal = on; }
bool ShopOlderPanel::openShopPanelFlag(int version) { return st(version).openOnNormal; }
const ShopPanel::BadgeInputs& ShopOlderPanel::badgeInputs(int version) { return st(version).badge; }

// The base class is built before m_version has a value, so its arguments must use the parameter
// version and not the member.
ShopOlderPanel::ShopOlderPanel(int version)
    : SinglePanel(version == 1 ? V1_LAYOUT : V2_LAYOUT,
                  version == 1 ? std::vector<std::string>{"shop_goods/shop_goods", "parts_own/parts_own",
                                                          "paper_ship_item/paper_ship_item", "alert_shop_spy/alert_shop_spy"}
                               : std::vector<std::string>{"shop_goods/shop_goods", "panel_shop/panel_shop",
                                                          "parts_own/parts_own", "paper_ship_item/paper_ship_item",
                                                          "alert_shop_spy/alert_shop_spy"},
                  st(version)),
      m_version(version == 1 ? 1 : 2) {
    SceneSystem::setAllTouchEnable(true);
    onClicked(need<engine::Button>("btn_close"), [] { onCloseBtnClicked(); });
    initTabs();
    m_tab = SPY;
    initLabel();
    initSpyCards();
    setColor(at(need("baoshi"), "number"), kWhite);
    setTabLook(SPY);
    // Has to be found before buildSpy, which hides it, since the scouting tab has no goods list.
    m_huadong = need("huadong");
    sizeListRegion(m_huadong);
    buildSpy();
    // The listener captures nothing and goes through refresh, which looks up the open instance, so
    // a call that comes while no screen is open does nothing.
    listenForRefresh([] { refresh(); });
    Amount::set(at(need("baoshi"), "number"), std::to_string(PlayerOptData::getCash()));
    // Comes after buildSpy, so the modes and badge inputs of all four cards are already set even
    // when the player lands on the normal tab.
    if (st(m_version).openOnNormal) selectTab(NORMAL);
    TutorialManager::RunStep();
}

void ShopOlderPanel::initLabel() {
    setText(need("vip_shop_over"), lang("panel_shop_txt_vip_shop_over"));
    show(need("vip_shop_over"), false);
    const DseSpyData& data = SpyOptData::GetServerData();
    engine::Node* spy = need("panel_spy");
    for (const auto& [block, price] : {std::pair{"txt_spy_zj", data.midprice()}, std::pair{"txt_spy_gj", data.seniorprice()}}) {
        engine::Node* b = at(spy, block);
        // The discount labels are prepared here but stay hidden; checkSpyTime shows them once the
        // cool-down is running and the server grants a discount.
        ShopViews::discountLabel(at(b, "comment_3"), price, kLavender, 480, 20, 18);
        show(at(b, "gem_2"), false);
        show(at(b, "comment_3"), false);
    }
    show(at(spy, "yy_zj"), false);
    show(at(spy, "yy_gj"), false);
}

// The vip_shop_over notice is hidden before either branch, so a tab starts without it unless its
// own building shows it. The list can be null after buildGoods, hence the test before reset.
void ShopOlderPanel::selectTab(Tab tab) {
    setTabLook(tab);
    show(getChild("vip_shop_over"), false);
    if (tab == SPY) {
        buildSpy();
    } else {
        buildGoods(tab);
        if (m_list) m_list->reset();
    }
}

// Does nothing while the screen is closed: the request is not remembered for the next opening.
void ShopOlderPanel::GotoVipShopPanel() {
    if (instance()) instance()->selectTab(VIP);
}

// Fills the four cards and runs again at each return to the tab. The low and special cards are
// completed here from the ticket stock; the mid and high cards get only their fixed texts here and
// leave price, countdown and mode to checkSpyTime.
void ShopOlderPanel::buildSpy() {
    show(getChild("shop_bg"), false);
    show(m_huadong, false);
    engine::Node* spy = getChild("panel_spy");
    show(spy, true);
    State& s = st(m_version);
    const bool v1 = m_version == 1;
    struct Card {
        const char* card;
        const char* block;
        const char* name;
        const char* quality;
        const char* frame;
    };
    // The order is binding: row i describes tier i + 1, so the third row must be tier 3. The frame
    // column is read only for tiers 1 and 4.
    static constexpr Card kCards[] = {
        {"panel_spy_dj", "txt_spy_dj", "panel_shop_txt_spy_dj_name", "panel_shop_spy_quality_txt_comment_1", "dj_spy_icon.png"},
        {"panel_spy_zj", "txt_spy_zj", "panel_shop_txt_spy_zj_name", "panel_shop_spy_quality_txt_comment_2", ""},
        {"panel_spy_gj", "txt_spy_gj", "panel_shop_txt_spy_gj_name", "panel_shop_spy_quality_txt_comment_3", ""},
        {"panel_spy_wp", "txt_spy_wp", "panel_shop_txt_spy_wp_name", "panel_shop_spy_quality_txt_comment_4", "wp_spy_icon.png"},
    };
    for (int i = 0; i < 4; ++i) {
        const Card& c = kCards[i];
        const int tier = i + 1;
        engine::Node* card = at(spy, c.card);
        engine::Node* block = at(spy, c.block);
        setText(card, "comment_1", lang(c.name));
        if (v1) {
            engine::Node* quality = at(at(card, "comment_2"), "comment_1");
            setText(quality, lang(c.quality));
            setColor(quality, kYellow);
        }
        if (tier == 1 || tier == 4) {
            // The count fills the card and also sets the tier's badge input, which is true from
            // one ticket upwards. Version 1 writes label and number into two nodes, version 2 into
            // one text.
            const int tickets = ownTicketsOf(tier);
            if (v1) {
                setText(block, "comment_1", lang("panel_shop_spy_hav_txt_7"));
                setText(block, "comment_1_2", std::to_string(tickets));
            } else {
                setText(block, "comment_5", lang("panel_shop_txt_spy_comment_2_008", tickets));
                setText(block, "comment_1", lang("panel_shop_txt_price_now_new_2_3", goldOf(tier)));
                setText(block, "comment_4", lang("panel_shop_txt_spy_comment_2_007"));
            }
            setText(block, "comment_2_2", lang("X 1"));
            if (v1 || tier == 1) setText(block, "comment_3_2", lang("panel_shop_spy_hav_txt_8"));
            ShopViews::setFrame(at(block, "img_2"), c.frame);
            (tier == 1 ? s.badge.lowTicketsHeld : s.badge.specialTicketsHeld) = tickets > 0;
            if (tier == 1 && !v1) addRulesLink();
        } else {
            setText(card, "comment_3", lang(tier == 2 ? "panel_shop_txt_spy_zj_show" : "panel_shop_txt_spy_gj_show"));
            if (v1) {
                setText(card, "comment_4", lang("panel_shop_txt_price_now_new_2", goldOf(tier), std::to_string(tier)));
            } else {
                setText(block, "comment_1", lang("panel_shop_txt_price_now_new_2_3", goldOf(tier)));
                setText(block, "comment_5", lang("panel_shop_txt_spy_comment_2_007"));
            }
            checkSpyTime(tier);
        }
    }
}

// Two light-blue lines on the screen's root, seen on every tab; the first opens the rules.
void ShopOlderPanel::addRulesLink() {
    engine::Node* root = layout();
    // buildSpy calls this at each return to the scouting tab, and the link hangs on the root,
    // which is not rebuilt. Without the name test a second link would be laid over the first.
    if (!root || root->getChildByName("rules_link")) return;
    ActivityYaoQingDescPanel::addLink(*this, root, 6, {-330, -265}, {0.5f, 0.5f}, "rules_link", "rules_line", 5);
}

// Decides how the next mid or high draw is paid and shows it on the card. Free comes first, then a
// ticket, then diamonds, so a player with tickets still gets the free draw once the cool-down is
// over. A tier other than 2 is handled as the high one.
void ShopOlderPanel::checkSpyTime(int tier) {
    engine::Node* spy = getChild("panel_spy");
    engine::Node* block = at(spy, tier == 2 ? "txt_spy_zj" : "txt_spy_gj");
    engine::Node* card = at(spy, tier == 2 ? "panel_spy_zj" : "panel_spy_gj");
    State& s = st(m_version);
    // A reference into the version's State: assigning it changes what a later tap or getSpyType
    // sends.
    int& mode = tier == 2 ? s.midMode : s.highMode;
    const DseSpyData& data = SpyOptData::GetServerData();
    const long long price = tier == 2 ? data.midprice() : data.seniorprice();
    const bool discount = tier == 2 ? data.middiscount() : data.seniordiscount();
    const std::int64_t now = PlayerOptData::getOldServerTime();
    const bool v1 = m_version == 1;
    engine::Node* countdownBox = v1 ? nullptr : at(card, tier == 2 ? "comment_box_1" : "comment_box_2");
    if (SpyOptData::freeReady(tier, now)) {
        mode = SpyDataLib::MODE_FREE;
        if (v1) {
            engine::Node* line = at(block, "comment_1");
            // Version 1 has one line for both texts and moves it, to 9 when free and 23.6 when the
            // price is shown too. The height is absolute, so repeated checks do not make it drift.
            if (line) line->setPosition(line->position().x, 9);
            setText(line, lang("panel_shop_txt_spy_zj_comment_3"));
        } else {
            show(at(card, "comment_4"), false);
            show(countdownBox, false);
            show(at(block, "comment_4"), true);
            setText(block, "comment_4", lang("panel_shop_txt_spy_zj_comment_3"));
        }
        // A free draw shows neither the plain nor the discounted price; the other branch brings
        // exactly one of the pairs back.
        for (const char* n : {"gem", "comment_2", "gem_2", "comment_3"}) show(at(block, n), false);
    } else {
        // A held ticket counts like a free draw for the badge: the input at the end of this method
        // is false only for diamonds.
        mode = ownTicketsOf(tier) > 0 ? SpyDataLib::MODE_TICKET : SpyDataLib::MODE_DIAMOND;
        // The value is above 0 here, because freeReady has just said no for the same tier and the
        // same time.
        const std::string left = GlobalSystem::formatDate(SpyOptData::remaining(tier, now));
        if (v1) {
            engine::Node* line = at(block, "comment_1");
            if (line) line->setPosition(line->position().x, 23.6f);
            setText(line, left + lang("panel_shop_txt_spy_zj_comment_1"));
        } else {
            show(at(card, "comment_4"), true);
            show(countdownBox, true);
            show(at(block, "comment_4"), false);
            setText(card, "comment_4", left + lang("panel_shop_txt_price_now_new_2_4"));
        }
        show(at(block, "gem_2"), discount);
        show(at(block, "comment_3"), discount);
        show(at(block, "gem"), !discount);
        show(at(block, "comment_2"), !discount);
        setText(block, "comment_2", std::to_string(price));
    }
    // This comment_3 belongs to the card and is not the discount label of the same name in the
    // block. Nothing in this class shows the pair again while the screen stays open.
    if (tier == 2 ? data.hasbuy2() : data.hasbuy3()) {
        show(at(card, "comment_3"), false);
        show(at(card, "comment_box"), false);
    }
    (tier == 2 ? s.badge.midWithoutDiamonds : s.badge.highWithoutDiamonds) = mode != SpyDataLib::MODE_DIAMOND;
}

void ShopOlderPanel::onCardTap(int tier) {
    switch (tier) {
        case 1: ShopSpyPanelForDj::open(); break;
        case 2:
            // Nothing is tested here: a refused draw is told by the reply.
            ShopSystem::SetShopSpyHavOnePanel_Open(true);
            // Sends the mode left by the last checkSpyTime, so the card and the request agree on
            // free, ticket or diamonds.
            SocketSender::ShopSpy(2, st(m_version).midMode, false);
            break;
        case 3: ShopSystem::OpenShopSpyPanel(); break;
        case 4: drawSpecialTier(); break;
        default: break;
    }
}

// Renews only what a draw or a purchase can change, the modes, prices, countdowns and ticket
// counts, and leaves the fixed texts of the cards alone.
void ShopOlderPanel::revelSpyComment() {
    if (!instance()) return;
    ShopOlderPanel& p = *instance();
    const bool v1 = p.m_version == 1;
    // Version 1 hides the notice on whichever tab is shown; version 2 leaves it standing on the
    // goods tabs.
    if (v1 || p.m_tab == SPY) show(p.getChild("vip_shop_over"), false);
    p.checkSpyTime(2);
    p.checkSpyTime(3);
    engine::Node* spy = p.getChild("panel_spy");
    State& s = st(p.m_version);
    for (const auto& [block, tier] : {std::pair{"txt_spy_dj", 1}, std::pair{"txt_spy_wp", 4}}) {
        const int tickets = ownTicketsOf(tier);
        (tier == 1 ? s.badge.lowTicketsHeld : s.badge.specialTicketsHeld) = tickets > 0;
        engine::Node* b = at(spy, block);
        if (v1) setText(b, "comment_1_2", std::to_string(tickets));
        else setText(b, "comment_5", lang("panel_shop_txt_spy_comment_2_008", tickets));
        setText(b, "comment_2_2", lang("X 1"));
    }
}

void ShopOlderPanel::revelSpyShow() {
    // Without a list entry the cool-down counts as over, so before the first reply both tiers
    // would look free and raise their badge inputs. This test prevents that.
    if (!SpyOptData::received() || SpyOptData::GetServerData().lasttimelist_size() == 0) return;
    State& s = st(1);
    const std::int64_t now = PlayerOptData::getOldServerTime();
    // These two lines only raise the inputs; lowering them is left to checkSpyTime, which needs an
    // open screen.
    if (SpyOptData::freeReady(2, now)) s.badge.midWithoutDiamonds = true;
    if (SpyOptData::freeReady(3, now)) s.badge.highWithoutDiamonds = true;
    if (!WarehouseOptData::getflag()) return;
    s.badge.lowTicketsHeld = ownTicketsOf(1) > 0;
    s.badge.specialTicketsHeld = ownTicketsOf(4) > 0;
    // Applied before the test for an open screen, so the badge is kept up while the shop is
    // closed. What the checks below change reaches it with the next call.
    ShopPanel::applyBadge(s.badge);
    ShopOlderPanel* p = instance();
    if (!p || p->m_version != 1) return;
    p->checkSpyTime(2);
    p->checkSpyTime(3);
}

void ShopOlderPanel::refresh() {
    if (ShopOlderPanel* p = instance()) p->refreshShown(revelSpyComment);
}

void ShopOlderPanel::onCloseBtnClicked() {
    // Read before close(), because it comes from the open instance; the badge must then follow the
    // inputs of that same version.
    const int version = instance() ? instance()->m_version : ShopPanel::version();
    close();
    ShopPanel::applyBadge(st(version).badge);
}
