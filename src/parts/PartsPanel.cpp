/*
 * Runs the parts screen with its three tabs: the player's parts with a type filter, the parts that
 * can be resolved and those that can be restored. Choosing a tab builds Entry lists from
 * PartsOptData into a static State, then setList points one scrolling list at them; its callbacks
 * fetch data through entries() and draw rows through PartsCells. Ticks, the id being restored and
 * the opening tab live in State rather than in the panel, so they can be reached while no panel is
 * open. A refresh event rebuilds the current tab, and closing() clears the ticks and the tab flag.
 */
#include "parts/PartsPanel.h"

#include "engine/Label.h"
#include "engine/Widgets.h"
#include "frame/AudioManager.h"
#include "frame/CanUseFlags.h"
#include "frame/Config_LocaleText.h"
#include "frame/EventDefines.h"
#include "frame/EventManager.h"
#include "frame/LayoutLoader.h"
#include "frame/Toasts.h"
#include "tutorial/TutorialManager.h"
#include "parts/PartTables.h"
#include "parts/PartViews.h"
#include "parts/PartsDetailPanel.h"
#include "parts/PartsRequests.h"
#include "parts/PartsResolvePanel.h"
#include "parts/PartsRestorePanels.h"
#include "parts/PartsTransformPanel.h"
#include "parts/PartsUpgradePanel.h"
#include "player/PlayerOptData.h"
#include "player/WhereToGet.h"
#include "ships/ShipOptData.h"
#include "ships/ShipViews.h"
#include "toolkit/QualityDialogPanel.h"
#include "toolkit/List.h"
#include "toolkit/SceneSystem.h"
#include "toolkit/TouchRules.h"

#include "parts.pb.h"

#include <algorithm>
#include <cmath>

using Config_LocaleText::lang;
using namespace ShipViews;

namespace {

constexpr engine::Color3B kSelected{255, 255, 255};
constexpr engine::Color3B kIdle{222, 222, 222};
constexpr const char* kFilterNormal = "#Small-tab-normal.png";
constexpr const char* kFilterPressed = "#Small-tab-press.png";
constexpr const char* kOwnBottom = "#Show_add_ship_title_9.png";
constexpr const char* kResolveBottom = "#Show_add_ship_title_8.png";

// In the order of PartsPanel::Tab.
constexpr TabGroup kTabs[] = {
    {"btn_my_parts", "panel_parts_btn_my_parts"},
    {"btn_resolve_parts", "panel_parts_btn_resolve_parts"},
    {"btn_rechange", "panel_parts_btn_restore_parts"},
};

// Outlives the panel object. load() resets the whole of it, whereas closing() resets just
// showResolve and selection; the entry lists stay until a tab is built again.
struct State {
    std::vector<PartsPanel::Entry> myParts;           // equipped first, then the cell
    std::vector<PartsPanel::Entry> typeLists[4];      // each followed by the cell
    std::vector<PartsPanel::Entry> resolveList;       // unequipped, then the cell
    std::vector<PartsOptData::Ptr> candidates;        // the resolve list's parts
    std::vector<PartsPanel::Entry> restoreList;       // no cell
    // Server ids ticked for resolving. The code that adds an id checks selected() first, so an id
    // is in here once at most.
    std::vector<std::string> selection;
    // Remembered when the restore button is pressed, because the replies are handled later and
    // take the id from here.
    std::string restoreId;
    bool showResolve = false;
    // Keeps a second opening of the screen from adding a second listener, as closing() does not
    // remove the first.
    bool listening = false;
};
State& st() {
    static State s;
    return s;
}

bool equipped(const PartsOptData& p) { return PartViews::fittedTo(p.serverData.id()) != nullptr; }

// Parts the screens can draw: one without its table row has nothing to show.
std::vector<PartsOptData::Ptr> shownParts() {
    // Leaving out parts without a row is what lets the cells and the build functions read baseData
    // without a null check.
    std::vector<PartsOptData::Ptr> out;
    for (const auto& p : PartsOptData::getPartsList())
        if (p && p->baseData) out.push_back(p);
    return out;
}

// Leaves out the closing cell, so the counts shown to the player are of real parts.
int partsIn(const std::vector<PartsPanel::Entry>& list) {
    return static_cast<int>(std::count_if(list.begin(), list.end(), [](const auto& e) { return !e.isbottom(); }));
}

bool selected(const std::string& id) {
    const auto& s = st().selection;
    return std::find(s.begin(), s.end(), id) != s.end();
}

void unselect(const std::string& id) {
    auto& s = st().selection;
    s.erase(std::remove(s.begin(), s.end(), id), s.end());
}

}  // namespace

