/*
 * Offers the owned parts that suit one slot of a ship and sends the chosen one to
 * PartsSystem::EquipParts. The constructor builds the list from candidatesFor plus a closing null
 * entry, then remembers the ship's id and values in a static state. That state outlives the panel:
 * ChangeSuccess closes the picker and arms it, and a later ShowWord floats the differences once.
 * ShowWord without a preceding ChangeSuccess does nothing.
 */
#include "parts/PartsChangePanel.h"

#include "engine/Widgets.h"
#include "frame/Config_LocaleText.h"
#include "frame/LayoutLoader.h"
#include "frame/Toasts.h"
#include "tutorial/TutorialManager.h"
#include "parts/PartTables.h"
#include "parts/PartViews.h"
#include "parts/PartsSystem.h"
#include "player/WhereToGet.h"
#include "ships/ShipDataLib.h"
#include "ships/ShipViews.h"
#include "toolkit/List.h"
#include "tutorial/TutorialManager.h"
#include "tutorial/TutorialRegistry.h"

#include <algorithm>

using Config_LocaleText::lang;
using namespace ShipViews;

namespace {

// Kept outside the panel because ShowWord needs the id and the old values after ChangeSuccess has
// closed the picker.
struct State {
    bool armed = false;
    std::string shipId;
    PartViews::ShipStats before;
};
State& st() {
    static State s;
    return s;
}

// Searches all part slots of the ship's present fleet entry. A ship that is not in the fleet list
// counts as not carrying the part.
bool onThisShip(const std::string& partId, const std::string& shipId) {
    const SoldierEntry* e = ShipOptData::getSoliderDataByShipServerId(shipId);
    if (!e) return false;
    const auto& list = e->soliderdata.partslist();
    return std::find(list.begin(), list.end(), partId) != list.end();
}

// Fills one cell. A null part stands for the get-more cell, which hides the part nodes and shows
// only its title on another background; the part branch undoes both, so a row can be filled either
// way.
void drawCell(engine::Node* row, const PartsOptData::Ptr& part, int lineupSlot) {
    show(at(row, "restore"), false);
    show(at(row, "btn_blue"), false);
    if (!part) {
        for (const char* name : {"shangzhen", "parts_img_bg", "parts_img", "parts_name", "parts_lvl", "parts_lvl_comment",
                                 "parts_type", "property1_comment", "property2_comment", "property1", "property2",
                                 "quality", "quality_img", "quality_comment", "equip", "btn_red"})
            show(at(row, name), false);
        setFrame(at(row, "parts_bg"), "#Show_add_ship_title_9.png");
        show(at(row, "til_title"), true);
        setText(row, "til_title", lang("panel_get_goods_txt_title_3"));
        return;
    }
    show(at(row, "til_title"), false);
    setFrame(at(row, "parts_bg"), "#parts_own_bg.png");
    // The property2 pair, the badge and the equip line are left out here because fillValues and
    // showFitted decide whether they appear.
    for (const char* name : {"parts_img_bg", "parts_img", "parts_name", "parts_lvl", "parts_lvl_comment", "parts_type",
                             "property1_comment", "property1", "quality", "quality_img", "quality_comment", "btn_red"})
        show(at(row, name), true);
    PartViews::putName(at(row, "parts_name"), *part, 250, 28, 20);
    setText(row, "parts_lvl_comment", lang("panel_parts_txt_parts_lvl_comment"));
    setText(row, "parts_lvl", std::to_string(part->serverData.upgradelevel()));
    setText(row, "quality_comment", lang("panel_parts_txt_quality_comment"));
    setText(row, "quality", std::to_string(part->baseData->quality));
    setText(row, "parts_type", PartViews::typeName(part->baseData->type));
    PartViews::fillValues(row, *part, "property1_comment", "property1", "property2_comment", "property2");
    PartViews::putIcon(at(row, "parts_img_bg"), at(row, "parts_img"), *part, false);
    PartViews::showFitted(row, *part);
    engine::Node* red = at(row, "btn_red");
    setText(red, "txt_name", lang("panel_parts_change_btn_red"));
    if (auto* b = toolkit::findWidget<engine::Button>(red, "btn_red")) {
        const std::string id = part->serverData.id();
        // The handler keeps copies of the id and the slot, so it does not depend on the row or the
        // part object. A click after the picker has gone is ignored. Line-up slot 1 is sent as 0.
        b->onClicked([id, lineupSlot](engine::Button&) {
            if (PartsChangePanel::instance()) PartsSystem::EquipParts(id, lineupSlot - 1);
        });
    }
}

}  // namespace

void PartsChangePanel::load() {
    SinglePanel::load();
    // Drops remembered values and a pending float, so nothing from before the load is shown after
    // it.
    st() = State{};
    TutorialRegistry::registerTarget(TutorialRegistry::names::PartsFirstRow, [](int) { return getGuidestep(); });
}

