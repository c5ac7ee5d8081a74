/*
 * Lists the idle owned ships for one fleet slot and sends the chosen one to the server.
 * buildEntries turns the ship records into m_entries with the shipyard entry last, and
 * addItemToShipList shows them through callbacks that read m_entries by way of instance(). A
 * refresh event repeats both steps in that order while the panel is open. The button in a cell
 * makes the choice, whereas a tap on the picture only opens the read-only card. The cells the
 * tutorial points at are held weakly, so they may vanish with the list.
 */
#include "ships/ShipChangePanel.h"

#include "engine/Sprite.h"
#include "engine/Widgets.h"
#include "frame/Config_LocaleText.h"
#include "frame/EventDefines.h"
#include "frame/EventManager.h"
#include "tutorial/TutorialManager.h"
#include "ships/DockPanel.h"
#include "ships/ShipCardVariants.h"
#include "ships/ShipSystem.h"
#include "ships/ShipViews.h"
#include "toolkit/List.h"
#include "toolkit/SceneSystem.h"
#include "tutorial/TutorialRegistry.h"

#include <algorithm>

using Config_LocaleText::lang;
using namespace ShipViews;

namespace {

// Lives outside the panel, so that the event listener is added once and not again at each opening.
struct State {
    bool listening = false;
    int tutorialShipAt = 0;  // 1-based place of the last idle ship 40700; kept after closing
};
State& st() {
    static State s;
    return s;
}

// Both branches set the visibility of the nodes they share, so a cell drawn earlier for the other
// kind of entry carries nothing over. The title is hidden first and shown again only for the
// shipyard entry.
void drawCell(LayoutLoader::Group& cell, const ShipChangePanel::Entry& e, int slot) {
    for (const char* name : {"attribute", "til_title", "shangzhen", "btn_blue"}) show(at(&cell, name), false);
    if (e.shipyard) {
        for (const char* name : {"ship_name", "ship_img_bg", "ship_img", "ship_qua", "ship_type", "ship_lvl", "btn_red"})
            show(at(&cell, name), false);
        setFrame(at(&cell, "ship_bg"), "#Show_add_ship_title_7.png");
        if (engine::Node* title = at(&cell, "til_title")) {
            setText(title, lang("panel_get_goods_txt_title_1"));
            title->setVisible(true);
        }
        return;
    }
    setFrame(at(&cell, "ship_bg"), "#dock_myships_bg.png");
    for (const char* name : {"ship_name", "ship_img_bg", "ship_img", "ship_qua", "ship_type", "ship_lvl", "btn_red"})
        show(at(&cell, name), true);
    drawShipRow(&cell, *e.ship);
    show(at(&cell, "til_title"), false);
    show(at(&cell, "attribute"), false);
    engine::Node* red = at(&cell, "btn_red");
    setText(red, "txt_name", lang("panel_ship_change_item_txt_battle"));
    if (auto* b = toolkit::findWidget<engine::Button>(red, "btn_red")) {
        // The id is copied into the handler, which therefore does not depend on the record staying
        // alive. Slots count from 1 here and from 0 in the request: slot 1 sends 0, slot 8 sends
        // 7.
        const std::string id = e.ship->serverData.id();
        b->onClicked([id, slot](engine::Button&) {
            // Each press sends its own choice; the reply closes the list.
            if (ShipChangePanel::instance()) ShipSystem::SetSolider(id, slot - 1);
        });
    }
}

}  // namespace

void ShipChangePanel::load() {
    SinglePanel::load();
    st() = State{};
    // Row 2 asks for the cell of the tutorial ship; every other row number gets the first cell.
    TutorialRegistry::registerTarget(TutorialRegistry::names::ShipChoice,
                                     [](int row) { return row == 2 ? getGuidestep_2() : getGuidestep(); });
}

void ShipChangePanel::open(int slot, std::function<void()> toShipyard) {
    openOne(slot, std::move(toShipyard));
}

ShipChangePanel::ShipChangePanel(int slot, std::function<void()> toShipyard)
    : SinglePanel(LAYOUT, 0, {"dock_myships/dock_myships", "panel_ships_detail_b/panel_ships_detail_b"}),
      m_slot(slot), m_toShipyard(std::move(toShipyard)) {
    onClicked(need<engine::Button>("top"), [this] { closePanel(); });
    m_huadong = need("huadong");
    sizeListRegion(m_huadong);
    // The entries must exist before the list is made, because its callbacks take both count and
    // data from m_entries. addItemToShipList finds the panel through instance(), so the instance
    // has to be stored before this body runs; without it no list would appear.
    buildEntries();
    addItemToShipList();
    if (!st().listening) {
        st().listening = true;
        // The listener captures nothing and stays registered after the panel closes; refresh then
        // returns at once because there is no instance.
        EventManager::addEventListener(EventDefines::EVENT_REFRESH_ITEM, [] { refresh(); });
    }
    if (ListItem* first = m_list ? m_list->getItemAt(1) : nullptr) m_guide = first->view();
    if (TutorialManager::state().branch_type == TutorialManager::lvl_10) rollListByindex();
    TutorialManager::RunStep();
}

