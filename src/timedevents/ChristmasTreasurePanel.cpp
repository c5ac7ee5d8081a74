/*
 * Draws the treasure exchange and sends its requests. The home icon only asks for the state; the
 * reply lands in ChristmasOptData and comes back as an event, whose listener builds the screen
 * when the store's open note is off and redraws it when it is on. updateUI takes the five counts
 * from the store and makes the list on its first run, later refreshing the rows on show, while
 * drawRow joins a table row with its exchanges left. A row's button sends just the row id, and the
 * counts and rows follow with the next event.
 */
#include "timedevents/ChristmasTreasurePanel.h"

#include "engine/Label.h"
#include "engine/Widgets.h"
#include "frame/Config_LocaleText.h"
#include "frame/EventDefines.h"
#include "frame/EventManager.h"
#include "frame/MainSystem.h"
#include "frame/ModelManager.h"
#include "frame/Toasts.h"
#include "player/PlayerOptData.h"
#include "ships/ShipViews.h"
#include "timedevents/ChristmasOptData.h"
#include "timedevents/ChristmasShopDataLib.h"
#include "timedevents/ChristmasViews.h"
#include "timedevents/YYActivitySystem.h"
#include "toolkit/List.h"
#include "toolkit/RulesPopup.h"
#include "toolkit/TouchRules.h"
#include "welfare/ActivitySystem.h"
#include "welfare/RewardCell.h"

#include <any>

using Config_LocaleText::lang;
using namespace ShipViews;

namespace {

constexpr const char* kKindNames[] = {"panel_christmasTreature_name1", "panel_christmasTreature_name2",
                                      "panel_christmasTreature_name3", "panel_christmasTreature_name4",
                                      "panel_christmasTreature_name5"};

// A price slot showing kind k (1 to 5).
void drawSlot(engine::Node* slot, int kind, int price) {
    show(slot, true);
    setFrame(at(slot, "item"), "christmasTreasure_" + std::to_string(kind) + ".png");
    setText(slot, "count", "X" + std::to_string(price));
    // The index is not checked, so kind has to lie within 1 to 5.
    setText(slot, "name", lang(kKindNames[kind - 1]));
}

// The view may have shown another row before, so both branches settle the visibility of all five
// slots and all four add signs.
void drawRow(LayoutLoader::Group& view, const ChristmasShopRow& row) {
    ChristmasViews::drawReward(&view, {row.itemType, row.itemId, row.itemnum, 0.8f, true, true});

    // A row the server sent no count for has none left.
    const int left = ChristmasOptData::getLastTimeById(row.id).value_or(0);
    // -1 takes the caption for a row without limit; otherwise 2 left of a countLimit of 5 passes
    // both numbers to the text.
    setText(&view, "last",
            left == -1 ? lang("panel_christmasTreature_limit") : lang("panel_christmasTreature_last", left, row.countLimit));

    engine::Node* slots[ChristmasOptData::TREASURE_KINDS];
    for (int k = 1; k <= ChristmasOptData::TREASURE_KINDS; ++k) slots[k - 1] = at(&view, "item" + std::to_string(k));
    if (row.id >= ChristmasShopDataLib::FIRST_SINGLE_KIND) {
        // Hiding comes first because drawSlot shows its slot again. A row 16 priced 0, 0, 0, 30, 0
        // ends with kind 4 as "X30" alone in item3.
        for (int k = 1; k <= ChristmasOptData::TREASURE_KINDS; ++k) show(slots[k - 1], false);
        for (int a = 1; a <= 4; ++a) show(at(&view, "add" + std::to_string(a)), false);
        for (int k = 1; k <= ChristmasOptData::TREASURE_KINDS; ++k)
            if (row.price(k) != 0) {
                drawSlot(slots[2], k, row.price(k));
                break;
            }
    } else {
        for (int k = 1; k <= ChristmasOptData::TREASURE_KINDS; ++k) drawSlot(slots[k - 1], k, row.price(k));
        for (int a = 1; a <= 4; ++a) show(at(&view, "add" + std::to_string(a)), true);
        // The crown is the one kind a combination can drop, and add4 goes with item5; another kind
        // priced 0 still shows as "X0".
        if (row.saleValuecrown == 0) {
            show(slots[4], false);
            show(at(&view, "add4"), false);
        }
    }

    engine::Node* group = at(&view, "btn");
    if (group) group->setScale(0.7f);
    setText(group, "txt", lang("panel_christmasTree_tobuy"));
    auto* btn = toolkit::findWidget<engine::Button>(group, "btn");
    if (!btn) return;
    btn->setDisabledImage("#receive_btn_gray.png");
    // Only the exchanges left count here: -1 or 3 enables the button, 0 disables it. Whether the
    // player holds enough treasures is for the server to answer.
    btn->setEnabled(left == -1 || left > 0);
    const int id = row.id;
    btn->onClicked([id](engine::Button&) {
        // A tap that arrives after the screen has closed sends nothing.
        if (ChristmasTreasurePanel::instance()) SocketSender::DceChristmasMineralStart(id);
    });
}

}  // namespace