// Parts on this ship are left out, whichever slot they sit in. Two lists keep the owned order
// within each group: with A and C free and B on another ship, the owned order A, B, C becomes B,
// A, C.
std::vector<PartsOptData::Ptr> PartsChangePanel::candidatesFor(const ShipOptData& ship, int partType) {
    const int shipType = ship.baseData ? ship.baseData->shipType : 0;
    const std::string shipId = ship.serverData.id();
    std::vector<PartsOptData::Ptr> fitted, others;
    for (const auto& p : PartsOptData::getPartsList()) {
        if (!p || !p->baseData || p->baseData->type != partType) continue;
        if (!PartsSystem::fits(p->baseData->equipfor, shipType)) continue;
        if (onThisShip(p->serverData.id(), shipId)) continue;
        (PartViews::fittedTo(p->serverData.id()) ? fitted : others).push_back(p);
    }
    fitted.insert(fitted.end(), others.begin(), others.end());
    return fitted;
}

void PartsChangePanel::open(ShipOptData::Ptr ship, int partType, int lineupSlot) {
    // The constructor reads through the ship pointer, so a null ship has to stop here.
    if (!ship) return;
    openOne(std::move(ship), partType, lineupSlot);
}

PartsChangePanel::PartsChangePanel(ShipOptData::Ptr ship, int partType, int lineupSlot)
    : SinglePanel(LAYOUT, 0, {"parts_own/parts_own", "panel_parts/panel_parts"}),
      m_ship(std::move(ship)),
      m_partType(partType),
      m_lineupSlot(lineupSlot) {
    onClicked(need<engine::Button>("top"), [this] { closePanel(); });
    setText(getChild("txt_title"), PartViews::typeName(partType));
    buildList();
    TutorialManager::RunStep();
    // The old values must be taken while the ship is still unchanged, which is why this happens on
    // opening and not when the equip succeeds.
    st().shipId = m_ship->serverData.id();
    st().before = PartViews::fleetStats(st().shipId).value_or(PartViews::ShipStats{});
}

void PartsChangePanel::buildList() {
    m_entries = candidatesFor(*m_ship, m_partType);
    // The null entry has to stay last, because onTap recognises it by its index: with three
    // candidates it is entry 4.
    m_entries.push_back(nullptr);
    engine::Node* holder = need("huadong");
    if (!holder) return;
    sizeListRegion(holder);
    const int slot = m_lineupSlot;
    List::Options o = listOptions(holder, {CELL_WIDTH, CELL_HEIGHT}, 4);
    o.create_item_func = [slot] {
        return std::make_shared<LayoutCell>("parts_own", engine::Size{CELL_WIDTH, CELL_HEIGHT},
                                            [slot](LayoutLoader::Group& row, const std::any& record, int) {
                                                const auto* p = std::any_cast<PartsOptData::Ptr>(&record);
                                                if (p) drawCell(&row, *p, slot);
                                            });
    };
    // The list asks for an inclusive range counted from 1, which is cut to the entries there are:
    // asked for 0 to 10 with four entries, it returns entries 1 to 4.
    o.get_data = [this](int from, int to) {
        std::vector<std::any> out;
        for (int i = std::max(from, 1); i <= to && i <= static_cast<int>(m_entries.size()); ++i)
            out.emplace_back(m_entries[static_cast<size_t>(i - 1)]);
        return out;
    };
    o.get_data_count = [this] { return static_cast<int>(m_entries.size()); };
    // Taps count only while this panel is the open one.
    o.onTap = [this](ListItem&, int index, float, float) {
        if (instance() == this) onTap(index);
    };
    m_list = List::create(o);
}

void PartsChangePanel::onTap(int index) {
    if (index != static_cast<int>(m_entries.size())) return;  // only the get-more cell acts on a tap
    GetGoodFromPanel::open(GET_GOOD_PANEL_TYPE_PART, this);
}

// Null until the list exists and its first cell is built. Without any candidate, the first cell is
// the get-more cell.
engine::Node* PartsChangePanel::getGuidestep() {
    if (!instance() || !instance()->m_list) return nullptr;
    ListItem* first = instance()->m_list->getItemAt(1);
    return first ? first->view().get() : nullptr;
}

// Only arms the float; the numbers appear when ShowWord is called.
void PartsChangePanel::ChangeSuccess() {
    close();
    st().armed = true;
}

void PartsChangePanel::ShowWord() {
    if (!st().armed) return;
    // Cleared before floating, so one success is shown at most once.
    st().armed = false;
    PartViews::floatStatChanges(st().before, st().shipId);
}

// Codes 1 to 4 select the text with that number at the end of its key; other codes, or a closed
// picker, show nothing.
void PartsChangePanel::Wind_Words(int res) {
    if (!instance() || res < 1 || res > 4) return;
    GlobalSystem::toastKey("panel_parts_change_txt_windword_" + std::to_string(res));
}

void PartsChangePanel::closing() {
    // The list goes first because its callbacks read m_entries.
    dropList(m_list);
    m_entries.clear();
}

void PartsChangePanel::closed() {
    // The tutorial goes on once the choice is off the stack: its next step points at the
    // line-up below.
    TutorialManager::CleanPanel();
    TutorialManager::RunStep();
}
