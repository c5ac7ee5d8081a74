/*
 * Shows all owned decorations of known kinds, each with a button to its upgrade screen. Incoming
 * lists pass through sorted into m_records, from which the list view draws its rows and the
 * counter takes its number. Both the constructor and refresh follow that path, and a refresh
 * resets the view only after the records are replaced. drawRow is also used by the change screen,
 * so an edit to it affects both. The list callbacks look the panel up through instance() and
 * return nothing when it is gone.
 */
#include "medals/DecorationListPanel.h"

#include "campaign/AtlasSystem.h"
#include "campaign/CampaignRequests.h"
#include "toolkit/TextLink.h"
#include "frame/ColorLabel.h"
#include "frame/Config.h"
#include "frame/Config_LocaleText.h"
#include "medals/DecorationDataSystem.h"
#include "medals/DecorationSystems.h"
#include "medals/DecorationViews.h"
#include "ships/ShipDataLib.h"
#include "ships/ShipOptData.h"
#include "ships/ShipViews.h"

#include <algorithm>

using Config_LocaleText::lang;
using namespace ShipViews;

namespace {
constexpr float kRowWidth = 871.5f;
constexpr float kRowHeight = 110;
}  // namespace

// Kinds without a table row are dropped, so the result can be shorter than the input.
std::vector<DecRecord> DecorationListPanel::sorted(const std::vector<SoulData>& list) {
    std::vector<DecRecord> out;
    for (const SoulData& s : list)
        if (auto r = DecorationDataSystem::recordOf(s)) out.push_back(*r);
    std::stable_sort(out.begin(), out.end(), [](const DecRecord& a, const DecRecord& b) {
        const bool wa = !a.equipedshipid.empty(), wb = !b.equipedshipid.empty();
        // Worn decorations come first, the reverse of DecorationChangePanel::offered. A worn one
        // of quality 1 stands before a free one of quality 5; the later keys are the same in both
        // places.
        if (wa != wb) return wa;
        if (a.quality != b.quality) return a.quality > b.quality;
        if (a.lvl != b.lvl) return a.lvl > b.lvl;
        return a.buff < b.buff;
    });
    return out;
}

// Fills the parts that both screens share. The button is left to the caller, since its text and
// enabled state differ. withCap adds the highest level the player can reach now, as in 3/25;
// without it only the level is shown.
void DecorationListPanel::drawRow(engine::Node* row, const DecRecord& r, bool withCap) {
    replaceIn(at(row, "dec_img"), DecorationViews::icon(r));
    setText(row, "dec", lang("DecListPanel_txt_dec"));
    DecorationViews::setName(at(row, "dec_name"), r);
    setText(row, "item_quality", lang("DecListPanel_txt_item_quality") + std::to_string(r.quality));
    std::string lvl = lang("DecListPanel_txt_item_lvl") + std::to_string(r.lvl);
    if (withCap) lvl += "/" + std::to_string(DecorationDataSystem::getDecMaxLVL(r.id));
    setText(row, "item_lvl", lvl);
    DecorationViews::propLine(at(row, "item_prop"), r, std::nullopt, 300, 30);
    engine::Node* worn = at(row, "txt_equip_desc");
    // Cleared even when the decoration is free; otherwise a redrawn row would keep the ship line
    // of the record it showed before, or stack a second one on top.
    if (worn) worn->removeAllChildren();
    if (worn && !r.equipedshipid.empty()) {
        // A ship the owned list does not hold gets no line.
        if (ShipOptData::Ptr ship = ShipOptData::getShipDataByServerId(r.equipedshipid); ship && ship->baseData) {
            // The remould stage is the part of the ship's name from its "+", shown in green.
            const std::string& name = ship->baseData->name;
            // "Alpha+2" splits into "Alpha" in the ship's quality colour and "+2" in green.
            // Without a plus sign find returns npos, substr(0, npos) yields the whole name, and no
            // green piece is added.
            const size_t plus = name.find('+');
            std::vector<std::pair<std::string, engine::Color3B>> pieces = {
                {lang("DecListPanel_txt_item_desc"), DecorationViews::kGrey},
                {name.substr(0, plus), DecorationViews::qualityColour(ship->baseData->quality)}};
            if (plus != std::string::npos) pieces.emplace_back(name.substr(plus), kStageGreen);
            ColorLabel::centredIn(worn, 400, 30, pieces);
        }
    }
    // Text for the extra row of the change screen, which shares this cell layout; no decoration
    // row shows it.
    show(at(row, "txt_more_tips"), false);
}

