/*
 * Draws the formation view into a container it is given and turns taps and drags there into
 * requests to the server. init() reads the saved arrangement and builds the widgets once per
 * container; afterwards updateUI() repaints the details and the list, and refresh() repaints the
 * ships. Everything hangs on one State whose container pointer doubles as the drawn flag, so the
 * button callbacks and the public redraw functions check it first. A drop changes the local
 * positions at once, while use and level-up only send a request and leave the screen alone until
 * updateUI() runs again.
 */
#include "lineup/FormationPanel.h"

#include "campaign/StageDataLib.h"
#include "engine/Action.h"
#include "engine/Widgets.h"
#include "frame/ColorLabel.h"
#include "frame/Config.h"
#include "frame/Config_LocaleText.h"
#include "frame/EventDefines.h"
#include "frame/EventManager.h"
#include "frame/FileManager.h"
#include "frame/SpriteHelpers.h"
#include "lineup/FormationOptData.h"
#include "lineup/FormationPopups.h"
#include "lineup/FormationTables.h"
#include "lineup/LineupRequests.h"
#include "lineup/MarinePanel.h"
#include "player/ItemDataLib.h"
#include "player/PlayerOptData.h"
#include "ships/ShipDataLib.h"
#include "ships/ShipOptData.h"
#include "ships/ShipSystem.h"
#include "ships/ShipViews.h"
#include "toolkit/BasePanel.h"
#include "toolkit/List.h"
#include "toolkit/QualitySystem.h"
#include "toolkit/RulesPopup.h"
#include "toolkit/TouchRules.h"

#include <algorithm>
#include <memory>

using Config_LocaleText::lang;
using namespace ShipViews;

