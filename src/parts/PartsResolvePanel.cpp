/*
 * Shows what a set of ticked parts gives back and, on confirm, sends them to be resolved. The
 * constructor keeps its own copy of the ids, refundOf sums gold and points from the parts' current
 * data, and fillRefundSlots lays the sums out in the dialog. The amounts are a preview only: the
 * request carries the ids and a mode, no sums.
 */
#include "parts/PartsResolvePanel.h"

#include "engine/Touch.h"
#include "engine/Widgets.h"
#include "frame/AudioManager.h"
#include "frame/Config.h"
#include "frame/Config_LocaleText.h"
#include "frame/Convert.h"
#include "frame/FileManager.h"
#include "parts/PartTables.h"
#include "parts/PartsOptData.h"
#include "parts/PartsPanel.h"
#include "parts/PartsSystem.h"
#include "ships/ShipViews.h"

#include <cmath>
#include <fmt/format.h>

using Config_LocaleText::lang;
using namespace ShipViews;

namespace {

// fillRefundSlots hides the slots beforehand, so a used one is shown again here; a zero amount
// never gets this far and its slot stays hidden.
void putRefund(engine::Node* slot, const char* key, const std::string& count, const char* icon) {
    show(slot, true);
    setText(slot, "txt_name", lang(key));
    show(at(slot, "count"), true);
    setText(slot, "count", count);
    auto sprite = FileManager::loadImg(std::string(Config::RES_ICON_PATH) + icon + std::string(Config::RES_FORMAT)).sprite;
    sizePlaceholder(sprite.get(), {60, 60});
    replaceIn(at(slot, "img"), sprite);
}

// Up to 14 significant digits, without trailing zeros.
std::string pointsText(double p) {
    // The digit limit drops the rounding noise of doubles: 3 x 0.8 is held as 2.4000000000000004
    // but reads 2.4, and 8.0 reads 8.
    std::string s = fmt::format("{:.14g}", p);
    return s;
}

}  // namespace

void fillRefundSlots(engine::Node* middle, long long gold, const std::string& points) {
    for (const char* name : {"item_2", "item_3", "item_4"}) show(at(middle, name), false);
    // Moves on only when a slot is used, so no gap appears: gold 7 and points 2.4 fill item_2 and
    // item_3, while gold 0 puts the points in item_2.
    int next = 2;
    if (gold != 0) putRefund(at(middle, "item_" + std::to_string(next++)), "panel_parts_resolve_txt_coin", std::to_string(gold), "jinbi");
    if (points != "0" && !points.empty())
        putRefund(at(middle, "item_" + std::to_string(next++)), "panel_parts_resolve_txt_science_point", points, "science");
}

// --- confirmation ------------------------------------------------------------------------------

PartsResolvePanel::Refund PartsResolvePanel::refundOf(const std::vector<std::string>& selection) {
    double gold = 0;
    Refund r;
    for (const auto& id : selection) {
        const auto part = PartsOptData::GetPartsById(id);
        if (!part) continue;
        gold += part->serverData.upgradegold() * REFUND_SHARE;
        // Only point is cut to the share: point 3 with a row giving 5 adds 2.4 + 5 = 7.4. Without
        // a row the second term is 0.
        r.points += part->serverData.point() * REFUND_SHARE + (part->baseData ? part->baseData->decomposepoints : 0);
    }
    // Summed first, so three shares of 2.4 give 7; a tiny epsilon keeps 0.8 x 10 from reading 7.999.
    r.gold = static_cast<long long>(std::floor(gold + 1e-9));
    return r;
}

PartsResolvePanel::PartsResolvePanel(std::vector<std::string> selection)
    : SinglePanel(LAYOUT, Config::PANELTYPE_LVL_3), m_selection(std::move(selection)) {
    AudioManager::playSound(AudioManager::SOUND_PARTS_FJ);
    setText(need("txt_introduce"), lang("panel_parts_btn_resolve_parts"));
    engine::Node* red = need("btn_red");
    setText(red, "txt_name", lang("panel_parts_resolve_btn_confirm"));
    onClicked(toolkit::findWidget<engine::Button>(red, "btn_red"), [this] { confirm(); });
    engine::Node* blue = need("btn_blue");
    setText(blue, "txt_name", lang("panel_parts_resolve_btn_cancel_1"));
    onClicked(toolkit::findWidget<engine::Button>(blue, "btn_blue"), [this] { closePanel(); });
    engine::Node* middle = need("middle");
    show(at(middle, "item_1"), false);
    const Refund r = refundOf(m_selection);
    fillRefundSlots(middle, r.gold, r.points != 0 ? pointsText(r.points) : "0");
}

void PartsResolvePanel::confirm() {
    const std::vector<std::string> ids = m_selection;
    // The request goes out before the parts screen's ticks are cleared, and closing comes last
    // because nothing may use the dialog after it.
    PartsSystem::DecomposeParts(ids, false);
    PartsPanel::CleanPartResolveList();
    closePanel();
}

// --- quality choice ----------------------------------------------------------------------------

