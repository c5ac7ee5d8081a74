/*
 * Shows the results of version 3 draws, one screen for a single blueprint and one for ten. The
 * caller stores the drawn ids, which lie outside the panel objects so that they can be set before
 * a panel exists; opening or refreshing then reads them. The single-draw panel fills itself in its
 * constructor, the ten-draw panel through the refresh that follows its creation. Buttons send the
 * next draw request, and closing a panel drops its ids.
 */
#include "shop/ShopResultPanels.h"

#include "frame/AudioManager.h"
#include "frame/Config.h"
#include "frame/Config_LocaleText.h"
#include "frame/Toasts.h"
#include "tutorial/TutorialManager.h"
#include "platform/Log.h"
#include "shipgrowth/PaperDataLib.h"
#include "ships/ShipDataLib.h"
#include "ships/ShipViews.h"
#include "shop/ShopBuySpyPanel.h"
#include "shop/ShopPanel.h"
#include "shop/ShopRequests.h"
#include "shop/ShopSystem.h"
#include "shop/ShopTables.h"
#include "shop/ShopViews.h"

using Config_LocaleText::lang;
using namespace ShipViews;

namespace {

}  // namespace

// --- one draw ---------------------------------------------------------------------------------

namespace {
// Outlives the panel: closing clears only the ids, so the tier and the share text stay until they
// are set again or load() resets everything.
struct OneState {
    std::vector<int> ids;
    int tier = 0;
    std::string shareText;
};
OneState& one() {
    static OneState s;
    return s;
}
}  // namespace

void ShopSpyHavOneForType3Panel::load() {
    SinglePanel::load();
    one() = OneState{};
}
void ShopSpyHavOneForType3Panel::setIdList(const std::vector<int>& ids) { one().ids = ids; }
void ShopSpyHavOneForType3Panel::setSpyType(int tier) { one().tier = tier; }
int ShopSpyHavOneForType3Panel::spyType() { return one().tier; }

void ShopSpyHavOneForType3Panel::open() { openOne(); }

// The constructor ends in refresh(), so setIdList and setSpyType have to run before open(); with
// no ids the panel comes up without a card.
ShopSpyHavOneForType3Panel::ShopSpyHavOneForType3Panel() : SinglePanel(LAYOUT, 0, {"alert_share/alert_share"}) {
    // The "again" action captures nothing and reads the tier when pressed, so it follows a
    // setSpyType made while the panel is open.
    ShopResultViews::wireOneDrawButtons(
        *this, [] { SocketSender::ShopSpy(one().tier, SpyDataLib::MODE_TICKET, false); }, m_shipId, one().shareText);
    engine::Node* price = at(getChild("panel_btn"), "panel_price");
    for (const char* n : {"desc", "gem", "comment"}) show(at(price, n), false);
    setText(need("title"), lang("panel_shop_spy_hav_txt_6"));
    setText(at(need("panel_money"), "comment_1"), lang("panel_shop_spy_hav_txt_5"));
    refresh();
    TutorialManager::RunStep();
}

void ShopSpyHavOneForType3Panel::RefreshPanel() {
    if (ShopSpyHavOneForType3Panel* p = instance()) p->refresh();
}

void ShopSpyHavOneForType3Panel::refresh() {
    AudioManager::playSound(AudioManager::SOUND_HAV_PAPER_ONE);
    const int tier = one().tier;
    engine::Node* price = at(getChild("panel_btn"), "panel_price");
    engine::Node* money = getChild("panel_money");
    // Tier 0, the value after load(), and other tiers outside 1 to 4 skip this block and keep the
    // price and ticket icons as they were.
    if (tier >= 1 && tier <= 4) {
        const std::string frame = ShopViews::ticketFrame(tier);
        ShopViews::setFrame(at(at(at(price, "price"), "dem"), "gem"), frame);
        setText(at(price, "price"), "number", " X 1");
        ShopViews::setFrame(at(at(money, "gem"), "gem"), frame);
        setText(money, "number", std::to_string(ShopViews::ticketsOf(tier)));
        show(at(money, "comment_1"), false);
        show(at(price, "gem"), false);
        show(at(price, "desc"), false);
    }
    engine::Node* bg = getChild("bg");
    // m_bgEffects sums what the helper returns, so once it is above zero a refresh for another
    // draw does not stack a second set on the same background.
    if (m_bgEffects == 0 && bg) m_bgEffects += ShopResultViews::addBackgroundEffects(bg);
    // Only the first blueprint of the list is shown; an empty list shows no card.
    if (one().ids.empty()) {
        platform::Log::write("ShopSpyHavOneForType3Panel: a draw without a blueprint");
        return;
    }
    showShipPaper(one().ids.front());
}

