/*
 * Turns gift rows into reward cells and shows them on two screens. Both screens go through
 * fillThree, which finds the widgets of three cells by the names the caller passes and lets fill
 * draw each row. The next-chest popup takes its rows from one chest entry picked by the stage
 * number, while the full list builds its rows on demand from the same chest table. Rows are passed
 * as pointers into that table, so it must stay in place while a screen is open.
 */
#include "guard/GuardRewardPreviews.h"

#include "engine/Label.h"
#include "engine/Sprite.h"
#include "frame/Config.h"
#include "frame/Config_LocaleText.h"
#include "frame/FileManager.h"
#include "guard/GuardOptData.h"
#include "guard/GuardTables.h"
#include "player/GiftDataLib.h"
#include "ships/ShipViews.h"
#include "toolkit/List.h"
#include "toolkit/QualitySystem.h"
#include "welfare/ActivityPanel.h"

#include <cmath>
#include <string>

using Config_LocaleText::lang;
using namespace ShipViews;

namespace {
constexpr float kPartIconWidth = 82;
}  // namespace

namespace GuardRewardCell {

void fill(const GiftRow& row, engine::Node* name, engine::Node* image, engine::Node* badge, engine::Node* count) {
    // Name, icon and count come from this lookup; when it finds nothing, the steps below blank the
    // cell, so a reused cell keeps nothing of its former reward.
    const auto d = ActivityPanel::getItemByData(row.type, row.item, row.count);
    setText(name, d ? d->name : std::string());
    if (image) image->removeAllChildren();
    if (d && image) {
        // The quality backing is added before the icon so that the icon is drawn over it.
        if (d->quality > 0)
            if (auto back = QualitySystem::getItemSmallBack(d->quality)) image->addChild(back);
        if (!d->icon.empty()) {
            // With loc set, the icon string is used as the path as it stands; otherwise the icon
            // folder is put in front.
            auto icon = FileManager::loadImg(d->loc ? d->icon : std::string(Config::RES_ICON_PATH) + d->icon);
            if (icon.sprite) {
                const float w = icon->contentSize().width;
                // Part icons are scaled to one common width: an image 164 wide gets 82 / 164 =
                // 0.5. The width test avoids a division by zero.
                if (d->isPart && w > 0) icon->setScale(kPartIconWidth / w);
                image->addChild(icon.sprite);
            }
        }
    }
    // A single item shows no number; any other count, zero included, does.
    const bool badged = d && d->count != 1;
    show(badge, badged);
    setText(count, badged ? std::to_string(d->count) : std::string());
}

void fillThree(const std::vector<const GiftRow*>& rows, engine::Node* const cells[3], const char* nameWidget,
               const char* imageWidget, const char* badgeWidget, const char* countWidget) {
    // Rows past the third are ignored; with two rows the third cell is hidden.
    for (std::size_t i = 0; i < 3; ++i) {
        engine::Node* cell = cells[i];
        const GiftRow* row = i < rows.size() ? rows[i] : nullptr;
        show(cell, row != nullptr);
        if (!row || !cell) continue;
        engine::Node* badge = toolkit::findWidget(cell, badgeWidget);
        // The count label is searched for inside the badge, not the cell, so it has to be a child
        // of the badge in the layout.
        fill(*row, toolkit::findWidget(cell, nameWidget), toolkit::findWidget(cell, imageWidget), badge,
             toolkit::findWidget(badge, countWidget));
    }
}

}  // namespace GuardRewardCell

// --- the next stage's chest -------------------------------------------------------------------

ItemsShowPanel* ItemsShowPanel::s_open = nullptr;

void ItemsShowPanel::load() { s_open = nullptr; }

void ItemsShowPanel::open(const std::vector<const GiftRow*>& rows, int mode) { new ItemsShowPanel(rows, mode); }