// The drawing of the cells of the three tabs.
struct PartsCells {
    static constexpr const char* kPartWidgets[] = {"shangzhen", "parts_img_bg", "parts_img", "parts_name", "parts_lvl",
                                                   "parts_lvl_comment", "parts_type", "property1_comment",
                                                   "property2_comment", "property1", "property2", "quality",
                                                   "quality_img", "quality_comment", "equip"};

    // The instance check makes a click that arrives after the screen has gone do nothing. A group
    // without the button is passed over.
    static void wire(engine::Node* group, const char* button, std::function<void()> fn) {
        auto* b = toolkit::findWidget<engine::Button>(group, button);
        if (!b) return;
        b->onClicked([fn = std::move(fn)](engine::Button&) {
            if (PartsPanel::instance()) fn();
        });
    }

    // What the part cells of every tab show alike.
    static void common(engine::Node* row, const PartsOptData& part, float nameWidth, float nameSize = 20) {
        // A row may have been drawn as the closing cell before, so its title is hidden and the
        // part widgets are shown again.
        show(at(row, "til_title"), false);
        for (const char* name : {"parts_img_bg", "parts_img", "parts_name", "parts_lvl", "parts_lvl_comment",
                                 "parts_type", "quality", "quality_img", "quality_comment"})
            show(at(row, name), true);
        PartViews::putName(at(row, "parts_name"), part, nameWidth, 28, nameSize);
        setText(row, "parts_lvl_comment", lang("panel_parts_txt_parts_lvl_comment"));
        setText(row, "parts_lvl", std::to_string(part.serverData.upgradelevel()));
        setText(row, "quality_comment", lang("panel_parts_txt_quality_comment"));
        setText(row, "quality", std::to_string(part.baseData->quality));
        setText(row, "parts_type", PartViews::typeName(part.baseData->type));
        PartViews::putIcon(at(row, "parts_img_bg"), at(row, "parts_img"), part, false);
    }

    // The reverse of common(): hides whatever a part cell may have shown, then leaves the
    // background and the title. A widget newly shown by a part cell has to be added to these
    // names, or it would stay visible on a reused row.
    static void bottom(engine::Node* row, const char* frame) {
        for (const char* name : kPartWidgets) show(at(row, name), false);
        for (const char* name : {"btn_red", "btn_blue", "restore", "ckb"}) show(at(row, name), false);
        setFrame(at(row, "parts_bg"), frame);
        show(at(row, "til_title"), true);
        setText(row, "til_title", lang("panel_get_goods_txt_title_3"));
    }

    static void ownValues(engine::Node* row, const PartsOptData& part) {
        show(at(row, "property1_comment"), true);
        show(at(row, "property1"), true);
        PartViews::fillValues(row, part, "property1_comment", "property1", "property2_comment", "property2");
    }

    static void myPart(engine::Node* row, const PartsPanel::Entry& e) {
        if (e.isbottom()) return bottom(row, kOwnBottom);
        // The pointer is copied and captured by value in the button callbacks, so they still work
        // on this record after the entry lists have been rebuilt.
        const PartsOptData::Ptr part = e.part;
        setFrame(at(row, "parts_bg"), "#parts_own_bg.png");
        common(row, *part, 250);
        ownValues(row, *part);
        show(at(row, "restore"), false);
        PartViews::showFitted(row, *part);
        engine::Node* red = at(row, "btn_red");
        engine::Node* blue = at(row, "btn_blue");
        show(red, true);
        show(blue, true);
        setText(red, "txt_name", lang("panel_parts_btn_upgrade"));
        setText(blue, "txt_name", lang("panel_parts_btn_remould"));
        wire(red, "btn_red", [part] { PartsUpgradePanel::open(part, PartsUpgradePanel::parts); });
        wire(blue, "btn_blue", [part] { PartsTransformPanel::open(part, PartsTransformPanel::parts); });
    }