namespace FormationPanel {

namespace {

constexpr engine::Color3B kGreen{101, 229, 110};
constexpr engine::Color3B kNameGreen{2, 254, 45};
constexpr engine::Color3B kHintGreen{92, 237, 47};
constexpr engine::Color3B kOrange{255, 128, 51};
constexpr engine::Color3B kLightGrey{222, 222, 222};
constexpr engine::Color3B kRed{255, 0, 0};
constexpr engine::Color3B kBrightGreen{0, 255, 0};
constexpr engine::Size kSlotSize{150, 100};
constexpr float kCellWidth = 235.45f, kCellHeight = 125;
constexpr const char* kCellLayout = "panel_formation_item";

// Two numberings meet here. positions is indexed by battle position minus 1, with an empty string
// for a free place, while homes and draggedSlot go by screen slot; SLOT_POSITIONS converts from
// slot to position. The node pointers are borrowed from the container's tree, so they must be
// dropped together with it.
struct State {
    engine::Node* container = nullptr;
    std::array<std::string, 8> positions;
    int shown = 0;
    std::shared_ptr<List> list;
    std::array<engine::Vec2, 8> homes{};
    engine::Node* dragged = nullptr;
    int draggedSlot = 0;
    // Outlives closePanel(), so that drawing the view again does not register the refresh listener
    // a second time.
    bool listening = false;
};
State& st() {
    static State s;
    return s;
}

// Null while nothing is drawn, as is updateWin().
engine::Node* win() { return st().container ? at(st().container, "shipWindow") : nullptr; }
engine::Node* updateWin() { return st().container ? at(st().container, "updateWindow") : nullptr; }

// Entry i is battle position i + 1. The active list must not hold more than the eight entries of
// positions; a shorter one leaves the later places as they were.
void readPositions() {
    const auto& active = ShipOptData::getActiveShipList();
    for (size_t i = 0; i < active.size(); ++i) st().positions[i] = active[i] ? active[i]->serverData.id() : std::string();
}

// The request takes the places in battle order, with "0" for a free one: ship "7" alone at
// position 2 goes out as 0, 7, 0, 0, 0, 0, 0, 0.
std::vector<std::string> wireList(const std::array<std::string, 8>& positions) {
    std::vector<std::string> ids;
    for (const std::string& id : positions) ids.push_back(id.empty() ? "0" : id);
    return ids;
}

// Line-up ships that stand at no position go to the first free ones, and the server is told.
void completeArrangement() {
    const auto& fleet = ShipOptData::getSoliderList();
    const auto filled = std::count_if(st().positions.begin(), st().positions.end(), [](const std::string& s) { return !s.empty(); });
    // Cheap exit when as many places are filled as the line-up has entries. With A at position 1,
    // B at position 3 and a fleet of A, B and C, two is less than three, so C is found missing and
    // takes position 2.
    if (static_cast<size_t>(filled) >= fleet.size()) return;
    std::vector<std::string> missing;
    for (const SoldierEntry& e : fleet) {
        if (!e.shipdata) continue;
        const std::string& id = e.shipdata->serverData.id();
        if (std::find(st().positions.begin(), st().positions.end(), id) == st().positions.end()) missing.push_back(id);
    }
    // An entry without shipdata counts towards the fleet size but is skipped by the loop, so the
    // count can differ with no ship left to place; no request is sent then.
    if (missing.empty()) return;
    // Works on a copy that only goes out in the request. st().positions keeps what was read, and
    // the added ships appear once refresh() reads a saved line-up that contains them. A ship that
    // finds no free place is left out.
    auto completed = st().positions;
    for (const std::string& id : missing)
        for (std::string& p : completed)
            if (p.empty()) {
                p = id;
                break;
            }
    ShipSystem::SetTactic(wireList(completed));
}

// The owned record: the saved line-up's own records carry no level.
ShipOptData::Ptr ownedShip(const std::string& id) {
    for (const auto& r : ShipOptData::getShipList())
        if (r && r->serverData.id() == id) return r;
    // Fallback for an id that is not in the owned list; drawSlots() hides the slot if this finds
    // nothing either.
    return ShipOptData::getShipDataByServerId(id);
}

// Repaints all eight slots from st().positions. The slot nodes stay where they are and only their
// contents change, which is why a drop can simply swap two ids and call this again.
void drawSlots() {
    engine::Node* w = win();
    for (int i = 1; i <= 8; ++i) {
        engine::Node* slot = at(w, "ship_" + std::to_string(i));
        if (!slot) continue;
        // Slot to position to index: slot 1 shows position 5, which is positions[4], and slot 2
        // shows position 1, which is positions[0].
        const std::string& id = st().positions[static_cast<size_t>(SLOT_POSITIONS[static_cast<size_t>(i - 1)] - 1)];
        const ShipOptData::Ptr ship = id.empty() ? nullptr : ownedShip(id);
        // A free place and an id with no record look the same: the whole slot is hidden, so its
        // old contents need no clearing.
        show(slot, ship != nullptr);
        if (!ship) continue;
        setText(slot, "txt_lvl", lang("banshuduiying_dengji") + ":" + std::to_string(ship->serverData.level()));
        setColor(at(slot, "txt_lvl"), kGreen);
        show(at(slot, "ship_bg"), false);
        // Without base data the ship keeps the quality 1 background, and its name and type icon
        // are not redrawn.
        const int quality = ship->baseData ? ship->baseData->quality : 1;
        if (auto back = QualitySystem::getShipSmallBack(quality)) {
            sizePlaceholder(back.get(), {150, 100});
            back->setScale(0.8f);
            replaceIn(at(slot, "shipbg"), back);
        }
        if (ship->baseData) {
            // The name in the quality colour, its remould suffix from the "+" on in green.
            const auto [head, tail] = GlobalSystem::getShipName(ship->baseData->name);
            engine::Node* holder = at(slot, "ship_name");
            auto block = blockIn(holder, kSlotSize.width, 22, 16);
            const std::string font(Config::RES_FONT_UI_PATH);
            block->addString(head, font, QualitySystem::getColorByQuality(quality).value_or(kWhite));
            if (tail) block->addString(*tail, font, kNameGreen);
            // Centres the name on its holder, which has to come after both strings are added
            // because the width depends on them.
            if (holder) block->layer()->setPosition(-block->width() / 2, 11);
            if (auto type = GlobalSystem::getShipTypeIcon(ship->baseData->shipType)) {
                type->setScale(0.5f);
                replaceIn(at(slot, "shiptype"), type);
            }
        }
        putShipPicture(at(slot, "ship_img"), ship->modelData, 126);
    }
}

// Screen slot under a point in the ship window's own coordinates, or 0 for none. A slot reaches
// half of kSlotSize either way from its home, edges included: a home at (200, 100) covers x 125 to
// 275 and y 50 to 150. Where two areas overlap, the lower slot number wins. The stored homes are
// used rather than the live nodes, so a ship being dragged does not move its own target area.
int slotAt(engine::Vec2 local) {
    for (int i = 0; i < 8; ++i) {
        const engine::Vec2 h = st().homes[static_cast<size_t>(i)];
        if (std::fabs(local.x - h.x) <= kSlotSize.width / 2 && std::fabs(local.y - h.y) <= kSlotSize.height / 2) return i + 1;
    }
    return 0;
}

// Records the home of each slot and puts a single touch handler on the whole window. It must run
// before any slot has been moved, since homes is both the hit area and the place a dropped node
// returns to.
void wireDrag() {
    engine::Node* w = win();
    if (!w) return;
    for (int i = 1; i <= 8; ++i)
        if (engine::Node* slot = at(w, "ship_" + std::to_string(i))) st().homes[static_cast<size_t>(i - 1)] = slot->position();
    w->setTouchEnabled(true);
    w->setTouchHandler([](engine::Node& self, const engine::Touch& t) {
        State& s = st();
        const engine::Vec2 local = self.convertToNodeSpace(t.location);
        switch (t.phase) {
            case engine::TouchPhase::Began: {
                const int slot = slotAt(local);
                // Returning false leaves a touch outside the slots unclaimed.
                if (slot == 0) return false;
                s.dragged = nullptr;
                s.draggedSlot = 0;
                const int position = SLOT_POSITIONS[static_cast<size_t>(slot - 1)];
                // A touch on a free place is claimed, but dragged stays null, so the later phases
                // do nothing with it.
                if (s.positions[static_cast<size_t>(position - 1)].empty()) return true;
                s.dragged = at(&self, "ship_" + std::to_string(slot));
                s.draggedSlot = slot;
                // Raised above the other slots for the length of the drag; the drop puts the order
                // back to 0.
                if (s.dragged) s.dragged->setLocalZOrder(10);
                return true;
            }
            case engine::TouchPhase::Moved:
                if (s.dragged) s.dragged->setPosition(local);
                return true;
            case engine::TouchPhase::Ended: {
                if (!s.dragged) return true;
                engine::Node* node = s.dragged;
                const int from = s.draggedSlot;
                // The drag state is cleared and the node sent home before the target is looked at,
                // so the early returns below leave nothing half moved.
                s.dragged = nullptr;
                s.draggedSlot = 0;
                node->setPosition(s.homes[static_cast<size_t>(from - 1)]);
                node->setLocalZOrder(0);
                // A cancelled touch counts as a drop outside every slot, so no ids are swapped and
                // no request goes out.
                const int to = t.cancelled ? 0 : slotAt(local);
                if (to == 0 || to == from) return true;
                // Swaps ids, not nodes. From slot 1 to slot 3 exchanges positions 5 and 6, that is
                // positions[4] and positions[5]. If the target is free its empty string comes back
                // the other way, so the same swap also moves a single ship.
                std::swap(s.positions[static_cast<size_t>(SLOT_POSITIONS[static_cast<size_t>(from - 1)] - 1)],
                          s.positions[static_cast<size_t>(SLOT_POSITIONS[static_cast<size_t>(to - 1)] - 1)]);
                drawSlots();
                // Sends the full arrangement after the local change, without waiting for an answer
                // before redrawing. The next refresh() replaces the local order with the saved
                // one.
                ShipSystem::SetTactic(wireList(s.positions));
                return true;
            }
        }
        return true;
    });
}

// The layout's button groups hold their button under one of two names; blue is tried first. A node
// with the right name but another type is passed over, and null is returned when neither fits.
engine::Button* buttonOf(engine::Node* group) {
    if (!group) return nullptr;
    for (const char* n : {"btn_blue", "btn_red"})
        if (auto* b = dynamic_cast<engine::Button*>(at(group, n))) return b;
    return nullptr;
}

void wire(engine::Node* group, const std::string& caption, std::function<void()> fn) {
    toolkit::setCaption(group, caption);
    // The container check makes a click that arrives after closePanel() do nothing, so the
    // functions passed in need no check of their own.
    if (auto* b = buttonOf(group)) b->onClicked([fn = std::move(fn)](engine::Button&) {
            if (st().container) fn();
        });
}

// Switches between the ship window and the update window, so that one is hidden whenever the other
// is shown. limitWord hangs on the container and not on the ship window, so it has to be switched
// separately.
void showUpdateWindow(bool on) {
    show(win(), !on);
    show(at(st().container, "limitWord"), !on);
    show(updateWin(), on);
}

void drawCell(LayoutLoader::Group& cell, int id) {
    const ManualRow* row = ManualDataLib::getDataById(id);
    if (!row) return;
    setText(&cell, "name", row->name);
    const int level = FormationOptData::getLevelById(id);
    // Level 0 means locked: getLevelById() returns it for a formation that is not in the owned
    // list.
    if (level == 0) {
        setText(&cell, "level", lang("panel_formation_word1"));
        setColor(at(&cell, "level"), kLightGrey);
    } else {
        setText(&cell, "level", lang("panel_parts_txt_parts_lvl_comment") + std::to_string(level));
        setColor(at(&cell, "level"), kWhite);
    }
    if (auto icon = FileManager::loadImg("#" + row->icon).sprite) {
        sizePlaceholder(icon.get(), {80, 80});
        // A locked formation's icon is drawn grey.
        icon->setColor(level == 0 ? engine::Color3B{120, 120, 120} : kWhite);
        replaceIn(at(&cell, "icon"), icon);
    }
    // Two separate marks: "select" is on the formation whose details are being viewed, "flag" on
    // the one in use. They differ as soon as the player taps another entry.
    show(at(&cell, "select"), id == st().shown);
    const bool inUse = id == FormationOptData::getSelectFormation();
    show(at(&cell, "flag"), inUse);
    show(at(&cell, "flagword"), inUse);
    setText(&cell, "flagword", lang("panel_formation_select"));
}

// Builds the list over the formation table. The record handed to each cell is just the 1-based row
// number, which drawCell() and choose() take as the formation id, so the table's ids must run from
// 1 without gaps.
void buildList() {
    engine::Node* container = at(st().container, "huadong");
    if (!container) return;
    sizeListRegion(container);
    List::Options o = listOptions(container, {kCellWidth, kCellHeight}, 4);
    o.create_item_func = [] {
        return std::make_shared<LayoutCell>(kCellLayout, engine::Size{kCellWidth, kCellHeight},
                                            [](LayoutLoader::Group& row, const std::any& record, int) {
                                                if (const int* id = std::any_cast<int>(&record)) drawCell(row, *id);
                                            });
    };
    o.get_data = [](int from, int to) {
        std::vector<std::any> out;
        const int count = static_cast<int>(ManualDataLib::getDataList().size());
        // The range is inclusive and is cut to the table: with 6 formations, 5 to 8 gives 5 and 6,
        // and 0 to 4 gives 1 to 4.
        for (int i = std::max(from, 1); i <= to && i <= count; ++i) out.emplace_back(i);
        return out;
    };
    o.get_data_count = [] { return static_cast<int>(ManualDataLib::getDataList().size()); };
    o.onTap = [](ListItem&, int index, float, float) { choose(index); };
    st().list = List::create(o);
}

// The unlock hint: three pieces around the chapter number and the stage name.
void drawLockHint(const ManualRow& row) {
    engine::Node* holder = at(win(), "lockdes");
    if (!holder) return;
    holder->removeAllChildren();
    std::vector<std::string> pieces;
    std::string rest = row.desc1;
    // Cuts the description at each bar. "a|b|c" gives a, b and c; "a|b" gives two pieces and is
    // padded with an empty third, so the indexing below stays in range. Pieces after the third are
    // not shown.
    for (size_t bar; (bar = rest.find('|')) != std::string::npos; rest = rest.substr(bar + 1)) pieces.push_back(rest.substr(0, bar));
    pieces.push_back(rest);
    while (pieces.size() < 3) pieces.emplace_back();
    const std::string stageText = std::to_string(row.stage);
    // The chapter is the first two digits of the stage number less 9: 1203 gives 12 - 9 = 3. A
    // one-digit stage number gives chapter 0.
    const int chapter = stageText.size() >= 2 ? std::stoi(stageText.substr(0, 2)) - 9 : 0;
    const StageRow* stage = StageDataLib::getDataById(row.stage);
    auto block = blockIn(holder, 320, 60, 18);
    const std::string font(Config::RES_FONT_UI_PATH);
    block->addString(pieces[0], font, kWhite);
    block->addString(std::to_string(chapter), font, kHintGreen);
    block->addString(pieces[1], font, kWhite);
    block->addString(stage ? stage->name : std::string(), font, kOrange);
    block->addString(pieces[2], font, kWhite);
}

}  // namespace

void load() { st() = State{}; }

bool isDrawn() { return st().container != nullptr; }
int shownFormation() { return st().shown; }
const std::array<std::string, 8>& positions() { return st().positions; }
engine::Node* slotNode(int screenSlot) { return at(win(), "ship_" + std::to_string(screenSlot)); }

// The first call for a container builds everything, and later calls only show it again until
// closePanel() clears the pointer. Positions are read before they are completed and drawn, and the
// list is built before updateUI(), which resets it.
void init(engine::Node* container) {
    if (!container) return;
    State& s = st();
    if (!s.container) {
        // Has to come first: win(), updateWin() and the helpers below find their nodes through it.
        s.container = container;
        // The view opens on the formation in use; if that id has no table row, updateUI() takes
        // its no-details branch.
        s.shown = FormationOptData::getSelectFormation();
        readPositions();
        completeArrangement();
        drawSlots();
        wireDrag();
        engine::Node* w = win();
        wire(at(w, "previewBt"), lang("panel_marine_preview"), [] { FormationStarPanel::open(); });
        wire(at(w, "updateBt"), lang("panel_marine_upgrade"), [] { showUpdateWindow(true); });
        // Reads shown at the time of the click, so one handler serves whichever formation is
        // selected by then.
        wire(at(w, "useBt"), lang("panel_marine_use"), [] { SocketSender::formationUse(st().shown); });
        wire(at(updateWin(), "upgradeBt"), lang("panel_ShipsDetailpanelB_btn_upgrade"),
             [] { SocketSender::formationLevelUp(st().shown); });
        wire(at(updateWin(), "cancelBt"), lang("panel_guild_cancel"), [] { showUpdateWindow(false); });
        setText(w, "lockLabel", lang("panel_formation_word1"));
        if (engine::Node* l = at(w, "lockLabel")) l->setRotation(-13);
        std::string limit = lang("panel_formation_tragword");
        // At player level 29 the extra hint is appended, at 30 it is not; updateUI() enables the
        // update button by the same bound.
        if (PlayerOptData::getLevel() < LEVEL_UP_LEVEL) limit += "," + lang("panel_formation_limitword");
        setText(container, "limitWord", limit);
        setText(container, "introduce", lang("panel_guildDesc_enter"));
        toolkit::onTapped(at(container, "introduce"), [] {
            if (st().container) ChristmasTreeDesPanel::open(8);
        });
        for (int i = 1; i <= 4; ++i) setText(w, "pos" + std::to_string(i), lang("panel_marine_force"));
        for (int i = 5; i <= 8; ++i) setText(w, "pos" + std::to_string(i), lang("panel_marine_back"));
        buildList();
        updateUI();
        if (!s.listening) {
            s.listening = true;
            EventManager::addEventListener(EventDefines::EVENT_REFRESH_ITEM, +[] { refresh(); });
        }
        if (s.list) s.list->reset();
        show(updateWin(), false);
    }
    show(container, true);
    MarinePanel::showHuadong(false);
}

// Lets go of the borrowed nodes without deleting them. The event listener stays registered, and
// refresh() returns at once while the container is null.
void closePanel() {
    State& s = st();
    s.container = nullptr;
    s.list.reset();
    s.dragged = nullptr;
}

// Reads and draws only. Unlike init() it does not complete the arrangement, so a refresh event
// never triggers another request from here.
void refresh() {
    if (!st().container) return;
    readPositions();
    drawSlots();
}

void choose(int formationId) {
    // An id without a table row is ignored, so the current selection stays as it is.
    if (!st().container || !ManualDataLib::getDataById(formationId)) return;
    st().shown = formationId;
    updateUI();
}

void updateUI() {
    State& s = st();
    if (!s.container) return;
    const ManualRow* row = ManualDataLib::getDataById(s.shown);
    engine::Node* w = win();
    engine::Node* u = updateWin();
    // Done before the row check, so the list's marks and levels are renewed even when there are no
    // details to draw.
    if (s.list) s.list->reset();
    if (!row) {
        // No formation owned yet: nothing to show the details of, and nothing to use.
        setButtonEnabled(buttonOf(at(w, "useBt")), false, ButtonColour::Red);
        setButtonEnabled(buttonOf(at(w, "updateBt")), false, ButtonColour::Blue);
        return;
    }
    setText(s.container, "marineName", row->name);
    if (auto icon = FileManager::loadImg(std::string(Config::RES_ICON_PATH) + row->icon).sprite) {
        sizePlaceholder(icon.get(), {80, 80});
        replaceIn(at(s.container, "icon"), icon);
    }
    const int level = FormationOptData::getLevelById(row->id);
    const bool locked = level == 0;
    // The level, bonus and star labels share their space with the lock labels, so exactly one of
    // the two sets is shown.
    for (const char* n : {"level", "levelV", "buff1", "buff1V", "buff2", "buff2V", "star", "starV"}) show(at(w, n), !locked);
    for (const char* n : {"lock", "lockLabel", "lockdes"}) show(at(w, n), locked);
    if (locked) {
        // Leaves the update window, because a locked formation has nothing to level up. This
        // matters when the selection changes while that window is open.
        showUpdateWindow(false);
        setButtonEnabled(buttonOf(at(w, "updateBt")), false, ButtonColour::Blue);
        setButtonEnabled(buttonOf(at(w, "useBt")), false, ButtonColour::Red);
        drawLockHint(*row);
        return;
    }
    setButtonEnabled(buttonOf(at(w, "updateBt")), PlayerOptData::getLevel() >= LEVEL_UP_LEVEL, ButtonColour::Blue);
    // The formation already in use cannot be chosen again.
    setButtonEnabled(buttonOf(at(w, "useBt")), row->id != FormationOptData::getSelectFormation(), ButtonColour::Red);
    const int maxLevel = ManualUpdateDataLib::getMaxLevel();
    const std::string levelText = std::to_string(level) + "/" + std::to_string(maxLevel);
    // Both windows use the same child names for these labels, so one loop fills them. A buff2 of 0
    // means that the formation has no second bonus, and its texts are blanked.
    for (engine::Node* g : {w, u}) {
        setText(g, "level", lang("panel_formation_level"));
        setText(g, "levelV", levelText);
        setText(g, "buff1", row->intro1 + " :");
        setText(g, "buff2", row->buff2 != 0 ? row->intro2 + " :" : std::string());
    }
    setText(w, "buff1V", std::to_string(row->firstValue(level)));
    setText(w, "buff2V", row->buff2 != 0 ? std::to_string(row->secondValue(level)) : std::string());
    // The update window shows the present value with the gain per level behind it: a value of 30
    // and a rate of 5 read "30" in white and "+5" in green. The ship window has the plain value
    // only.
    auto runs = [](engine::Node* holder, int now, int rate) {
        auto block = blockIn(holder, 160, 24, 18);
        const std::string font(Config::RES_FONT_UI_PATH);
        block->addString(std::to_string(now), font, kWhite);
        block->addString("+" + std::to_string(rate), font, kBrightGreen);
    };
    runs(at(u, "buff1V"), row->firstValue(level), row->value1rate);
    show(at(u, "buff2V"), row->buff2 != 0);
    if (row->buff2 != 0) runs(at(u, "buff2V"), row->secondValue(level), row->value2rate);
    setText(u, "des", row->desc2);
    // Null when the star level has no row; both star labels are then emptied rather than left with
    // an older name.
    const ManualstarRow* star = ManualstarDataLib::getDataByLevel(FormationOptData::getStarLevel());
    for (engine::Node* g : {w, u}) {
        setText(g, "star", star ? lang("panel_formation_star3") : std::string());
        setText(g, "starV", star ? star->name : std::string());
        if (star) setColor(at(g, "starV"), QualitySystem::getColorByQuality(star->quality).value_or(kWhite));
    }
    engine::Node* item1 = at(u, "item1");
    engine::Node* item2 = at(u, "item2");
    show(item1, level <= maxLevel);
    show(item2, level <= maxLevel);
    if (level <= maxLevel) {
        const auto [manuals, gold] = ManualUpdateDataLib::getCostAndCountByLevel(level + 1);
        const ItemRow* manual = ItemDataLib::getItemById(FORMATION_MANUAL_ITEM);
        const int held = ShipSystem::bagCount(FORMATION_MANUAL_ITEM);
        setText(item1, "name", manual ? manual->name : std::string());
        if (manual) setColor(at(item1, "name"), QualitySystem::getColorByQuality(manual->quality).value_or(kWhite));
        if (engine::Node* icon = at(item1, "icon")) {
            // The background and picture are added as children, so the previous pair must go first
            // or each redraw would stack another on top.
            icon->removeAllChildren();
            if (auto back = QualitySystem::getItemSmallBack(manual ? manual->quality : 1)) {
                sizePlaceholder(back.get(), {90, 90});
                icon->addChild(back);
            }
            if (manual)
                if (auto pic = FileManager::loadImg(std::string(Config::RES_ICON_PATH) + manual->icon).sprite) {
                    sizePlaceholder(pic.get(), {80, 80});
                    icon->addChild(pic);
                }
        }
        setText(item1, "count", std::to_string(held) + "/" + std::to_string(manuals));
        // Red while short of manuals: 3 held of 5 needed reads "3/5" in red, and from 5 held it is
        // green.
        setColor(at(item1, "count"), held < manuals ? kRed : kBrightGreen);
        setText(item2, "name", std::to_string(gold) + lang("panel_reward_txt_comment_1"));
        setColor(at(item2, "name"), QualitySystem::getColorByQuality(5).value_or(kWhite));
        if (engine::Node* icon = at(item2, "icon")) {
            icon->removeAllChildren();
            if (auto back = QualitySystem::getItemSmallBack(5)) {
                sizePlaceholder(back.get(), {90, 90});
                icon->addChild(back);
            }
            if (auto pic = FileManager::loadImg("#jinbi" + std::string(Config::RES_FORMAT)).sprite) {
                sizePlaceholder(pic.get(), {70, 70});
                icon->addChild(pic);
            }
        }
        setText(item2, "count", "");
    }
}

void showParticle() {
    // Null when the view is not drawn, so a late call does nothing.
    engine::Node* u = updateWin();
    if (!u) return;
    if (auto p = GlobalSystem::addParticial("xingxing1")) {
        p->setPosition(180, 60);
        p->setLocalZOrder(100);
        u->addChild(p);
    }
}

}  // namespace FormationPanel
