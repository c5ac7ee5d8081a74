/*
 * Lists the player's captains for one ship's captain slot, best match first, and asks the server
 * to equip the one chosen. The order is worked out once at opening and kept in m_entries; the list
 * passes only row numbers from 1, and draw looks the captain up by that number. One extra row
 * after the captains leads to the captain hall. Button and tap handlers first check that this
 * panel is still the open instance.
 */
#include "captains/JianZhangChangePanel.h"

#include "captains/CaptainViews.h"
#include "captains/JianZhangSystem.h"
#include "frame/Config_LocaleText.h"
#include "frame/SpriteHelpers.h"
#include "frame/Toasts.h"
#include "ships/ShipDataLib.h"
#include "ships/ShipSystem.h"
#include "ships/ShipViews.h"

#include <algorithm>

using Config_LocaleText::lang;
using namespace ShipViews;
using namespace CaptainViews;

namespace {
// The size is given both to the list and to each cell, and the two must agree for rows to line up.
constexpr float kWidth = 895, kHeight = 115;
}  // namespace

// Gives 0 to 2: the first skill depends on the ship's country, the second on its type, and both on
// the captain's level. Without ship or captain data the result is 0.
int JianZhangChangePanel::activeSkills(const JianZhangOptData& c, const SoldierEntry& entry) {
    const ShipRow* ship = entry.shipdata ? entry.shipdata->baseData : nullptr;
    if (!ship || !c.baseData) return 0;
    return (CaptainRules::firstSkillActive(*c.baseData, c.level(), ship->country) ? 1 : 0) +
           (CaptainRules::secondSkillActive(*c.baseData, c.level(), ship->shipType) ? 1 : 0);
}

std::vector<JianZhangOptData::Ptr> JianZhangChangePanel::sorted(const SoldierEntry& entry) {
    std::vector<JianZhangOptData::Ptr> out = JianZhangOptData::getDataList();
    // Quality outranks everything: a captain of quality 5 with no active skill comes before one of
    // quality 4 with two. Then come active skills, rank and level, all from high to low, and full
    // ties keep the order of the source list. Every captain must have its baseData here, as the
    // comparison reads it directly.
    std::stable_sort(out.begin(), out.end(), [&entry](const JianZhangOptData::Ptr& a, const JianZhangOptData::Ptr& b) {
        if (a->baseData->quality != b->baseData->quality) return a->baseData->quality > b->baseData->quality;
        const int sa = activeSkills(*a, entry), sb = activeSkills(*b, entry);
        if (sa != sb) return sa > sb;
        if (a->rank() != b->rank()) return a->rank() > b->rank();
        return a->level() > b->level();
    });
    return out;
}

void JianZhangChangePanel::wind(int res) {
    // Codes 0 to 3 map to the texts ending in 1 to 4; anything else shows nothing.
    if (res >= 0 && res <= 3)
        GlobalSystem::toastKey("panel_jianzhang_change_wind_" + std::to_string(res + 1));
}

void JianZhangChangePanel::CloseWindow() {
    close();
}

JianZhangChangePanel::JianZhangChangePanel(const SoldierEntry& entry, int slot, std::function<void()> closeOpener)
    : SinglePanel(LAYOUT, 0, {"jianzhang_change_item/jianzhang_change_item", "panel_ships_detail_b/panel_ships_detail_b"}),
      m_entry(entry), m_slot(slot), m_closeOpener(std::move(closeOpener)) {
    onClicked(need<engine::Button>("top"), [this] { closePanel(); });
    m_entries = sorted(m_entry);
    engine::Node* huadong = need("huadong");
    sizeListRegion(huadong);
    if (!huadong) return;
    List::Options o = listOptions(huadong, {kWidth, kHeight}, 4);
    o.create_item_func = [this] {
        return std::make_shared<LayoutCell>(CELL, engine::Size{kWidth, kHeight},
                                            [this](LayoutLoader::Group& row, const std::any& record, int) {
                                                if (const int* i = std::any_cast<int>(&record)) draw(&row, *i);
                                            });
    };
    o.get_data = [this](int from, int to) {
        std::vector<std::any> out;
        // The requested range is clipped to existing rows, so a request from -2 to 3 yields 1, 2
        // and 3.
        for (int i = std::max(from, 1); i <= to && i <= entryCount(); ++i) out.emplace_back(i);
        return out;
    };
    o.get_data_count = [this] { return entryCount(); };
    o.onTap = [this](ListItem&, int index, float, float) {
        // Only the last row reacts to a tap on the row itself; captain rows act through their
        // button.
        if (instance() != this || index != entryCount()) return;
        goBack(*this, m_closeOpener);
        JianZhangSystem::openHall();
    };
    m_list = List::create(o);
}

