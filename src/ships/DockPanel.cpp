/*
 * Lists the player's ships under four tabs and opens the upgrade, transform, skill, training,
 * retirement and detail screens from the rows. Selecting a tab rebuilds its entries in the shared
 * state; the list then fetches them in pages through callbacks and has a DockRows method draw each
 * row. Item events reach refresh() and training events refreshTrain(). The entries, the remembered
 * row and the mark of the item listener live outside the panel and outlast it until load() resets
 * them.
 */
#include "ships/DockPanel.h"

#include "battle/SkillDataLib.h"
#include "shipgrowth/PaperDataLib.h"
#include "shipgrowth/SkillPanel.h"
#include "shipgrowth/TrainPanel.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "engine/Widgets.h"
#include "frame/Config.h"
#include "frame/Config_LocaleText.h"
#include "frame/EventDefines.h"
#include "frame/EventManager.h"
#include "frame/FileManager.h"
#include "frame/LayoutLoader.h"
#include "frame/SpriteHelpers.h"
#include "frame/Toasts.h"
#include "player/PlayerOptData.h"
#include "player/PlayerRequests.h"
#include "ships/LinkLabel.h"
#include "ships/RetiredPanel.h"
#include "ships/ShipDataLib.h"
#include "ships/ShipSystem.h"
#include "ships/ShipViews.h"
#include "ships/ShiptransformPanel.h"
#include "ships/ShipupgradePanel.h"
#include "ships/ShipsDetailpanelB.h"
#include "toolkit/List.h"
#include "toolkit/QualitySystem.h"
#include "toolkit/SceneSystem.h"
#include "toolkit/TouchRules.h"

#include <algorithm>
#include <cmath>

using Config_LocaleText::lang;
using namespace ShipViews;

namespace {

constexpr const char* kRowBack = "#dock_myships_bg.png";
constexpr const char* kBottomBack = "#Show_add_ship_title_7.png";
// In the order of DockPanel::Tab.
constexpr TabGroup kTabs[] = {
    {"btn_my_ships_team", "panel_dock_btn_my_ships_team"},
    {"btn_jineng", "panel_dock_jineng_btn"},
    {"btn_ships_train", "panel_dock_btn_my_ships_train"},
    {"btn_ships_retired", "panel_dock_btn_ships_retired"},
};

// rememberedRow counts from 1, and 0 means none. Three tabs share tabList, which is rebuilt on
// each change of tab, while the Retired tab has a list of its own; listOf() picks between them.
struct State {
    int rememberedRow = 0;
    std::vector<DockPanel::Entry> tabList;
    std::vector<DockPanel::Entry> retireList;
    bool listening = false;
};
State& st() {
    static State s;
    return s;
}

// Records the dock can draw: a ship without its table row has nothing to show.
std::vector<ShipOptData::Ptr> shownShips() {
    // The row drawers read baseData without testing it and rely on this filter.
    std::vector<ShipOptData::Ptr> out;
    for (const auto& r : ShipOptData::getShipList())
        if (r && r->baseData) out.push_back(r);
    return out;
}

std::vector<DockPanel::Entry> numbered(const std::vector<ShipOptData::Ptr>& ships) {
    std::vector<DockPanel::Entry> out;
    // The size before the push plus one gives numbers from 1, matching the list's own row numbers.
    for (const auto& r : ships) out.push_back({r, static_cast<int>(out.size()) + 1, false});
    return out;
}

// The fleet's ships first, then the others, each part in the model's order.
std::vector<DockPanel::Entry> myShipsList() {
    std::vector<ShipOptData::Ptr> inFleet, others;
    for (const auto& r : shownShips()) (ShipOptData::isInFleet(r->serverData.id()) ? inFleet : others).push_back(r);
    inFleet.insert(inFleet.end(), others.begin(), others.end());
    auto out = numbered(inFleet);
    // The last row has no ship and leads to the shipyard. With five ships it is number 6, and
    // because it is always added this tab's list is never empty.
    out.push_back({nullptr, static_cast<int>(out.size()) + 1, true});
    return out;
}

std::vector<DockPanel::Entry> retireList() {
    std::vector<DockPanel::Entry> out;
    for (const auto& r : shownShips())
        if (!ShipOptData::isInFleet(r->serverData.id())) out.push_back({r, 0, false});
    return out;
}

std::vector<DockPanel::Entry>& listOf(DockPanel::Tab tab) {
    return tab == DockPanel::Tab::Retired ? st().retireList : st().tabList;
}

bool hasNextStage(const ShipRow& row) {
    // The stages of a ship are neighbouring ids. A next row standing at getMaxLevel() does not
    // count as a stage to go to, just like a missing one.
    const ShipRow* next = ShipDataLib::getShipDataById(row.id + 1);
    return next && next->remouldLv != ShiptransformPanel::getMaxLevel();
}

// What the player holds of the blueprint of a ship row: its copies, and whether it is owned.
struct Blueprint {
    bool owned = false;
    int count = 0;
};
Blueprint blueprintOf(const ShipRow& row) {
    const PaperRow* paper = PaperDataLib::getDataByPaperId(row.drawingId);
    // A ship whose drawingId has no paper row counts as not owned with no copies.
    if (!paper) return {};
    return {ShipSystem::paperOwned(paper->id), ShipSystem::paperCount(paper->id)};
}

// Turns a word about the middle of its box (a layout label stands by its left edge), so that it
// stays on the badge it is written on.
void turnAboutMiddle(engine::Node& word, float degrees) {
    const engine::Vec2 a = word.anchorPoint();
    // Moving the anchor alone would shift the word, so its position moves by the same distance: a
    // box of 100 by 20 anchored at {0, 0.5} goes 50 to the right. A later call finds the anchor
    // already in the middle and only sets the angle, so the word does not wander when its row is
    // redrawn.
    if (a.x != 0.5f || a.y != 0.5f) {
        const engine::Size s = word.contentSize();
        word.setRotation(0);
        word.setPosition(word.position() + engine::Vec2{(0.5f - a.x) * s.width, (0.5f - a.y) * s.height});
        word.setAnchorPoint({0.5f, 0.5f});
    }
    word.setRotation(degrees);
}

}  // namespace

