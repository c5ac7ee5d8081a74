/*
 * Runs the shipyard screen with its three tabs: building ships from owned blueprints, composing
 * blueprints from pieces, and researching blueprints into paper. selectTab leads into a tab: it
 * marks the buttons, then fill rewrites the tab's rows in the shared State, and setList creates or
 * redraws the List whose cells ShipyardCells draws. The lists read State through callbacks, so a
 * fill rewrites the rows before it touches the list. Taps change the selection or send requests,
 * and a new blueprint list from the server comes back through refresh. closing empties the rows
 * and the selection and drops the lists.
 */
#include "shipgrowth/ShipyardPanel.h"

#include "engine/Label.h"
#include "engine/Sprite.h"
#include "engine/Touch.h"
#include "engine/Widgets.h"
#include "frame/CanUseFlags.h"
#include "toolkit/Alerts.h"
#include "frame/AudioManager.h"
#include "frame/Config.h"
#include "frame/Config_LocaleText.h"
#include "frame/EventDefines.h"
#include "frame/EventManager.h"
#include "frame/SpriteHelpers.h"
#include "frame/Toasts.h"
#include "tutorial/TutorialManager.h"
#include "lineup/MarinePanel.h"
#include "player/PlayerOptData.h"
#include "shipgrowth/PaperPanel.h"
#include "shipgrowth/PaperSaleDataLib.h"
#include "shipgrowth/PaperSystem.h"
#include "shipgrowth/PaperTables.h"
#include "ships/LinkLabel.h"
#include "ships/ShipDataLib.h"
#include "ships/ShipChangePanel.h"
#include "ships/ShipOptData.h"
#include "ships/ShipSystem.h"
#include "ships/ShipViews.h"
#include "ships/ShipsDetailpanelB.h"
#include "ships/ShopSpyShipDitlPanel.h"
#include "toolkit/AlertFrame.h"
#include "toolkit/List.h"
#include "toolkit/LoadingFrame.h"
#include "shop/ShopSystem.h"
#include "toolkit/QualitySystem.h"
#include "toolkit/SceneSystem.h"
#include "tutorial/TutorialRegistry.h"

#include <algorithm>
#include <array>

using Config_LocaleText::lang;
using namespace ShipViews;

namespace {

constexpr engine::Color3B kSelected{255, 255, 255};
constexpr const char* kTabNormal = "#Note-the-normal_03.png";
constexpr const char* kTabPressed = "#Note-to-press_03.png";
constexpr const char* kShopBack = "#Send-more-spy_03.png";
constexpr const char* kComposable = "#game_paper_change_bg_green.png";
constexpr const char* kNotComposable = "#game_paper_change_black_bg.png";
constexpr const char* kTabWidgets[] = {"btn_1", "btn_2", "btn_3"};
constexpr const char* kTabLabels[] = {"panel_shipyard_shipbuild_btn_building_name_1",
                                      "panel_shipyard_shipbuild_btn_building_name_2",
                                      "panel_shipyard_shipbuild_btn_building_name_3"};
// The list container of each tab, and the one the exchange screen uses.
constexpr const char* kContainers[] = {"huadong3", "huadong4", "huadong2"};

// The research choice with its running totals, kept in step by addToSelection: copies is the sum
// of the counts in list, senior and junior are the paper those copies yield. A deselected
// blueprint stays in list with count 0, so copies, not list.empty(), tells whether anything is
// chosen.
struct Selection {
    int copies = 0;
    long long senior = 0;
    long long junior = 0;
    std::vector<SocketSender::PaperCount> list;
};

// Held outside the panel object because static methods and list callbacks use it without an
// instance. build, compose and research are the rows of the three tabs in display order; index n
// of a list means element n - 1 here.
struct State {
    std::vector<ShipyardPanel::BuildEntry> build;
    // Points at rows of PaperDataLib's table; the list does not own them.
    std::vector<const PaperRow*> compose;
    std::vector<int> research;
    Selection selection;
    std::array<bool, 4> filter{};  // grades A, B, C, D
    // Paper sums of the last research sent. The selection is emptied on sending, while Wind_Words
    // shows the sums only when the reply arrives.
    long long lastSenior = 0, lastJunior = 0;
    int tutorialIndex = 0;  // 1-based place of blueprint 105 in the build list, 0 without it
    // closing leaves this set, so opening the screen again adds no second refresh listener.
    bool listening = false;
};
State& st() {
    static State s;
    return s;
}

// The ship of a blueprint: the first ship row whose drawing is the blueprint.
const ShipRow* shipOf(int paperId) { return ShipDataLib::getShipDataByPaperId(paperId); }

// Two ships are of one class when their ids share the first three decimal digits.
bool sameClass(int a, int b) { return std::to_string(a).substr(0, 3) == std::to_string(b).substr(0, 3); }

// Compares the ship with each owned one by the leading digits: 10105 and 10120 are of one class
// through 101, 10205 is not. Null records are skipped.
bool ownsClassOf(int shipId) {
    for (const auto& r : ShipOptData::getShipList())
        if (r && sameClass(r->serverData.shipid(), shipId)) return true;
    return false;
}

// A blueprint without a record counts as 0 copies, so callers need no test of their own.
int ownedCount(int paperId) {
    const PaperOptData::Record* r = PaperOptData::getPaperById(paperId);
    return r ? r->serverData.count() : 0;
}

// Looks without adding an entry, unlike entryOf, so drawing a cell never changes the selection.
int selectedOf(int paperId) {
    for (const auto& e : st().selection.list)
        if (e.id == paperId) return e.count;
    return 0;
}

// Gives the entry for writing and adds one with count 0 when there is none. The reference points
// into the vector and can dangle after the next push_back, so it must be used at once, as
// addToSelection does.
SocketSender::PaperCount& entryOf(int paperId) {
    auto& list = st().selection.list;
    for (auto& e : list)
        if (e.id == paperId) return e;
    list.push_back({paperId, 0});
    return list.back();
}

// Adds `copies` (negative takes) of the blueprint to the selection and its paper sum.
void addToSelection(int paperId, int copies) {
    const PaperRow* row = PaperDataLib::getDataByPaperId(paperId);
    Selection& s = st().selection;
    // Count and copies change even when the blueprint has no table row or its quality no yield;
    // only the paper sums are then left alone. Nothing is clamped here: callers keep the count
    // between 0 and the owned copies.
    entryOf(paperId).count += copies;
    s.copies += copies;
    const PaperSaleRow* yield = row ? PaperSaleDataLib::getDataByQuality(row->quality) : nullptr;
    if (!yield) return;
    // Taking works by the same sum with a minus sign: -2 copies at a yield of 30 add -60. Type 1
    // goes to junior paper, any other type to senior. The widening comes before the product, so it
    // cannot overflow int.
    const long long paper = static_cast<long long>(copies) * yield->count;
    (yield->type == 1 ? s.junior : s.senior) += paper;
}

// Turns a list's range, counted from 1 with both ends included, into records, while at gets an
// index from 0. With 5 rows, 4 to 8 yields rows 4 and 5 through at(3) and at(4); a range beyond
// the end yields an empty vector.
std::vector<std::any> slice(int from, int to, int size, const std::function<std::any(int)>& at) {
    std::vector<std::any> out;
    for (int i = std::max(from, 1); i <= to && i <= size; ++i) out.push_back(at(i - 1));
    return out;
}

// Passes a null ship on as a null model, so callers can nest the ship lookup without a test.
const ShipModelRow* modelOf(const ShipRow* ship) {
    return ship ? ShipModelDataLib::getModelById(ship->modelId) : nullptr;
}

// A missing node counts as not hit, so the tap goes on to whatever the caller does for the rest of
// the cell.
bool inside(engine::Node* node, float x, float y) { return node && node->cascadeBoundingBox().containsPoint({x, y}); }

}  // namespace

