/*
 * Shows what a draw brought in versions 1 and 2, with one class template for a single draw and one
 * for ten, the latter also split by tier. Each instantiation has its own static state, which must
 * hold the ids before the screen is opened or refreshed and loses them on closing. The one-draw
 * screen shows the first blueprint and offers another draw. The ten-draw screen flies cards into
 * ten slots, and its flag ready keeps the draw buttons from sending until the last slot is done.
 * Version 2 puts a summary before that flight and starts it from a button.
 */
#include "shop/ShopOlderResults.h"

#include "frame/Toasts.h"
#include "toolkit/Alerts.h"
#include "toolkit/Amount.h"
#include "frame/AudioManager.h"
#include "frame/ColorLabel.h"
#include "frame/Config.h"
#include "frame/Config_LocaleText.h"
#include "tutorial/TutorialManager.h"
#include "platform/Log.h"
#include "player/PlayerOptData.h"
#include "shipgrowth/PaperDataLib.h"
#include "ships/ShipViews.h"
#include "shop/ShopModels.h"
#include "shop/ShopPanel.h"
#include "shop/ShopRequests.h"
#include "shop/ShopSystem.h"
#include "shop/ShopTables.h"
#include "shop/ShopViews.h"

#include <algorithm>

using Config_LocaleText::lang;
using namespace ShipViews;
using ShopViews::goldOf;
using ShopViews::ownTicketsOf;

namespace {

constexpr engine::Color3B kGold{255, 204, 0};

const char* tierName(int tier) {
    switch (tier) {
        case 1: return "panel_shop_txt_spy_dj_name";
        case 2: return "panel_shop_txt_spy_zj_name";
        case 3: return "panel_shop_txt_spy_gj_name";
        case 4: return "panel_shop_txt_spy_wp_name";
        default: return nullptr;
    }
}
// A tier outside 1 to 4 has no key and gives an empty text, so lang is not called with a null
// pointer.
std::string tierNameText(int tier) {
    const char* key = tierName(tier);
    return key ? lang(key) : std::string();
}

}  // namespace

// --- one draw ---------------------------------------------------------------------------------

namespace {
struct OneState {
    std::vector<int> ids;
    int tier = 0;
    std::string shareText;
};
// A static inside a function template exists once per V, so the two versions keep separate ids,
// tier and share text.
template <int V>
OneState& one() {
    static OneState s;
    return s;
}
}  // namespace

template <int V>
const char* ShopSpyHavOneOlder<V>::layoutName() {
    return V == 1 ? ShopOlderResults::ONE_V1_LAYOUT : ShopOlderResults::ONE_V2_LAYOUT;
}

template <int V>
void ShopSpyHavOneOlder<V>::load() {
    Single::load();
    one<V>() = OneState{};
}
template <int V>
void ShopSpyHavOneOlder<V>::setIdList(const std::vector<int>& ids) { one<V>().ids = ids; }
template <int V>
void ShopSpyHavOneOlder<V>::setSpyType(int tier) { one<V>().tier = tier; }
template <int V>
int ShopSpyHavOneOlder<V>::spyType() { return one<V>().tier; }
template <int V>
const std::string& ShopSpyHavOneOlder<V>::shareText() { return one<V>().shareText; }

template <int V>
void ShopSpyHavOneOlder<V>::open() {
    Single::openOne();
}

// Tier and ids must be stored before the screen is opened: the constructor reads the tier for its
// texts and ends in refresh, which shows the first id.
template <int V>
ShopSpyHavOneOlder<V>::ShopSpyHavOneOlder()
    : Single(layoutName(), 0,
             V == 1 ? std::vector<std::string>{"alert_share/alert_share"}
                    : std::vector<std::string>{"shop_spy_hav_one/shop_spy_hav_one", "alert_share/alert_share"}) {
    const int tier = one<V>().tier;
    ShopResultViews::wireOneDrawButtons(
        *this,
        [] {
            // The tier is read at the press and not captured, so the button follows a tier that
            // was changed while the screen stayed open. The special tier is sent with a ticket
            // without asking for a mode; a tier without a known mode falls back to a ticket too.
            const int t = one<V>().tier;
            const int mode = t == 4 ? SpyDataLib::MODE_TICKET : ShopPanel::getSpyType(t).value_or(SpyDataLib::MODE_TICKET);
            SocketSender::ShopSpy(t, mode, false);
        },
        m_shipId, one<V>().shareText);
    engine::Node* price = at(getChild("panel_btn"), "panel_price");
    if (V == 1) {
        // Version 1 names a gold amount for the mid and high tiers only and hides the whole
        // description otherwise. Version 2 names it for each tier and hides just the discount
        // label for the ticket tiers.
        if (tier == 2 || tier == 3) {
            setText(price, "desc", lang("panel_shop_txt_price_now_new_2", goldOf(tier), std::to_string(tier)));
        } else {
            for (const char* n : {"desc", "gem", "comment"}) show(at(price, n), false);
        }
        setText(need("title"), lang("panel_shop_spy_hav_txt_6"));
    } else {
        setText(price, "desc", lang("panel_shop_txt_price_now_new_2_2", goldOf(tier)));
        if (tier != 2 && tier != 3) show(at(price, "comment"), false);
    }
    setText(at(need("panel_money"), "comment_1"), lang("panel_shop_spy_hav_txt_5"));
    refresh();
    TutorialManager::RunStep();
}