// The drawing of the four row kinds and what their controls do.
struct DockRows {
    static void common(LayoutLoader::Group& row, const ShipOptData& ship, DockPanel::Tab tab) {
        setFrame(at(&row, "ship_bg"), kRowBack);
        // bottom() hides these parts, so a cell that is redrawn as a ship row has to show them
        // again.
        for (const char* name : {"ship_name", "ship_img_bg", "ship_img", "ship_qua", "ship_type", "ship_lvl"})
            show(at(&row, name), true);
        drawShipRow(&row, ship);
        engine::Node* badge = at(&row, "shangzhen");
        if (engine::Node* word = at(badge, "comment")) turnAboutMiddle(*word, 30);
        show(badge, tab != DockPanel::Tab::Retired && ShipOptData::isInFleet(ship.serverData.id()));
    }

    static void bottom(LayoutLoader::Group& row) {
        setFrame(at(&row, "ship_bg"), kBottomBack);
        if (engine::Node* title = at(&row, "til_title")) {
            setText(title, lang("panel_get_goods_txt_title_1"));
            title->setVisible(true);
        }
        for (const char* name : {"ship_name", "shangzhen", "ship_img_bg", "ship_img", "ship_qua", "ship_type",
                                 "ship_lvl", "btn_red", "btn_blue", "attribute"})
            show(at(&row, name), false);
    }

    // Connects the button inside a group. The action runs only while a dock is open, and it should
    // capture the ship and index by value, since the cell and its record may change after the
    // drawing.
    static void wire(LayoutLoader::Group& row, const char* group, const char* button, std::function<void()> fn) {
        auto* b = toolkit::findWidget<engine::Button>(at(&row, group), button);
        if (!b) return;
        b->onClicked([fn = std::move(fn)](engine::Button&) {
            if (DockPanel::instance()) fn();
        });
    }