ItemsShowPanel::ItemsShowPanel(const std::vector<const GiftRow*>& rows, int mode)
    : BasePanel(LAYOUT, Config::PANELTYPE_LVL_3, {"alert_retired/alert_retired"}), m_rows(rows), m_mode(mode) {
    s_open = this;
    engine::Node* blue = need("btn_blue");
    engine::Node* red = need("btn_red");
    onClicked(toolkit::findWidget<engine::Button>(blue, "btn_blue"), [this] { closePanel(); });
    onClicked(toolkit::findWidget<engine::Button>(red, "btn_red"), [this] { closePanel(); });
    // The chest preview has nothing to cancel, so only the red button stays, moved to the middle
    // of its parent's axis at x 0. Other modes show both buttons, and both just close.
    if (mode == MODE_NEXT_CHEST) {
        show(blue, false);
        if (red) red->setPositionX(0);
        toolkit::setCaption(red, lang("panel_PlunderOpenTen_btn_red"));
        const GuardOptData* r = GuardOptData::getGuardData();
        // The title names the stage after the current one; without a record the current stage
        // counts as 0 and the title says 1.
        setText(need("txt_introduce"), lang("panel_oilfiled_battle_ui_txt_5", (r ? r->data.curstage() : 0) + 1));
    } else {
        toolkit::setCaption(blue, lang("panel_guild_cancel"));
        toolkit::setCaption(red, lang("panel_guild_confirm"));
    }
    engine::Node* middle = need("middle");
    engine::Node* const cells[3] = {at(middle, "item_1"), at(middle, "item_2"), at(middle, "item_3")};
    GuardRewardCell::fillThree(m_rows, cells, "txt_name", "img", "tips", "count");
}

void ItemsShowPanel::closePanel() {
    // Only the latest opened popup clears the pointer: if A and then B are open, closing A leaves
    // it on B.
    if (s_open == this) s_open = nullptr;
    BasePanel::closePanel();
}

// --- every stage chest ------------------------------------------------------------------------

namespace {
void drawChestRow(LayoutLoader::Group& row, const DefenceStageRewardLib& chest) {
    setText(at(&row, "name"), lang("panel_active_game_defence_title") + " " + lang("panel_oilfiled_battle_ui_txt_1", chest.id));
    engine::Node* const cells[3] = {at(&row, "item1"), at(&row, "item2"), at(&row, "item3")};
    GuardRewardCell::fillThree(chest.itemData, cells, "item_name", "item_img", "item_count", "txt_num");
}
}  // namespace

GuradOilShowPanel::GuradOilShowPanel()
    : SinglePanel(LAYOUT, Config::PANELTYPE_LVL_3, {"shop_goods/shop_goods", "alert_bag_vip_open/alert_bag_vip_open"}) {
    setText(need("txt_name"), lang("panel_oilfiled_reward_1"));
    engine::Node* buy = need("btn_buy");
    toolkit::setCaption(buy, lang("panel_bagchestopen_btn_confirm"));
    onClicked(toolkit::findWidget<engine::Button>(buy, "btn_red"), [this] { closePanel(); });

    engine::Node* area = need("huadong");
    // A layout without the list region leaves m_list null, so list() can return null.
    if (!area) return;
    sizeListRegion(area);
    List::Options o = listOptions(area, {ROW_WIDTH, ROW_HEIGHT}, 2, 1, ROW_GAP);
    o.noSwallow.reset();
    o.create_item_func = [] {
        return std::make_shared<LayoutCell>(ITEM_LAYOUT, engine::Size{ROW_WIDTH, ROW_HEIGHT},
                                            [](LayoutLoader::Group& row, const std::any& record, int) {
                                                // The record arrives as std::any holding a pointer;
                                                // the cast by address gives null on another type
                                                // instead of throwing, and such a row stays
                                                // unfilled.
                                                const auto* c = std::any_cast<const DefenceStageRewardLib*>(&record);
                                                if (c && *c) drawChestRow(row, **c);
                                            });
    };
    o.get_data_count = [] { return static_cast<int>(DefenceStageRewardData::getDropList().size()); };
    o.get_data = [](int from, int to) {
        std::vector<const DefenceStageRewardLib*> rows;
        // Taken by reference, so the pointers lead to the table's own entries and not to loop
        // copies.
        for (const auto& c : DefenceStageRewardData::getDropList()) rows.push_back(&c);
        return listPage(rows, from, to);
    };
    m_list = List::create(o);
}

void GuradOilShowPanel::closing() {
    dropList(m_list, getChild("huadong"));
}

namespace GuardRewardPreviews {

void openNextChest(int nextStage) {
    const auto& chests = DefenceStageRewardData::getDropList();
    // The stage is divided by 5 and rounded half up: stage 7 gives floor(1.4 + 0.5) = 1, stage 8
    // gives floor(1.6 + 0.5) = 2. Stages 1 and 2 give 0 and open nothing. The result is a place in
    // the list counted from 1, not a chest id, hence the - 1 below.
    const long long entry = static_cast<long long>(std::floor(nextStage / 5.0 + 0.5));
    if (entry < 1 || entry > static_cast<long long>(chests.size())) return;
    ItemsShowPanel::open(chests[static_cast<std::size_t>(entry - 1)].itemData, ItemsShowPanel::MODE_NEXT_CHEST);
}

}  // namespace GuardRewardPreviews
