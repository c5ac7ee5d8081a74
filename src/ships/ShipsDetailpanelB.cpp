/*
 * Shows the detail card of one ship and leads from it to changing, training, upgrading,
 * remoulding, renaming and medals. What the card is about lives in a single State outside the
 * panel: open() fills it before openOne(), because the constructor already reads it while wiring
 * buttons and drawing. A fleet slot in the State decides between the full button row and a card
 * that can only be closed. Button handlers read the State when tapped, so after refresh() has
 * swapped the slot's ship they act on the new one. The State is kept on closing, which lets
 * reOpenChangePanel() work without a card.
 */
#include "ships/ShipsDetailpanelB.h"

#include "shipgrowth/TrainPanel.h"

#include "engine/Widgets.h"
#include "frame/Config_LocaleText.h"
#include "frame/EventDefines.h"
#include "frame/EventManager.h"
#include "frame/Toasts.h"
#include "tutorial/TutorialManager.h"
#include "medals/DecorationDataSystem.h"
#include "medals/DecorationSystems.h"
#include "player/PlayerOptData.h"
#include "profile/RenamePanel.h"
#include "ships/ShipCard.h"
#include "ships/ShipChangePanel.h"
#include "ships/ShipDataLib.h"
#include "ships/ShipSystem.h"
#include "ships/ShipViews.h"
#include "ships/ShiptransformPanel.h"
#include "ships/ShipupgradePanel.h"

using Config_LocaleText::lang;
using namespace ShipViews;

namespace {

// The player level from which training opens; the refusal's toast shows the same number.
constexpr int kTrainLevel = 15;
// Where the ship's name and its background are centred while the rename button stands beside them.
constexpr float kNameShiftX = -70;

// What the open card works on. It outlives the panel object, since static functions and the event
// listener need it without one.
struct State {
    ShipOptData::Ptr record;
    // The fleet slot the card was opened from; empty when it was opened from a list, and then it
    // has no action buttons.
    std::optional<int> slot;
    bool rename = false;
    // True once the refresh listener is registered, so that opening further cards does not add
    // another.
    bool listening = false;
    bool fromChangePanel = false;
    // Closes whatever the card was opened over; may be empty.
    std::function<void()> closeOpener;
};
State& st() {
    static State s;
    return s;
}

bool medalsOpen() { return DecorationDataSystem::unlock(); }

}  // namespace

void ShipsDetailpanelB::load() {
    SinglePanel::load();
    // Clears `listening` as well, so the next card registers its refresh listener again.
    st() = State{};
}

const ShipOptData::Ptr& ShipsDetailpanelB::record() const { return st().record; }

void ShipsDetailpanelB::open(ShipOptData::Ptr record, std::optional<int> slot, bool rename,
                             std::function<void()> closeOpener) {
    // A second open while a card is showing is ignored, so the State never changes under a live
    // panel. The checks on the record also carry initBtn(), which uses it without testing.
    if (instance() || !record || !record->baseData) return;
    State& s = st();
    s.record = std::move(record);
    s.slot = slot;
    s.rename = rename;
    s.closeOpener = std::move(closeOpener);
    openOne();
}

ShipsDetailpanelB::ShipsDetailpanelB() : SinglePanel(ShipCard::PANEL_LAYOUT, 0, {ShipCard::CONTENT_ATLAS}) {
    // Must come first: the calls below look up widgets in the sheet.
    m_sheet = ShipCard::loadSheet();
    initBtn();
    update();
    ShipCard::mount(*this, m_sheet, [this](float x, float y) {
        // Taps are passed on only while this card is the current instance.
        if (instance() == this) onTap(x, y);
    });
    initLabel();
    if (!st().listening) {
        st().listening = true;
        // The listener captures no panel and refresh() returns when no card is open, so it can
        // stay registered across closings.
        EventManager::addEventListener(EventDefines::EVENT_MARINE_REFRESH, [] { refresh(); });
    }
    TutorialManager::RunStep();
}