void JianZhangChangePanel::draw(engine::Node* cell, int index) {
    static constexpr const char* kWidgets[] = {"shuxing_2", "shuxing_1", "img_bg", "img", "name", "lvl",
                                               "lvl_comment", "country", "junxian", "junxian_comment", "equip",
                                               "shangzhen", "btn_blue", "frame"};
    // With 5 captains, index 6 is the extra row, which has no entry in m_entries and must return
    // before the lookup below.
    const bool bottom = index > static_cast<int>(m_entries.size());
    // Visibility is set both ways on every draw, because a cell may have served the other sort of
    // row before.
    for (const char* n : kWidgets) show(at(cell, n), !bottom);
    if (bottom) {
        setFrame(at(cell, "bg"), "jianzhang_change_bg.png");
        setText(cell, "No_jianzhang", lang("panel_jianzhang_jiegu_comment_10"));
        return;
    }
    setText(cell, "No_jianzhang", "");
    const JianZhangOptData& c = *m_entries[static_cast<size_t>(index - 1)];
    const CaptainRow& row = *c.baseData;
    const int id = c.serverData.id();
    putNameLine(at(cell, "name"), row, c.rank());
    fillSmallPictures(cell, row);
    putLevelAndRank(cell, c.level(), c.rank());
    // The rank already stands in the name line, so its separate caption and value are hidden. This
    // has to follow the loop above, which shows them again.
    show(at(cell, "junxian_comment"), false);
    show(at(cell, "junxian"), false);
    std::vector<std::pair<std::string, engine::Color3B>> runs;
    for (const SoldierEntry& s : ShipOptData::getSoliderList()) {
        // Collects the ships this captain serves on, matched by the captain's server id. Ships
        // without base data are skipped, since their name and quality could not be shown.
        if (s.soliderdata.captainid() != id || !s.shipdata || !s.shipdata->baseData) continue;
        const auto [head, tail] = GlobalSystem::getShipName(s.shipdata->baseData->name);
        runs.emplace_back(lang("panel_jianzhang_equip"), kWhite);
        runs.emplace_back(head, qualityColour(s.shipdata->baseData->quality));
        if (tail) runs.emplace_back(*tail, kStageGreen);
    }
    show(at(cell, "equip"), !runs.empty());
    show(at(cell, "shangzhen"), !runs.empty());
    if (!runs.empty()) {
        putRuns(at(cell, "equip"), runs, 460, 30, 22);
        setText(at(cell, "shangzhen"), "comment", lang("panel_jianzhang_wode_comment_7"));
        turnAboutCentre(at(at(cell, "shangzhen"), "comment"), 30);
    }
    // Applies the same two rules as activeSkills, so the number of green lines agrees with the
    // sort order. Without ship data both lines are grey.
    const ShipRow* ship = m_entry.shipdata ? m_entry.shipdata->baseData : nullptr;
    const bool first = ship && CaptainRules::firstSkillActive(row, c.level(), ship->country);
    const bool second = ship && CaptainRules::secondSkillActive(row, c.level(), ship->shipType);
    setText(cell, "shuxing_1", JianZhangSystem::getBuffById_1(id).value_or(""));
    setColor(at(cell, "shuxing_1"), first ? kGreen : kGrey);
    setText(cell, "shuxing_2", JianZhangSystem::getBuffById_2(id).value_or(""));
    setColor(at(cell, "shuxing_2"), second ? kGreen : kGrey);
    engine::Node* button = at(cell, "btn_blue");
    setText(button, "txt_name", lang("panel_jianzhang_change_1"));
    // Slots count from 1 here and from 0 in the request: slot 3 is sent as position 2.
    const int pos = m_slot - 1;
    if (auto* b = toolkit::findWidget<engine::Button>(button, "btn_red"))
        b->onClicked([this, id, pos](engine::Button&) {
            if (instance() == this) JianZhangSystem::DceEquipCaptain(id, pos);
        });
}

void JianZhangChangePanel::closing() {
    dropList(m_list);
}
