/*
 * Builds a scrolling list in which each row pairs a place label with the coloured reward line of
 * one tier's gift. makeList owns the row pointers' vector and fills rows through drawPlace and
 * giftRuns; the style picks the layout, the place ranges and the number of gift entries. The place
 * comes from a row's position in the list, not from its data, so the caller must pass the tiers in
 * rank order.
 */
#include "luckydraws/RankRewardCell.h"

#include "frame/ColorLabel.h"
#include "frame/Config.h"
#include "frame/Config_LocaleText.h"
#include "frame/FileManager.h"
#include "player/GiftDataLib.h"
#include "toolkit/QualitySystem.h"
#include "welfare/ActivityPanel.h"
#include "welfare/RewardCell.h"

namespace RankRewardCell {

using namespace ShipViews;
using Config_LocaleText::lang;

std::vector<std::pair<std::string, engine::Color3B>> giftRuns(int giftId, std::size_t most) {
    std::vector<std::pair<std::string, engine::Color3B>> runs;
    const auto gift = GiftDataLib::getListByGiftId(giftId);
    for (std::size_t i = 0; i < gift.size() && i < most; ++i) {
        const auto d = ActivityPanel::getItemByData(gift[i]->type, gift[i]->item, gift[i]->count);
        // An entry without display data is skipped but still uses up one of the first "most"
        // places, so fewer runs can come back.
        if (!d) continue;
        std::string text = "   " + d->name + "*" + std::to_string(d->count);
        if (i + 1 < gift.size()) text += "、";
        // White stands in where the quality has no colour.
        runs.emplace_back(text, QualitySystem::getColorByQuality(d->quality).value_or(engine::Color3B{255, 255, 255}));
    }
    return runs;
}

namespace {

constexpr const char* TANBAO_ROW = "panel_tanbao_paiming";
constexpr const char* LIMIT_ROW = "xianshizhanjian_paiming";

// Place counts from 1. Tanbao shows badges for 1 to 3, "4~5" for 4 and "6~10" from 5 on. Limit
// shows badges for 1 and 2, "3~5" for 3, "6~10" for 4 and the text for the others from 5 on.
void drawPlace(LayoutLoader::Group& row, int place, Style style) {
    engine::Node* badge = at(&row, "mingci_2_bg");
    // Clears the badge an earlier fill may have left, since the text branches below add none.
    if (badge) badge->removeAllChildren();
    engine::Node* text = at(&row, "txt_mingci_2");
    const int badges = style == Style::Tanbao ? 3 : 2;
    const bool other = style == Style::Limit && place >= 5;
    // The words around the number and the text for the others exclude each other, so both are set
    // on every fill.
    for (const char* n : {"txt_mingci_1", "txt_mingci_3"}) show(at(&row, n), !other);
    show(at(&row, "txt_other"), other);
    setText(&row, "txt_mingci_1", lang("panel_tanbao_xiangqing_txt_mingci_1"));
    setText(&row, "txt_mingci_3", lang("panel_tanbao_xiangqing_txt_mingci_3"));
    if (other) {
        show(text, false);
        setText(&row, "txt_other", lang("panel_tanbao_xiangqing_txt_comment_4"));
        return;
    }
    if (place <= badges) {
        auto img = FileManager::loadImg("#" + std::to_string(place) + "_03" + std::string(Config::RES_FORMAT));
        sizePlaceholder(img.get(), {30, 30});
        // Scales the badge to a height of 30, so one 60 high gets 0.5. The check avoids dividing
        // by zero when the image has no height.
        if (img->contentSize().height > 0) img->setScale(30.f / img->contentSize().height);
        replaceIn(badge, img.sprite);
        show(text, false);
        return;
    }
    show(text, true);
    if (style == Style::Tanbao) setText(text, place == 4 ? "4~5" : "6~10");
    else setText(text, place == 3 ? "3~5" : "6~10");
}

}  // namespace

std::shared_ptr<List> makeList(engine::Node* container, std::vector<const ConsumptionexchangeRow*> rows, Style style) {
    if (!container) return nullptr;
    sizeListRegion(container);
    // The vector is shared with the callback that hands out the entries, which keeps it alive
    // after this function returns. The rows themselves are only pointed to and must outlive the
    // list.
    auto data = std::make_shared<std::vector<const ConsumptionexchangeRow*>>(std::move(rows));
    const char* layout = style == Style::Tanbao ? TANBAO_ROW : LIMIT_ROW;
    List::Options o = RewardCell::rowList(
        container, layout, {WIDTH, HEIGHT}, 9, [style](LayoutLoader::Group& row, const std::any& rec, int index) {
            // The record holds a pointer, so the cast yields a pointer to that pointer, hence (*r)
            // below.
            const auto* r = std::any_cast<const ConsumptionexchangeRow*>(&rec);
            if (!r) return;
            drawPlace(row, index, style);
            if (engine::Node* holder = at(&row, "jiangli")) {
                // Without this a refilled row would stack its new reward line on the old one.
                holder->removeAllChildren();
                auto line = ColorLabel::create(600, 20, 18);
                for (const auto& [text, colour] : giftRuns((*r)->giftid, style == Style::Tanbao ? 3 : 4))
                    line->addString(text, std::string(Config::RES_FONT_UI_PATH), colour);
                holder->addChild(line->layer());
            }
        });
    listEntries(o, [data] { return data.get(); });
    return List::create(o);
}

}  // namespace RankRewardCell