template <int V>
void ShopSpyHavOneOlder<V>::RefreshPanel() {
    if (ShopSpyHavOneOlder* p = instance()) p->refresh();
}

// Redraws price, stock and blueprint from the stored state. It runs from the constructor and again
// through RefreshPanel on the same screen, so each step has to bear repetition.
template <int V>
void ShopSpyHavOneOlder<V>::refresh() {
    AudioManager::playSound(AudioManager::SOUND_HAV_PAPER_ONE);
    const int tier = one<V>().tier;
    engine::Node* price = at(getChild("panel_btn"), "panel_price");
    engine::Node* money = getChild("panel_money");
    engine::Node* cost = at(price, "price");
    // The discount label is built anew below; its old parts go first, also when the new tier has
    // no discount label at all.
    if (engine::Node* c = at(price, "comment")) c->removeAllChildren();
    // The mid and high tiers are priced in diamonds and show the player's cash as stock. The low
    // and special tiers cost one ticket and show the ticket count, with the ticket's picture in
    // both places.
    if (tier == 2 || tier == 3) {
        const DseSpyData& data = SpyOptData::GetServerData();
        const long long p = tier == 2 ? data.midprice() : data.seniorprice();
        const bool discount = tier == 2 ? data.middiscount() : data.seniordiscount();
        setText(cost, "number", std::to_string(p));
        ShopViews::discountLabel(at(price, "comment"), p, kWhite, 480, 20, 16, {-12, 8});
        show(at(price, "comment"), discount);
        show(at(price, "gem"), discount);
        show(cost, !discount);
        Amount::set(toolkit::findWidget(money, "number"), std::to_string(PlayerOptData::getCash()));
    } else if (tier == 1 || tier == 4) {
        const std::string frame = ShopViews::ticketFrame(tier);
        ShopViews::setFrame(at(at(cost, "dem"), "gem"), frame);
        setText(cost, "number", " X 1");
        show(cost, true);
        ShopViews::setFrame(at(at(money, "gem"), "gem"), frame);
        setText(money, "number", std::to_string(ownTicketsOf(tier)));
        setText(money, "comment_1", lang("panel_shop_spy_hav_txt_7"));
        // Version 1 needs no such line, as its constructor has already hidden this gem for the
        // ticket tiers.
        if (V == 2) show(at(price, "gem"), false);
    }
    engine::Node* bg = getChild("bg");
    // The flag keeps a second refresh from laying another set of effects over the first. It stays
    // false while bg is missing, so a later refresh can still add them.
    if (!m_bgEffects && bg) {
        ShopResultViews::addBackgroundEffects(bg);
        m_bgEffects = true;
    }
    if (V == 2) {
        setText(getChild("text_1"), lang("panel_shop_txt_spy_comment_2_001", 1, tierNameText(tier)));
        setText(getChild("text_2"), lang("panel_shop_txt_spy_comment_2_002"));
        setText(getChild("text_3"), "X" + std::to_string(goldOf(tier)));
    }
    // Only the first blueprint of the list is shown; an empty list shows none.
    if (one<V>().ids.empty()) {
        platform::Log::write("ShopSpyHavOnePanel: a draw without a blueprint");
        return;
    }
    showShipPaper(one<V>().ids.front());
}

