/*
 * Works out what a retirement gives back and shows it for confirmation. open() builds the panel
 * for one ship and one retire type; the constructor wires the two buttons, sets the title and lays
 * the lines of preview() into the four cells. preview() reads just the ship's record and the
 * tables, so it also works without a panel. Only the confirm button sends a request.
 */
#include "ships/RetiredPanel.h"

#include "battle/SkillDataLib.h"
#include "shipgrowth/PaperDataLib.h"
#include "engine/Widgets.h"
#include "frame/AudioManager.h"
#include "frame/Config.h"
#include "frame/Config_LocaleText.h"
#include "frame/FileManager.h"
#include "player/ItemDataLib.h"
#include "shipgrowth/PaperSaleDataLib.h"
#include "shipgrowth/TrainDataLib.h"
#include "ships/ShipDataLib.h"
#include "ships/ShipSystem.h"
#include "ships/ShipTables.h"
#include "ships/ShipViews.h"

using Config_LocaleText::lang;
using namespace ShipViews;

namespace {

// The smallest whole number not below amount x factor: 80 % for an ordinary retirement.
long long refund(long long amount, int type) { return type == 0 ? (amount * 8 + 9) / 10 : amount; }

// An item the table lacks gives an empty name, so its line still appears with its count.
std::string itemName(int id) {
    const ItemRow* row = ItemDataLib::getItemById(id);
    return row ? row->name : std::string();
}

}  // namespace

std::vector<RetiredPanel::Line> RetiredPanel::preview(const ShipOptData& ship, int type) {
    std::vector<Line> out;
    const ShipRow* row = ship.baseData;
    if (!row) return out;
    const ShipData& s = ship.serverData;

    // Adds the cost of each level from 1 up to and including the ship's own. At level 3 with costs
    // 100, 200 and 303 the sum is 603, and type 0 gives 483 (482.4 rounded up).
    long long gold = 0;
    for (int level = 1; level <= s.level(); ++level)
        if (const ShipUpgradeRow* r = ShipUpgradeLib::getUpgradeDataByLevel(level)) gold += r->costOf(row->quality);
    if (gold != 0) out.push_back({lang("panel_retired_txt_coin"), refund(gold, type), "jinbi"});

    const long long train = s.traindata().usepropcount();
    if (train != 0) {
        const TrainRow* t = TrainDataLib::getDataById(1);
        out.push_back({t ? itemName(t->costItem) : std::string(), refund(train, type), "trainammo"});
    }

    const SkillData& k = s.skilldata();
    // The three skill counters share one line, named after the item of the skill in skillid(). The
    // cast on the first makes the whole sum run in long long.
    const long long skill = static_cast<long long>(k.skillusepropcnt()) + k.activeskillusepropcnt() + k.circleskillusepropcnt();
    if (skill != 0) {
        const SkillRow* r = SkillDataLib::getSkillDataById(s.skillid());
        out.push_back({r ? itemName(r->upgradeCostItem) : std::string(), refund(skill, type), "trainbook"});
    }

    // Starts at 1 for the ship itself, then adds the remouldCount of each earlier stage, which
    // relies on stages having consecutive ids. Stage 2 with earlier counts 2 and 3 makes 6; at a
    // sale count of 5 that is 30, or 24 for type 0.
    long long blueprints = 1;
    for (int back = 1; back <= row->remouldLv; ++back)
        if (const ShipRow* earlier = ShipDataLib::getShipDataById(row->id - back)) blueprints += earlier->remouldCount;
    const PaperRow* paper = PaperDataLib::getDataByPaperId(row->drawingId);
    // Without a paper or sale row the line is still added, with count 0 and the second caption.
    const PaperSaleRow* sale = paper ? PaperSaleDataLib::getDataByQuality(paper->quality) : nullptr;
    const bool junior = sale && sale->type == 1;
    out.push_back({lang(junior ? "panel_retired_txt_paper_1" : "panel_retired_txt_paper_2"),
                   refund(blueprints * (sale ? sale->count : 0), type), junior ? "dijiwanneng" : "powerfulbook"});
    return out;
}

void RetiredPanel::open(ShipOptData::Ptr ship, int type) {
    if (!ship || !ship->baseData) return;
    openOne(std::move(ship), type);
}

RetiredPanel::RetiredPanel(ShipOptData::Ptr ship, int type)
    : SinglePanel(LAYOUT, Config::PANELTYPE_LVL_3), m_ship(std::move(ship)), m_type(type) {
    initBtn();
    initLabel();
    initPanel();
}

void RetiredPanel::initBtn() {
    engine::Node* cancel = need("btn_blue");
    setText(cancel, "txt_name", lang("panel_retired_btn_blue_1"));
    onClicked(toolkit::findWidget<engine::Button>(cancel, "btn_blue"), [this] { closePanel(); });
    engine::Node* confirm = need("btn_red");
    setText(confirm, "txt_name", lang("panel_retired_btn_red"));
    // The ship id and type are read before closePanel(), and nothing after that call uses the
    // panel's members.
    onClicked(toolkit::findWidget<engine::Button>(confirm, "btn_red"), [this] {
        ShipSystem::RetiredShipByid(m_ship->serverData.id(), m_type);
        closePanel();
        AudioManager::playSound(AudioManager::SOUND_SHIPS_TY);
    });
}

void RetiredPanel::initLabel() {
    setText(need("txt_introduce"), lang(m_type == 0 ? "panel_dock_retired_btn_blue" : "panel_dock_retired_btn_red"));
}

void RetiredPanel::initPanel() {
    const std::vector<Line> lines = preview(*m_ship, m_type);
    engine::Node* middle = need("middle");
    // preview() returns at most four lines, one per cell. Absent lines are skipped there, so the
    // rest move up and the unused cells at the end are hidden.
    for (size_t i = 0; i < 4; ++i) {
        engine::Node* cell = at(middle, "item_" + std::to_string(i + 1));
        show(cell, i < lines.size());
        if (!cell || i >= lines.size()) continue;
        const Line& l = lines[i];
        setText(cell, "txt_name", l.name);
        setText(cell, "count", std::to_string(l.count));
        auto icon = FileManager::loadImg(std::string(Config::RES_ICON_PATH) + l.icon + std::string(Config::RES_FORMAT)).sprite;
        sizePlaceholder(icon.get(), {56, 56});
        replaceIn(at(cell, "img"), icon);
    }
}