    static void restorePart(engine::Node* row, const PartsPanel::Entry& e) {
        // buildRestore adds no closing cell; the check keeps an entry without a part from being
        // dereferenced below.
        if (e.isbottom()) return;
        const PartsOptData::Ptr part = e.part;
        setFrame(at(row, "parts_bg"), "#parts_own_bg.png");
        common(row, *part, 250);
        ownValues(row, *part);
        // This tab uses the same cell layout as the player's own parts, so the buttons and fitted
        // marks of that tab are hidden here.
        for (const char* name : {"shangzhen", "equip", "btn_red", "btn_blue"}) show(at(row, name), false);
        engine::Node* restore = at(row, "restore");
        show(restore, true);
        setText(restore, "txt_gem", std::to_string(PartsPanel::RESTORE_PRICE));
        engine::Node* button = at(restore, "btn_restore");
        setText(button, "txt_name", lang("panel_parts_btn_restore"));
        const std::string id = part->serverData.id();
        wire(button, "btn_red", [id] {
            // A first check that spares a request; cash equal to the price is enough. The server
            // can still refuse, and its result 1 shows this same text.
            if (PlayerOptData::getCash() < PartsPanel::RESTORE_PRICE) {
                GlobalSystem::toastKey("panel_tanbao_wind_word_1");
                return;
            }
            // Set before the request goes out, since preRestoreParts and restoreParts read it when
            // the replies come.
            st().restoreId = id;
            SocketSender::sendDceReductionPartsInfo(id);
        });
    }

    static void resolvePart(engine::Node* row, const PartsPanel::Entry& e) {
        // Written with each drawn row, from the whole resolve list and not from the visible rows.
        // The screen is looked up anew and may be absent.
        setText(PartsPanel::instance() ? PartsPanel::instance()->getChild("txt_take_count") : nullptr,
                lang("panel_parts_txt_count") + std::to_string(partsIn(st().resolveList)));
        if (e.isbottom()) return bottom(row, kResolveBottom);
        const PartsOptData::Ptr part = e.part;
        setFrame(at(row, "parts_bg"), "#parts_resolve_bg.png");
        common(row, *part, 235, 18);
        engine::Node* box = at(row, "ckb");
        show(box, true);
        auto* ckb = toolkit::findWidget<engine::CheckBox>(box, "ckb");
        if (!ckb) return;
        const std::string id = part->serverData.id();
        // The tick is taken from the selection, not from the widget, so it survives scrolling and
        // a rebuild of the list.
        ckb->setSelected(selected(id));
        ckb->onChanged([id](engine::CheckBox&, bool on) {
            if (!PartsPanel::instance()) return;
            AudioManager::playSound(AudioManager::SOUND_BTN);
            if (on) {
                // Guards against a second copy of the id, which would otherwise be handed to the
                // resolve panel twice.
                if (!selected(id)) st().selection.push_back(id);
            } else {
                unselect(id);
            }
        });
    }
};

// --- the screen -------------------------------------------------------------------------------

void PartsPanel::load() {
    SinglePanel::load();
    st() = State{};
}

// Call it before the screen is opened: the flag is read in the constructor alone, and closing()
// lowers it again.
void PartsPanel::setShowResolveFlag(bool on) { st().showResolve = on; }

// These return references to the live state, so a later tick, rebuild or close changes what the
// caller sees. Copy the value if it must stay fixed.
const std::vector<std::string>& PartsPanel::selection() { return st().selection; }
const std::vector<PartsOptData::Ptr>& PartsPanel::candidates() { return st().candidates; }
const std::string& PartsPanel::restoreId() { return st().restoreId; }

