/*
 * Lists the raid targets held by PlunderSystem and starts a single or tenfold raid from a cell's
 * buttons. The list's records are only one-based positions; fillCell() and the button handlers
 * look the target up through targetAt() when they need it, so no target is copied into the screen.
 * The change button starts a cooldown and asks for new targets, and RefreshRobbertyList() then
 * redraws the list. The cooldown lives in PlunderSystem, and the tick registered in load() moves
 * it on and brings the button back.
 */
#include "arena/PlunderFightPanel.h"

#include "arena/ArenaTables.h"
#include "arena/PlunderSystem.h"
#include "battle/BattleSystem.h"
#include "battle/NpcDataLib.h"
#include "engine/Label.h"
#include "engine/Widgets.h"
#include "frame/AudioManager.h"
#include "frame/Config_LocaleText.h"
#include "frame/Convert.h"
#include "frame/MainSystem.h"
#include "frame/SpriteHelpers.h"
#include "tutorial/TutorialManager.h"
#include "parts/PartTables.h"
#include "player/PlayerOptData.h"
#include "ships/ShipDataLib.h"
#include "ships/ShipViews.h"
#include "toolkit/List.h"
#include "toolkit/QualitySystem.h"
#include "toolkit/SceneSystem.h"
#include "toolkit/TextBox.h"
#include "tutorial/TutorialRegistry.h"

#include <any>
#include <fmt/format.h>

using Config_LocaleText::lang;
using namespace ShipViews;

namespace {

constexpr engine::Color3B kPressedGrey{125, 125, 125};
// Where the fight button stands in the cell when it has the row to itself.
constexpr float kFightY = 0;

// Positions start at 1: with three targets, 1 gives list[0] and 4 gives null. The pointer leads
// into PlunderSystem's own list, so use it at once and do not keep it across a refresh.
const PlunderSystem::Target* targetAt(int index) {
    const auto& list = PlunderSystem::getRobberyItemList();
    return index >= 1 && index <= static_cast<int>(list.size()) ? &list[static_cast<size_t>(index - 1)] : nullptr;
}

// The name a cell shows: a computer fleet's from its table row, a player's from the wire.
std::string shownName(const PlunderSystem::Target& t) {
    // A computer fleet's uid is the id of its table row written as text; when no row matches, the
    // name from the wire is used.
    if (t.type == PlunderSystem::TARGET_NPC) {
        const RobNpcRow* row = robNPCDataLib::getDataByid(Convert::intOr(t.serverData.uid()));
        return row ? row->name : t.serverData.name();
    }
    return t.serverData.name();
}

// The chance of taking the piece, by target and by the quality of the part raided for.
struct Chance {
    const char* key = nullptr;
    int colour = 0;
};
// Against a player the chance text is fixed. Against a computer fleet it follows the quality of
// the part that the wanted piece belongs to, found from piece id to piece row to part row. A
// missing row counts as quality 0, which gives an empty Chance and leaves the label alone.
Chance chanceOf(const PlunderSystem::Target& t) {
    if (t.type != PlunderSystem::TARGET_NPC) return {"panel_plunderfight_rate_1", 4};
    const PartspiecesRow* piece = PartspiecesDataLib::getDataByid(PlunderSystem::getPiecesId());
    const PartRow* part = piece ? PartDataLib::getPartById(piece->part_id) : nullptr;
    const int q = part ? part->quality : 0;
    if (q == 5) return {"panel_plunderfight_rate_4", 1};
    if (q == 4) return {"panel_plunderfight_rate_3", 2};
    if (q >= 1 && q <= 3) return {"panel_plunderfight_rate_2", 3};
    return {};  // quality 6 or unknown: the layout's text stays
}

// Either condition is enough: level 40 with VIP 0 qualifies, and so does level 10 with VIP 4, but
// level 39 with VIP 3 does not.
bool tenRaidsOffered() { return PlayerOptData::getLevel() >= 40 || PlayerOptData::getViplevel() > 3; }

// One ship slot: hidden for "0" or an id found in neither ship table.
void fillShip(engine::Node* slot, const std::string& id) {
    if (!slot) return;
    const int n = Convert::intOr(id);
    const ShipRow* ship = n ? ShipDataLib::getShipDataById(n) : nullptr;
    // The ship table goes first, and the NPC table is asked only when it has no such id, so an id
    // present in both is shown as the ship.
    const NpcRow* npc = n && !ship ? NpcDataLib::getDataById(n) : nullptr;
    if (!ship && !npc) return show(slot, false);
    // Shown explicitly, since a slot hidden by an earlier fill of the same cell would otherwise
    // stay hidden.
    show(slot, true);
    const int modelId = ship ? ship->modelId : npc->modelId;
    const int quality = ship ? ship->quality : npc->quality;
    const int type = ship ? ship->shipType : npc->shipType;
    putShipPicture(at(slot, "ship_img"), ShipModelDataLib::getModelById(modelId), 135);
    if (auto back = QualitySystem::getShipSmallBack(quality)) {
        sizePlaceholder(back.get(), kSmallBack);
        back->setScale(0.9f);
        replaceIn(at(slot, "ship_bg"), back);
    }
    if (auto icon = GlobalSystem::getShipTypeIcon(type)) {
        sizePlaceholder(icon.get(), {48, 48});
        icon->setScale(0.5f);
        replaceIn(at(slot, "ship_type"), icon);
    }
    setText(slot, "ship_name", ship ? ship->name : npc->name);
    if (auto c = QualitySystem::getColorByQuality(static_cast<double>(quality))) setColor(at(slot, "ship_name"), *c);
}

void fillCell(LayoutLoader::Group& root, int index) {
    const PlunderSystem::Target* t = targetAt(index);
    if (!t) return;
    const RankPlayer& p = t->serverData;
    setText(&root, "txt_lvl", lang("banshuduiying_dengji") + ":" + std::to_string(p.level()));
    TextBox::set(&root, "txt_name", shownName(*t));
    // Any camp other than 1 and 2, including an unset 0, gets the third emblem.
    const char* emblem = p.camp() == 1 ? "#justice_03.png" : p.camp() == 2 ? "#iron_03.png" : "#glory_03.png";
    setFrame(at(&root, "camp"), emblem);
    for (int slot = 1; slot <= 3; ++slot) {
        // Slots count from 1 and the message's ids from 0. A target with two ids gets "0" for slot
        // 3, which fillShip() hides; ids after the third are not shown.
        const std::string id = slot <= p.modelid_size() ? p.modelid(slot - 1) : std::string("0");
        fillShip(at(&root, "ship_" + std::to_string(slot)), id);
    }
    const Chance chance = chanceOf(*t);
    if (chance.key) {
        setText(&root, "txt_rate", lang(chance.key));
        if (auto c = QualitySystem::getColorByQuality(static_cast<double>(chance.colour))) setColor(at(&root, "txt_rate"), *c);
    }
    engine::Node* fight = at(&root, "btn_red");
    engine::Node* ten = at(&root, "btn_blue");
    toolkit::setCaption(fight, lang("panel_plunderfight_btn_fight"));
    toolkit::setCaption(ten, lang("panel_plunderfight_btn_fight_blue"));
    const bool offered = t->type == PlunderSystem::TARGET_NPC && tenRaidsOffered();
    show(ten, offered);
    // The height is set in both cases, so a cell refilled with another target is corrected: -37
    // under a visible ten-raids button, 0 without one.
    if (fight) fight->setPosition(fight->position().x, offered ? kFightY - PlunderFightPanel::FIGHT_DROP : kFightY);
}

}  // namespace