// Shows one blueprint, as a card in version 1 and as a coloured sentence in version 2, then offers
// to share it. An id without a row is logged and leaves m_shipId as it was.
template <int V>
void ShopSpyHavOneOlder<V>::showShipPaper(int paperId) {
    const PaperRow* paper = PaperDataLib::getDataByPaperId(paperId);
    if (!paper) {
        platform::Log::writef("ShopSpyHavOnePanel: blueprint {} has no row", paperId);
        return;
    }
    m_shipId = paper->shipId;
    const engine::Color3B colour = ShopViews::qualityColour(paper->quality);
    if (V == 1) {
        engine::Node* card = getChild("panel_paper");
        // Without its card node version 1 stops here, so no share is offered either; version 2
        // goes on to the share even when its text line is missing.
        if (!card) return;
        m_cardEffects += ShopResultViews::showOneDrawCard(card, *paper);
    } else if (engine::Node* line = getChild("get_ship_des")) {
        // The sentence of the last draw has to go first, or the new one would be drawn over it.
        line->removeAllChildren();
        auto block = ColorLabel::create(480, 20, 24);
        const std::string font(Config::RES_FONT_UI_PATH);
        block->addString(lang("panel_shop_txt_spy_comment_2_003"), font, kGold);
        block->addString(paper->name, font, colour);
        block->addString(lang("panel_shop_txt_spy_comment_2_004"), font, kGold);
        // Moving the block left by half its width centres it on the line: a block 300 wide starts
        // at -150.
        block->layer()->setPosition(-block->width() / 2, 8);
        line->addChild(block->layer());
    }
    ShopResultViews::offerShare(getChild("share"), *paper, one<V>().shareText);
}

// Only the ids are dropped. Tier and share text stay, so spyType and shareText still answer after
// the screen has closed.
template <int V>
void ShopSpyHavOneOlder<V>::closing() {
    one<V>().ids.clear();
}

template <int V>
void ShopSpyHavOneOlder<V>::closed() {
    TutorialManager::CleanPanel();
    TutorialManager::RunStep();
}

// --- ten draws --------------------------------------------------------------------------------

namespace {
// ready tells whether the draw buttons may send; delay is the running start time handed to the
// card flights, and it grows with each card.
struct TenState {
    std::vector<int> ids;
    double delay = 0;
    bool ready = false;
};
// One state for each pair of version and tier. Version 2 starts ready, since its screen opens on a
// summary with no card in flight; version 1 becomes ready only when its tenth slot is done.
template <int V, int Tier>
TenState& ten() {
    static TenState s{{}, 0, V == 2};
    return s;
}
}  // namespace

template <int V, int Tier>
const char* ShopSpyHavTenOlder<V, Tier>::layoutName() {
    using namespace ShopOlderResults;
    if (V == 1) return Tier == 3 ? TEN_V1_LAYOUT : TEN_DJ_V1_LAYOUT;
    return Tier == 3 ? TEN_V2_LAYOUT : TEN_DJ_V2_LAYOUT;
}

template <int V, int Tier>
void ShopSpyHavTenOlder<V, Tier>::load() {
    Single::load();
    ten<V, Tier>() = TenState{{}, 0, V == 2};
}

template <int V, int Tier>
void ShopSpyHavTenOlder<V, Tier>::setIdList(const std::vector<int>& ids) {
    std::vector<int> list = ids;
    // Version 2 puts the best blueprints first, and ids without a row count as quality 0. The sort
    // is stable: qualities 2, 4, 2 become 4, 2, 2 with the two equal ones in the order they came.
    // Version 1 keeps the order as given.
    if (V == 2) {
        auto quality = [](int id) {
            const PaperRow* p = PaperDataLib::getDataByPaperId(id);
            return p ? p->quality : 0;
        };
        std::stable_sort(list.begin(), list.end(), [&](int a, int b) { return quality(a) > quality(b); });
    }
    ten<V, Tier>().ids = std::move(list);
}

template <int V, int Tier>
const std::vector<int>& ShopSpyHavTenOlder<V, Tier>::idList() { return ten<V, Tier>().ids; }

template <int V, int Tier>
bool ShopSpyHavTenOlder<V, Tier>::ready() const { return ten<V, Tier>().ready; }

// The constructor does not draw the result itself, unlike that of the one-draw screen; refresh
// runs here, once openOne has returned a screen.
template <int V, int Tier>
void ShopSpyHavTenOlder<V, Tier>::open() {
    if (ShopSpyHavTenOlder* p = Single::openOne()) p->refresh();
}