// The drawing of the three kinds of cell.
struct ShipyardCells {
    // Draws one row of the build list. A scroll recycles rows, so both branches set the picture of
    // ship_bg and the visibility of the same widgets: a row that last showed the shop must get its
    // blueprint widgets back and lose the title.
    static void buildRow(LayoutLoader::Group& row, const ShipyardPanel::BuildEntry& e) {
        static constexpr const char* kRowWidgets[] = {"ship_name", "ship_img_bg", "ship_img", "ship_qua", "ship_type",
                                                      "paper_num", "num_bg", "txt_own", "btn_red"};
        if (e.shop) {
            for (const char* name : kRowWidgets) show(at(&row, name), false);
            setFrame(at(&row, "ship_bg"), kShopBack);
            engine::Node* title = at(&row, "til_title");
            setText(title, lang("panel_get_goods_txt_title_2"));
            show(title, true);
            return;
        }
        setFrame(at(&row, "ship_bg"), "#shipyard_shipbuild_bg.png");
        for (const char* name : kRowWidgets) show(at(&row, name), true);
        show(at(&row, "til_title"), false);
        const PaperOptData::Record* record = PaperOptData::getPaperById(e.paperId);
        const ShipRow* ship = shipOf(e.paperId);
        // The name takes the blueprint's quality, or the ship's when the record has no table row,
        // or 1 when there is neither. The background and the quality text below prefer the ship's
        // own quality.
        const int quality = record && record->baseData ? record->baseData->quality : ship ? ship->quality : 1;
        if (engine::Node* holder = at(&row, "ship_name")) {
            // Left-aligned from the holder, as the dock's rows write their names.
            auto block = nameBlock(ship ? ship->name : std::string(), quality, 300, 30, 24);
            holder->removeAllChildren();
            block->layer()->setPosition(0, 15);
            holder->addChild(block->layer());
        }
        auto back = smallBack(ship ? ship->quality : quality);
        replaceIn(at(&row, "ship_img_bg"), back);
        putShipPicture(at(&row, "ship_img"), modelOf(ship), back->contentSize().width - 15);
        setText(at(&row, "ship_qua"), "comment_1", lang("panel_paper_txt_comment_pinzhi", ship ? ship->quality : quality));
        if (engine::Node* type = replaceIn(at(&row, "ship_type"), GlobalSystem::getShipTypeIcon(ship ? ship->shipType : 0)))
            type->setScale(0.6f);
        setText(at(&row, "paper_num"),
                lang("panel_shipyard_shiptransform_txt_hva_transform", record ? record->serverData.count() : 0));
        setText(at(&row, "num_bg"), "need_coin", std::to_string(ship ? ship->produceCost : 0));
        engine::Node* own = at(&row, "txt_own");
        setText(own, lang("panel_shipyard_shipbuild_txt_own"));
        // Has to come after the loop that shows all widgets, because txt_own is one of them and
        // must stay hidden unless a ship of the class is owned.
        show(own, ship && ownsClassOf(ship->id));
        engine::Node* red = at(&row, "btn_red");
        setText(at(red, "btn_red"), "txt_name", lang("panel_shipyard_shipbuild_btn_building"));
        if (auto* b = toolkit::findWidget<engine::Button>(red, "btn_red")) {
            // The id is copied for the click handler, since e is only a reference for the time of
            // this draw. The panel is looked up at the click because it may be closed by then.
            const int paperId = e.paperId;
            b->onClicked([paperId](engine::Button&) {
                if (ShipyardPanel::instance()) ShipyardPanel::instance()->onBuild(paperId);
            });
        }
    }