void ChristmasTreasurePanel::openFromHarbour() { SocketSender::DceChristmasMineral(); }

ChristmasTreasurePanel::ChristmasTreasurePanel()
    : ChristmasScreen(LAYOUT, {"panel_wishTree/panel_wishTree", "panel_decoration/dec_item_icon"},
                      ChristmasOptData::setTreatureIsOpen) {
    setShadowClose(false);
    initUi();
    // From here on the treasure event redraws instead of opening; closing() turns the note off
    // again.
    ChristmasOptData::setTreatureIsOpen(true);
}

void ChristmasTreasurePanel::initUi() {
    const auto record = ModelManager::getModelDataByID(YYActivitySystem::CHRISTMAS_TREATURE);
    onClicked(need<engine::Button>("closeBt"), [] { onCloseBtnClicked(); });
    setText(need("data"),
            lang("panel_luckgirl_txt_comment_15") + (record ? YYActivitySystem::getActivityDateString(*record) : std::string()));
    // Measured against the server's time, not the device's clock. Without a record it is 0, and
    // the first tick takes it to -1, where tickCountdown neither writes nor toasts.
    m_remaining = record ? record->endTime - PlayerOptData::getServerTime() : 0;
    setText(need("own"), lang("panel_christmasTreature_own"));
    setText(need("bottomLabel"), lang("panel_christmasTreature_des"));
    engine::Node* rules = need("instruction");
    setText(rules, lang("panel_guildDesc_enter"));
    toolkit::onTapped(rules, guard([] { ChristmasTreeDesPanel::open(2); }));
    updateUI();
}

void ChristmasTreasurePanel::addItemToList(engine::Node* container) {
    sizeListRegion(container);
    List::Options o = RewardCell::rowList(container, ROW, {ROW_WIDTH, ROW_HEIGHT}, 3,
                                          [](LayoutLoader::Group& view, const std::any& rec, int) {
                                              // std::any_cast needs the exact type: a record held
                                              // as anything but const ChristmasShopRow* leaves the
                                              // row undrawn.
                                              if (const auto* r = std::any_cast<const ChristmasShopRow*>(&rec))
                                                  drawRow(view, **r);
                                          });
    o.gap = 5;
    ChristmasViews::listTable(o, ChristmasShopDataLib::getDataList, ChristmasShopDataLib::getListById);
    m_list = List::create(o);
}

void ChristmasTreasurePanel::load() {
    ChristmasScreen::load();
    EventManager::addEventListener(EventDefines::EVENT_CHRISTMAS_TREASURE_FLAG, [] {
        if (!ChristmasOptData::treatureIsOpen()) open();
        else updateUI();
    });
}

void ChristmasTreasurePanel::updateUI() {
    ChristmasTreasurePanel* p = instance();
    if (!p) return;
    const std::vector<int>& counts = ChristmasOptData::getCountList();
    for (int k = 1; k <= ChristmasOptData::TREASURE_KINDS; ++k) {
        const std::size_t i = static_cast<std::size_t>(k - 1);
        // A list shorter than five shows 0 for the kinds it lacks.
        setText(p->need("count" + std::to_string(k)), std::to_string(i < counts.size() ? counts[i] : 0));
    }
    if (!p->m_list) {
        if (engine::Node* container = p->need("list")) p->addItemToList(container);
    } else {
        p->m_list->updateCurrentItems();
    }
}

