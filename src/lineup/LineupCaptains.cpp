/*
 * Pairs fleet entries with their captains and fills the captain configuration page. captained
 * picks the entries, captainOf finds the captain from the player's own data or from the viewed
 * ship's, and activeSkills decides which skills work. The page's rows, its list and the viewed
 * flag live in one shared state. The list holds row numbers and looks the records up when it
 * draws, so the records are filled before the list is created or reset.
 */
#include "lineup/LineupCaptains.h"

#include "captains/CaptainTables.h"
#include "captains/CaptainViews.h"
#include "captains/JianZhangChangePanel.h"
#include "captains/JianZhangOptData.h"
#include "captains/JianZhangSystem.h"
#include "lineup/MarinePanel.h"
#include "frame/Config_LocaleText.h"
#include "ships/ShipDataLib.h"
#include "ships/ShipViews.h"
#include "toolkit/List.h"

#include <memory>

using Config_LocaleText::lang;
using namespace ShipViews;

namespace LineupCaptains {

namespace {
constexpr engine::Color3B kOn{0, 255, 0};
constexpr engine::Color3B kOff{100, 100, 100};
constexpr float kItemWidth = 680, kItemHeight = 162;
constexpr const char* kItemLayout = "jianzhang_peizhi_item";

// viewed is kept beside the records because drawRow runs later, when the list asks for a row, and
// has to read the captains the same way fill did.
struct State {
    std::vector<SoldierEntry> records;
    std::shared_ptr<List> list;
    bool viewed = false;
};
State& st() {
    static State s;
    return s;
}

// The line-up's slot of the entry: its place in the fleet list (the last one with its ship), 1
// when none.
int slotOf(const SoldierEntry& e) {
    const auto& fleet = ShipOptData::getSoliderList();
    int found = 1;
    for (size_t i = 0; i < fleet.size(); ++i)
        if (fleet[i].shipdata && e.shipdata && fleet[i].shipdata->serverData.id() == e.shipdata->serverData.id())
            found = static_cast<int>(i) + 1;
    return found;
}

void drawRow(LayoutLoader::Group& row, int index) {
    const auto& list = st().records;
    // Row numbers start at 1. A number outside the records, as after closeList has emptied them,
    // draws nothing.
    if (index < 1 || index > static_cast<int>(list.size())) return;
    const SoldierEntry& e = list[static_cast<size_t>(index - 1)];
    const bool viewed = st().viewed;
    const auto c = captainOf(e, viewed);
    if (!c) return;
    // Both names: blocks of 460 x 30 in 22 points standing at their holders' origin.
    CaptainViews::putNameLine(at(&row, "name"), *c->row, c->rank, 460, 30, 22)->layer()->setPosition(0, 0);
    setText(&row, "equip_comment", lang("panel_marine_jianzhangpeizhi_1"));
    if (e.shipdata && e.shipdata->baseData) {
        engine::Node* holder = at(&row, "equip");
        // The name block is made before the holder is checked, and the holder is emptied first so
        // that a redrawn row does not stack two names.
        auto block = nameBlock(e.shipdata->baseData->name, e.shipdata->baseData->quality, 460, 30, 22);
        if (holder) {
            holder->removeAllChildren();
            holder->addChild(block->layer());
        }
    }
    CaptainViews::fillSmallPictures(&row, *c->row);
    if (e.shipdata && e.shipdata->baseData)
        CaptainViews::putPicture(at(&row, "equipcountry"), JianZhangSystem::GetCountryBG(e.shipdata->baseData->country), {40, 28});
    setText(&row, "lvl_comment", lang("panel_jianzhang_wode_comment_3"));
    setText(&row, "lvl", std::to_string(c->level));
    setText(&row, "junxian_comment", lang("panel_jianzhang_wode_comment_4"));
    setText(&row, "junxian", CaptainViews::rankName(c->rank));
    // The rank is filled in but kept hidden in this list, label and value alike.
    show(at(&row, "junxian_comment"), false);
    show(at(&row, "junxian"), false);
    const auto [first, second] = activeSkills(*c, e);
    std::string one = JianZhangSystem::getBuffById_1(c->id).value_or("");
    std::string two = JianZhangSystem::getBuffById_2(c->id).value_or("");
    // For a viewed fleet the level at which the skill starts to work is put in front of its text.
    if (viewed) {
        one = std::to_string(c->row->activeLvLimit1) + lang("panel_jianzhang_marine_comment_14") + one;
        two = std::to_string(c->row->activeLvLimit2) + lang("panel_jianzhang_marine_comment_14") + two;
    }
    setText(&row, "shuxing_1", one);
    setColor(at(&row, "shuxing_1"), first ? kOn : kOff);
    setText(&row, "shuxing_2", two);
    setColor(at(&row, "shuxing_2"), second ? kOn : kOff);
    engine::Node* group = at(&row, "btn_blue");
    show(group, !viewed);
    // A viewed fleet gets no change button, so the wiring below is for the player's own ships.
    if (viewed || !group) return;
    toolkit::setCaption(group, lang("panel_marine_jianzhangpeizhi_2"));
    if (auto* b = dynamic_cast<engine::Button*>(at(group, "btn_blue"))) {
        // The click handler keeps a copy of the entry and its slot, because the records are
        // replaced at the next fill while the row may still be on the page.
        const SoldierEntry entry = e;
        const int slot = slotOf(e);
        b->onClicked([entry, slot](engine::Button&) {
            JianZhangChangePanel::open(entry, slot, 1, MarinePanel::onCloseBtnClicked);
        });
    }
}

void fill(engine::Node* page, bool viewed) {
    State& s = st();
    // Set before the title is built, and read again by each row drawn later.
    s.viewed = viewed;
    s.records = captained(viewed);
    setText(page, "title_comment", lang("panel_jianzhang_marine_comment_13"));
    setText(page, "title", buffTitle(s.records, viewed));
}
}  // namespace

std::optional<Captain> captainOf(const SoldierEntry& e, bool viewed) {
    Captain c;
    if (viewed) {
        // A viewed ship carries its captain in the data sent with it; the player's own captains
        // are looked up by the id stored in the slot. In both branches id 0 means that the ship
        // has no captain.
        if (!e.shipdata || !e.shipdata->scout || !e.shipdata->scout->has_captain()) return std::nullopt;
        const CaptainData& d = e.shipdata->scout->captain();
        if (d.id() == 0) return std::nullopt;
        c.id = d.id();
        c.level = d.upgradelevel();
        c.rank = d.promotelevel();
        c.row = CaptainDataLib::getDataBtId(d.id());
    } else {
        if (e.soliderdata.captainid() == 0) return std::nullopt;
        const auto owned = JianZhangOptData::getDataById(e.soliderdata.captainid());
        if (!owned || !owned->baseData) return std::nullopt;
        c.id = owned->serverData.id();
        c.level = owned->level();
        c.rank = owned->rank();
        c.row = owned->baseData;
    }
    // A captain without a table row counts as none, so callers may use row without a check.
    if (!c.row) return std::nullopt;
    return c;
}

std::pair<bool, bool> activeSkills(const Captain& c, const SoldierEntry& e) {
    const ShipRow* ship = e.shipdata ? e.shipdata->baseData : nullptr;
    if (!ship || !c.row) return {false, false};
    // The first skill is judged by the captain's level and the ship's country, the second by the
    // level and the ship's type. Without ship data both count as not working.
    return {CaptainRules::firstSkillActive(*c.row, c.level, ship->country),
            CaptainRules::secondSkillActive(*c.row, c.level, ship->shipType)};
}

std::vector<SoldierEntry> captained(bool viewed) {
    std::vector<SoldierEntry> out;
    for (const SoldierEntry& e : ShipOptData::getSoliderList())
        if (viewed ? (e.shipdata && e.shipdata->scout && e.shipdata->scout->has_captain() && e.shipdata->scout->captain().id() != 0)
                   : e.soliderdata.captainid() != 0)
            out.push_back(e);
    return out;
}

std::string buffTitle(const std::vector<SoldierEntry>& list, bool viewed) {
    int working = 0;
    for (const SoldierEntry& e : list)
        if (const auto c = captainOf(e, viewed)) {
            const auto [first, second] = activeSkills(*c, e);
            working += (first ? 1 : 0) + (second ? 1 : 0);
        }
    // Three entries of which two have both skills working and one has a single skill give "5/6".
    // An entry whose captain the tables lack still adds 2 to the second number.
    return std::to_string(working) + "/" + std::to_string(2 * list.size());
}

void showList(engine::Node* page, bool viewed) {
    if (!page) return;
    // Must come before the list is touched, as the callbacks below count and draw from the records
    // it stores.
    fill(page, viewed);
    State& s = st();
    auto make = [] {
        return std::make_shared<LayoutCell>(kItemLayout, engine::Size{kItemWidth, kItemHeight},
                                            [](LayoutLoader::Group& row, const std::any& record, int) {
                                                if (const int* i = std::any_cast<int>(&record)) drawRow(row, *i);
                                            });
    };
    auto data = [](int from, int to) {
        std::vector<std::any> out;
        // Row numbers are cut to what exists: asked for 0 to 5 with three records, it returns 1, 2
        // and 3.
        for (int i = std::max(from, 1); i <= to && i <= static_cast<int>(st().records.size()); ++i) out.emplace_back(i);
        return out;
    };
    auto count = [] { return static_cast<int>(st().records.size()); };
    if (!s.list) {
        engine::Node* container = at(page, "huadong");
        // Without the container no list is stored, so the next call tries to create it again.
        if (!container) return;
        sizeListRegion(container);
        List::Options o = listOptions(container, {kItemWidth, kItemHeight}, 4, 1, 5);
        o.create_item_func = make;
        o.get_data = data;
        o.get_data_count = count;
        // A tap on the row itself does nothing; the row's button carries the action.
        o.onTap = [](ListItem&, int, float, float) {};
        s.list = List::create(o);
        return;
    }
    s.list->setItemCreateFunc(make);
    s.list->setGetDataFunc(data);
    s.list->setGetDataCountFunc(count);
    // The records have changed since the list was last built, so it has to ask for its count and
    // rows again.
    s.list->reset();
}

void refresh(engine::Node* page, bool viewed) {
    if (!page) return;
    fill(page, viewed);
    // Before the first showList there is no list, and just the title and the records are renewed.
    if (st().list) st().list->reset();
}

void load() { st() = State{}; }

void closeList() {
    // The viewed flag stays as it was; the next fill sets it again.
    st().list.reset();
    st().records.clear();
}

const std::vector<SoldierEntry>& records() { return st().records; }

}  // namespace LineupCaptains