void ShipChangePanel::buildEntries() {
    m_entries.clear();
    for (const auto& r : ShipOptData::getShipList()) {
        if (!r || !r->baseData || ShipOptData::isInFleet(r->serverData.id())) continue;
        m_entries.push_back({r, false});
        // Taking the size after the push gives a place counted from 1, as the list counts. If
        // 40700 stands second and fifth among the idle ships, the later match wins and 5 is kept.
        if (r->baseData->id == TUTORIAL_SHIP) st().tutorialShipAt = static_cast<int>(m_entries.size());
    }
    // Added without condition, so the list has at least this cell even when no ship is idle.
    m_entries.push_back({nullptr, true});
}

void ShipChangePanel::addItemToShipList() {
    ShipChangePanel* p = instance();
    if (!p || !p->m_huadong) return;
    const int slot = p->m_slot;
    List::CreateItemFunc make = [slot] {
        return std::make_shared<LayoutCell>(DockPanel::ROW_LAYOUT, engine::Size{DockPanel::ROW_WIDTH, DockPanel::ROW_HEIGHT},
                                            [slot](LayoutLoader::Group& cell, const std::any& record, int) {
                                                const auto* e = std::any_cast<Entry>(&record);
                                                if (!e) return;
                                                drawCell(cell, *e, slot);
                                                if (e->ship && e->ship->baseData->id == TUTORIAL_SHIP && instance())
                                                    instance()->m_guide2 = cell.shared_from_this();
                                            });
    };
    // The callbacks look the panel up on each call instead of capturing it. Once it has gone they
    // report no data and a count of 0 and ignore taps.
    List::GetDataFunc data = [](int from, int to) {
        return instance() ? listPage(instance()->m_entries, from, to) : std::vector<std::any>{};
    };
    List::GetDataCountFunc count = [] { return instance() ? static_cast<int>(instance()->m_entries.size()) : 0; };
    List::OnTapFunc tap = [](ListItem& item, int index, float x, float y) {
        if (instance()) instance()->onTap(item, index, x, y);
    };
    List::Options o = listOptions(p->m_huadong, {DockPanel::ROW_WIDTH, DockPanel::ROW_HEIGHT}, 4);
    o.create_item_func = make;
    o.get_data = data;
    o.get_data_count = count;
    o.onTap = tap;
    // A true result ends the work here; otherwise the list already in m_list is reset so that it
    // reads the rebuilt entries.
    if (placeList(p->m_list, o)) return;
    p->m_list->setMaxDisplay(4);
    p->m_list->reset();
}

void ShipChangePanel::onTap(ListItem& item, int index, float x, float y) {
    if (index < 1 || index > static_cast<int>(m_entries.size())) return;
    // A copy, not a reference: closing the panel clears m_entries while this method is still
    // running.
    const Entry e = m_entries[static_cast<size_t>(index - 1)];
    if (e.shipyard) {
        SceneSystem::setAllTouchEnable(false);
        // The opener's note is taken before the panel closes and before the shipyard is requested,
        // so it is in place when the shipyard arrives.
        if (m_toShipyard) m_toShipyard();
        closePanel();
        ShipSystem::requestShipyard();
        return;
    }
    engine::Node* back = at(item.view().get(), "ship_img_bg");
    if (back && back->cascadeBoundingBox().containsPoint({x, y})) ShipsChangeDetailpanel::open(e.ship);
}

void ShipChangePanel::refresh() {
    if (!instance()) return;
    instance()->buildEntries();
    addItemToShipList();
    if (TutorialManager::state().branch_type == TutorialManager::lvl_10) rollListByindex();
}

// The temporary lock ends with this expression, so the caller gets a borrowed pointer that is good
// only while something else owns the cell. Use it at once and don't store it.
engine::Node* ShipChangePanel::getGuidestep() { return instance() ? instance()->m_guide.lock().get() : nullptr; }

engine::Node* ShipChangePanel::getGuidestep_2() { return instance() ? instance()->m_guide2.lock().get() : nullptr; }

void ShipChangePanel::rollListByindex() {
    ShipChangePanel* p = instance();
    if (p && p->m_list && st().tutorialShipAt > 0) p->m_list->rollListByindex(st().tutorialShipAt);
}

void ShipChangePanel::closing() {
    // The list goes before the entries it reads. Clearing m_huadong afterwards makes a late
    // addItemToShipList return early.
    dropList(m_list, m_huadong);
    m_huadong = nullptr;
    m_entries.clear();
    m_guide.reset();
    m_guide2.reset();
}

void ShipChangePanel::closed() {
    TutorialManager::CleanPanel();
    TutorialManager::RunStep();
}