void ShopSpyHavOneForType3Panel::showShipPaper(int paperId) {
    const PaperRow* paper = PaperDataLib::getDataByPaperId(paperId);
    engine::Node* card = getChild("panel_paper");
    if (!paper || !card) {
        platform::Log::writef("ShopSpyHavOneForType3Panel: blueprint {} has no row", paperId);
        return;
    }
    // The list holds blueprint ids; the ship id comes from the blueprint's row and is known only
    // from here on.
    m_shipId = paper->shipId;
    m_cardEffects += ShopResultViews::showOneDrawCard(card, *paper);
    ShopResultViews::offerShare(getChild("share"), *paper, one().shareText);
}

// Changes just the number of tickets held, without the sound and the card display that refresh()
// would repeat. Tiers 1 and 4 are counted in the bag by item id, tiers 2 and 3 through ticketsOf;
// for another tier the text stays.
void ShopSpyHavOneForType3Panel::RefreshItemCount() {
    if (!instance()) return;
    int count = 0;
    switch (one().tier) {
        case 1: count = ShopViews::bagCount(1006); break;
        case 2: count = ShopViews::ticketsOf(2); break;
        case 3: count = ShopViews::ticketsOf(3); break;
        case 4: count = ShopViews::bagCount(1009); break;
        default: return;
    }
    setText(instance()->getChild("panel_money"), "number", std::to_string(count));
}

void ShopSpyHavOneForType3Panel::closing() {
    one().ids.clear();
}

// The tutorial drops its hold on this panel first and then runs its step again, the counterpart of
// the RunStep at the end of the constructor.
void ShopSpyHavOneForType3Panel::closed() {
    TutorialManager::CleanPanel();
    TutorialManager::RunStep();
}

// --- ten draws --------------------------------------------------------------------------------

namespace {
// delay is a running total used within one refresh: it restarts there and grows with each card
// that is shown.
struct TenState {
    std::vector<int> ids;
    int tier = 0;
    double delay = 0;
};
TenState& ten() {
    static TenState s;
    return s;
}
}  // namespace

void ShopSpyHavTenForType3Panel::load() {
    SinglePanel::load();
    ten() = TenState{};
}
void ShopSpyHavTenForType3Panel::setIdList(const std::vector<int>& ids) { ten().ids = ids; }
int ShopSpyHavTenForType3Panel::tier() const { return ten().tier; }

// Does nothing while the panel is open; a further draw then comes in through RefreshPanel. The
// constructor only wires buttons and records positions, so the refresh here is what fills the
// screen.
void ShopSpyHavTenForType3Panel::open(int tier) {
    if (instance()) return;
    ten().tier = tier;
    openOne()->refresh(tier);
}

ShopSpyHavTenForType3Panel::ShopSpyHavTenForType3Panel() : SinglePanel(LAYOUT, 0, {"shop_spy_hav_one/shop_spy_hav_one"}) {
    ShopResultViews::wireTenDrawButtons(*this, [this] { onOneMore(); }, [this] { onTenMore(); });
    // The slot positions are recorded once, before the first card flies, so that each later
    // refresh starts from the same places. refresh() reads entry i - 1 for slot i, so the list has
    // to cover all ten slots.
    m_homes = ShopResultViews::slotHomes(*this);
}

void ShopSpyHavTenForType3Panel::RefreshPanel(int tier) {
    if (ShopSpyHavTenForType3Panel* p = instance()) p->refresh(tier);
}

