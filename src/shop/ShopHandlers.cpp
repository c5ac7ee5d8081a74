/*
 * Turns shop and scouting replies into model updates and screen changes. Each handler casts the
 * generic message to its own type and leaves without effect when the cast gives nothing. Data
 * replies fill ShopOptData or SpyOptData, a draw reply hands its blueprint list to ShopSystem
 * before a result screen opens, and a purchase reply is told by the screen that sells the goods.
 * registerShopHandlers ties the handlers to their packet ids in BasicWatcher.
 */
#include "shop/ShopHandlers.h"

#include "arena/GuardBiwuDHPanel.h"
#include "campbattle/CampBattlePanels.h"
#include "campbattle/CampBattleSystem.h"

#include "frame/Config_LocaleText.h"
#include "frame/EventDefines.h"
#include "frame/EventManager.h"
#include "frame/Toasts.h"
#include "tutorial/TutorialManager.h"
#include "guild/GuildOptData.h"
#include "guild/GuildShopPanel.h"
#include "net/BasicWatcher.h"
#include "net/PacketIds.h"
#include "platform/Log.h"
#include "shop/ShopBuySpyPanel.h"
#include "shop/ShopModels.h"
#include "shop/ShopPanel.h"
#include "shop/ShopResultPanels.h"
#include "shop/ShopSystem.h"
#include "shop/ShopTables.h"
#include "toolkit/LoadingFrame.h"

#include "shop.pb.h"

using Config_LocaleText::lang;

namespace {

void refresh() { EventManager::dispatchGameEvent(EventDefines::EVENT_REFRESH_ITEM); }

// While the guild shop or the camp battle lobby is open the shop data rebuilds its goods instead of
// reaching the shop's deferred open, whose request stays pending; the duel exchange rebuilds too.
void onShopData(google::protobuf::Message& m) {
    const auto* msg = as<DseShopData>(m);
    if (!msg) return;
    // The model is replaced before the branches below run, so whatever they rebuild can read the
    // new purchases. A reply without shopdata empties both lists but still counts as received.
    ShopOptData::setData(msg->has_shopdata() ? &msg->shopdata() : nullptr);
    if (GuildOptData::getShopIsOpen()) {
        GuildShopPanel::updateUI();
    } else if (CampBattleRankListPanel::getInstance()) {
        CampBattleRankListPanel::updateShop();
    } else {
        ShopSystem::openPanel();
        refresh();
    }
    EventManager::dispatchGameEvent(EventDefines::EVENT_LUEDUOLING_REFRESH);
    GuardBiwuDHPanel::refreshPanel(true);
}

void onSpyData(google::protobuf::Message& m) {
    const auto* msg = as<DseSpyData>(m);
    if (!msg) return;
    LoadingFrame_Hide();
    SpyOptData::setData(*msg);
}

void bonusGold(int tier) {
    if (const SpyRow* row = SpyDataLib::getDataBySpyId(tier))
        GlobalSystem::toastKey("panel_shop_txt_windword_16", row->gold);
}

void onSpy(google::protobuf::Message& m) {
    const auto* msg = as<DseSpy>(m);
    if (!msg) return;
    platform::Log::writef("{} {}", m.GetTypeName(), m.ShortDebugString());
    const int id = msg->id();
    const bool v1 = ShopPanel::version() == 1;
    if (msg->res() == 0) {
        const std::vector<int> papers(msg->paperlist().begin(), msg->paperlist().end());
        if (!msg->tencount()) {
            // The list goes in before the opening call: the one-draw screens of versions 1 and 2
            // read their stored ids while they are being constructed.
            ShopSystem::SetShopSpyHavOnePaperList(papers);
            ShopSystem::openShopSpyHavOnePanel(id);
            if (v1 && (id == 2 || id == 3)) bonusGold(id);
        } else if (id == 1) {
            ShopSystem::SetShopSpyHavTenPaperListForDj(papers);
            ShopSystem::openShopSpyHavTenPanel(1);
        } else {
            ShopSystem::SetShopSpyHavTenPaperList(papers);
            ShopSystem::openShopSpyHavTenPanel(id);
            if (v1) bonusGold(SpyDataLib::TEN_PACK);
        }
        // In version 1 a ten-draw of tier 3 with a score of 50 toasts the gold of the TEN_PACK row
        // first and the score of 50 after it. A score of 0 is not told.
        if (msg->score() > 0) GlobalSystem::toastKey("panel_shop_txt_windword_12", msg->score());
    } else if (id == 1) {
        GlobalSystem::toastKey("panel_shop_spy_txt_windword_8");
    } else if (id == 4) {
        GlobalSystem::toastKey("panel_shop_spy_txt_windword_9");
    } else if (msg->res() == 3 && ShopPanel::SHOP_V_3()) {
        ShopBuySpyForType3Panel::open();
    } else {
        ShopPanel::Spy_Wind_Words(msg->res());
    }
    // Success and refusal both end here, so the loading frame goes away whatever the answer was.
    refresh();
    TutorialManager::setStep();
    LoadingFrame_Hide();
}

void onBuySpyItem(google::protobuf::Message& m) {
    const auto* msg = as<DseBuySpyItem>(m);
    if (!msg) return;
    LoadingFrame_Hide();
    if (msg->res() == 0) {
        ShopSpyHavOneForType3Panel::RefreshItemCount();
        ShopSpyHavTenForType3Panel::RefreshItemCount();
    }
    ShopBuySpyForType3Panel::Spy_Wind_Words(msg->res(), msg->id(), msg->mode());
}

void onBuy(google::protobuf::Message& m) {
    const auto* msg = as<DseBuy>(m);
    if (!msg) return;
    LoadingFrame_Hide();
    // Goods the table does not hold have no shop to tell and no item to name: the answer stops here.
    const ShopRow* row = ShopDataLib::getShopDataById(msg->id());
    if (!row) {
        platform::Log::writef("Handler Error: pcall error: DseBuy: no shop row {}", msg->id());
        return;
    }
    switch (row->type) {
        case ShopDataLib::KIND_CAMP: CampBattleSystem::Wind_Words(msg->res(), msg->id(), msg->count()); break;
        case ShopDataLib::KIND_GUILD: GuildShopPanel::Wind_Words(msg->res(), msg->id(), msg->count()); break;
        case ShopDataLib::KIND_DUEL:
            // The optional keeps a reply without res apart from one with res 0; the other branches
            // read a missing res as the field's default.
            GuardBiwuDHPanel::Wind_Words(msg->has_res() ? std::optional<int>(msg->res()) : std::nullopt, msg->id());
            break;
        default: ShopPanel::Wind_Words(msg->res(), msg->id()); break;
    }
}

}  // namespace

namespace ShopHandlers {

void registerShopHandlers() {
    BasicWatcher::setHandler(ID_DseShopData, onShopData);
    BasicWatcher::setHandler(ID_DseSpyData, onSpyData);
    BasicWatcher::setHandler(ID_DseSpy, onSpy);
    // The switch is read once, at registration: turning it on later adds no handler until this
    // function runs again.
    if (ShopPanel::SHOP_V_3()) BasicWatcher::setHandler(ID_DseBuySpyItem, onBuySpyItem);
    BasicWatcher::setHandler(ID_DseBuy, onBuy);
}

}  // namespace ShopHandlers
