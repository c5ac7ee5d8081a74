/*
 * Fills the where-to-get popup from a fixed table and sends the player to the chosen place. The
 * kind picks a pair of rows, and each row ties a text, a banner and a destination together, so
 * labels, buttons and placeOf cannot disagree. The constructor sends the campaign and arena
 * requests, then wires the buttons and sets the texts. A click ends in go(), which checks the
 * level gate first, closes the panels second and only then opens the destination.
 */
#include "player/WhereToGet.h"

#include "arena/ArenaRequests.h"
#include "arena/ArenaSystem.h"
#include "arena/ArenaTables.h"
#include "campaign/CampaignRequests.h"
#include "campaign/StageSpecialDataLib.h"
#include "engine/Label.h"
#include "frame/AudioManager.h"
#include "frame/Config.h"
#include "frame/Config_LocaleText.h"
#include "frame/Toasts.h"
#include "guard/GuardPiratePanel.h"
#include "guard/GuardSystem.h"
#include "parts/PartsSystem.h"
#include "player/PlayerOptData.h"
#include "shop/ShopPanel.h"
#include "ships/ShipViews.h"
#include "shop/ShopSystem.h"
#include "toolkit/LoadingFrame.h"
#include "toolkit/SceneSystem.h"

using Config_LocaleText::lang;

namespace {

struct Row {
    const char* comment;
    const char* banner;
    GetGoodFromPanel::Place place;
};
// The upper row belongs to btn_1, comment_1 and bg_img_1, the lower one to btn_2, comment_2 and
// bg_img_2.
struct KindRows {
    Row upper, lower;
};

const KindRows* rows(int kind) {
    using P = GetGoodFromPanel::Place;
    // The order is the numbering of GET_GOOD_PANEL_TYPE_*: kind 4 reads kinds[3], the oil defence
    // above the shop. A new kind needs its entry at the matching position and a higher bound in
    // the check below.
    static const KindRows kinds[] = {
        {{"panel_get_goods_panel_txt_comment_1", "Show_add_ship_title_10", P::CampaignMap},
         {"panel_get_goods_panel_txt_comment_2", "Show_add_ship_title_5", P::Shop}},
        {{"panel_get_goods_panel_txt_comment_3", "Show_add_ship_title_1", P::Arena},
         {"panel_get_goods_panel_txt_comment_2", "Show_add_ship_title_5", P::Shop}},
        {{"panel_get_goods_panel_txt_comment_4", "Show_add_ship_title_2", P::PirateLine},
         {"panel_get_goods_panel_txt_comment_8", "Show_add_ship_title_3", P::PartsResolve}},
        {{"panel_get_goods_panel_txt_comment_5", "Show_add_ship_title_4", P::OilDefence},
         {"panel_get_goods_panel_txt_comment_2", "Show_add_ship_title_5", P::Shop}},
        {{"panel_get_goods_panel_txt_comment_6", "Show_add_ship_title_6", P::CampaignMap},
         {"panel_get_goods_panel_txt_comment_2", "Show_add_ship_title_5", P::Shop}},
    };
    if (kind < 1 || kind > 5) return nullptr;
    return &kinds[kind - 1];
}

// The level the transport line asks: the reqStage of its first stage; 0 while unknown.
int pirateLineLevel() {
    // With the gate unknown the 0 makes go() skip the level check, so the transport line is then
    // let through and not blocked.
    return PlayGameStageDataLib::levelGate(4).value_or(0);
}

}  // namespace

GetGoodFromPanel::Place GetGoodFromPanel::placeOf(int kind, int row) {
    const KindRows* r = rows(kind);
    if (!r) return Place::None;
    // Row 1 is the upper one; any other number gives the lower.
    return row == 1 ? r->upper.place : r->lower.place;
}

GetGoodFromPanel::GetGoodFromPanel(int kind, const void* opener)
    : SinglePanel("panel_get_good_from", Config::PANELTYPE_LVL_3, {"panel_month_card/panel_month_card"}) {
    initPanel(kind, opener);
}