    // The blueprint card of the compose cells: quality tint, frame and ship picture.
    static void card(engine::Node* cell, const PaperRow& row) {
        engine::Node* box = at(cell, "paper_box");
        if (!box) return;
        // A recycled cell still holds the card of its former row; without this the cards would
        // pile up.
        box->removeAllChildren();
        auto card = LayoutLoader::load(std::string(Config::LAYOUT_PATH) + ShipyardPanel::CARD_LAYOUT);
        const engine::Color3B colour = QualitySystem::getColorByQuality(row.quality).value_or(kWhite);
        setColor(at(card.get(), "light_box"), colour);
        if (auto frame = PaperPanel::getImgByQuality(row.quality)) replaceIn(at(card.get(), "ship_bg_img"), frame);
        putShipPicture(at(card.get(), "ship_img"), modelOf(ShipDataLib::getShipDataById(row.shipId)), 400);
        card->setScale(0.45f);
        card->setPosition(0, 2);
        box->addChild(card);
    }

    static void composeCell(LayoutLoader::Group& cell, const PaperRow* row) {
        // composable is a member of the panel, so without an open one the cell is left as it is.
        if (!row || !ShipyardPanel::instance()) return;
        // One answer drives the background and both stamps, so the blue and the red stamp are
        // never shown together.
        const bool ok = ShipyardPanel::instance()->composable(*row);
        card(&cell, *row);
        setFrame(at(&cell, "img_background"), ok ? kComposable : kNotComposable);
        if (engine::Node* type = replaceIn(at(&cell, "paper_type"), GlobalSystem::getShipTypeIcon(row->shipType)))
            type->setScale(0.6f);
        setText(at(&cell, "pinzhi"), "comment", lang("panel_paper_txt_comment_pinzhi", row->quality));
        engine::Node* name = at(&cell, "paper_name");
        setText(name, row->name);
        setColor(name, QualitySystem::getColorByQuality(row->quality).value_or(kWhite));
        show(at(&cell, "paper_duihuan"), false);
        show(at(&cell, "vip_bg"), false);
        show(at(&cell, "img_blue"), ok);
        show(at(&cell, "img_red"), !ok);
        setText(at(&cell, "img_blue"), "comment", lang("panel_paper_txt_show_comment_1"));
        setText(at(&cell, "img_red"), "comment", lang("panel_paper_txt_show_comment_2"));
        // The stamps' captions lean once per cell.
        for (const char* stamp : {"img_blue", "img_red"})
            if (engine::Node* word = at(at(&cell, stamp), "comment"); word && word->rotation() == 0) {
                // The rotation doubles as the mark that this cell is done. Without the test for 0
                // above, each redraw would push the caption down by another 12.
                word->setRotation(-15);
                word->setPositionY(word->position().y - 12);
            }
        show(at(&cell, "paper_hecheng"), true);
        // Reads like 7/20 for 7 owned pieces of 20 needed. Without a piece record the first number
        // is 0, and it is not capped, so 25/20 can appear.
        setText(at(&cell, "paper_hecheng"), "comment",
                lang("panel_paper_txt_show_comment_jindu") +
                    std::to_string(PaperOptData::getPiecePaperListById(row->pieceId).value_or(0)) + "/" +
                    std::to_string(row->pieceCount));
    }

    static void researchCell(LayoutLoader::Group& cell, int paperId) {
        const PaperOptData::Record* record = PaperOptData::getPaperById(paperId);
        const PaperRow* row = record ? record->baseData : nullptr;
        if (!row) return;
        engine::Node* top = at(&cell, "top_ui");
        // Scale 1 marks a cell not prepared yet; later draws find 0.6 and skip this. 1 / 0.6 is
        // about 1.67, which cancels the cell's own 0.6 for the three widgets.
        if (cell.scale() == 1) {
            // The cell is drawn at 0.6 scale; its number, type and name read at full size.
            cell.setScale(0.6f);
            for (const char* name : {"number", "ship_type", "ship_name"})
                if (engine::Node* n = at(top, name)) n->setScale(1 / 0.6f);
        }
        const engine::Color3B colour = QualitySystem::getColorByQuality(row->quality).value_or(kWhite);
        setColor(at(&cell, "light_box"), colour);
        engine::Node* name = at(top, "ship_name");
        setText(name, row->name);
        setColor(name, colour);
        if (engine::Node* type = replaceIn(at(top, "ship_type"), GlobalSystem::getShipTypeIcon(row->shipType)))
            type->setScale(0.6f);
        if (auto frame = PaperPanel::getImgByQuality(row->quality)) replaceIn(at(&cell, "ship_bg_img"), frame);
        putShipPicture(at(&cell, "ship_img"), modelOf(ShipDataLib::getShipDataById(row->shipId)), 400);
        // What is left of the owned copies after the selection: 5 owned with 2 selected shows 3
        // and the minus button, and with all 5 selected the chosen mark replaces the number. Since
        // this is worked out only while drawing, each change of the selection needs a redraw of
        // the list.
        const int left = record->serverData.count() - selectedOf(paperId);
        engine::Node* number = at(top, "number");
        setText(number, "number", std::to_string(left));
        show(number, left > 0);
        show(at(top, "choose_img"), left <= 0);
        show(at(top, "btn_sub"), selectedOf(paperId) > 0);
        if (auto* sub = toolkit::findWidget<engine::Button>(at(top, "btn_sub"), "btn")) {
            sub->onClicked([paperId](engine::Button&) { ShipyardPanel::onClickSub(paperId); });
        }
    }
};

