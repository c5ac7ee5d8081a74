/*
 * Draws the upgrade screen of one part and carries a press through to its result. open builds the
 * panel, fill draws the level, gains and price from the part's data, and press checks the level
 * cap and the gold against the cost fill stored before it sends the request. The answer arrives in
 * Wind_Words, which works out the levels gained from what fill last drew, so the refresh event has
 * to redraw the panel first. The statics reach the panel through instance() and do nothing to it
 * when none is open.
 */
#include "channels/ViplDataLib.h"
#include "parts/PartsUpgradePanel.h"

#include "engine/Widgets.h"
#include "frame/AudioManager.h"
#include "frame/Config.h"
#include "frame/Config_LocaleText.h"
#include "frame/Convert.h"
#include "frame/EventDefines.h"
#include "frame/EventManager.h"
#include "frame/FileManager.h"
#include "frame/Toasts.h"
#include "tutorial/TutorialManager.h"
#include "lineup/MarinePanel.h"
#include "parts/PartTables.h"
#include "parts/PartViews.h"
#include "parts/PartsDetailPanel.h"
#include "parts/PartsPanel.h"
#include "parts/PartsSystem.h"
#include "parts/PartsTransformPanel.h"
#include "player/PlayerOptData.h"
#include "ships/ShipSystem.h"
#include "ships/ShipViews.h"
#include "toolkit/LoadingFrame.h"

#include <cmath>

using Config_LocaleText::lang;
using namespace ShipViews;

namespace {

struct State {
    bool listening = false;
};
// The flag outlives each panel, so closing and reopening the screen does not register a second
// listener.
State& st() {
    static State s;
    return s;
}

}  // namespace

// Clearing the flag lets the next panel built register the refresh listener again.
void PartsUpgradePanel::load() {
    SinglePanel::load();
    st() = State{};
}

void PartsUpgradePanel::open(PartsOptData::Ptr part, int origin) {
    // The constructor and fill dereference baseData without a test, so a part without its table
    // row has to stop here.
    if (!part || !part->baseData) return;
    openOne(std::move(part), origin);
}

PartsUpgradePanel::PartsUpgradePanel(PartsOptData::Ptr part, int origin)
    : SinglePanel(LAYOUT, 0, {"panel_parts_upgrade/panel_parts_upgrade"}), m_part(std::move(part)), m_origin(origin) {
    onClicked(need<engine::Button>("top"), [this] { closePanel(); });
    wireBack(*this, [this] { back(); });
    engine::Node* red = need("btn_red");
    setText(red, "txt_name", lang("panel_parts_upgrade_btn_red"));
    // The group and the button inside it share a name, so the button is looked up within the
    // group.
    onClicked(toolkit::findWidget<engine::Button>(red, "btn_red"), [this] { press(false); });
    engine::Node* blue = need("btn_blue");
    setText(blue, "txt_name", lang("panel_parts_upgrade_btn_blue"));
    onClicked(toolkit::findWidget<engine::Button>(blue, "btn_blue"), [this] { press(true); });
    engine::Node* left = need("left");
    PartViews::putIcon(at(left, "part_bg"), at(left, "parts_img"), *m_part, true);
    fill(true);
    // Gives the helper the switch for both buttons; press and Wind_Words then only report that a
    // request was sent or answered.
    m_buttons.bind([this](bool on) { setButtonsTouchable(on); });
    if (!st().listening) {
        st().listening = true;
        // The callback captures no panel: refresh looks up the open one each time, so one
        // registration serves every later panel.
        EventManager::addEventListener(EventDefines::EVENT_REFRESH_PART_REFRESH, [] { refresh(); });
    }
    TutorialManager::RunStep();
}