void PlunderFightPanel::load() {
    SinglePanel::load();
    // Asked for at the time of the tutorial step, so it must cope with a closed screen or an empty
    // list, and answers null for both.
    TutorialRegistry::registerTarget(TutorialRegistry::names::PlunderFirstRow, [](int) -> engine::Node* {
        ListItem* row = getGuidestep();
        return row ? row->view().get() : nullptr;
    });
    BattleSystem::registerStartScreen(BattleSystem::StartScreen::PlunderFightPanel, closePanelOnClick);
    MainSystem::setTickRow("PlunderFightPanel.refreshchangeBtn", refreshchangeBtn);
}

PlunderFightPanel::PlunderFightPanel() : SinglePanel(LAYOUT, 0, {"panel_choose_camp/panel_choose_camp"}) {
    onClicked(need<engine::Button>("topRight"), [] {
        // Only this button brings the main music back; the close registered with BattleSystem in
        // load() leaves the music as it is.
        AudioManager::playMusic(AudioManager::MUSIC_MAIN_UI);
        closePanelOnClick();
    });
    engine::Node* main = at(need("top"), "main");
    setText(main, "txt_title", lang("panel_plunderfight_txt_title"));
    // Stands only until the first tick writes the real stamina.
    setText(main, "txt_oil", "20/20");
    m_change = at(main, "btn_change");
    toolkit::setCaption(m_change, lang("panel_plunderfight_btn_change"));
    if (auto* b = toolkit::findWidget<engine::Button>(m_change, "btn_red")) {
        // A copy of the pointer is captured, so the press and release handlers do not depend on
        // m_change, which closing() clears.
        engine::Node* change = m_change;
        b->onPressed([change](engine::Button&) {
            AudioManager::playSound(AudioManager::SOUND_BTN);
            setColor(at(change, "txt_name"), kPressedGrey);
        });
        b->onReleased([change](engine::Button& btn) {
            btn.setScale(1);
            setColor(at(change, "txt_name"), kWhite);
        });
        onClicked(b, [this] { onChange(); });
    }
    setText(getChild("comment"), lang("panel_plunderfight_txt_bottom_1"));
    setText(getChild("txt_xiaohao_1"), lang("panel_plunderfight_txt_bottom_2"));
    // The cooldown goes on while the screen is closed, so a reopened screen may have to start with
    // the button disabled.
    setChangeEnabled(PlunderSystem::getrefreshchange_count() == 0);

    m_huadong = need("huadong");
    sizeListRegion(m_huadong);
    makeList();
    if (m_list) {
        m_list->reset();
        m_first = m_list->getItemAt(1);
    }
    TutorialManager::CleanPanel();
    TutorialManager::RunStep();
    SceneSystem::setAllTouchEnable(true);
}