void GetGoodFromPanel::initPanel(int kind, const void* opener) {
    SocketSender::enterCampaign(3, 0);
    SocketSender::enterArena();
    initBtn(kind, opener);
    initLabel(kind, opener);
}

void GetGoodFromPanel::initBtn(int kind, const void*) {
    onClicked(need<engine::Button>("close"), [this] {
        AudioManager::playSound(AudioManager::SOUND_CLOSE_BTN);
        closePanel();
    });
    const KindRows* r = rows(kind);
    // For an unknown kind the popup still opens and can be closed, but its go buttons do nothing.
    if (!r) return;
    const Row* both[] = {&r->upper, &r->lower};
    const char* names[] = {"btn_1", "btn_2"};
    for (int i = 0; i < 2; ++i) {
        engine::Node* group = need(names[i]);
        if (!group) continue;
        // The place is copied into the handler because the array of row pointers is gone once this
        // method returns.
        const Place place = both[i]->place;
        onClicked(toolkit::findWidget<engine::Button>(group, "btn_red"), [this, place] { go(place); });
    }
}

void GetGoodFromPanel::initLabel(int kind, const void*) {
    // Both go buttons carry the same caption, so it is set before the kind is looked at.
    for (const char* name : {"btn_1", "btn_2"}) {
        if (engine::Node* group = need(name))
            if (auto* label = toolkit::findWidget<engine::Label>(group, "txt_name"))
                label->setString(lang("panel_get_goods_panel_txt_comment_7"));
    }
    const KindRows* r = rows(kind);
    if (!r) return;
    // A row's text keeps to its box, left of the go button: a text its lines do not hold there is
    // drawn smaller.
    const auto put = [](engine::Label* c, const char* key) {
        if (!c) return;
        // The width limit is set before the text, from the box the layout gave the label.
        c->setShrinkToWidth(c->dimensions().width);
        c->setString(lang(key));
    };
    put(need<engine::Label>("comment_1"), r->upper.comment);
    put(need<engine::Label>("comment_2"), r->lower.comment);
    // A banner keeps the size the layout gives it, with its art or without.
    ShipViews::setFrame(need<engine::Sprite>("bg_img_1"), std::string("#") + r->upper.banner + ".png");
    ShipViews::setFrame(need<engine::Sprite>("bg_img_2"), std::string("#") + r->lower.banner + ".png");
}

// The place comes by value, and nothing after closePanel() may use a member, since the popup may
// already be gone by then.
void GetGoodFromPanel::go(Place place) {
    int needed = 0;
    if (place == Place::PirateLine) needed = pirateLineLevel();
    if (place == Place::OilDefence) needed = OIL_DEFENCE_LEVEL;
    // Player level 24 asking for the oil defence gets a toast with 25 and keeps the popup; level
    // 25 passes. Places without a gate leave needed at 0.
    if (needed > 0 && PlayerOptData::getLevel() < needed) {
        GlobalSystem::toastKey("ui_main_function_scientific", needed);
        return;
    }
    closePanel();
    BasePanel::CloseAllPanel();
    switch (place) {
        case Place::CampaignMap:
            LoadingFrame_SetCallback_falg(1);
            LoadingFrame_Show();
            SocketSender::enterMainWorld();
            break;
        case Place::Shop:
            SceneSystem::setAllTouchEnable(false);
            ShopPanel::setOpenShopPanelFlag(true);
            ShopSystem::openShop();
            break;
        case Place::Arena:
            SceneSystem::setAllTouchEnable(false);
            // The constructor sends the same arena request without this flag. Here it is set
            // before sending, so that it is already up when the reply comes.
            ArenaSystem::setIsOpenArenaFlag(true);
            SocketSender::enterArena();
            break;
        case Place::PirateLine:
            SceneSystem::setAllTouchEnable(false);
            GuardSystem::setGuardPiratePanelType(GuardPiratePanel::TRAN_LINE_TYPE);
            GuardSystem::openGuardPiratePanel();
            break;
        case Place::OilDefence:
            GuardSystem::enterOilField();
            break;
        case Place::PartsResolve:
            PartsSystem::requestOpenResolve();
            break;
        case Place::None: break;
    }
}
