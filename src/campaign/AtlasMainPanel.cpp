#include "campaign/AtlasMainPanel.h"

#include "battle/BattleSystem.h"
#include "frame/Config_LocaleText.h"
#include "frame/Toasts.h"
#include "player/PlayerOptData.h"
#include "toolkit/QualitySystem.h"

#include <fmt/format.h>

using Config_LocaleText::lang;

namespace {

std::vector<DseAddOwnedPaper>& queue() {
    static std::vector<DseAddOwnedPaper> q;
    return q;
}

std::string replaceAll(std::string text, std::string_view mark, const std::string& value) {
    for (size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + value.size()))
        text.replace(at, mark.size(), value);
    return text;
}

void toast(const AtlasMainPanel::EntryRow& row, const std::string& bonus, long long gain) {
    GlobalSystem::ColorSegment name{row.name};
    if (auto c = QualitySystem::getColorByQuality(row.quality)) name = {row.name, c->r, c->g, c->b};
    std::string tail = replaceAll(lang("panel_atlas_main_panel_buff_txt_show_17"), "#0#", bonus);
    tail = replaceAll(std::move(tail), "#1#", std::to_string(gain));
    GlobalSystem::Wind_Words_Multi_Color(nullptr, 0, 0,
                                         {{lang("panel_atlas_main_panel_buff_txt_show_16")}, name, {"," + tail}});
}

}  // namespace

AtlasMainPanel::Sources& AtlasMainPanel::sources() {
    static Sources s;
    return s;
}

void AtlasMainPanel::load() {
    queue().clear();
    sources() = {};
    BattleSystem::hooks().atlasFlush = [](int powerBefore) { flushPkg(powerBefore); };
}

void AtlasMainPanel::addPkg(const DseAddOwnedPaper& msg) { queue().push_back(msg); }
const std::vector<DseAddOwnedPaper>& AtlasMainPanel::getPkg() { return queue(); }
void AtlasMainPanel::clearPkg() { queue().clear(); }

void AtlasMainPanel::flushPkg(std::optional<long long> powerBefore) {
    // Moved out first so a toast can never see or grow the list it is drained from.
    std::vector<DseAddOwnedPaper> pending;
    pending.swap(queue());
    for (const auto& msg : pending) showMsg(&msg, powerBefore);
}

std::string AtlasMainPanel::showBuffForShipByData(const EntryRow& row) {
    double divisor = 1;
    switch (row.buffType) {
        case 2: case 4: case 6: case 8: case 10: case 22: divisor = 100; break;
        case 17: divisor = 10; break;
        default: break;
    }
    const std::string value = fmt::format("{:.14g}", row.buffValue / divisor);
    return replaceAll(lang("panel_atlas_main_panel_buff_txt_" + std::to_string(row.buffType)), "#0#", value);
}

void AtlasMainPanel::showMsg(const DseAddOwnedPaper* msg, std::optional<long long> powerBefore) {
    if (!msg || !sources().paperRow) return;
    const auto row = sources().paperRow(msg->paperid());
    if (!row) return;
    const long long before = powerBefore.value_or(PlayerOptData::getPower());
    toast(*row, showBuffForShipByData(*row), msg->newpower() - before);
}

void AtlasMainPanel::showMedalMsg(const DseAddSoulOwnedPaper* msg, std::optional<long long> powerBefore) {
    if (!msg || !sources().medalRow) return;
    const auto row = sources().medalRow(msg->paperid());
    if (!row) return;
    const long long before = powerBefore.value_or(PlayerOptData::getPower());
    const std::string bonus = replaceAll(lang("panel_atlas_main_panel_buff_txt_" + std::to_string(row->buffType)),
                                         "#0#", std::to_string(row->buffValue));
    toast(*row, bonus, msg->newpower() - before);
}