// --- the screen -------------------------------------------------------------------------------

void ShipyardPanel::load() {
    SinglePanel::load();
    // Drops rows, selection and the listening flag together, so the next setUp adds its refresh
    // listener.
    st() = State{};
    // The row is resolved each time the tutorial asks: 2 means the row of the tutorial blueprint,
    // any other number the first row. The answer is null while there is no such item.
    TutorialRegistry::registerTarget(TutorialRegistry::names::ShipyardBlueprint, [](int row) -> engine::Node* {
        ListItem* item = row == 2 ? getGuidestep_2() : getGuidestep();
        return item ? item->view().get() : nullptr;
    });
    TutorialRegistry::registerAction(TutorialRegistry::names::CloseShipyard, [](int) { onCloseBtnClicked(); });
}

void ShipyardPanel::open(std::optional<int> tab, int panelType, bool shortAtlas) {
    // When openOne reports false, neither the tutorial step nor the tab change takes place.
    if (!openOne(panelType, shortAtlas)) return;
    TutorialManager::RunStep();
    // The constructor has already selected the build tab, so without a value the screen stays
    // there.
    if (tab) gotoChannel(*tab);
}

namespace {
std::vector<std::string> atlases(bool shortAtlas) {
    if (shortAtlas) return {"shop_spy_hav_one/shop_spy_hav_one", "shipyard_shipbuild/shipyard_shipbuild"};
    return {"paper_ship_item/paper_ship_item", "shop_spy_hav_one/shop_spy_hav_one",
            "shipyard_shipbuild/shipyard_shipbuild", "shop_goods/shop_goods"};
}
}  // namespace

ShipyardPanel::ShipyardPanel(int panelType, bool shortAtlas) : SinglePanel(LAYOUT, panelType, atlases(shortAtlas)) {
    // Touch is switched on again here; onBuildTap switches it off before it leaves for the shop.
    SceneSystem::setAllTouchEnable(true);
    setShadowClose(false);
    setUp();
}

void ShipyardPanel::setUp() {
    for (int i = 0; i < 3; ++i) {
        engine::Node* group = need(kTabWidgets[i]);
        auto* button = toolkit::findWidget<engine::Button>(group, "btn");
        setText(button, "txt_name", lang(kTabLabels[i]));
        setColor(at(button, "txt_name"), kSelected);
        show(at(group, "flag"), false);
        if (!button) continue;
        button->setImages(kTabNormal, kTabPressed, kTabPressed);
        // Tabs count from 1 and the widget arrays from 0, so btn_1 belongs to BUILD, btn_2 to
        // COMPOSE and btn_3 to RESEARCH.
        const Tab tab = static_cast<Tab>(i + 1);
        onClicked(button, [this, tab] { selectTab(tab); });
    }
    show(getChild("btn_4"), false);
    onClicked(need<engine::Button>("btn_close"), [] { onCloseBtnClicked(); });

    // The research buttons, compose-all and the way to the exchange screen.
    setText(need("btn_shanxuan"), "comment", lang("panel_paper_btn_chose"));
    onClicked(toolkit::findWidget<engine::Button>(getChild("btn_shanxuan"), "btn"), [] {
        if (!instance()) return;
        // Selection and grades are emptied before the popup opens, so a confirm chooses by the
        // ticked grades alone and adds nothing to an older choice.
        instance()->clearSelection();
        PaperSystem::openQualityPanel();
    });
    setText(need("btn_red"), "txt_name", lang("panel_paper_btn_yanjiu"));
    onClicked(toolkit::findWidget<engine::Button>(getChild("btn_red"), "btn_red"), [this] { onResearch(); });
    setText(need("btn_blue"), "txt_name", lang("panel_paper_btn_cancle"));
    onClicked(toolkit::findWidget<engine::Button>(getChild("btn_blue"), "btn_blue"), [this] {
        // With nothing selected there is nothing to undo, and the refill below would only send the
        // list back to its top.
        if (st().selection.copies <= 0) return;
        clearSelection();
        fillResearch(false);
        refresShowTxt();
    });
    setText(need("btn_charge"), "comment", lang("panel_paper_btn_charge"));
    onClicked(toolkit::findWidget<engine::Button>(getChild("btn_charge"), "btn"), [this] { onCharge(); });
    setText(need("btn_all"), "txt_name", lang("panel_paper_all_hc"));
    onClicked(toolkit::findWidget<engine::Button>(getChild("btn_all"), "btn_red"),
              [] { SocketSender::ChargePaper(0, false); });

    ShipViews::addAtlasLink(layout(), 200, [] { return instance() != nullptr; });
    engine::Node* change = need("panel_paper_change");
    for (const char* name : {"number", "dj_img", "gj_img"}) show(at(change, name), false);
    for (const char* name : kContainers) sizeListRegion(need(name));
    show(getChild("huadong1"), false);

    // The listener captures no panel and refresh tests for an open one itself, so it may outlive
    // this panel and serve later openings.
    if (!st().listening) {
        st().listening = true;
        EventManager::addEventListener(EventDefines::EVENT_PAPER_REFRESH, [] { refresh(); });
    }
    // Comes last because it creates the first list, in a container that must already have been
    // sized above.
    selectTab(BUILD);
}

void ShipyardPanel::markTabs() {
    for (int i = 0; i < 3; ++i) {
        auto* button = toolkit::findWidget<engine::Button>(getChild(kTabWidgets[i]), "btn");
        // The open tab's button is disabled. A second tap on the research tab would otherwise run
        // selectTab again and wipe the selection.
        if (button) button->setEnabled(i + 1 != m_tab);
    }
    for (int i = 0; i < 3; ++i) show(getChild(kContainers[i]), i + 1 == m_tab);
    show(getChild("btn_all"), m_tab == COMPOSE);
    for (const char* name : {"btn_charge", "btn_shanxuan", "btn_red", "btn_blue", "panel_paper_decom"})
        show(getChild(name), m_tab == RESEARCH);
    engine::Node* change = getChild("panel_paper_change");
    show(change, m_tab != RESEARCH);
    show(at(change, "comment"), false);
}

