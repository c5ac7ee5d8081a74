/*
 * Builds the worship popup from the stored duel record. open() checks that the record has a
 * champion, and the constructor then reads that record without checking again, fills in the
 * champion's details and wires two gear buttons. A tap only sends a request. The buttons' enabled
 * state comes from the record's worship flag through refreshBtn(), which can be called again
 * whenever the record changes.
 */
#include "arena/GuardBiwuMobaiPanel.h"

#include "arena/BiwuRequests.h"
#include "arena/BiwuSystem.h"
#include "arena/BiwuTables.h"
#include "arena/BiwuViews.h"
#include "engine/Sprite.h"
#include "engine/Widgets.h"
#include "frame/Config.h"
#include "frame/Config_LocaleText.h"
#include "player/ItemDataLib.h"
#include "ships/ShipViews.h"
#include "toolkit/Amount.h"
#include "toolkit/TextBox.h"

#include <string>

using Config_LocaleText::lang;
using namespace ShipViews;

namespace {
// The two gears: their button group and the labels of what they give.
struct GearWidgets {
    const char* button;
    const char* pointValue;
    const char* point;
    const char* contributeValue;
    const char* contribute;
};
// Gear n uses entry n - 1, so the order here must follow the gear numbers: gear 1 is "100Bt" and
// gear 2 is "1000Bt".
constexpr GearWidgets kGears[] = {{"100Bt", "pointV2", "point2", "contributeV2", "contribute2"},
                                  {"1000Bt", "pointV3", "point3", "contributeV3", "contribute3"}};
}  // namespace

const char* GuardBiwuMobaiPanel::tierKey(int grade) {
    switch (grade) {
        case 1: return "panel_guard_biwu_comment_36";
        case 2: return "panel_guard_biwu_comment_37";
        default: return "panel_guard_biwu_comment_35";
    }
}

void GuardBiwuMobaiPanel::open() {
    if (instance()) return;
    // Both checks are preconditions of the constructor, which dereferences the record and takes
    // champion 0.
    const BiwuSystem::MainData* d = BiwuSystem::getBiwuMainData();
    if (!d || d->champion.list_size() == 0) return;
    openOne();
}

GuardBiwuMobaiPanel::GuardBiwuMobaiPanel()
    : SinglePanel(LAYOUT, Config::PANELTYPE_LVL_3, {"panel_guildJoin/panel_guildJoin"}) {
    const BiwuSystem::MainData& d = *BiwuSystem::getBiwuMainData();
    const ChallengeChampionData& champion = d.champion.list(0);
    onClicked(need<engine::Button>("returnBt"), [this] { closePanel(); });

    setText(need("comment_2"), lang("panel_guard_biwu_comment_5", d.round));
    setText(need("comment_1"), lang(tierKey(d.grade)));
    setText(need("name_1"), lang("panel_guard_biwu_comment_6", champion.region()));
    TextBox::set(need("name_2"), champion.name());
    setText(need("lv_1"), lang("panel_guard_biwu_comment_7"));
    setText(need("lv_2"), std::to_string(champion.level()));
    setText(need("num_1"), lang("panel_guard_biwu_comment_8"));
    Amount::set(need("num_2"), std::to_string(champion.score()));
    // Old children go first, so the holder ends up with just this portrait.
    if (engine::Node* img = need("img")) {
        img->removeAllChildren();
        auto portrait = engine::Sprite::create(BiwuViews::personFrame(champion.head()));
        portrait->setScale(0.7f);
        portrait->setPosition(0, 20);
        img->addChild(portrait);
    }

    // The gear number is also the id of its table row. Without a row the price and both amounts
    // read 0 and the item name is empty, but the button is still wired.
    for (int gear = 1; gear <= GEARS; ++gear) {
        const GearWidgets& w = kGears[gear - 1];
        const GlobalArenaWorshipRow* row = GlobalArenaWorshipDataLib::getDataById(gear);
        engine::Node* group = need(w.button);
        auto* button = group ? toolkit::findWidget<engine::Button>(group, "btn_red") : nullptr;
        m_gear[gear - 1] = button;
        toolkit::setCaption(group, lang("panel_guard_biwu_btn_name_18", row ? row->costValue : 0));
        if (button) {
            button->setImages("#Normal-discharge-red-button_03.png", "#Discharge-press-the-red-button_03.png",
                              "#the_gray_button.png");
            // The gear is captured by value because the loop variable is gone by the time of a
            // tap.
            onClicked(button, [gear] { SocketSender::getChallengeWorship(gear); });
        }
        setText(need(w.pointValue), "+" + std::to_string(row ? row->addPrestige : 0));
        setText(need(w.point), lang("panel_guard_biwu_comment_55"));
        setText(need(w.contributeValue), "+" + std::to_string(row ? row->count : 0));
        const ItemRow* item = row ? ItemDataLib::getItemById(row->addItemID) : nullptr;
        setText(need(w.contribute), item ? item->name : std::string());
    }
    refreshBtn();
}

void GuardBiwuMobaiPanel::refreshBtn() {
    if (!instance()) return;
    const BiwuSystem::MainData* d = BiwuSystem::getBiwuMainData();
    // Without a record both buttons are disabled, just as when the flag is false.
    const bool on = d && d->worship;
    for (engine::Button* b : instance()->m_gear)
        if (b) b->setEnabled(on);
}

void GuardBiwuMobaiPanel::closing() {
    // The buttons belong to the layout, so the pointers are dropped on closing and gearButton()
    // then returns null.
    for (auto*& b : m_gear) b = nullptr;
}