template <int V, int Tier>
ShopSpyHavTenOlder<V, Tier>::ShopSpyHavTenOlder() : Single(layoutName(), 0, {"shop_spy_hav_one/shop_spy_hav_one"}) {
    ShopResultViews::wireTenDrawButtons(*this, [this] { onOneMore(); }, [this] { onTenMore(); });
    engine::Node* bar = getChild("panel_btn");
    engine::Node* price = at(bar, "panel_price");
    engine::Node* tenBox = at(bar, "btn_2");
    // Ten high-tier draws have a gold row of their own, TEN_PACK, while ten low-tier draws count
    // as ten times the single gold. For the low tier version 1 sets neither text.
    if (Tier == 3) {
        setText(at(tenBox, "panel_new"), "comment", lang("panel_shop_txt_price_now"));
        if (V == 1) {
            setText(tenBox, "desc", lang("panel_shop_txt_price_now_new_open_1", goldOf(SpyDataLib::TEN_PACK), "3"));
            setText(price, "desc", lang("panel_shop_txt_price_now_new_2", goldOf(3), "3"));
        } else {
            setText(tenBox, "desc", lang("panel_shop_txt_price_now_new_2_2", goldOf(SpyDataLib::TEN_PACK)));
            setText(price, "desc", lang("panel_shop_txt_price_now_new_2_2", goldOf(3)));
        }
    } else if (V == 2) {
        setText(price, "desc", lang("panel_shop_txt_price_now_new_2_2", goldOf(1)));
        setText(tenBox, "desc", lang("panel_shop_txt_price_now_new_2_2", 10 * goldOf(1)));
    }
    setText(need("panel_money"), "comment_1", lang("panel_shop_spy_hav_txt_5"));
    if (V == 2) {
        engine::Node* box = need("middle");
        toolkit::setCaption(at(box, "btn"), lang("panel_accessories_own_btn_check"));
        onClicked(toolkit::findWidget<engine::Button>(at(box, "btn"), "btn_red"), [this] { ShowAll(); });
    }
    // The resting places are taken before a flight moves the slots. showShipPaper looks them up as
    // i - 1 for slots 1 to 10, so the list needs ten entries.
    m_homes = ShopResultViews::slotHomes(*this);
}

template <int V, int Tier>
void ShopSpyHavTenOlder<V, Tier>::RefreshPanel() {
    if (ShopSpyHavTenOlder* p = instance()) p->refresh();
}

// Fills the parts that change with each draw. The high tier shows cash, the ten price and the
// single price in its plain or discounted form; the low tier shows tickets and has no discount, so
// those nodes are hidden.
template <int V, int Tier>
void ShopSpyHavTenOlder<V, Tier>::fillStock() {
    engine::Node* bar = getChild("panel_btn");
    engine::Node* price = at(bar, "panel_price");
    engine::Node* money = getChild("panel_money");
    if (Tier == 3) {
        const DseSpyData& data = SpyOptData::GetServerData();
        Amount::set(toolkit::findWidget(money, "number"), std::to_string(PlayerOptData::getCash()));
        setText(at(price, "price"), "number", std::to_string(data.seniorprice()));
        ShopViews::discountLabel(at(price, "comment"), data.seniorprice(), kWhite, 480, 16, 16);
        const bool discount = data.seniordiscount();
        show(at(price, "comment"), discount);
        show(at(price, "gem"), discount);
        show(at(price, "price"), !discount);
        setText(at(at(bar, "btn_2"), "panel_new"), "number", std::to_string(data.tenprice()));
    } else {
        setText(money, "comment_1", lang("panel_shop_spy_hav_txt_7"));
        setText(money, "number", std::to_string(ownTicketsOf(1)));
        setText(at(price, "price"), "number", lang("X 1"));
        setText(at(at(bar, "btn_2"), "panel_new"), "number", lang("X 10"));
        show(at(price, "comment"), false);
        show(at(price, "gem"), false);
    }
}