void ShopSpyHavTenForType3Panel::refresh(int tier) {
    ten().tier = tier;
    AudioManager::playSound(AudioManager::SOUND_HAV_PAPER_TEN);
    engine::Node* bg = getChild("bg");
    ShopResultViews::playTenDrawSkeleton(bg);
    ten().delay = 0.3;
    engine::Node* bar = getChild("panel_btn");
    engine::Node* money = getChild("panel_money");
    setText(money, "comment_1", lang("panel_shop_spy_hav_txt_7"));
    setText(at(at(bar, "panel_price"), "price"), "number", lang("X 1"));
    setText(at(at(bar, "btn_2"), "panel_new"), "number", lang("X 10"));
    setText(money, "number", std::to_string(ShopViews::ticketsOf(tier)));
    // Only tier 3 swaps the three ticket icons; for other tiers they are left untouched.
    if (tier == 3) {
        ShopViews::setFrame(at(money, "gem"), "gj_spy_icon.png");
        ShopViews::setFrame(at(at(at(bar, "panel_price"), "price"), "gem"), "gj_spy_icon.png");
        ShopViews::setFrame(at(at(at(bar, "btn_2"), "panel_new"), "gem"), "gj_spy_icon.png");
    }
    if (!m_bgEffects && bg) {
        ShopResultViews::addBackgroundEffects(bg);
        m_bgEffects = true;
    }
    // Blocks one-more and ten-more draws during the reveal. The tenth slot alone sets it back,
    // either at once or when its card has landed.
    m_ready = false;
    engine::Node* root = layout();
    // A list shorter than ten leaves the rest of the slots empty.
    for (int i = 1; i <= 10; ++i) {
        engine::Node* slot = getChild("panel_paper_" + std::to_string(i));
        if (!slot || !root) continue;
        const engine::Vec2 home = m_homes[static_cast<size_t>(i - 1)];
        // Runs before the blueprint is looked up, so slots that get no card this time are reset as
        // well.
        ShopResultViews::resetTenDrawSlot(root, slot, home, i);
        const bool last = i == 10;
        const PaperRow* paper =
            i <= static_cast<int>(ten().ids.size()) ? PaperDataLib::getDataByPaperId(ten().ids[static_cast<size_t>(i - 1)]) : nullptr;
        if (!paper) {
            if (i <= static_cast<int>(ten().ids.size()))
                platform::Log::writef("ShopSpyHavTenForType3Panel: blueprint {} has no row", ten().ids[static_cast<size_t>(i - 1)]);
            // Without a card in the tenth slot no callback will come to set the flag, and the
            // buttons would stay without effect.
            if (last) m_ready = true;
            continue;
        }
        // Slots without a blueprint take no time. Ten valid cards get delays of 0.6, 0.9 and so on
        // up to 3.3; if slot 2 has no row, slot 3 gets 0.9 instead of 1.2.
        ten().delay += 0.3;
        // The flight ends later, when this panel may no longer be the current one; comparing with
        // instance() first keeps the callback from writing to a panel that is gone.
        ShopResultViews::flyTenDrawCard(root, slot, home, i, *paper, ten().delay, [this, last] {
            if (last && instance() == this) m_ready = true;
        });
    }
}

// The single result appears on the other panel, so this one closes and the one-draw panel is
// flagged to open before the request goes out. The tier is copied first and no member is used
// after closePanel().
void ShopSpyHavTenForType3Panel::onOneMore() {
    if (!m_ready) return;
    const int tier = ten().tier;
    closePanel();
    ShopSystem::SetShopSpyHavOnePanel_Open(true);
    SocketSender::ShopSpy(tier, SpyDataLib::MODE_TICKET, false);
}

void ShopSpyHavTenForType3Panel::onTenMore() {
    const int tier = ten().tier;
    // The ticket count is tested before m_ready, so with 9 tickets the purchase panel (tier 3) or
    // the toast (other tiers) comes up even during the reveal.
    if (ShopViews::ticketsOf(tier) < 10) {
        if (tier == 3) ShopBuySpyForType3Panel::open();
        else GlobalSystem::toastKey("panel_shop_spy_txt_windword_8");
        return;
    }
    if (!m_ready) return;
    // Cleared before sending, so a second press does not send another ten-draw request; the
    // refresh with the new cards sets it again at its end.
    m_ready = false;
    SocketSender::ShopSpy(tier, SpyDataLib::MODE_TICKET, true);
}

void ShopSpyHavTenForType3Panel::RefreshItemCount() {
    if (instance()) setText(instance()->getChild("panel_money"), "number", std::to_string(ShopViews::ticketsOf(ten().tier)));
}

// Stops the actions still running on the slots, so a reveal cut short does not go on while the
// panel closes. The tier is kept; the ids have to be set anew before the next open.
void ShopSpyHavTenForType3Panel::closing() {
    ten().ids.clear();
    m_bgEffects = false;
    m_ready = false;
    for (int i = 1; i <= 10; ++i)
        if (engine::Node* slot = getChild("panel_paper_" + std::to_string(i))) slot->stopAllActions();
}