DecorationListPanel::DecorationListPanel(const std::vector<SoulData>& list)
    : SinglePanel(LAYOUT, 0,
                  {"panel_parts/panel_parts", "panel_marine/panel_marine", "panel_decoration/dec_equip", "parts_own/parts_own",
                   "panel_decoration/dec_upgrade", "panel_decoration/dec_item_icon"}) {
    setShadowClose(false);
    onClicked(need<engine::Button>("btn_close"), [this] { closePanel(); });
    engine::Node* tab1 = need("btn_tab1");
    setText(tab1, "txt_name", lang("DecGeneratePanel_txt_btn_tab1"));
    // The handler closes this screen before opening the search, so switching tabs leaves one of
    // them open.
    onClicked(toolkit::findWidget<engine::Button>(tab1, "btn"), [this] {
        closePanel();
        DecorationGenerateSystem::openPanel(true);
    });
    engine::Node* tab2 = need("btn_tab2");
    setText(tab2, "txt_name", lang("DecGeneratePanel_txt_btn_tab2"));
    // The tab of this screen is marked as current and gets no handler.
    DecorationViews::markTab(tab2);
    engine::Node* equip = need("btn_equip");
    setText(equip, "txt", lang("DecGeneratePanel_txt_btn_equip"));
    onClicked(toolkit::findWidget<engine::Button>(equip, "btn"), [this] {
        closePanel();
        DecorationControllers::openMarineDecorationView();
    });
    // The atlas link, on the layout's holder.
    toolkit::TextLink link;
    link.text = lang("panel_atlas_txt_comment_title_2");
    link.underline = {lang("panel_get_goods_txt_btn_title_6_2"), 2, 0, ""};
    link.name = "atlas_link_txt";
    toolkit::addTextLink(need("atlas_link"), link, guard([] {
                             AtlasSystem::setAtlasPanelFlag(true);
                             SocketSender::OwnedPaper(2);
                         }));
    // Filled outside the check for the container, so the counter at the end is right even if the
    // layout has no scroll node.
    m_records = sorted(list);
    if (engine::Node* container = need("scroll")) {
        sizeListRegion(container);
        List::Options o = listOptions(container, {kRowWidth, kRowHeight}, 4, 1, 5);
        o.create_item_func = [] {
            auto cell = std::make_shared<LayoutCell>(CELL, engine::Size{kRowWidth, kRowHeight},
                                                     [](LayoutLoader::Group& row, const std::any& rec, int) {
                                                         const auto* r = std::any_cast<DecRecord>(&rec);
                                                         if (!r) return;
                                                         drawRow(&row, *r, true);
                                                         engine::Node* up = at(&row, "btn_upgrade");
                                                         setText(up, "txt_name", lang("DecListPanel_txt_item_btn"));
                                                         // Feed-only decorations are listed too, but their
                                                         // upgrade button is disabled.
                                                         setButtonEnabled(at(up, "btn_red"), !r->feedOnly());
                                                     });
            LayoutLoader::Group* row = cell->root();
            // The handler is attached once per cell, not on each draw, so it cannot capture a
            // record. It asks the cell for its current index when pressed, through a weak pointer
            // so that the button does not keep its own cell alive.
            if (auto* up = toolkit::findWidget<engine::Button>(at(row, "btn_upgrade"), "btn_red"))
                up->onClicked([weak = std::weak_ptr<LayoutCell>(cell)](engine::Button&) {
                    auto c = weak.lock();
                    if (!c || !instance()) return;
                    const int i = c->getIndex();
                    // The range check guards the subtraction and the access: index 0 would wrap to
                    // a huge position, and a refresh may have shortened the records.
                    if (i >= 1 && i <= static_cast<int>(instance()->m_records.size()))
                        DecorationUpgradeSystem::openPanel(instance()->m_records[static_cast<size_t>(i - 1)]);
                });
            return cell;
        };
        o.get_data_count = [] { return instance() ? static_cast<int>(instance()->m_records.size()) : 0; };
        o.get_data = [](int from, int to) {
            std::vector<std::any> out;
            if (!instance()) return out;
            // The lower bound is trusted to be at least 1, as rows count from 1; the upper one is
            // cut to the number of records.
            for (int i = from; i <= to && i <= static_cast<int>(instance()->m_records.size()); ++i)
                out.emplace_back(instance()->m_records[static_cast<size_t>(i - 1)]);
            return out;
        };
        m_list = List::create(o);
    }
    showCount();
}

// Counts the displayed records, so entries of unknown kinds are missing from the number, while
// DecorationDataSystem::isFull counts every entry of the reply. It must run after m_records
// changes.
void DecorationListPanel::showCount() {
    setText(need("txt_count"), lang("DecListPanel_txt_count") + std::to_string(m_records.size()) + "/" +
                                   std::to_string(DecorationDataSystem::getMaxCount()));
}

// The view pulls its rows from m_records through the callbacks, so the records are replaced before
// the reset. The view is missing when the layout had no container.
void DecorationListPanel::refresh(const std::vector<SoulData>& list) {
    m_records = sorted(list);
    if (m_list) m_list->reset();
    showCount();
}

void DecorationListPanel::closing() {
    dropList(m_list);
}

void DecorationListPanel::closed() {
    DecorationListSystem::onClosePanel();
}