    static void myShip(LayoutLoader::Group& row, const DockPanel::Entry& e) {
        // Must come before any use of e.ship, which is null in the last row.
        if (e.isbottom) return bottom(row);
        const ShipOptData::Ptr ship = e.ship;
        common(row, *ship, DockPanel::Tab::MyShips);
        engine::Node* red = at(&row, "btn_red");
        show(red, true);
        setText(red, "txt_name", lang("panel_dock_myships_btn_blue"));
        const int index = e.index;
        wire(row, "btn_red", "btn_red", [ship, index] {
            // refresh() redraws this row when the item event arrives, so the effect of the upgrade
            // shows without a refill of the list.
            st().rememberedRow = index;
            ShipupgradePanel::open(ship, ShipupgradePanel::dock);
        });

        const ShipRow& r = *ship->baseData;
        bool enabled = true, ready = false;
        const char* caption = "panel_dock_myships_btn_red";
        const Blueprint paper = blueprintOf(r);
        // Four cases for the blue button: an S ship at stage 5 can advance; an SS ship has nothing
        // further; another S ship, or one with a next stage, can be remoulded; the rest are at
        // their end and get a disabled button.
        if (r.quality == QualitySystem::QUALITY_S && r.remouldLv == 5) {
            caption = "panel_Shiptransform_btn_advanced";
            // All four needs must be met for the flag: blueprint copies, advance items, senior
            // paper and player level. Falling short of one only hides the flag; the button stays
            // enabled and still opens the screen.
            ready = paper.count >= r.remouldCount && ShipSystem::bagCount(ShipSystem::ADVANCE_ITEM) >= r.remouldMaterial &&
                    PlayerOptData::getSeniorpaper() >= r.remouldSeniorPaper &&
                    PlayerOptData::getLevel() >= DockPanel::ADVANCE_LEVEL;
        } else if (r.quality == QualitySystem::QUALITY_SS) {
            enabled = false;
        } else if (r.quality == QualitySystem::QUALITY_S || hasNextStage(r)) {
            // Here the blueprint must be owned as well as held in number: with a remouldCount of
            // 10, nine copies give no flag.
            ready = paper.owned && paper.count >= r.remouldCount;
        } else {
            enabled = false;
        }
        engine::Node* blue = at(&row, "btn_blue");
        show(blue, true);
        setText(blue, "txt_name", lang(caption));
        setButtonEnabled(at(blue, "btn_blue"), enabled, ButtonColour::Blue);
        // Set on every drawing in both directions, as the cell may still show the flag of another
        // ship.
        show(at(blue, "flag"), enabled && ready);
        wire(row, "btn_blue", "btn_blue", [ship, index] {
            st().rememberedRow = index;
            ShiptransformPanel::open(ship, ShiptransformPanel::dock);
        });
        show(at(&row, "attribute"), false);
    }

    static void skillRow(LayoutLoader::Group& row, const DockPanel::Entry& e) {
        if (!e.ship) return;
        const ShipOptData::Ptr ship = e.ship;
        common(row, *ship, DockPanel::Tab::Skills);
        // Slot is the number handed to SkillPanel, so the order of layout group, skill id and slot
        // must stay matched.
        const struct {
            const char* group;
            int id;
            int slot;
        } groups[] = {{"normal_skill", ship->serverData.skillid(), 1},
                      {"initiative_skill", ship->serverData.activeskillid(), 2},
                      {"flagship_skill", ship->serverData.circleskillid(), 3}};
        const int index = e.index;
        for (const auto& g : groups) {
            engine::Node* group = at(&row, "jineng", g.group);
            // Id 0 means the ship has no skill in this slot. An id missing from the skill table is
            // treated the same way, and the whole group is hidden.
            const SkillRow* skill = g.id != 0 ? SkillDataLib::getSkillDataById(g.id) : nullptr;
            show(group, skill != nullptr);
            if (!skill || !group) continue;
            const engine::Color3B colour = QualitySystem::getColorByQuality(skill->quality).value_or(kWhite);
            if (engine::Node* name = at(group, "txt_skill_name")) {
                setText(name, skill->name);
                name->setColor(colour);
            }
            if (engine::Node* number = at(group, "lvl", "number")) {
                setText(number, std::to_string(skill->level));
                number->setColor(colour);
            }
            setColor(at(group, "frame"), colour);
            replaceIn(at(group, "skill_img"),
                      FileManager::loadImg(std::string(Config::RES_ICON_PATH) + skill->icon).sprite);
            if (engine::Node* area = at(group, "bg")) {
                const int slot = g.slot;
                // Lets the touch reach the list beneath too, so a drag that begins on a skill
                // still scrolls.
                area->setTouchSwallowEnabled(false);
                // A drag of the list begun on a skill group is the list's: the engine cancels the
                // group's touch, which moved with the list and would end on it.
                toolkit::onTapped(area, [ship, index, slot] {
                    if (!DockPanel::instance()) return;
                    st().rememberedRow = index;
                    SkillPanel::open(ship, slot, DockPanel::onCloseBtnClicked);
                });
            }
        }
    }

