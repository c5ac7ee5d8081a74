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

}  // namespace

void load() { state() = State{}; }

void SetWarehouseSystem_Open(bool flag) { state().open = flag; }
bool isOpenFlagSet() { return state().open; }

void openPanel() {
    if (!state().open) return;
    BagPanel::open();
    state().open = false;
}

void bagitemUseById(int itemId, int /*itemType*/, int useten) { SocketSender::BagItemUse(itemId, useten); }

void bagitemSellById(int itemId, int count) { SocketSender::BagItemSell(itemId, count); }

void openBagSellPanel(int itemId) { BagSellPanel::open(itemId); }

void BagChestOpenPanel(const std::vector<RewardRecord>& drops, int /*ignored*/, int itemId) {
    ::BagChestOpenPanel::open(drops, false, itemId, 0, 0);
}

void onUsePropReply(const DseUseProp& msg) {
    LoadingFrame_Hide();
    if (msg.res() == 0) {
        const std::vector<RewardRecord> drops = rewardRecords(msg.droplist());
        const int n = static_cast<int>(drops.size());
        if (n >= 1) {
            const ItemRow* row = ItemDataLib::getItemById(msg.id());
            if (row && row->type == 2 && row->iswallet == 1) {
                switch (msg.id()) {
                    case ItemDataLib::ITEM_OIL: BagPanel::Wind_Words_Good(lang("panel_shop_txt_windword_10", 25 * n)); break;
                    case ItemDataLib::ITEM_ARENA_TICKET: GlobalSystem::toastKey("panel_shop_txt_windword_11", 2 * n); break;
                    case ItemDataLib::ITEM_PLUNDER_TOKEN_1: BagPanel::Wind_Words_Good(lang("panel_shop_txt_windword_13", 5 * n)); break;
                    case ItemDataLib::ITEM_PLUNDER_TOKEN_2: BagPanel::Wind_Words_Good(lang("panel_shop_txt_windword_14", 10 * n)); break;
                    default: BagPanel::Wind_Words_Good(row->name); break;
                }
            } else if (row && row->type == 2) {
                VipBagOpenPanel::open(drops);
            } else if (msg.useten() == 1) {
                BagTenOpenPanel::open(drops, msg.id(), 0, 0);
            } else if (msg.useten() == 2) {
                BagTenOpenPanel::open(drops, msg.id(), 1, 0);
            } else {
                BagChestOpenPanel(drops, 0, msg.id());
            }
        } else {
            BagPanel::Wind_Words(0, std::nullopt, 1);
        }
        if (msg.integral() > 0) GlobalSystem::toastKey("panel_shop_txt_windword_12", msg.integral());
    } else {
        BagPanel::Wind_Words(msg.res(), msg.id(), 1);
    }
    EventManager::dispatchGameEvent(EventDefines::EVENT_LUEDUOLING_REFRESH);
}

void onSellPropReply(const DseSellProp& msg) { BagPanel::Wind_Words(msg.res(), msg.id(), 2); }

}  // namespace WarehouseSystem
