#include "welfare/XfflPanels.h"

#include "engine/Label.h"
#include "engine/Widgets.h"
#include "frame/AudioManager.h"
#include "frame/ColorLabel.h"
#include "frame/Config.h"
#include "frame/Config_LocaleText.h"
#include "frame/ContentSlider.h"
#include "player/GiftDataLib.h"
#include "player/ItemDataLib.h"
#include "toolkit/QualitySystem.h"
#include "welfare/ActivityPanel.h"
#include "welfare/ActivityTabs.h"
#include "welfare/WelfareTables.h"

#include <algorithm>

namespace {

using Config_LocaleText::lang;

constexpr engine::Color3B kGold{255, 204, 0};
constexpr engine::Color3B kWhite{255, 255, 255};
constexpr float kEntryGap = 10;

// The gift a rebate tier's item box holds; empty when the item is unknown.
std::vector<const GiftRow*> giftOfTier(const CashTierRow& tier) {
    const ItemRow* item = ItemDataLib::getItemById(tier.reward);
    return item ? GiftDataLib::getListByGiftId(item->randomId) : std::vector<const GiftRow*>{};
}

// Entries stacked downwards from the top of the scroll area, kEntryGap apart, on a sheet that is made
// draggable. The slider measures the boxes under what it drags: the scroll area's own box, a list
// group's, stands from the window's middle to 150 points above it, and registered itself the area
// could be dragged until its last entry stood in the window's middle. The sheet's own box is the
// window's top edge, so the content runs from there to the last entry's foot, which a drag to the
// end brings to the window's foot.
void stack(engine::Node* area, const std::vector<engine::Node::Ptr>& entries) {
    if (!area) return;
    const engine::Size window = area->contentSize();
    auto sheet = engine::Node::create();
    sheet->setName("sheet");
    sheet->setContentSize({window.width, 0});
    sheet->setPosition(-window.width / 2, window.height / 2);
    float h = 0;
    int k = 0;
    for (const auto& e : entries) {
        if (k == 0) h = e->cascadeBoundingBox().size.height;
        ++k;
        e->setPosition(window.width / 2, h / 2 - static_cast<float>(k) * (h + kEntryGap));
        sheet->addChild(e);
    }
    area->setPositionY(0);
    utils::registerHeldContentSlider(area, sheet, 30, 2);
}

}  // namespace

// --- the rules ------------------------------------------------------------------------------------

XfflDescPanel::XfflDescPanel() : SinglePanel(LAYOUT, Config::PANELTYPE_LVL_3) {
    onClicked(need<engine::Button>("close"), [this] { closePanel(); });
    if (auto* l = need<engine::Label>("txt_name")) l->setString(lang("panel_reward_txt_xfhd_title"));
    if (auto* l = need<engine::Label>("txt_comment_1")) l->setString(lang("panel_reward_txt_xfhd_comment_1"));
    fillTiers();
}

void XfflDescPanel::fillTiers() {
    engine::Node* area = need("huadong");
    if (!area) return;
    area->removeAllChildren();
    // Ids 1, 2, 3 ... up to the first gap, whatever their threshold, the highest first.
    std::vector<const CashTierRow*> tiers;
    for (int id = 1; const CashTierRow* row = CostRewardDataLib::getListByGiftId(id); ++id) tiers.push_back(row);
    std::reverse(tiers.begin(), tiers.end());

    const std::string font(Config::RES_FONT_UI_PATH);
    std::vector<engine::Node::Ptr> entries;
    for (const CashTierRow* tier : tiers) {
        auto entry = toolkit::loadLayout(ENTRY);
        if (engine::Node* title = toolkit::findWidget(entry.get(), "title")) {
            title->removeAllChildren();
            auto block = ColorLabel::create(170, 30, 22);
            block->addString(lang("panel_reward_txt_xfhd_comment_2"), font, kGold);
            block->addString(std::to_string(tier->cashCount), font, kGold);
            block->addString(lang("panel_reward_txt_xfhd_comment_3"), font, kGold);
            title->addChild(block->layer());
        }
        const auto gift = giftOfTier(*tier);
        engine::Node* desc = toolkit::findWidget(entry.get(), "desc");
        for (size_t k = 0; k < 6; ++k) {
            auto* line = toolkit::findWidget<engine::Label>(desc, "item_" + std::to_string(k + 1));
            if (!line) continue;
            const auto d = k < gift.size() ? ActivityPanel::getItemByData(gift[k]->type, gift[k]->item, gift[k]->count)
                                           : std::nullopt;
            line->setVisible(d.has_value());
            if (!d) continue;
            line->setString(d->name + "*" + std::to_string(d->count));
            line->setColor(QualitySystem::getColorByQuality(d->quality).value_or(kWhite));
        }
        entries.push_back(std::move(entry));
    }
    stack(area, entries);
}

// --- the contents of a gift box -------------------------------------------------------------------

XfflItemIntPanel::XfflItemIntPanel(const std::vector<RewardRecord>& rewards)
    : SinglePanel(LAYOUT, Config::PANELTYPE_LVL_3, {"panel_xffl_item_int/panel_xffl_item_int"}) {
    if (auto* l = need<engine::Label>("txt_name")) l->setString(lang("panel_reward_txt_xfhd_item_int_title"));
    if (engine::Node* group = need("btn_buy")) {
        toolkit::setCaption(group, lang("panel_reward_txt_xfhd_item_btn_red"));
        onClicked(toolkit::findWidget<engine::Button>(group, "btn_red"), [this] { closePanel(); });
    }
    fillCells(rewards);
}

void XfflItemIntPanel::fillCells(const std::vector<RewardRecord>& rewards) {
    engine::Node* area = need("huadong");
    if (!area) return;
    area->removeAllChildren();
    std::vector<ItemDisplay> shown;
    for (const RewardRecord& r : rewards)
        if (auto d = ActivityPanel::getItemByData(r.type, r.id, r.count)) shown.push_back(std::move(*d));
    std::vector<engine::Node::Ptr> lines;
    for (size_t first = 0; first < shown.size(); first += 5) {
        auto line = toolkit::loadLayout(LINE);
        engine::Node* mid = toolkit::findWidget(line.get(), "mid");
        for (size_t k = 0; k < 5; ++k) {
            engine::Node* cell = toolkit::findWidget(mid, "item_" + std::to_string(k + 1));
            if (!cell) continue;
            if (first + k >= shown.size()) {
                cell->setVisible(false);
                continue;
            }
            ActivityTabs::fillRewardCell(cell, shown[first + k]);
        }
        lines.push_back(std::move(line));
    }
    stack(area, lines);
    AudioManager::playSound(AudioManager::SOUND_OPEN_BOX);
}