    static void trainRow(LayoutLoader::Group& row, const DockPanel::Entry& e) {
        if (!e.ship) return;
        const ShipOptData::Ptr ship = e.ship;
        common(row, *ship, DockPanel::Tab::Train);
        show(at(&row, "btn_blue"), false);
        const TrainData& t = ship->serverData.traindata();
        engine::Node* block = at(&row, "attribute");
        // Hidden only when all four bonuses are 0. A ship with 3 attack and nothing else shows all
        // four lines, "+3" and three times "+0".
        show(block, !(t.attack() == 0 && t.firedef() == 0 && t.expldef() == 0 && t.hp() == 0));
        // A fire value of -1 only switches the caption of the first line; the amount is the
        // trained attack in both cases.
        const bool fire = ship->baseData->fire != -1;
        const struct {
            const char* caption;
            const char* key;
            const char* value;
            int amount;
        } lines[] = {{"comment_1", fire ? "panel_marine_txt_comment_1" : "panel_marine_txt_comment_2", "value_1", t.attack()},
                     {"comment_2", "panel_marine_txt_comment_3", "value_2", t.firedef()},
                     {"comment_3", "panel_marine_txt_comment_4", "value_3", t.expldef()},
                     {"comment_4", "panel_marine_txt_comment_5", "value_4", t.hp()}};
        for (const auto& l : lines) {
            setText(block, l.caption, lang(l.key));
            setText(block, l.value, "+" + std::to_string(l.amount));
        }
        engine::Node* red = at(&row, "btn_red");
        show(red, true);
        setText(red, "txt_name", lang("panel_dock_shiptrain_btn_red"));
        wire(row, "btn_red", "btn_red", [ship] {
            // The level is tested at the press and not at the drawing, so a player who has just
            // reached TRAIN_LEVEL needs no redraw of the row.
            if (PlayerOptData::getLevel() < DockPanel::TRAIN_LEVEL) {
                GlobalSystem::toastKey("ui_main_function_scientific", DockPanel::TRAIN_LEVEL);
                return;
            }
            // Training spends items from the bag, so fresh bag data is asked for before the screen
            // opens; TrainPanel redraws itself on EVENT_REFRESH_ITEM.
            SocketSender::getBagItemData();
            // The last argument closes the dock as well when the player leaves the training screen
            // by its back button.
            TrainPanel::open(ship, TrainPanel::dock, DockPanel::onCloseBtnClicked);
        });
    }

    static void retireRow(LayoutLoader::Group& row, const DockPanel::Entry& e) {
        if (!e.ship) return;
        const ShipOptData::Ptr ship = e.ship;
        common(row, *ship, DockPanel::Tab::Retired);
        // SS ships stay in the list but get neither of the two buttons.
        const bool offered = ship->baseData->quality != QualitySystem::QUALITY_SS;
        engine::Node* blue = at(&row, "btn_blue");
        engine::Node* red = at(&row, "btn_red");
        show(blue, offered);
        show(red, offered);
        show(at(&row, "attribute"), false);
        setText(blue, "txt_name", lang("panel_dock_retired_btn_blue"));
        show(at(blue, "flag"), false);
        setButtonEnabled(at(blue, "btn_blue"), true, ButtonColour::Blue);
        setText(red, "txt_name", lang("panel_dock_retired_btn_red"));
        if (red) {
            // The price of a diamond retirement: the diamond and "50", drawn afresh each time.
            red->removeChildByName("price_gem");
            red->removeChildByName("price_text");
            // The children added here are named so that the next drawing can find and remove them;
            // without that, each redraw would lay another gem and price over the old ones.
            auto gem = FileManager::loadImg(GlobalSystem::translatePicResType("ui_common/gem.png", true)).sprite;
            sizePlaceholder(gem.get(), {28, 28});
            gem->setName("price_gem");
            gem->setPosition(-50, -40);
            red->addChild(gem);
            auto price = LayoutLoader::ShadowLabel::create(DockPanel::RETIRE_PRICE, "", 21, {60, 26});
            price->setName("price_text");
            price->setAnchorPoint({0, 0.5f});
            price->setColor(kWhite);
            price->setPosition(-30, -40);
            red->addChild(price);
        }
        // The second argument is the way of retiring: 0 for the blue button, 1 for the red one
        // with the diamond price. Wind_Words() makes the same distinction in its type.
        wire(row, "btn_blue", "btn_blue", [ship] { RetiredPanel::open(ship, 0); });
        wire(row, "btn_red", "btn_red", [ship] { RetiredPanel::open(ship, 1); });
    }
};