// Wires the buttons once per card. Whatever depends on the ship's present state is drawn by
// update(), which also runs on each refresh.
void ShipsDetailpanelB::initBtn() {
    const State& s = st();
    if (!s.slot) {
        ShipCard::closeOnlyRow(*this, [this] { goBack(*this, st().closeOpener); });
    } else {
        if (engine::Node* back = need("btn_back")) {
            setText(back, "txt_name", lang("panel_ShipsDetailpanelB_txt_back"));
            onClicked(toolkit::findWidget<engine::Button>(back, "back"), [this] { goBack(*this, st().closeOpener); });
        }
        const struct {
            const char* group;
            const char* button;
            const char* caption;
        } row[] = {{"btn_blue1", "btn_blue", "panel_ShipsDetailpanelB_btn_change"},
                   {"btn_blue2", "btn_red", "panel_ShipsDetailpanelB_btn_train"},
                   {"btn_red2", "btn_red", "panel_ShipsDetailpanelB_btn_upgrade"}};
        // The remould button "btn_red1" is not in the table, since its caption depends on the ship
        // and is set by remouldRule().
        for (const auto& b : row) setText(getChild(b.group), "txt_name", lang(b.caption));
        onClicked(toolkit::findWidget<engine::Button>(need("btn_blue1"), "btn_blue"),
                  [] { ShipChangePanel::open(*st().slot, [] { setIsFromChangePanel(true); }); });
        onClicked(toolkit::findWidget<engine::Button>(need("btn_blue2"), "btn_red"), [] {
            // Checked at the tap, so a player who reaches level 15 while the card is open gets in;
            // at 14 the toast appears and nothing opens.
            if (PlayerOptData::getLevel() < kTrainLevel) {
                GlobalSystem::toastKey("ui_main_function_scientific", kTrainLevel);
                return;
            }
            // The training's back closes the card and what closes with it.
            TrainPanel::open(st().record, TrainPanel::detail, [also = st().closeOpener] {
                onBackBtnClicked();
                if (also) also();
            });
        });
        onClicked(toolkit::findWidget<engine::Button>(need("btn_red2"), "btn_red"),
                  [] { ShipupgradePanel::open(st().record, ShipupgradePanel::detail); });
        onClicked(toolkit::findWidget<engine::Button>(need("btn_red1"), "btn_red"),
                  [] { ShiptransformPanel::open(st().record, ShiptransformPanel::detail); });
        // Closes the card alone; unlike the back button it does not run closeOpener.
        onClicked(need<engine::Button>("top"), [this] { closePanel(); });
    }

    // Renaming, from the fleet and from the dock's own list.
    engine::Node* stats = at(m_sheet.get(), "right_up");
    engine::Node* rename = at(stats, "btn_rename");
    show(rename, s.rename);
    if (s.rename && rename) {
        setText(rename, "txt_name", lang("panel_ShipsDetailpanelB_btn_rename"));
        setText(rename, "txt_down_line", lang("panel_ShipsDetailpanelB_btn_rename_downline"));
        onClicked(toolkit::findWidget<engine::Button>(rename, "btn_green"),
                  [] { RenamePanel::open(st().record, RenamePanel::MODE_SHIP); });
        // Moved only when the rename button is shown; otherwise the name stays where the layout
        // put it.
        placeCentreX(at(stats, "txt_ship_name"), kNameShiftX);
        placeCentreX(at(stats, "ship_name_bg"), kNameShiftX);
    }

    // The medals of the ship's fleet position.
    engine::Node* medals = at(m_sheet.get(), "btn_dec");
    const SoldierEntry* entry = ShipOptData::getSoliderDataByShipServerId(s.record->serverData.id());
    // A ship that holds no fleet position has no entry and therefore no medals button, even when
    // medals are unlocked.
    const bool withMedals = medalsOpen() && entry != nullptr;
    show(medals, withMedals);
    if (withMedals && medals) {
        setText(medals, "txt", lang("DecEquipPanel_txt_btn_info"));
        // The handler owns a copy of the ids, so a later tap does not reach through `entry` into
        // data that may have changed.
        std::vector<std::string> ids(entry->soliderdata.soullist().begin(), entry->soliderdata.soullist().end());
        onClicked(toolkit::findWidget<engine::Button>(medals, "btn"), [ids] {
            DecorationShipInfoSystem::openPanel(ids);
        });
    }
}

void ShipsDetailpanelB::initLabel() { ShipCard::setHeadings(m_sheet.get()); }

// Redraws the sheet from the record, for a new card and on refresh. The remould button exists only
// on a card with a slot, hence the test at the end.
void ShipsDetailpanelB::update() {
    const State& s = st();
    if (!s.record || !s.record->baseData) return;
    ShipCard::fill(m_sheet.get(), ShipCard::ofRecord(*s.record, std::to_string(s.record->serverData.level()) +
                                                                    lang("banshuduiying_dengji_2")));
    if (s.slot) remouldRule();
}

// Captions and enables the remould button by quality and remould level: 5 with 5 offers the
// advance, 6 with 0 turns the button off, and any other pair, such as 5 with 4, shows an enabled
// remould. update() has already made sure that the record and its base data exist.
void ShipsDetailpanelB::remouldRule() {
    const ShipRow& row = *st().record->baseData;
    engine::Node* group = getChild("btn_red1");
    const bool advance = row.quality == 5 && row.remouldLv == 5;
    const bool endOfLine = row.quality == 6 && row.remouldLv == 0;
    setText(group, "txt_name", lang(advance ? "panel_Shiptransform_btn_advanced" : "panel_ShipsDetailpanelB_btn_remould"));
    setButtonEnabled(toolkit::findWidget(group, "btn_red"), !endOfLine);
}

void ShipsDetailpanelB::refresh() {
    if (!instance()) return;
    State& s = st();
    if (s.slot) {
        // The slot's ship as the line-up counts its slots, which the choice list may have changed.
        const ShipOptData::Ptr ship = ShipOptData::getSoliderShipAt(*s.slot);
        // When the slot holds no usable ship the old record stays, so the card keeps something to
        // draw.
        if (ship && ship->baseData) s.record = ship;
    }
    instance()->update();
}

void ShipsDetailpanelB::onTap(float x, float y) {
    if (st().record && st().record->baseData) ShipCard::tapPicture(m_sheet.get(), *st().record->baseData, x, y);
}

// Set through the callback handed to ShipChangePanel. It lies in the State, so it survives the
// closing of the card and is cleared by load().
void ShipsDetailpanelB::setIsFromChangePanel(bool on) { st().fromChangePanel = on; }
bool ShipsDetailpanelB::getIsFromChangePanel() { return st().fromChangePanel; }

// Needs no open card: the record and slot of the last one are enough. Without a slot there is
// nothing to choose for, and the call does nothing.
void ShipsDetailpanelB::reOpenChangePanel() {
    const State& s = st();
    if (s.record && s.slot) ShipChangePanel::open(*s.slot, [] { setIsFromChangePanel(true); });
}

void ShipsDetailpanelB::closing() {
    // The sheet is unmounted while it still exists; only then is the panel's hold on it released.
    ShipCard::unmount(*this);
    m_sheet.reset();
    // The tutorial lets go of this panel before it looks for its next step, which may lie on the
    // screen below.
    TutorialManager::CleanPanel();
    TutorialManager::RunStep();
}