void ShipyardPanel::gotoChannel(int tab) {
    // The range test comes before the cast, so only 1 to 3 ever becomes a Tab; other numbers are
    // ignored.
    if (!instance() || tab < BUILD || tab > RESEARCH) return;
    instance()->selectTab(static_cast<Tab>(tab));
}

void ShipyardPanel::selectTab(Tab tab) {
    // The selection is emptied on entering the research tab, ahead of the fill, because the cells
    // draw their counts from it. Leaving the tab does not touch it.
    if (tab == RESEARCH) clearSelection();
    // markTabs and fill both go by m_tab, so it is set before them.
    m_tab = tab;
    markTabs();
    // Runs before the fill, since fillBuild may put the label up again for a player without
    // blueprints.
    showNoPaper(false);
    fill(false);
    if (tab == RESEARCH) refresShowTxt();
}

std::shared_ptr<List>& ShipyardPanel::listOf(Tab tab) { return m_lists[tab - 1]; }

List* ShipyardPanel::list() const { return m_lists[m_tab - 1].get(); }

void ShipyardPanel::fill(bool inPlace) {
    switch (m_tab) {
        // The build tab takes no inPlace: each fill starts its list from the top again.
        case BUILD: fillBuild(); break;
        case COMPOSE: fillCompose(inPlace); break;
        case RESEARCH: fillResearch(inPlace); break;
    }
}

namespace {

// Creates the tab's list in its container, or points it at new data; rebuilt from the top unless
// kept in place.
void setList(std::shared_ptr<List>& list, engine::Node* container, int columns, int live, float width, float height,
             List::CreateItemFunc make, List::GetDataFunc data, List::GetDataCountFunc count, List::OnTapFunc tap,
             bool inPlace) {
    if (!container) return;
    // The callbacks are handed over only when a list is made. They read the shared State when
    // called, so later fills just change the rows and redraw. A destroyed list cannot be reused
    // and is made anew.
    if (!list || list->destroyed()) {
        List::Options o = listOptions(container, {width, height}, live, columns, ShipyardPanel::CELL_GAP);
        o.create_item_func = std::move(make);
        o.get_data = std::move(data);
        o.get_data_count = std::move(count);
        o.onTap = std::move(tap);
        list = List::create(o);
        return;
    }
    if (inPlace) {
        list->updateCurrentItems();
        return;
    }
    list->reset();
}

}  // namespace

void ShipyardPanel::fillBuild() {
    State& s = st();
    s.build.clear();
    s.tutorialIndex = 0;
    for (const auto& r : PaperOptData::getPaperList()) {
        s.build.push_back({r.serverData.id(), false});
        // The size just after push_back is the row's place counted from 1, as the list counts: as
        // the third blueprint it gets 3. The shop row is added behind it and cannot shift it.
        if (r.serverData.id() == TUTORIAL_PAPER) s.tutorialIndex = static_cast<int>(s.build.size());
    }
    // Taken before the shop row goes in, because from then on the list is never empty.
    const bool none = s.build.empty();
    s.build.push_back({0, true});
    List::CreateItemFunc make = [] {
        return std::make_shared<LayoutCell>(BUILD_ROW_LAYOUT, engine::Size{BUILD_ROW_WIDTH, BUILD_ROW_HEIGHT},
                                            [](LayoutLoader::Group& row, const std::any& record, int) {
                                                const auto* e = std::any_cast<BuildEntry>(&record);
                                                if (!e) return;
                                                ShipyardCells::buildRow(row, *e);
                                            });
    };
    List::GetDataFunc data = [](int from, int to) {
        const auto& b = st().build;
        // The row is wrapped as the exact type that the draw callback casts to. With another type
        // any_cast would yield null and the row would stay undrawn.
        return slice(from, to, static_cast<int>(b.size()), [&b](int i) { return std::any(b[static_cast<size_t>(i)]); });
    };
    List::GetDataCountFunc count = [] { return static_cast<int>(st().build.size()); };
    List::OnTapFunc tap = [this](ListItem& item, int index, float x, float y) {
        // The captured panel pointer is only compared at first; it is used once it proves to be
        // the panel that is open now.
        if (instance() == this) onBuildTap(item, index, x, y);
    };
    setList(listOf(BUILD), getChild("huadong3"), 1, 4, BUILD_ROW_WIDTH, BUILD_ROW_HEIGHT, make, data, count, tap, false);
    showNoPaper(none);
    // Must follow setList, because the roll works on the list made there. It applies only in the
    // lvl_10 branch of the tutorial.
    if (s.tutorialIndex > 0 && TutorialManager::state().branch_type == TutorialManager::lvl_10)
        rollListByindex();
}

bool ShipyardPanel::composable(const PaperRow& row) const {
    // Having exactly the needed number is enough; without a piece record the amount is 0.
    return PaperOptData::getPiecePaperListById(row.pieceId).value_or(0) >= row.pieceCount;
}