// Widgets, tabs and filter are wired before the first selectTab, which draws into them. The
// tutorial step runs last, when the chosen tab has been built.
PartsPanel::PartsPanel()
    : SinglePanel(LAYOUT, 0,
                  {"parts_own/parts_own", "parts_resolve/parts_resolve", "alert_quality_resolve/alert_quality_resolve"}) {
    SceneSystem::setAllTouchEnable(true);
    // Opening the screen lowers the parts badge that PartsOptData::processData raises when the
    // list grows.
    CanUseSystem::setPartUseFlag(false);
    // Sent half a second later through the layout's own scheduler; without a layout it is not
    // sent.
    if (engine::Node* root = layout())
        root->scheduleOnce([](double) { EventManager::dispatchGameEvent(EventDefines::SCENE_SWITCH); }, 0.5);
    onClicked(need<engine::Button>("top"), [] { onCloseBtnClicked(); });
    m_huadong = need("huadong");
    sizeListRegion(m_huadong);
    initTabStrip(*this, kTabs, [this](int tab) { selectTab(static_cast<Tab>(tab)); });
    initActions();
    initFilter();
    if (!st().listening) {
        st().listening = true;
        // Safe to leave registered after closing because refresh() returns when no screen is open.
        EventManager::addEventListener(EventDefines::EVENT_REFRESH_PART_REFRESH, [] { refresh(); });
    }
    // The first tab is always built, even when the resolve tab is wanted and replaces it straight
    // away.
    selectTab(Tab::MyParts);
    if (st().showResolve) selectTab(Tab::Resolve);
    TutorialManager::RunStep();
}

// Button 1 stands for all parts and buttons 2 to 5 for types 1 to 4, so button 3 is labelled with
// typeName(2). No list is built here; the constructor's selectTab does that.
void PartsPanel::initFilter() {
    engine::Node* bar = need("btn_panel");
    for (int k = 1; k <= 5; ++k) {
        engine::Node* group = at(bar, "btn_" + std::to_string(k));
        setText(group, "name", k == 1 ? lang("panel_bagsell_btn_all") : PartViews::typeName(k - 1));
        onClicked(toolkit::findWidget<engine::Button>(group, "btn"), [this, k] { selectFilter(k); });
    }
    m_filter = 1;
    markFilter();
}

// The chosen button gets the pressed picture as its normal one too, so it keeps looking pressed
// after the finger is lifted.
void PartsPanel::markFilter() {
    engine::Node* bar = getChild("btn_panel");
    for (int k = 1; k <= 5; ++k) {
        engine::Node* group = at(bar, "btn_" + std::to_string(k));
        const bool on = k == m_filter;
        if (auto* b = toolkit::findWidget<engine::Button>(group, "btn"))
            b->setImages(on ? kFilterPressed : kFilterNormal, kFilterPressed, kFilterPressed);
        setColor(at(group, "name"), on ? kSelected : kIdle);
    }
}

void PartsPanel::initActions() {
    engine::Node* red = need("btn_red");
    setText(red, "txt_name", lang("panel_parts_btn_normal_resolve"));
    onClicked(toolkit::findWidget<engine::Button>(red, "btn_red"), [] {
        // With nothing ticked the button has no effect.
        if (!st().selection.empty()) PartsResolvePanel::open(st().selection);
    });
    engine::Node* yellow = need("btn_yellow");
    setText(yellow, "txt_name", lang("panel_parts_btn_quality_resolve"));
    onClicked(toolkit::findWidget<engine::Button>(yellow, "btn_yellow"), [] {
        // The dialog hands the chosen qualities to QualityResolve, which changes the ticks;
        // resolving itself still needs the red button.
        QualityDialogPanel::open(
            {"panel_QualityResolve_txt_introduce", "panel_QualityResolve_btn_confirm", "panel_QualityResolve_btn_cancel"},
            QualityResolve);
    });
    engine::Node* link = need("txt_intro_content");
    setText(link, lang("DecGeneratePanel_txt_btn_desc"));
    if (link) {
        toolkit::onTapped(link, [] {
            if (instance()) PartsRestoreDesc::open();
        });
    }
    // The underline of the link: as wide as its text.
    if (auto* line = getChild<engine::Label>("txt_intro_line")) line->setString("");
}