void PlunderFightPanel::makeList() {
    if (!m_huadong) return;
    List::Options o = listOptions(m_huadong, {CELL_WIDTH, CELL_HEIGHT}, 3, 1, GAP);
    o.get_data_count = [] { return static_cast<int>(PlunderSystem::getRobberyItemList().size()); };
    o.get_data = [](int from, int to) {
        std::vector<std::any> out;
        const int n = static_cast<int>(PlunderSystem::getRobberyItemList().size());
        // The range asked for is cut to the positions that exist: 0 to 9 with four targets gives
        // 1, 2, 3, 4.
        for (int i = std::max(1, from); i <= to && i <= n; ++i) out.emplace_back(i);
        return out;
    };
    o.create_item_func = [] {
        auto cell = std::make_shared<LayoutCell>(CELL, engine::Size{CELL_WIDTH, CELL_HEIGHT},
                                                 [](LayoutLoader::Group& root, const std::any& rec, int) {
                                                     if (const int* i = std::any_cast<int>(&rec)) fillCell(root, *i);
                                                 });
        // The handler hangs on a button inside the cell; a shared pointer there would make the
        // cell keep itself alive.
        std::weak_ptr<LayoutCell> weak = cell;
        auto wire = [&](std::string_view group, std::string_view button, bool ten) {
            if (auto* b = toolkit::findWidget<engine::Button>(at(cell->root(), group), button))
                b->onClicked([weak, ten](engine::Button&) {
                    auto c = weak.lock();
                    // The index is read at the tap, not when the cell is made, so the raid goes to
                    // the target the cell holds now. A vanished cell, a closed screen or a
                    // position past the end all give null and nothing is sent.
                    const PlunderSystem::Target* t = c && instance() ? targetAt(c->getIndex()) : nullptr;
                    if (!t) return;
                    const RankPlayer& p = t->serverData;
                    // The opponent's shown name, power and camp are handed over before the raid is
                    // started by uid.
                    PlunderSystem::set_value(shownName(*t), p.power(), p.camp());
                    if (ten) PlunderSystem::RobbertyTenBattleStar(p.uid());
                    else PlunderSystem::RobbertyBattleStar(p.uid());
                });
        };
        wire("btn_red", "btn_red", false);
        wire("btn_blue", "btn_blue", true);
        return std::static_pointer_cast<ListItem>(cell);
    };
    m_list = List::create(o);
}

void PlunderFightPanel::setChangeEnabled(bool on) {
    m_changeEnabled = on;
    setButtonEnabled(toolkit::findWidget<engine::Button>(m_change, "btn_red"), on, ButtonColour::Red);
    // The countdown is visible exactly while the button is disabled.
    show(at(at(getChild("top"), "main"), "txt_time"), !on);
}

void PlunderFightPanel::onChange() {
    if (!m_changeEnabled) return;
    // The cooldown starts before the text is written, because the text reads the count back from
    // PlunderSystem; a count of 7 would read 00:07.
    PlunderSystem::setrefreshchange_count(1);
    setChangeEnabled(false);
    setText(at(at(getChild("top"), "main"), "txt_time"), fmt::format("00:{:02}", PlunderSystem::getrefreshchange_count()));
    PlunderSystem::RefreshRobbertyList();
}

void PlunderFightPanel::RefreshRobbertyList() {
    PlunderFightPanel* p = instance();
    if (!p || !p->m_list) return;
    p->m_list->reset();
    // Fetched again after each reset, as the first cell may be a different object or, with no
    // targets, absent.
    p->m_first = p->m_list->getItemAt(1);
}

void PlunderFightPanel::refreshchangeBtn() {
    if (PlunderFightPanel* p = instance()) {
        engine::Node* main = at(p->getChild("top"), "main");
        // This is the count before the present tick lowers it. At 0 the text is written as 00:00
        // and then hidden in the same call, when the button is enabled.
        const int left = PlunderSystem::getrefreshchange_count();
        if (!p->m_changeEnabled) {
            show(at(main, "txt_time"), true);
            setText(main, "txt_time", fmt::format("00:{:02}", left));
        }
        if (left == 0) p->setChangeEnabled(true);
        setText(main, "txt_oil", std::to_string(PlayerOptData::getElectric()) + "/" +
                                     std::to_string(PlayerOptData::getElectricMax()));
    }
    // Kept outside the check for an open screen, and last, so that the count is shown before it
    // changes and runs on after closing.
    PlunderSystem::tickCooldown();
}

ListItem* PlunderFightPanel::getGuidestep() { return instance() ? instance()->m_first : nullptr; }

void PlunderFightPanel::closing() {
    dropList(m_list, m_huadong);
    // Cleared because the cell it points to belongs to the list just dropped.
    m_first = nullptr;
    m_change = nullptr;
}
