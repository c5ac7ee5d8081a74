/*
 * Carries bag requests to the server and turns the replies into popups and toasts. Use and sell
 * calls go out through SocketSender; onUsePropReply later picks a reward display from the item's
 * row and the useten value echoed in the message. The chest popups receive an action from useAgain
 * that repeats the same use, closing the loop back to bagitemUseById. A separate open flag
 * controls whether openPanel may show the bag.
 */
#include "player/BagSystem.h"

#include "channels/VipBagOpenPanel.h"

#include "frame/Config_LocaleText.h"
#include "frame/EventDefines.h"
#include "frame/EventManager.h"
#include "frame/Toasts.h"
#include "player.pb.h"
#include "player/BagPanel.h"
#include "player/BagSellPanel.h"
#include "player/BagTenOpenPanel.h"
#include "player/ItemDataLib.h"
#include "player/PlayerRequests.h"
#include "player/WarehouseOptData.h"
#include "toolkit/LoadingFrame.h"

using Config_LocaleText::lang;

namespace WarehouseSystem {

namespace {

struct State {
    bool open = false;
};
State& state() {
    static State s;
    return s;
}

// The reward popups' repeat of a chest use: the same use again while the bag holds the chest
// or its partner box; otherwise the lacking toast, and nothing is sent.
RewardPopupActions useAgain(int itemId, int useten, const char* captionKey) {
    RewardPopupActions a;
    a.againCaption = lang(captionKey);
    a.sheets = {"panel_decoration/dec_item_icon", "shop_goods/shop_goods"};
    // Captures plain values and checks the bag when pressed, not when the popup is built, because
    // the use just made may have consumed the last chest.
    a.again = [itemId, useten] {
        const ItemRow* row = ItemDataLib::getItemById(itemId);
        const bool held = WarehouseOptData::getBagitemById(itemId) ||
                          (row && row->twinLukcyBoxId != 0 && WarehouseOptData::getBagitemById(row->twinLukcyBoxId));
        if (held) bagitemUseById(itemId, row ? row->type : 0, useten);
        else BagPanel::Wind_Words(2, itemId, 1);
    };
    return a;
}

}  // namespace

void load() { state() = State{}; }

void SetWarehouseSystem_Open(bool flag) { state().open = flag; }
bool isOpenFlagSet() { return state().open; }

// The flag is good for one call: it is consumed here, so SetWarehouseSystem_Open(true) must come
// before each opening.
void openPanel() {
    if (!state().open) return;
    BagPanel::open();
    state().open = false;
}

// The item type is not sent, so callers may pass 0 for it.
void bagitemUseById(int itemId, int /*itemType*/, int useten) { SocketSender::BagItemUse(itemId, useten); }

void bagitemSellById(int itemId, int count) { SocketSender::BagItemSell(itemId, count); }

void openBagSellPanel(int itemId) { BagSellPanel::open(itemId); }

// Shares its name with the panel class, which is why the class is reached through the leading ::.
void BagChestOpenPanel(const std::vector<RewardRecord>& drops, int /*ignored*/, int itemId) {
    ::BagChestOpenPanel::open(drops, false, itemId, useAgain(itemId, 0, "panel_bagchestopen_btn_one"));
}

void onUsePropReply(const DseUseProp& msg) {
    // Hidden before the result is examined, so failures also remove the loading frame.
    LoadingFrame_Hide();
    if (msg.res() == 0) {
        const std::vector<RewardRecord> drops = rewardRecords(msg.droplist());
        const int n = static_cast<int>(drops.size());
        if (n >= 1) {
            const ItemRow* row = ItemDataLib::getItemById(msg.id());
            if (row && row->type == 2 && row->iswallet == 1) {
                switch (msg.id()) {
                    // The amount shown is a fixed size per drop times the number of drops: three
                    // drops here give 75.
                    case ItemDataLib::ITEM_OIL: BagPanel::Wind_Words_Good(lang("panel_shop_txt_windword_10", 25 * n)); break;
                    case ItemDataLib::ITEM_ARENA_TICKET: GlobalSystem::toastKey("panel_shop_txt_windword_11", 2 * n); break;
                    case ItemDataLib::ITEM_PLUNDER_TOKEN_1: BagPanel::Wind_Words_Good(lang("panel_shop_txt_windword_13", 5 * n)); break;
                    case ItemDataLib::ITEM_PLUNDER_TOKEN_2: BagPanel::Wind_Words_Good(lang("panel_shop_txt_windword_14", 10 * n)); break;
                    default: BagPanel::Wind_Words_Good(row->name); break;
                }
            } else if (row && row->type == 2) {
                VipBagOpenPanel::open(drops);
            } else if (msg.useten() == 1) {
                // useten 1 and 2 share one panel; the third argument, 0 or 1, tells them apart,
                // and the repeat action sends the same useten again.
                BagTenOpenPanel::open(drops, msg.id(), 0, useAgain(msg.id(), 1, "panel_bagchestopen_btn_tne"));
            } else if (msg.useten() == 2) {
                BagTenOpenPanel::open(drops, msg.id(), 1, useAgain(msg.id(), 2, "panel_bagchestopen_btn_fivty"));
            } else {
                BagChestOpenPanel(drops, 0, msg.id());
            }
        } else {
            BagPanel::Wind_Words(0, std::nullopt, 1);
        }
        // Independent of the drops, so it can follow the toast for an empty drop list too.
        if (msg.integral() > 0) GlobalSystem::toastKey("panel_shop_txt_windword_12", msg.integral());
    } else {
        BagPanel::Wind_Words(msg.res(), msg.id(), 1);
    }
    // Dispatched after success and failure alike.
    EventManager::dispatchGameEvent(EventDefines::EVENT_LUEDUOLING_REFRESH);
}

void onSellPropReply(const DseSellProp& msg) { BagPanel::Wind_Words(msg.res(), msg.id(), 2); }

}  // namespace WarehouseSystem