void PartsPanel::selectTab(Tab tab) {
    // Set before anything is built, because entries() and setList() both go by m_tab.
    m_tab = tab;
    markTabStrip(*this, kTabs, static_cast<int>(m_tab), true);
    const bool restore = tab == Tab::Restore;
    show(getChild("btn_panel"), tab == Tab::MyParts);
    show(getChild("txt_take_count"), tab == Tab::Resolve);
    for (const char* name : {"txt_intro_line", "txt_intro_content", "txt_num"}) show(getChild(name), restore);
    switch (tab) {
        case Tab::MyParts:
            // Coming back to this tab drops an earlier type filter and starts the list from the
            // top.
            m_filter = 1;
            markFilter();
            buildMyParts();
            showMyParts(true);
            break;
        case Tab::Resolve: buildResolve(); break;
        case Tab::Restore: buildRestore(); break;
    }
}

void PartsPanel::selectFilter(int k) {
    // A second tap on the chosen filter leaves the list where it is. The range check also keeps
    // entries() inside its four type lists.
    if (k == m_filter || k < 1 || k > 5) return;
    m_filter = k;
    markFilter();
    showMyParts(true);
}

const std::vector<PartsPanel::Entry>& PartsPanel::entries() const {
    State& s = st();
    switch (m_tab) {
        // Filter 1 is the full list; filters 2 to 5 map to indexes 0 to 3, so filter 4 reads
        // typeLists[2], which holds type 3.
        case Tab::MyParts: return m_filter == 1 ? s.myParts : s.typeLists[m_filter - 2];
        case Tab::Resolve: return s.resolveList;
        case Tab::Restore: break;
    }
    return s.restoreList;
}

void PartsPanel::buildMyParts() {
    State& s = st();
    // Splitting in one pass keeps the stored order within both groups: from A, B, C with B fitted
    // the list becomes B, A, C and the closing cell.
    std::vector<PartsOptData::Ptr> fitted, others;
    for (const auto& p : shownParts()) (equipped(*p) ? fitted : others).push_back(p);
    s.myParts.clear();
    for (const auto& p : fitted) s.myParts.push_back({p});
    for (const auto& p : others) s.myParts.push_back({p});
    s.myParts.push_back({});
    // initPanelData: the four type lists, each ending with the cell.
    for (auto& l : s.typeLists) l.clear();
    for (const auto& e : s.myParts) {
        if (e.isbottom()) continue;
        const int t = e.part->baseData->type;
        // A part of another type gets into no type list and is seen under the first filter alone.
        // Since myParts is the source, fitted parts lead here as well.
        if (t >= 1 && t <= 4) s.typeLists[t - 1].push_back(e);
    }
    for (auto& l : s.typeLists) l.push_back({});
}

void PartsPanel::showMyParts(bool fromTop) {
    show(getChild("btn_red"), false);
    show(getChild("btn_yellow"), false);
    // Without fromTop the visible rows are redrawn in place, so a refresh does not throw the
    // player back to the top. That needs a living list with own-part cells; after the resolve tab
    // the cell kind differs and the list is set up again.
    if (fromTop || !m_list || m_list->destroyed() || m_resolveCells) setList(false);
    else m_list->updateCurrentItems();
    setCount();
}

void PartsPanel::setCount() {
    // Counts what the current filter shows, so m_filter and the lists must be up to date before
    // this runs.
    setText(at(getChild("btn_panel"), "count"), lang("panel_parts_txt_count") + std::to_string(partsIn(entries())));
}

// Fitted parts are left out, so they cannot be ticked. The candidates are the same parts without
// the closing cell, kept for QualityResolve. The selection is not touched, so ticks outlive a
// rebuild.
void PartsPanel::buildResolve() {
    State& s = st();
    show(getChild("btn_red"), true);
    show(getChild("btn_yellow"), true);
    s.resolveList.clear();
    s.candidates.clear();
    for (const auto& p : shownParts())
        if (!equipped(*p)) {
            s.resolveList.push_back({p});
            s.candidates.push_back(p);
        }
    s.resolveList.push_back({});
    setText(getChild("txt_take_count"), lang("panel_parts_txt_count") + std::to_string(partsIn(s.resolveList)));
    setList(true);
}