// Starts the showing of a new set of ids, on a fresh screen or on one still open from the last ten
// draws. Version 1 deals the cards at once. Version 2 clears the slots, shows the summary and
// waits for ShowAll.
template <int V, int Tier>
void ShopSpyHavTenOlder<V, Tier>::refresh() {
    TenState& s = ten<V, Tier>();
    engine::Node* root = layout();
    if (V == 2) {
        // Takes away the last reveal. The nodes tagged 1 to 10 and 31 to 40 hang on the root, so
        // emptying the slots would not remove them. Running actions are stopped too, or an old
        // flight would go on moving a slot meant for the new set.
        for (int i = 1; i <= 10; ++i) {
            if (root) {
                if (engine::Node* old = root->getChildByTag(30 + i)) old->removeFromParent();
                if (engine::Node* old = root->getChildByTag(i)) old->removeFromParent();
            }
            if (engine::Node* slot = getChild("panel_paper_" + std::to_string(i))) {
                slot->stopAllActions();
                slot->removeAllChildren();
                show(slot, false);
            }
        }
    }
    AudioManager::playSound(AudioManager::SOUND_HAV_PAPER_TEN);
    if (V == 1) ShopResultViews::playTenDrawSkeleton(getChild("bg"));
    else ShopResultViews::removeTenDrawSkeleton(getChild("bg"));
    if (V == 2) {
        engine::Node* box = getChild("middle");
        show(box, true);
        const int bonus = Tier == 3 ? goldOf(SpyDataLib::TEN_PACK) : 10 * goldOf(1);
        setText(box, "text_1", lang("panel_shop_txt_spy_comment_2_001", 10, tierNameText(Tier)));
        setText(box, "text_2", lang("panel_shop_txt_spy_comment_2_002"));
        setText(box, "text_3", "X" + std::to_string(bonus));
        setText(box, "text_4", lang("panel_shop_txt_spy_comment_2_005"));
        show(at(box, "text_4"), false);
    }
    // The sum starts over for each set, or the cards of a second draw would wait for the whole
    // time of the first. Each card adds 0.3 before it flies, so ten cards get delays from 0.6 up
    // to 3.3.
    s.delay = 0.3;
    fillStock();
    engine::Node* bg = getChild("bg");
    if (!m_bgEffects && bg) {
        ShopResultViews::addBackgroundEffects(bg);
        m_bgEffects = true;
    }
    // ready is left as it is here, so in version 2 the player can draw again from the summary
    // without looking at the cards.
    if (V == 2) {
        ShowShipName();
        return;
    }
    // Must be cleared before the loop, because the tenth call can set it again at once when that
    // slot has nothing to show.
    s.ready = false;
    for (int i = 1; i <= 10; ++i) showShipPaper(i);
}

// Writes the names of up to ten blueprints into one line, each in its quality colour. The text
// after a name depends on its place in the list: three known ids take the key ending in 2_6 twice
// and the one ending in 2_7 once.
template <int V, int Tier>
void ShopSpyHavTenOlder<V, Tier>::ShowShipName() {
    engine::Node* holder = getChild("ship_name");
    if (!holder) return;
    holder->removeAllChildren();
    auto block = ColorLabel::create(900, 24, 24);
    const std::string font(Config::RES_FONT_UI_PATH);
    block->addString(lang("panel_shop_txt_spy_comment_2_006"), font, kGold);
    const auto& ids = ten<V, Tier>().ids;
    const size_t n = std::min<size_t>(ids.size(), 10);
    for (size_t i = 0; i < n; ++i) {
        const PaperRow* p = PaperDataLib::getDataByPaperId(ids[i]);
        if (!p) {
            platform::Log::writef("ShopSpyHavTenPanel: blueprint {} has no row", ids[i]);
            continue;
        }
        block->addString(p->name, font, ShopViews::qualityColour(p->quality));
        block->addString(lang(i + 1 < n ? "panel_shop_txt_price_now_new_2_6" : "panel_shop_txt_price_now_new_2_7"), font, kGold);
    }
    holder->addChild(block->layer());
}

// The reveal of version 2. ready is taken away first, so the draw buttons wait for the cards, and
// each slot is shown again because refresh has hidden it.
template <int V, int Tier>
void ShopSpyHavTenOlder<V, Tier>::ShowAll() {
    TenState& s = ten<V, Tier>();
    s.ready = false;
    show(getChild("middle"), false);
    ShopResultViews::playTenDrawSkeleton(getChild("bg"));
    for (int i = 1; i <= 10; ++i) {
        show(getChild("panel_paper_" + std::to_string(i)), true);
        showShipPaper(i);
    }
}

