/*
 * Lets the player pick a decoration for one slot of one ship. The constructor filters and sorts
 * the owned list once into m_records, and the list view draws those records plus one extra row at
 * the end. Rows count from 1, so record i sits at m_records[i - 1] and the extra row has index
 * size + 1. Row buttons and taps on the extra row both end in onRow, which either sends the equip
 * request or closes the screens and opens the search. The list callbacks reach the panel through
 * instance() on each call and give nothing when there is none.
 */
#include "medals/DecorationChangePanel.h"

#include "frame/Config.h"
#include "frame/Config_LocaleText.h"
#include "medals/DecorationDataSystem.h"
#include "medals/DecorationListPanel.h"
#include "medals/DecorationSystems.h"
#include "ships/ShipViews.h"

#include <algorithm>

using Config_LocaleText::lang;
using namespace ShipViews;

namespace {
constexpr float kRowWidth = 871.5f;
constexpr float kRowHeight = 110;
}  // namespace

// Drops kinds with no table row, feed-only kinds and whatever this ship already wears. Decorations
// worn by other ships stay in.
std::vector<DecRecord> DecorationChangePanel::offered(const std::vector<SoulData>& list, const std::string& shipId) {
    std::vector<DecRecord> out;
    for (const SoulData& s : list) {
        auto r = DecorationDataSystem::recordOf(s);
        if (!r || r->feedOnly() || r->equipedshipid == shipId) continue;
        out.push_back(*r);
    }
    // Returning wb puts a before b when only b is worn, so a free decoration of quality 2 comes
    // before a worn one of quality 5. Within each group higher quality, then higher level, then
    // lower buff comes first. The sort is stable, so full ties keep the order of the incoming
    // list.
    std::stable_sort(out.begin(), out.end(), [](const DecRecord& a, const DecRecord& b) {
        const bool wa = !a.equipedshipid.empty(), wb = !b.equipedshipid.empty();
        if (wa != wb) return wb;
        if (a.quality != b.quality) return a.quality > b.quality;
        if (a.lvl != b.lvl) return a.lvl > b.lvl;
        return a.buff < b.buff;
    });
    return out;
}

DecorationChangePanel::DecorationChangePanel(const std::vector<SoulData>& list, int soldierPos, int slot,
                                             BasePanel* caller, const std::string& shipId)
    : SinglePanel(LAYOUT, 0,
                  {"panel_parts/panel_parts", "parts_own/parts_own", "panel_parts_change/panel_parts_change",
                   "panel_decoration/dec_change"}),
      m_records(offered(list, shipId)),
      m_soldierPos(soldierPos),
      m_slot(slot),
      m_caller(caller),
      m_shipId(shipId) {
    setShadowClose(false);
    onClicked(need<engine::Button>("btn_close"), [this] { closePanel(); });
    engine::Node* container = need("scroll");
    if (!container) return;
    sizeListRegion(container);
    List::Options o = listOptions(container, {kRowWidth, kRowHeight}, 4, 1, 5);
    o.create_item_func = [] {
        auto cell = std::make_shared<LayoutCell>(
            DecorationListPanel::CELL, engine::Size{kRowWidth, kRowHeight}, [](LayoutLoader::Group& row, const std::any& rec, int) {
                // The pointer form of any_cast gives null for the empty value that get_data sends
                // for the extra row, and that null is what selects the drawing below.
                const auto* r = std::any_cast<DecRecord>(&rec);
                const bool more = r == nullptr;
                // Set in both directions, so a cell can change between a decoration row and the
                // extra row. The tips text is the counterpart: shown just below for the extra row
                // and hidden by drawRow for the others.
                for (const char* n : {"item_prop", "item_lvl", "item_quality_img", "item_quality", "btn_upgrade",
                                      "txt_equip_desc", "dec_name", "dec", "dec_img"})
                    show(at(&row, n), !more);
                if (more) {
                    setFrame(at(&row, "bg"), "#dec_change_more_bg.png");
                    setText(&row, "txt_more_tips", lang("DecChangePanel_txt_more_tips"));
                    show(at(&row, "txt_more_tips"), true);
                    return;
                }
                setFrame(at(&row, "bg"), "#dec_list_item_bg.png");
                DecorationListPanel::drawRow(&row, *r, false);
                setText(at(&row, "btn_upgrade"), "txt_name", lang("DecChangePanel_txt_btn_equip"));
                setButtonEnabled(at(at(&row, "btn_upgrade"), "btn_red"), true);
            });
        // The button belongs to the cell, so its handler holds a weak pointer; a strong one would
        // make the cell keep itself alive. The index is read at press time, not at creation.
        if (auto* up = toolkit::findWidget<engine::Button>(at(cell->root(), "btn_upgrade"), "btn_red"))
            up->onClicked([weak = std::weak_ptr<LayoutCell>(cell)](engine::Button&) {
                if (auto c = weak.lock(); c && instance()) instance()->onRow(c->getIndex());
            });
        return cell;
    };
    // One more than the records, so with nothing to offer the list still has its extra row.
    o.get_data_count = [] { return instance() ? static_cast<int>(instance()->m_records.size()) + 1 : 0; };
    o.get_data = [](int from, int to) {
        std::vector<std::any> out;
        if (!instance()) return out;
        const int n = static_cast<int>(instance()->m_records.size());
        // With 3 records, a request for rows 3 to 6 returns record 3 and one empty value for row
        // 4, then stops.
        for (int i = from; i <= to && i <= n + 1; ++i)
            out.push_back(i <= n ? std::any(instance()->m_records[static_cast<size_t>(i - 1)]) : std::any{});
        return out;
    };
    // Only a decoration row's button acts; the last row acts on a tap anywhere on it.
    o.onTap = [](ListItem&, int index, float, float) {
        if (instance() && index == static_cast<int>(instance()->m_records.size()) + 1) instance()->onRow(index);
    };
    m_list = List::create(o);
}

// Indexes outside 1 to size + 1 are ignored. An equip leaves the panel open here; only the extra
// row closes it.
void DecorationChangePanel::onRow(int index) {
    const int n = static_cast<int>(m_records.size());
    if (index >= 1 && index <= n) return DecorationChangeSystem::equip(m_records[static_cast<size_t>(index - 1)].sid, m_soldierPos, m_slot);
    if (index != n + 1) return;
    // Copied first because closePanel leads to closing(), which clears m_caller.
    BasePanel* caller = m_caller;
    closePanel();
    // The caller may have closed meanwhile: only one still on the stack is closed.
    for (const BasePanel::Entry& e : BasePanel::Panel_Stack())
        if (caller && e.instance == caller) {
            // The loop ends right after this call, so it does not walk on through a stack that
            // closing may have changed.
            caller->closePanel();
            break;
        }
    DecorationGenerateSystem::openPanel(false);
}

void DecorationChangePanel::closing() {
    dropList(m_list);
    m_caller = nullptr;
}

void DecorationChangePanel::closed() {
    DecorationChangeSystem::onClosePanel();
}