// Lists unfitted parts that have been improved. Upgrade level 1 with remould level 0 is the
// starting state and is left out; upgrade 2 with remould 0, or upgrade 1 with remould 1, is
// listed.
void PartsPanel::buildRestore() {
    State& s = st();
    show(getChild("btn_red"), false);
    show(getChild("btn_yellow"), false);
    s.restoreList.clear();
    for (const auto& p : shownParts())
        if (!equipped(*p) && (p->serverData.remouldlevel() > 0 || p->serverData.upgradelevel() > 1))
            s.restoreList.push_back({p});
    setText(getChild("txt_num"), lang("panel_parts_txt_restore_count", static_cast<int>(s.restoreList.size())));
    setList(false);
}

void PartsPanel::setList(bool resolve) {
    if (!m_huadong) return;
    // Copied into the cell callback, so cells made for this tab go on drawing its entries even
    // after m_tab has changed.
    const Tab tab = m_tab;
    const char* cell = resolve ? RESOLVE_CELL : OWN_CELL;
    const engine::Size size = resolve ? engine::Size{RESOLVE_WIDTH, RESOLVE_HEIGHT} : engine::Size{OWN_WIDTH, OWN_HEIGHT};
    // Every line the region shows is made, the last one in part: a region that shows the top of
    // a fourth row tells the player the list goes on, where an undrawn band would end it.
    const int across = resolve ? 2 : 1;
    // With a region 500 high and cells 150 high, 500 / 150 = 3.33 is rounded up to 4 lines: 4
    // cells in one column, 8 in the two of the resolve tab. At least one line is made even if the
    // region has no height.
    const int live = across * std::max(1, static_cast<int>(std::ceil(m_huadong->contentSize().height / size.height)));
    List::CreateItemFunc make = [cell, size, tab] {
        return std::make_shared<LayoutCell>(cell, size, [tab](LayoutLoader::Group& row, const std::any& record, int) {
            // The pointer form of any_cast gives null for a record of another type instead of
            // throwing, and the row is then left undrawn.
            const auto* e = std::any_cast<Entry>(&record);
            if (!e) return;
            switch (tab) {
                case Tab::MyParts: PartsCells::myPart(&row, *e); break;
                case Tab::Resolve: PartsCells::resolvePart(&row, *e); break;
                case Tab::Restore: PartsCells::restorePart(&row, *e); break;
            }
        });
    };
    // Both callbacks ask entries() anew at every call, so a new filter or a rebuilt list is picked
    // up without replacing them. They hold this, so the list must be dropped before the panel
    // goes.
    List::GetDataFunc data = [this](int from, int to) { return listPage(entries(), from, to); };
    List::GetDataCountFunc count = [this] { return static_cast<int>(entries().size()); };
    List::OnTapFunc tap = [this](ListItem& item, int index, float x, float y) {
        if (instance() == this) onTap(index, x, y, item.view().get());
    };
    // Remembered for showMyParts, which may redraw in place only while the list holds own-part
    // cells.
    m_resolveCells = resolve;
    List::Options o = listOptions(m_huadong, size, live, across);
    o.create_item_func = make;
    o.get_data = data;
    o.get_data_count = count;
    o.onTap = tap;
    // When placeList returns false, the list in m_list is adjusted to the new columns and cell
    // size, and reset() comes last so that it works with these values.
    if (placeList(m_list, o)) return;
    m_list->setcowCount(across);
    m_list->setMaxDisplay(live);
    m_list->setItemWidth(size.width);
    m_list->setItemHeight(size.height);
    m_list->reset();
}