// --- the screen -------------------------------------------------------------------------------

void DockPanel::load() {
    SinglePanel::load();
    // This clears the listening mark too, so the next dock registers its item listener again.
    st() = State{};
}

int DockPanel::rememberedRow() { return st().rememberedRow; }

const std::vector<DockPanel::Entry>& DockPanel::entries() const { return listOf(m_tab); }

void DockPanel::open(bool train) {
    openOne(train);
}

DockPanel::DockPanel(bool train)
    : SinglePanel(LAYOUT, 0, {"dock_myships/dock_myships", "panel_marine/panel_marine"}) {
    if (engine::Node* root = layout())
        root->scheduleOnce([](double) { EventManager::dispatchGameEvent(EventDefines::SCENE_SWITCH); }, 0.5);
    onClicked(need<engine::Button>("top"), [] { onCloseBtnClicked(); });
    initTabStrip(*this, kTabs, [this](int tab) { selectTab(static_cast<Tab>(tab)); });
    m_huadong = need("huadong");
    sizeListRegion(m_huadong);
    if (!st().listening) {
        // Registered once and not removed on closing. That works because the callback holds no
        // panel: refresh() is static and returns when no dock is open.
        st().listening = true;
        EventManager::addEventListener(EventDefines::EVENT_REFRESH_ITEM, [] { refresh(); });
    }
    // Needs m_huadong to be set, because setList() gives up without it and the tab would stay
    // empty.
    selectTab(train ? Tab::Train : Tab::MyShips);
    ShipViews::addAtlasLink(layout(), 300, [] { return instance() != nullptr; });
    // Unlike the item listener this one captures the panel, so it is registered under this as
    // owner and closing() removes it.
    EventManager::addEventListener(EventDefines::EVENT_TRAIN_REFRESH, this, [this] {
        if (instance() == this) refreshTrain();
    });
}

void DockPanel::selectTab(Tab tab) {
    // Set before the two calls below: fill() and entries() choose their list by m_tab.
    m_tab = tab;
    markTabStrip(*this, kTabs, static_cast<int>(m_tab));
    fill();
}

void DockPanel::fill() {
    // Hidden for every tab first; only the Retired case shows it again.
    show(getChild("txt_comment"), false);
    State& s = st();
    switch (m_tab) {
        case Tab::MyShips:
            s.tabList = myShipsList();
            addItemToListForMyShip();
            break;
        case Tab::Skills:
            s.tabList = numbered(shownShips());
            addItemToListForMyShipJN();
            break;
        case Tab::Train:
            s.tabList = numbered(shownShips());
            // Training rows are redrawn through refreshTrain(), which needs no row number.
            for (auto& e : s.tabList) e.index = 0;
            addItemToListForTrainList();
            break;
        case Tab::Retired:
            s.retireList = retireList();
            show(getChild("txt_comment"), true);
            addItemToListForRetiredList();
            break;
    }
    // setList() also sets this count, but it returns early when the list region is missing.
    m_filledCount = static_cast<int>(entries().size());
    setHint(entries().empty());
}