// Redraws all that depends on the part's level. With first set it also loads the coin icon and
// takes the current level as the baseline for counting gains; a refresh passes false, so the
// baseline stays at the level before the request.
void PartsUpgradePanel::fill(bool first) {
    const PartRow& row = *m_part->baseData;
    const PartsData& d = m_part->serverData;
    const int level = d.upgradelevel();
    // The price is that of the level being bought, hence level + 1. A cost of 0 hides the gain,
    // the arrow and the price below.
    m_cost = Convert::wholeOr(PartsUpgradeDataLib::getUpCostByLevelAndQuiality(level + 1, row.quality, row.type));
    engine::Node* right = getChild("right");
    PartViews::putName(at(right, "parts_name"), *m_part);
    setText(right, "equip", PartsSystem::equipText(row.equipfor));
    setText(right, "parts_type", PartViews::typeName(row.type));
    setText(right, "comment_1", PartViews::attributeCaption(row.upgradeType, "  :"));
    auto value = blockIn(at(right, "value_1"), 240, 26, 20);
    value->addString(std::to_string(row.mainValue(level)), uiFont(), kWhite, false, 5, true);
    if (m_cost != 0) {
        // The terms cancel down to one step of upgradeValue: with 12.5 at level 4 it is 50 - 37.5
        // = 12.5, drawn as 12. The 1e-9 keeps a gain that rounding left at 2.9999999999 from being
        // floored to 2.
        const double gain = (row.basicValue + row.upgradeValue * level) - row.basicValue - row.upgradeValue * (level - 1);
        value->addString(" + ", uiFont(), kWhite, false, 5, true);
        value->addString(std::to_string(Convert::asWhole(std::floor(gain + 1e-9)).value_or(0)), uiFont(), PartViews::kGreen, false, 5, true);
    }
    const int r = d.remouldlevel();
    // A part that was never remoulded has no bonus, so both widgets are hidden instead of showing
    // zero.
    show(at(right, "comment_2"), r != 0);
    show(at(right, "value_2"), r != 0);
    if (r != 0) {
        setText(right, "comment_2", PartViews::attributeCaption(row.remouldType, " +"));
        blockIn(at(right, "value_2"), 240, 26, 20)
            ->addString(PartViews::bonusNumber(*m_part, r) + " %", uiFont(), PartViews::kOrange, false, 5, true);
    }
    setText(right, "quality_comment", lang("panel_parts_detail_txt_quality_comment"));
    setText(right, "quality", std::to_string(row.quality));
    auto lvl = blockIn(at(right, "parts_lvl"), 300, 30, 22);
    // Level 7 is drawn as 7, an arrow and 8; with no price or at the table's highest level the
    // maximum text takes its place.
    if (m_cost != 0 && level != PartsUpgradeDataLib::getPartsMaxLevel()) {
        lvl->addString(std::to_string(level), uiFont(), kWhite, false, 5, true);
        addArrow(*lvl);
        lvl->addString(std::to_string(level + 1), uiFont(), kWhite, false, 5, true);
    } else {
        lvl->addString(lang("panel_parts_upgrade_txt_lvlmax_2"), uiFont(), kWhite, false, 5, true);
    }
    // m_levelNow follows every redraw, while m_levelBefore moves only on the first fill and after
    // a success, so their difference is what one request gained.
    m_levelNow = level;
    if (first) m_levelBefore = level;
    engine::Node* coin = at(right, "scince_img");
    engine::Node* price = at(right, "scince_point");
    show(coin, m_cost != 0);
    show(price, m_cost != 0);
    if (m_cost == 0) return;
    if (first) {
        auto icon = FileManager::loadImg(std::string(Config::RES_ICON_PATH) + "coin_2" + std::string(Config::RES_FORMAT)).sprite;
        sizePlaceholder(icon.get(), {36, 36});
        replaceIn(coin, icon);
    }
    setText(price, costText(m_cost));
    // Red means press would refuse: gold exactly equal to the cost is enough in both places.
    setColor(price, m_cost > PlayerOptData::getGold() ? PartViews::kRed : kWhite);
}

bool PartsUpgradePanel::buttonsTouchable() const {
    // Reading the red button is enough because setButtonsTouchable switches both together.
    auto* b = toolkit::findWidget<engine::Button>(getChild("btn_red"), "btn_red");
    return b && b->isEnabled();
}

void PartsUpgradePanel::setButtonsTouchable(bool on) {
    for (const auto& [group, name] : {std::pair{"btn_blue", "btn_blue"}, std::pair{"btn_red", "btn_red"}})
        if (auto* b = toolkit::findWidget<engine::Button>(getChild(group), name)) b->setEnabled(on);
}