void PartsPanel::onTap(int index, float x, float y, engine::Node* cell) {
    const auto& list = entries();
    // Indexes count from 1, so index 1 is list[0]. The check covers an index that no longer fits
    // the current list.
    if (index < 1 || index > static_cast<int>(list.size())) return;
    // A copy, because the panels opened below could lead to a rebuild of the list it comes from.
    const Entry e = list[static_cast<size_t>(index - 1)];
    if (e.isbottom()) {
        GetGoodFromPanel::open(GET_GOOD_PANEL_TYPE_PART, this);
        return;
    }
    engine::Node* frame = at(cell, "parts_img_bg");
    // Just a tap within the picture frame opens the card; elsewhere on the row it is ignored,
    // which leaves the buttons to their own callbacks.
    if (!frame || !frame->cascadeBoundingBox().containsPoint({x, y})) return;
    PartsDetailPanel::open(e.part, nullptr, 2, 1, PartsDetailPanel::MODE_VIEW);
}

// Run by the part refresh event and by QualityResolve. Levels or fitting may have changed, so the
// lists are rebuilt and not just redrawn; the chosen filter is kept.
void PartsPanel::refresh() {
    if (!instance()) return;
    PartsPanel& p = *instance();
    switch (p.m_tab) {
        case Tab::MyParts:
            p.buildMyParts();
            p.showMyParts(false);
            break;
        case Tab::Resolve: p.buildResolve(); break;
        case Tab::Restore: p.buildRestore(); break;
    }
}

// Makes the ticks of the candidates follow the chosen qualities. With candidates of quality 2, 3
// and 3 and a choice of {3}, both 3s are ticked and the 2 is unticked, even if the player ticked
// it by hand. An empty choice unticks every candidate.
void PartsPanel::QualityResolve(const std::vector<int>& qualities) {
    for (const auto& c : st().candidates) {
        const std::string& id = c->serverData.id();
        const bool wanted = c->baseData && std::find(qualities.begin(), qualities.end(), c->baseData->quality) != qualities.end();
        if (wanted) {
            if (!selected(id)) st().selection.push_back(id);
        } else {
            unselect(id);
        }
    }
    // Redraws the check boxes. It has to stay after the loop, since buildResolve clears the
    // candidates being walked through.
    refresh();
}

void PartsPanel::CleanPartResolveList() { st().selection.clear(); }

// Keeps a later quality choice from ticking parts that are gone. Ids not among the candidates have
// no effect; the stored parts and the visible list are not changed here.
void PartsPanel::DecomposeParts(const std::vector<std::string>& ids) {
    auto& c = st().candidates;
    c.erase(std::remove_if(c.begin(), c.end(),
                           [&](const PartsOptData::Ptr& p) {
                               return std::find(ids.begin(), ids.end(), p->serverData.id()) != ids.end();
                           }),
            c.end());
}

void PartsPanel::preRestoreParts(const DseReductionPartsInfo& reply) {
    // Here zero means refusal. A reply that comes after the screen was closed is dropped.
    if (!instance() || !reply.sucess()) return;
    PartsRestoreShowPanel::open(reply, st().restoreId);
}

void PartsPanel::restoreParts(const DseReductionParts& reply) {
    if (!instance()) return;
    switch (reply.sucess()) {
        case 0:
            PartsRestoreShowPanel::close();
            // The restored part may also have been ticked on the resolve tab; that tick is taken
            // back. Results 1 to 3 show a text and leave both the tick and the restore panel as
            // they are.
            unselect(st().restoreId);
            GlobalSystem::toastKey("panel_restore_parts_0");
            break;
        case 1: GlobalSystem::toastKey("panel_tanbao_wind_word_1"); break;
        case 2: GlobalSystem::toastKey("panel_restore_parts_1"); break;
        case 3: GlobalSystem::toastKey("panel_restore_parts_2"); break;
        default: break;
    }
}

void PartsPanel::closing() {
    // Goes first because the list's callbacks hold this panel.
    dropList(m_list);
    PartsRestoreShowPanel::close();
    // The next opening starts on the player's own parts unless the flag is set again, and with
    // nothing ticked.
    st().showResolve = false;
    st().selection.clear();
    TutorialManager::CleanPanel();
    TutorialManager::RunStep();
}