void DockPanel::setHint(bool empty) {
    // The old hint goes first, so repeated calls never stack labels, and a call with false simply
    // removes it.
    if (m_hint) m_hint->removeFromParent();
    m_hint.reset();
    if (!empty || !layout()) return;
    auto hint = engine::Label::create(lang("panel_dock_txt_hint"), "", 24, {600, 40}, engine::TextAlign::Center);
    hint->setName("dock_hint");
    hint->setPosition(0, 0);
    layout()->addChild(hint);
    m_hint = hint;
}

void DockPanel::setList(bool skills, int live) {
    if (!m_huadong) return;
    // Copied for the callbacks below, so that rows and data stay those of the tab the list was set
    // up for even after m_tab changes.
    const Tab tab = m_tab;
    const char* rowLayout = skills ? SKILL_ROW_LAYOUT : ROW_LAYOUT;
    List::CreateItemFunc make = [rowLayout, tab] {
        return std::make_shared<LayoutCell>(rowLayout, engine::Size{ROW_WIDTH, ROW_HEIGHT},
                                            [tab](LayoutLoader::Group& row, const std::any& record, int) {
                                                const auto* e = std::any_cast<Entry>(&record);
                                                // A record that is not an Entry leaves the row as it
                                                // was.
                                                if (!e) return;
                                                switch (tab) {
                                                    case Tab::MyShips: DockRows::myShip(row, *e); break;
                                                    case Tab::Skills: DockRows::skillRow(row, *e); break;
                                                    case Tab::Train: DockRows::trainRow(row, *e); break;
                                                    case Tab::Retired: DockRows::retireRow(row, *e); break;
                                                }
                                            });
    };
    List::GetDataFunc data = [tab](int from, int to) { return listPage(listOf(tab), from, to); };
    // The row count stays as counted at the fill (a change shows at the next fill), but never
    // reaches past the list as it stands.
    List::GetDataCountFunc count = [this, tab] {
        // Filled with 10 rows, a list that has since shrunk to 8 reports 8, and one that has grown
        // to 12 still reports 10.
        return std::min(m_filledCount, static_cast<int>(listOf(tab).size()));
    };
    m_filledCount = static_cast<int>(listOf(tab).size());
    List::OnTapFunc tap = [this](ListItem& item, int index, float x, float y) {
        if (instance() == this) onRowTap(item, index, x, y);
    };
    List::Options o = listOptions(m_huadong, {ROW_WIDTH, ROW_HEIGHT}, live);
    o.create_item_func = make;
    o.get_data = data;
    o.get_data_count = count;
    o.onTap = tap;
    // A true result ends the setup here; otherwise the list in m_list is given this tab's measures
    // and reset so that it starts again with the new data.
    if (placeList(m_list, o)) return;
    m_list->setcowCount(1);
    m_list->setMaxDisplay(live);
    m_list->setItemWidth(ROW_WIDTH);
    m_list->reset();
}

void DockPanel::addItemToListForMyShip() {
    if (DockPanel* d = instance()) d->setList(false, 4);
}

void DockPanel::addItemToListForMyShipJN() {
    if (DockPanel* d = instance()) d->setList(true, 4);
}

void DockPanel::addItemToListForTrainList() {
    // Six rows kept live, five when the list is first built on this tab.
    if (DockPanel* d = instance()) d->setList(false, d->m_list && !d->m_list->destroyed() ? 6 : 5);
}

void DockPanel::addItemToListForRetiredList() {
    if (DockPanel* d = instance()) d->setList(false, 4);
}

void DockPanel::onRowTap(ListItem& item, int index, float x, float y) {
    const auto& list = entries();
    // Row numbers start at 1. The upper test matters because the entries can shrink after the row
    // was drawn.
    if (index < 1 || index > static_cast<int>(list.size())) return;
    const Entry& e = list[static_cast<size_t>(index - 1)];
    if (e.isbottom) {
        // Leaving for the shipyard: the touches stay locked until it is built.
        SceneSystem::setAllTouchEnable(false);
        // The dock closes before the request, and nothing of the panel may be used after this
        // point.
        onCloseBtnClicked();
        ShipSystem::requestShipyard();
        return;
    }
    engine::Node* back = at(item.view().get(), "ship_img_bg");
    // Only a tap on the ship's picture opens the details; the same tap elsewhere on the row does
    // nothing.
    if (!back || !e.ship || !back->cascadeBoundingBox().containsPoint({x, y})) return;
    ShipsDetailpanelB::open(e.ship, std::nullopt, m_tab == Tab::MyShips);
}