void ShipyardPanel::fillCompose(bool inPlace) {
    State& s = st();
    s.compose.clear();
    // Walks the ids from 1 and stops at the first one missing, so blueprint ids have to run
    // without a gap to be listed. The piece lookup tests for a record, not an amount: a blueprint
    // with a record of 0 pieces is still shown.
    for (int id = 1; const PaperRow* row = PaperDataLib::getDataByPaperId(id); ++id)
        if (row->pieceId > 0 && PaperOptData::getPiecePaperListById(row->pieceId)) s.compose.push_back(row);
    // Composable blueprints come first, then the lower order; equal ones keep their id order
    // because the sort is stable. Take A with order 1 but too few pieces, and B with 5 and C with
    // 3, both composable: the result is C, B, A.
    std::stable_sort(s.compose.begin(), s.compose.end(), [this](const PaperRow* a, const PaperRow* b) {
        const bool ca = composable(*a), cb = composable(*b);
        if (ca != cb) return ca;
        return a->order < b->order;
    });
    List::CreateItemFunc make = [] {
        return std::make_shared<LayoutCell>(COMPOSE_CELL_LAYOUT, engine::Size{COMPOSE_CELL_WIDTH, COMPOSE_CELL_HEIGHT},
                                            [](LayoutLoader::Group& cell, const std::any& record, int) {
                                                if (const auto* r = std::any_cast<const PaperRow*>(&record))
                                                    ShipyardCells::composeCell(cell, *r);
                                            });
    };
    List::GetDataFunc data = [](int from, int to) {
        const auto& c = st().compose;
        return slice(from, to, static_cast<int>(c.size()), [&c](int i) { return std::any(c[static_cast<size_t>(i)]); });
    };
    List::GetDataCountFunc count = [] { return static_cast<int>(st().compose.size()); };
    List::OnTapFunc tap = [this](ListItem& item, int index, float x, float y) {
        if (instance() == this) onComposeTap(item, index, x, y);
    };
    setList(listOf(COMPOSE), getChild("huadong4"), 2, 8, COMPOSE_CELL_WIDTH, COMPOSE_CELL_HEIGHT, make, data, count,
            tap, inPlace);
}

void ShipyardPanel::fillResearch(bool inPlace) {
    State& s = st();
    s.research.clear();
    // Only ids are kept. The cells look up record and selection while drawing, so new blueprint
    // data leaves no stale pointer in this list.
    for (const auto& r : PaperOptData::getPaperList()) s.research.push_back(r.serverData.id());
    List::CreateItemFunc make = [] {
        return std::make_shared<LayoutCell>(RESEARCH_CELL_LAYOUT,
                                            engine::Size{RESEARCH_CELL_WIDTH, RESEARCH_CELL_HEIGHT},
                                            [](LayoutLoader::Group& cell, const std::any& record, int) {
                                                if (const auto* id = std::any_cast<int>(&record))
                                                    ShipyardCells::researchCell(cell, *id);
                                            });
    };
    List::GetDataFunc data = [](int from, int to) {
        const auto& r = st().research;
        return slice(from, to, static_cast<int>(r.size()), [&r](int i) { return std::any(r[static_cast<size_t>(i)]); });
    };
    List::GetDataCountFunc count = [] { return static_cast<int>(st().research.size()); };
    List::OnTapFunc tap = [this](ListItem& item, int index, float x, float y) {
        if (instance() == this) onResearchTap(item, index, x, y);
    };
    setList(listOf(RESEARCH), getChild("huadong2"), 3, 9, RESEARCH_CELL_WIDTH, RESEARCH_CELL_HEIGHT, make, data, count,
            tap, inPlace);
}

void ShipyardPanel::showNoPaper(bool on) {
    // The old label goes first in either case, so repeated calls never stack two of them.
    if (m_noPaper) m_noPaper->removeFromParent();
    m_noPaper.reset();
    if (!on || !layout()) return;
    auto label = engine::Label::create(lang("panel_shipyard_shipbuild_txt_nopaper"), "", 24, {600, 40},
                                       engine::TextAlign::Center);
    label->setName("txt_nopaper");
    label->setPosition(0, 60);
    layout()->addChild(label);
    m_noPaper = label;
}

void ShipyardPanel::refresh() {
    if (!instance()) return;
    // Called whenever a new blueprint list has been stored. Filling in place spares the player a
    // jump to the top in the compose and research tabs.
    instance()->fill(true);
    if (instance()->m_tab == RESEARCH) refresShowTxt();
    show(at(instance()->getChild("btn_2"), "flag"), CanUseSystem::getShipUseFlag());
}

// --- build ------------------------------------------------------------------------------------

void ShipyardPanel::onBuildTap(ListItem& item, int index, float x, float y) {
    const auto& b = st().build;
    // The index counts from 1 and is checked against the current rows, which a refill may have
    // shortened.
    if (index < 1 || index > static_cast<int>(b.size())) return;
    const BuildEntry e = b[static_cast<size_t>(index - 1)];
    if (e.shop) {
        SceneSystem::setAllTouchEnable(false);
        // The shipyard is closed first, which clears its rows and selection, and only then is the
        // shop opened.
        onCloseBtnClicked();
        ShopSystem::openShop();
        return;
    }
    // Only the ship picture leads to the details; a tap elsewhere on the row does nothing here,
    // and the build button has its own handler.
    if (!inside(at(item.view().get(), "ship_img_bg"), x, y)) return;
    const PaperRow* row = PaperDataLib::getDataByPaperId(e.paperId);
    if (!row) return;
    LoadingFrame_NoImg_Show();
    ShopSpyShipDitlPanel::open(row->shipId);
}