// One card, its name plate and label, and its flight; the tenth landing makes the buttons act.
template <int V, int Tier>
void ShopSpyHavTenOlder<V, Tier>::showShipPaper(int i) {
    TenState& s = ten<V, Tier>();
    engine::Node* root = layout();
    engine::Node* slot = getChild("panel_paper_" + std::to_string(i));
    const bool last = i == 10;
    if (!slot || !root) {
        // The tenth slot has to release the buttons even when it shows no card; otherwise no
        // landing would come to do it and they would stay without effect. The same holds for the
        // missing row below.
        if (last) s.ready = true;
        return;
    }
    const engine::Vec2 home = m_homes[static_cast<size_t>(i - 1)];
    ShopResultViews::resetTenDrawSlot(root, slot, home, i);
    const auto& ids = s.ids;
    // Slot i takes entry i - 1, and the size is tested first: with 7 ids, slots 8 to 10 get null
    // instead of a read past the end.
    const PaperRow* paper = i <= static_cast<int>(ids.size()) ? PaperDataLib::getDataByPaperId(ids[static_cast<size_t>(i - 1)]) : nullptr;
    if (!paper) {
        // A short list, or an id without a row, leaves the slot empty.
        if (i <= static_cast<int>(ids.size()))
            platform::Log::writef("ShopSpyHavTenPanel: blueprint {} has no row", ids[static_cast<size_t>(i - 1)]);
        if (last) s.ready = true;
        return;
    }
    // Only a card that really flies adds to the delay, so an empty slot leaves no pause in the
    // sequence.
    s.delay += 0.3;
    ShopResultViews::flyTenDrawCard(
        root, slot, home, i, *paper, s.delay,
        [this, last] {
            // The screen can be closed or replaced before the card lands. Comparing with the open
            // instance keeps a late landing from making the buttons of another screen act.
            if (last && instance() == this) ten<V, Tier>().ready = true;
        },
        2);
}

template <int V, int Tier>
void ShopSpyHavTenOlder<V, Tier>::onOneMore() {
    if (!ten<V, Tier>().ready) return;
    // The answer to a single draw belongs to the one-draw screen, so this one closes first. What
    // follows uses only Tier and static calls, not the closed screen's members.
    closePanel();
    ShopSystem::SetShopSpyHavOnePanel_Open(true);
    SocketSender::ShopSpy(Tier, ShopPanel::getSpyType(Tier).value_or(SpyDataLib::MODE_TICKET), false);
}

template <int V, int Tier>
void ShopSpyHavTenOlder<V, Tier>::onTenMore() {
    TenState& s = ten<V, Tier>();
    // The stock is tested before the reveal: a player short of it is told so at any time.
    if (Tier == 3) {
        // The single test covers the whole pack: a player with 900 diamonds and a tenprice of 1000
        // gets the recharge offer and no request is sent.
        if (static_cast<long long>(PlayerOptData::getCash()) < static_cast<long long>(SpyOptData::GetServerData().tenprice())) {
            ShopPanel::rechargeOffer();
            return;
        }
    } else if (ownTicketsOf(1) < 10) {
        GlobalSystem::toastKey("panel_shop_spy_txt_windword_8");
        return;
    }
    if (!s.ready) return;
    // In version 1 a second press sends nothing until ready is set again by a tenth slot. The
    // screen stays open meanwhile, unlike after a single draw.
    if (V == 1) s.ready = false;
    if (Tier == 3) SocketSender::ShopSpy(3, SpyDataLib::MODE_DIAMOND, true);
    else SocketSender::ShopSpy(1, SpyDataLib::MODE_TICKET, true);
}

template <int V, int Tier>
void ShopSpyHavTenOlder<V, Tier>::closing() {
    TenState& s = ten<V, Tier>();
    s.ids.clear();
    // Goes back to the starting value of the state, because the state outlives the screen and the
    // next one opens with whatever is left here.
    s.ready = V == 2;
    m_bgEffects = false;
    for (int i = 1; i <= 10; ++i)
        if (engine::Node* slot = getChild("panel_paper_" + std::to_string(i))) slot->stopAllActions();
}

// The template bodies stand in this source file, so other files can link only against the
// combinations named here. A further version or tier needs its own line.
template class ShopSpyHavOneOlder<1>;
template class ShopSpyHavOneOlder<2>;
template class ShopSpyHavTenOlder<1, 3>;
template class ShopSpyHavTenOlder<1, 1>;
template class ShopSpyHavTenOlder<2, 3>;
template class ShopSpyHavTenOlder<2, 1>;

namespace ShopOlderResults {
// Each instantiation has its own state and is reset by its own call, so a screen added above must
// be added here as well or it keeps its old ids.
void load() {
    ShopSpyHavOnePanel::load();
    ShopSpyHavOneForType2Panel::load();
    ShopSpyHavTenPanel::load();
    ShopSpyHavTenForDjPanel::load();
    ShopSpyHavTenForType2Panel::load();
    ShopSpyHavTenForDjForType2Panel::load();
}
}  // namespace ShopOlderResults