// Rebuilds the entries of the current tab and redraws as few rows as it can. It keeps the scroll
// position, since the list is updated in place and not reset.
void DockPanel::refresh() {
    if (!instance()) return;
    DockPanel& d = *instance();
    State& s = st();
    List* list = d.m_list.get();
    switch (d.m_tab) {
        case Tab::MyShips: {
            s.tabList = myShipsList();
            if (!list) return;
            // Fewer entries than at the fill means rows have moved up, so all the live ones are
            // redrawn. For example, 11 rows at the fill and 10 now, after one ship was retired.
            if (static_cast<int>(s.tabList.size()) < d.m_filledCount) {
                list->updateCurrentItems();
                return;
            }
            std::vector<int> rows = {s.rememberedRow, 1, 2, 3, 4};
            for (int row : rows)
                if (row >= 1 && list->getItemAt(row)) list->updateItemAt(row);
            break;
        }
        case Tab::Skills: {
            s.tabList = numbered(shownShips());
            if (!list) return;
            if (static_cast<int>(s.tabList.size()) < d.m_filledCount) {
                list->updateCurrentItems();
                return;
            }
            // A skill can only be opened from the remembered row here, so no other row is redrawn.
            if (s.rememberedRow >= 1 && list->getItemAt(s.rememberedRow)) list->updateItemAt(s.rememberedRow);
            break;
        }
        // Nothing to do for item events: this tab waits for EVENT_TRAIN_REFRESH instead.
        case Tab::Train:
            break;
        case Tab::Retired:
            s.retireList = retireList();
            // Counted anew, unlike on the other tabs, so that rows gained or lost show at once
            // without a new fill.
            d.m_filledCount = static_cast<int>(s.retireList.size());
            if (list) list->updateCurrentItems();
            show(d.getChild("txt_comment"), true);
            d.setHint(s.retireList.empty());
            break;
    }
}

void DockPanel::refreshTrain() {
    // The entries share the ship records, which are updated in place, so drawing the live rows
    // again is enough to show new bonuses.
    if (m_list) m_list->updateCurrentItems();
}

// Shows the toast for a retirement result. The type matters only for results 0 and 5: result 5
// gives text 8 with diamonds and text 7 without. No result at all has its own text, and a number
// outside 0 to 5 shows nothing.
void DockPanel::Wind_Words(int type, std::optional<int> res) {
    if (!instance()) return;
    const bool diamonds = type != 0;
    const char* key = nullptr;
    if (!res) key = "panel_dock_retired_txt_windword_1";
    else switch (*res) {
            case 0: key = diamonds ? "panel_dock_retired_txt_windword_2_1" : "panel_dock_retired_txt_windword_2"; break;
            case 1: key = "panel_dock_retired_txt_windword_3"; break;
            case 2: key = "panel_dock_retired_txt_windword_4"; break;
            case 3: key = "panel_dock_retired_txt_windword_5"; break;
            case 4: key = "panel_dock_retired_txt_windword_6"; break;
            case 5: key = diamonds ? "panel_dock_retired_txt_windword_8" : "panel_dock_retired_txt_windword_7"; break;
            default: return;
        }
    GlobalSystem::toastKey(key);
}

void DockPanel::onCloseBtnClicked() { close(); }

void DockPanel::closing() {
    // The callback captures this panel, so it must not stay registered once the panel is gone.
    EventManager::removeEventListener(EventDefines::EVENT_TRAIN_REFRESH, this);
    // Takes the region as well as the list, so it has to run before m_huadong is cleared.
    dropList(m_list, m_huadong);
    m_huadong = nullptr;
    if (m_hint) m_hint->removeFromParent();
    m_hint.reset();
    ShipSystem::SetShipSystem_Open(std::nullopt);
}

void DockPanel::closed() {
    ShipSystem::SetDock_Train_Open(false);
}
