/*
 * Shows two small read-only popups. The first adds up the properties of a ship's decorations,
 * given by id, into numbered rows: each id is looked up, its kind mapped to a row and its value
 * added, and then all rows are written. The second shows a title and one long text, held by the
 * panel and handed to a list with a single cell so that it can scroll.
 */
#include "medals/DecorationSmallPanels.h"

#include "engine/Label.h"
#include "engine/Widgets.h"
#include "frame/AudioManager.h"
#include "frame/Config.h"
#include "frame/Config_LocaleText.h"
#include "medals/DecorationDataSystem.h"
#include "medals/DecorationSystems.h"
#include "ships/ShipViews.h"

using Config_LocaleText::lang;
using namespace ShipViews;

// --- ship totals ---------------------------------------------------------------------------------

int DecorationShipInfoPanel::rowOfKind(int buff) {
    // The result is the number in the txt_p_ and txt_v_ node names; 0 means the kind has no row.
    // The order does not follow the kinds, as 29 and 30 stand before 25 to 28. Each row belongs to
    // one kind only.
    switch (buff) {
    case 1: return 1;
    case 3: return 2;
    case 5: return 3;
    case 7: return 4;
    case 9: return 5;
    case 11: return 6;
    case 21: return 7;
    case 22: return 8;
    case 29: return 9;
    case 30: return 10;
    case 25: return 11;
    case 26: return 12;
    case 27: return 13;
    case 28: return 14;
    default: return 0;
    }
}

DecorationShipInfoPanel::DecorationShipInfoPanel(const std::vector<std::string>& soulIds)
    : SinglePanel(LAYOUT, Config::PANELTYPE_LVL_3, {"panel_guard_oilfield/panel_guard_oilfield"}) {
    setText(need("txt_title"), lang("DecShipInfoPanel_txt_title"));
    // Rows count from 1, so index 0 stays unused. ROWS must be at least the highest number
    // rowOfKind returns, 14.
    double sums[ROWS + 1] = {};
    std::string units[ROWS + 1];
    // Rows 7 and 8 show a percent sign even when nothing adds to them; the other units are filled
    // in by the loop.
    units[7] = units[8] = "%";
    for (const std::string& id : soulIds) {
        // An empty id or "0" adds nothing, nor does an id without data.
        if (id.empty() || id == "0") continue;
        const auto r = DecorationDataSystem::getDecDataBySid(id);
        if (!r) continue;
        const int row = rowOfKind(r->buff);
        if (row == 0) continue;
        // Two decorations of kind 3 with values 100 and 50 give row 2 a total of 150.
        sums[row] += DecorationDataSystem::getPropNumValue(*r);
        units[row] = DecorationDataSystem::getPropUnit(r->buff);
    }
    for (int n = 1; n <= ROWS; ++n) {
        setText(need("txt_p_" + std::to_string(n)), lang("DecShipInfoPanel_txt_p_" + std::to_string(n)));
        setText(need("txt_v_" + std::to_string(n)), "+" + DecorationDataSystem::shortNumber(sums[n]) + units[n]);
    }
    onClicked(need<engine::Button>("close"), [this] { closePanel(); });
}

void DecorationShipInfoPanel::closed() {
    DecorationShipInfoSystem::onClosePanel();
}

// --- rules ---------------------------------------------------------------------------------------

namespace {
class TextCell : public ListItem {
public:
    TextCell() : m_root(LayoutLoader::load(std::string(Config::LAYOUT_PATH) + DecorationDescPanel::CELL)) {}
    engine::Node::Ptr view() override { return m_root; }
    void setData(const std::any& record, int) override {
        // The pointer form of any_cast gives null for another type, so the cell stays as it is
        // unless the record is exactly a std::string.
        if (const auto* text = std::any_cast<std::string>(&record)) setText(at(m_root.get(), "txt_1"), *text);
    }

private:
    std::shared_ptr<LayoutLoader::Group> m_root;
};
}  // namespace

DecorationDescPanel::DecorationDescPanel(const std::string& title, const std::string& text)
    : SinglePanel(LAYOUT, Config::PANELTYPE_LVL_3, {"panel_guard_oilfield/panel_guard_oilfield"}), m_text(text) {
    setText(need("txt_title"), title);
    onClicked(need<engine::Button>("close"), [this] { closePanel(); });
    engine::Node* container = need("scroll");
    if (!container) return;
    sizeListRegion(container);
    List::Options o = listOptions(container, {560, 0}, 1);
    // The one cell is as tall as its text.
    o.item_height.reset();
    o.noSwallow.reset();
    o.create_item_func = [] { return std::make_shared<TextCell>(); };
    o.get_data_count = [] { return 1; };
    o.get_data = [](int from, int) {
        // Only a request starting at 1 gets the text, and only while the panel exists, since it is
        // read from the open instance.
        return from == 1 && instance() ? std::vector<std::any>{std::any(instance()->m_text)} : std::vector<std::any>{};
    };
    m_list = List::create(o);
}

void DecorationDescPanel::closing() {
    dropList(m_list);
}

void DecorationDescPanel::closed() {
    DecorationDescSystem::onClosePanel();
}