void ShipyardPanel::onBuild(int paperId) {
    const ShipRow* ship = shipOf(paperId);
    // The checks run from hard to soft: a copy and a known ship, then gold, where the exact cost
    // is enough, then the question about a ship of the same class. A failed check ends in a toast
    // and sends nothing.
    if (ownedCount(paperId) < 1 || !ship) {
        Wind_Words(WORDS_BUILD, std::nullopt);
        return;
    }
    if (ship->produceCost > PlayerOptData::getGold()) {
        GlobalSystem::toastKey("panel_shipyard_shipbuild_txt_windword_5");
        return;
    }
    // Holds only the id, so the alert can run it later whatever has become of the panel.
    auto build = [paperId] { ShipSystem::OpenShipGet(paperId); };
    // Below SAME_CLASS_ALERT_LEVEL the player is not asked and the ship is built at once.
    if (ownsClassOf(ship->id) && PlayerOptData::getLevel() >= SAME_CLASS_ALERT_LEVEL) {
        GlobalSystem::alertNormal(lang("panel_shipyard_shipbuild_txt_windword_8", ship->name), build);
        return;
    }
    build();
}

void ShipyardPanel::Wind_Words(int kind, std::optional<int> res) {
    // Up to and including WORDS_LEVEL the player gets no toast from here, for research results
    // either.
    if (PlayerOptData::getLevel() <= WORDS_LEVEL) return;
    // res plays no part for research: the text gives the sums that sendResearch put aside.
    if (kind == WORDS_RESEARCH) {
        GlobalSystem::toast(lang("panel_PaperPanel_txt_windword_0_1", st().lastSenior) + "\n" +
                            lang("panel_PaperPanel_txt_windword_0_2", st().lastJunior));
        return;
    }
    if (kind != WORDS_BUILD) return;
    if (!res) return GlobalSystem::toastKey("panel_shipyard_shipbuild_txt_windword_1");
    if (*res < 0 || *res > 5) return;
    // The results 0 to 5 map to the texts 2 to 7: a res of 3 shows text 5, the one onBuild uses
    // when gold is short. Text 1 stands for a call without a result.
    GlobalSystem::toastKey("panel_shipyard_shipbuild_txt_windword_" + std::to_string(*res + 2));
}

// Looked up in the live list when asked: a refresh of the list replaces its rows, and rows filled
// while the list is being made or recycled by a scroll are only then where the list holds them.
ListItem* ShipyardPanel::getGuidestep() {
    return instance() && instance()->m_lists[0] ? instance()->m_lists[0]->getItemAt(1) : nullptr;
}
ListItem* ShipyardPanel::getGuidestep_2() {
    // An index of 0 means the tutorial blueprint is not in the build list, so there is no row to
    // point at.
    if (!instance() || !instance()->m_lists[0] || st().tutorialIndex <= 0) return nullptr;
    return instance()->m_lists[0]->getItemAt(st().tutorialIndex);
}

void ShipyardPanel::rollListByindex() {
    if (instance() && instance()->m_lists[0] && st().tutorialIndex > 0) instance()->m_lists[0]->rollListByindex(st().tutorialIndex);
}

// --- compose ----------------------------------------------------------------------------------

void ShipyardPanel::onComposeTap(ListItem& item, int index, float x, float y) {
    const auto& c = st().compose;
    if (index < 1 || index > static_cast<int>(c.size())) return;
    const PaperRow* row = c[static_cast<size_t>(index - 1)];
    // The picture is tested first and returns, so looking at a ship never composes its blueprint.
    // The rest of the cell acts as the compose button.
    if (inside(at(item.view().get(), "paper_box"), x, y)) {
        LoadingFrame_NoImg_Show();
        ShopSpyShipDitlPanel::open(row->shipId);
        return;
    }
    // The pieces are counted again at the tap; a cell that is short of them ignores it.
    if (composable(*row)) SocketSender::ChargePaper(row->id, false);
}

// --- research ---------------------------------------------------------------------------------

void ShipyardPanel::onResearchTap(ListItem&, int index, float, float) {
    const auto& r = st().research;
    if (index < 1 || index > static_cast<int>(r.size())) return;
    onClickFjItem(r[static_cast<size_t>(index - 1)]);
}

void ShipyardPanel::onClickFjItem(int paperId) {
    if (!instance()) return;
    AudioManager::playSound(AudioManager::SOUND_BTN);
    const int owned = ownedCount(paperId);
    const int selected = selectedOf(paperId);
    // With 3 copies owned, taps select 1, 2 and 3, and the fourth goes back to 0. Testing with >=
    // also covers an owned count that has dropped below the selection since.
    if (selected >= owned) {
        // All copies were selected: the cell's whole selection goes.
        addToSelection(paperId, -selected);
    } else {
        addToSelection(paperId, 1);
    }
    // The cells show what is left after the selection, so they are redrawn in place, and the sums
    // after them.
    if (instance()->m_lists[2]) instance()->m_lists[2]->updateCurrentItems();
    refresShowTxt();
}

void ShipyardPanel::onClickSub(int paperId) {
    // The test keeps the count from falling below 0, as addToSelection would take the copy
    // regardless.
    if (!instance() || selectedOf(paperId) <= 0) return;
    addToSelection(paperId, -1);
    if (instance()->m_lists[2]) instance()->m_lists[2]->updateCurrentItems();
    refresShowTxt();
}

void ShipyardPanel::setquality(int grade, bool on) {
    // A grade outside 0 to 3 is ignored, which keeps the array access in range.
    if (grade >= 0 && grade < 4) st().filter[static_cast<size_t>(grade)] = on;
}
bool ShipyardPanel::getquality(int grade) { return grade >= 0 && grade < 4 && st().filter[static_cast<size_t>(grade)]; }

