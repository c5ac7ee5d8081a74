/*
 * Shows one part in full and, when opened in own mode, offers to change, remove, upgrade or
 * remould it. The constructor sets the buttons once and calls fill, which the refresh event later
 * repeats for whichever card is open. Button handlers read m_part when clicked, so after refresh
 * swaps the part they act on the new one. Ship values remembered on opening live in a static
 * state, from which UnequipSuccess followed by ShowWord floats the differences after the card has
 * closed.
 */
#include "parts/PartsDetailPanel.h"

#include "engine/Widgets.h"
#include "frame/Config.h"
#include "frame/Config_LocaleText.h"
#include "frame/EventDefines.h"
#include "frame/EventManager.h"
#include "frame/Toasts.h"
#include "tutorial/TutorialManager.h"
#include "parts/PartTables.h"
#include "parts/PartViews.h"
#include "parts/PartsChangePanel.h"
#include "parts/PartsSystem.h"
#include "parts/PartsTransformPanel.h"
#include "parts/PartsUpgradePanel.h"
#include "player/PlayerOptData.h"
#include "player/UserExpDataLib.h"
#include "ships/ShipSystem.h"
#include "ships/ShipViews.h"

using Config_LocaleText::lang;
using namespace ShipViews;

namespace {

// Shared by successive cards: the float comes after the card is closed, and the listening flag
// keeps each new card from adding another listener.
struct State {
    bool listening = false;
    bool armed = false;
    std::string shipId;  // the line-up ship whose values were remembered
    PartViews::ShipStats before;
};
State& st() {
    static State s;
    return s;
}

}  // namespace

void PartsDetailPanel::load() {
    SinglePanel::load();
    st() = State{};
}

void PartsDetailPanel::open(PartsOptData::Ptr part, ShipOptData::Ptr ship, int partSlot, int lineupSlot, int mode,
                            std::function<void()> closeOpener) {
    // The card reads the table row without further checks, so a part without one is refused here;
    // refresh keeps the same rule when it swaps the part. The ship may be null.
    if (!part || !part->baseData) return;
    openOne(std::move(part), std::move(ship), partSlot, lineupSlot, mode, std::move(closeOpener));
}

PartsDetailPanel::PartsDetailPanel(PartsOptData::Ptr part, ShipOptData::Ptr ship, int partSlot, int lineupSlot, int mode,
                                   std::function<void()> closeOpener)
    : SinglePanel(LAYOUT), m_part(std::move(part)), m_ship(std::move(ship)), m_partSlot(partSlot), m_lineupSlot(lineupSlot),
      m_mode(mode), m_closeOpener(std::move(closeOpener)) {
    setControls();
    fill();
    // The listener captures no card and goes through the static refresh, so it may stay registered
    // after this card closes.
    if (!st().listening) {
        st().listening = true;
        EventManager::addEventListener(EventDefines::EVENT_REFRESH_PART_REFRESH, [] { refresh(); });
    }
    TutorialManager::RunStep();
    // Cards in other modes or without a ship leave the remembered values alone, since there is no
    // slot whose change they would have to show.
    if (m_mode == MODE_OWN && m_ship) {
        st().shipId = m_ship->serverData.id();
        st().before = PartViews::fleetStats(st().shipId).value_or(PartViews::ShipStats{});
    }
}

void PartsDetailPanel::setControls() {
    onClicked(need<engine::Button>("top"), [this] { closePanel(); });
    engine::Node* back = getChild("btn_back");
    engine::Node* blue1 = need("btn_blue1");
    engine::Node* blue2 = need("btn_blue2");
    engine::Node* red1 = need("btn_red1");
    engine::Node* red2 = need("btn_red2");
    // Outside own mode the card is for viewing only: one button stays, moved to x 0 and turned
    // into a close button. The return keeps the remould handler below from being attached to it.
    if (m_mode != MODE_OWN) {
        for (engine::Node* n : {back, blue1, blue2, red2}) show(n, false);
        if (red1) red1->setPositionX(0);
        setText(red1, "txt_name", lang("panel_ShipsDetailpanelB_btn_close"));
        onClicked(toolkit::findWidget<engine::Button>(red1, "btn_red1"), [this] { closePanel(); });
        return;
    }
    setText(back, "txt_back", lang("panel_ShipsDetailpanelB_txt_back"));
    onClicked(toolkit::findWidget<engine::Button>(back, "back"), [this] { goBack(*this, m_closeOpener); });
    setText(blue1, "txt_name", lang("panel_parts_detail_btn_change"));
    // The picker needs a ship to choose for, so the button does nothing on a card without one.
    onClicked(toolkit::findWidget<engine::Button>(blue1, "btn_blue1"), [this] {
        if (m_ship) PartsChangePanel::open(m_ship, m_part->baseData->type, m_lineupSlot);
    });
    setText(blue2, "txt_name", lang("panel_parts_detail_btn_uninstall"));
    // Line-up slots count from 1 here and from 0 in the request: slot 3 is sent as 2.
    onClicked(toolkit::findWidget<engine::Button>(blue2, "btn_blue2"),
              [this] { PartsSystem::UnEquipParts(m_part->serverData.id(), m_lineupSlot - 1); });
    setText(red2, "txt_name", lang("panel_parts_detail_btn_upgrade"));
    onClicked(toolkit::findWidget<engine::Button>(red2, "btn_red2"),
              [this] { PartsUpgradePanel::open(m_part, PartsUpgradePanel::detail); });
    setText(red1, "txt_name", lang("panel_parts_detail_btn_remould"));
    onClicked(toolkit::findWidget<engine::Button>(red1, "btn_red1"),
              [this] { PartsTransformPanel::open(m_part, PartsTransformPanel::detail); });
}