// Refusals end with a toast before anything is sent, so the buttons stay usable.
void PartsUpgradePanel::press(bool all) {
    const int level = m_part->serverData.upgradelevel();
    // The part's level may reach three times the player's: at player level 10 a part at 29 can
    // still rise, one at 30 is refused.
    if (level >= 3 * PlayerOptData::getLevel()) {
        GlobalSystem::toastKey("panel_parts_upgrade_txt_windword_3");
        return;
    }
    if (m_cost > PlayerOptData::getGold()) {
        GlobalSystem::toastKey("panel_parts_upgrade_txt_windword_4");
        return;
    }
    if (all) {
        const VipLevelRow* row = ViplDataLib::getDataBylevel(PlayerOptData::getViplevel());
        // A VIP level without a table row counts as lacking the privilege. The toast puts the
        // level from getautoPartUp between two texts, or nothing when there is none.
        if (!row || row->autoPartUp != 1) {
            const std::optional<int> vip = ViplDataLib::getautoPartUp();
            GlobalSystem::toast(lang("panel_shipyard_shipupgrade_txt_autoupgrande_1") + (vip ? std::to_string(*vip) : "") +
                                lang("panel_shipyard_shipupgrade_txt_autoupgrande_2"));
            return;
        }
    }
    m_buttons.send();
    // Kept for Wind_Words, which chooses the toast by the kind of press.
    m_all = all;
    PartsSystem::UpgradeParts(m_part->serverData.id(), all);
    if (!all) TutorialManager::RunStep();
}

// The loading frame is hidden before the instance test, so it goes away even when the panel was
// closed while the request ran.
void PartsUpgradePanel::Wind_Words(int res) {
    LoadingFrame_NoImg_Hide();
    if (!instance()) return;
    PartsUpgradePanel& p = *instance();
    p.m_buttons.answered();
    switch (res) {
        case 0: {
            showParticle();
            AudioManager::playSound(AudioManager::SOUND_PARTS_SJ);
            // With 5 before and 8 now the gain is 3. A gain of one has its own text; any other
            // shows the number after a single press and a fixed text after a press for all.
            const int gained = p.m_levelNow - p.m_levelBefore;
            if (gained == 1) {
                GlobalSystem::toastKey("panel_parts_upgrade_txt_windword_1");
            } else if (!p.m_all) {
                GlobalSystem::Wind_Words(nullptr, lang("panel_parts_upgrade_txt_windword_5") + std::to_string(gained), 253,
                                         205, 122, 0, 0, true);
            } else {
                GlobalSystem::toastKey("panel_parts_upgrade_txt_windword_6");
            }
            // Moves the baseline up so the next answer counts only its own levels.
            p.m_levelBefore = p.m_levelNow;
            break;
        }
        case 1: GlobalSystem::toastKey("panel_parts_upgrade_txt_windword_2"); break;
        // Results 2 and 3 use the same texts as the level and gold checks in press.
        case 2: GlobalSystem::toastKey("panel_parts_upgrade_txt_windword_3"); break;
        case 3: GlobalSystem::toastKey("panel_parts_upgrade_txt_windword_4"); break;
        default: break;
    }
    p.m_all = false;
}

void PartsUpgradePanel::showParticle() {
    if (!instance()) return;
    playPartLevelUp(at(instance()->getChild("left"), "parts_img"), instance()->layout());
}

void PartsUpgradePanel::refresh() {
    if (instance()) instance()->fill(false);
}

void PartsUpgradePanel::back() {
    // Any origin other than detail is treated as the parts list.
    if (m_origin == detail) goBack(*this, {PartsDetailPanel::onBackBtnClicked, MarinePanel::onCloseBtnClicked});
    else goBack(*this, {PartsPanel::onCloseBtnClicked});
}

void PartsUpgradePanel::closing() {
    // The effect may still be playing on this panel; without the reset it would count as playing
    // and not start on the next one.
    resetPartLevelUp();
    TutorialManager::CleanPanel();
    TutorialManager::RunStep();
}