void ShipyardPanel::doChooseByQuality() {
    if (!instance()) return;
    for (int paperId : st().research) {
        const PaperOptData::Record* r = PaperOptData::getPaperById(paperId);
        if (!r || !r->baseData) continue;
        // Quality 4 reads filter 0 and quality 1 reads filter 3. Quality 6 would give index -2, so
        // the range test has to stand before the array access.
        const int quality = r->baseData->quality;
        // Grades A to D stand for qualities 4 down to 1; 5 and 6 are never chosen by grade.
        if (quality < 1 || quality > 4 || !st().filter[static_cast<size_t>(4 - quality)]) continue;
        // Adds just the copies not selected yet: 5 owned with 2 selected adds 3, and a fully
        // selected blueprint adds 0. Running this twice therefore counts nothing double.
        addToSelection(paperId, r->serverData.count() - selectedOf(paperId));
    }
    instance()->fillResearch(false);
    refresShowTxt();
}

void ShipyardPanel::refresShowTxt() {
    if (!instance()) return;
    engine::Node* decom = instance()->getChild("panel_paper_decom");
    // Only prints the stored sums, so it has to be called after every change of the selection.
    const Selection& s = st().selection;
    setText(decom, "comment_1", lang("panel_paper_decom_txt_chose") + lang("panel_paper_decom_txt_zhang", s.copies));
    setText(decom, "comment_2", lang("panel_paper_decom_txt_vip"));
    setText(decom, "comment_3", lang("panel_paper_decom_txt_zhang", s.senior));
    setText(decom, "comment_4", lang("panel_paper_decom_txt_zhang", s.junior));
}

void ShipyardPanel::clearSelection() {
    // Changes the data alone; redrawing the cells and the sums is left to the caller.
    st().selection = Selection{};
    st().filter.fill(false);
}

void ShipyardPanel::onResearch() {
    const auto& list = st().selection.list;
    if (list.empty()) return;
    // The counts are added up because deselected blueprints remain as entries of 0: a list that is
    // not empty can still hold nothing to send, and is then cleared below.
    int all = 0, top = 0;
    for (const auto& e : list) {
        all += e.count;
        const PaperRow* row = PaperDataLib::getDataByPaperId(e.id);
        if (row && row->quality == QualitySystem::QUALITY_S) top += e.count;
    }
    if (all <= 0) {
        st().selection.list.clear();
        return;
    }
    // Copies of quality S need a confirmation. With 2 of them among 10 chosen, the alert names 2,
    // and agreeing sends all 10.
    if (top > 0) {
        AlertFrame::open(lang("panel_shipyard_shipbuild_txt_windword_9", top), lang("panel_paper_btn_yanjiu"),
                         lang("panel_paper_btn_cancle"), [] {
                             // The panel may have closed while the alert was up, so it is looked
                             // up again. What goes out is the selection as it stands at that
                             // moment.
                             if (instance()) instance()->sendResearch();
                         });
        return;
    }
    sendResearch();
}

void ShipyardPanel::sendResearch() {
    State& s = st();
    s.filter.fill(false);
    // Sums and list are saved before the selection is emptied: the sums for the toast on the
    // reply, the list for the request below. As the selection is empty from then on, a second
    // press of the button finds nothing to send.
    s.lastSenior = s.selection.senior;
    s.lastJunior = s.selection.junior;
    const auto list = s.selection.list;
    s.selection = Selection{};
    PaperSystem::SetSalePaper(list);
}

void ShipyardPanel::onCharge() {
    // With the exchange screen already open, closing the shipyard is enough. Otherwise the data is
    // requested first, and the screen opens on the piece-list reply.
    if (PaperSystem::open()) {
        onCloseBtnClicked();
        return;
    }
    PaperSystem::requestExchange();
}

// --- accessors ----------------------------------------------------------------------------------

const std::vector<ShipyardPanel::BuildEntry>& ShipyardPanel::buildList() const { return st().build; }
// Like the other list accessors, returns a reference into the shared State, so the next fill or
// closing changes what the caller sees.
const std::vector<const PaperRow*>& ShipyardPanel::composeList() const { return st().compose; }
const std::vector<int>& ShipyardPanel::researchList() const { return st().research; }
const std::vector<SocketSender::PaperCount>& ShipyardPanel::selection() const { return st().selection.list; }
int ShipyardPanel::selectedCopies() const { return st().selection.copies; }
long long ShipyardPanel::seniorSum() const { return st().selection.senior; }
long long ShipyardPanel::juniorSum() const { return st().selection.junior; }

// --- closing ----------------------------------------------------------------------------------

void ShipyardPanel::onCloseBtnClicked() {
    if (!instance()) return;
    instance()->closePanel();
    if (ShipsDetailpanelB::getIsFromChangePanel()) {
        // The flag is cleared before the change panel opens again, so it counts for one close only
        // and the next one returns to MarinePanel.
        ShipsDetailpanelB::setIsFromChangePanel(false);
        ShipsDetailpanelB::reOpenChangePanel();
    } else {
        MarinePanel::returnFromShipyard();
    }
}

void ShipyardPanel::closing() {
    // The lists go before the rows, because their callbacks read the rows cleared below.
    for (auto& l : m_lists) l.reset();
    State& s = st();
    s.build.clear();
    s.compose.clear();
    s.research.clear();
    // lastSenior and lastJunior are left alone, so a research reply that arrives after closing can
    // still show its sums.
    s.selection = Selection{};
    s.filter.fill(false);
    s.tutorialIndex = 0;
    showNoPaper(false);
    ShipSystem::SetShipSystem_Open(std::nullopt);
    PaperOptData::clearPieceChargeCountreferData();
    // Withdraws the request for the exchange screen, so a piece-list reply that comes late does
    // not open it after the shipyard has gone.
    PaperSystem::SetOpen(false);
    TutorialManager::CleanPanel();
    TutorialManager::RunStep();
}