// Writes everything that depends on the part and touches no button, so it can run again at any
// time on an open card.
void PartsDetailPanel::fill() {
    const PartRow& row = *m_part->baseData;
    const PartsData& d = m_part->serverData;
    engine::Node* left = getChild("left");
    PartViews::putIcon(at(left, "part_bg"), at(left, "parts_img"), *m_part, true);
    engine::Node* right = getChild("right");
    PartViews::putName(at(right, "parts_name"), *m_part, 460, 30, 24);
    setText(right, "parts_type", PartViews::typeName(row.type));
    setText(right, "equip", PartsSystem::equipText(row.equipfor));
    PartViews::fillValues(right, *m_part, "comment_1", "value_1", "comment_2", "value_2");
    setText(right, "introduce", row.desc_l);
    setText(right, "quality_comment", lang("panel_parts_detail_txt_quality_comment"));
    setText(right, "quality", std::to_string(row.quality));
    engine::Node* lvlHolder = at(right, "parts_lvl");
    auto lvl = ColorLabel::create(260, 20, 18);
    // Below the top level the line reads like "12/30", where the second number is the part level
    // limit of the player's own level, or 0 when that level has no row. At the top level a fixed
    // text replaces both numbers.
    if (d.upgradelevel() != PartsUpgradeDataLib::getPartsMaxLevel()) {
        const UserExpRow* limit = UserExpDataLib::getDataBylevel(PlayerOptData::getLevel());
        lvl->addString(std::to_string(d.upgradelevel()) + "/" + std::to_string(limit ? limit->partLevelLimit : 0), uiFont(),
                       kWhite, false, 5, true);
    } else {
        lvl->addString(lang("panel_parts_upgrade_txt_lvlmax_2"), uiFont(), kWhite, false, 5, true);
    }
    if (lvlHolder) {
        // fill runs repeatedly, so the old level label has to go before the new one is added.
        lvlHolder->removeAllChildren();
        lvl->layer()->setPosition(0, 10);
        lvlHolder->addChild(lvl->layer());
    }
}

void PartsDetailPanel::refresh() {
    // The event can arrive while no card is open, since the listener is not tied to one.
    if (!instance()) return;
    PartsDetailPanel& p = *instance();
    // On a line-up ship the card follows what the slot now holds; a slot that names no own part
    // (or a card opened elsewhere) keeps the part it shows.
    if (p.m_mode == MODE_OWN && p.m_ship)
        if (const SoldierEntry* e = ShipOptData::getSoliderDataByShipServerId(p.m_ship->serverData.id()))
            if (auto now = PartsOptData::GetPartsById(PartViews::slotPart(*e, p.m_partSlot)); now && now->baseData)
                p.m_part = now;
    // Runs even when the part stays the same, because an upgrade or a remould changes its values
    // without changing the slot.
    p.fill();
}

// Arms the float after closing the card. The comparison uses the values taken when the card was
// opened, not at the moment of removal.
void PartsDetailPanel::UnequipSuccess() {
    close();
    st().armed = true;
}

void PartsDetailPanel::ShowWord() {
    if (!st().armed) return;
    // Clearing the flag first limits each removal to one float; further calls return above.
    st().armed = false;
    PartViews::floatStatChanges(st().before, st().shipId);
}

// Code 1 is the only one with a message here, and only while a card is open.
void PartsDetailPanel::Wind_Words(int res) {
    if (!instance()) return;
    if (res == 1) GlobalSystem::toastKey("panel_parts_change_txt_windword_1");
}
