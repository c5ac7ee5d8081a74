/*
 * Lets the player rearrange the fleet by dragging ship cards onto each other. The panel works on
 * its own list of ship ids by position, m_positions, read from the active fleet when it opens;
 * SLOT_POSITIONS says which position each of the eight cards stands for. A drop swaps two ids and
 * redraws the labels, while the card nodes themselves return to their places. Nothing reaches
 * ShipSystem::SetTactic until save(), so closing the panel drops the changes.
 */
#include "lineup/StaffPanel.h"

#include "battle/SkillDataLib.h"
#include "engine/Touch.h"
#include "frame/Config_LocaleText.h"
#include "frame/EventDefines.h"
#include "frame/EventManager.h"
#include "frame/SpriteHelpers.h"
#include "frame/Toasts.h"
#include "lineup/LineupRequests.h"
#include "platform/Log.h"
#include "ships/ShipDataLib.h"
#include "ships/ShipOptData.h"
#include "ships/ShipSystem.h"
#include "ships/ShipViews.h"

#include <cmath>
#include <vector>

using Config_LocaleText::lang;
using namespace ShipViews;

namespace {
bool& listening() {
    // Kept outside the panel because the listener outlives each opening; load() clears it so that
    // the next opening registers again.
    static bool on = false;
    return on;
}
}  // namespace

void StaffPanel::load() {
    SinglePanel::load();
    listening() = false;
}

engine::Node* StaffPanel::card(int i) const { return getChild("ship_msg_" + std::to_string(i)); }

StaffPanel::StaffPanel() : SinglePanel(LAYOUT) {
    ShipSystem::GetTactic();
    const auto& active = ShipOptData::getActiveShipList();
    // A null entry in the active list becomes an empty id, which marks a free position throughout
    // this panel.
    for (size_t i = 0; i < active.size(); ++i) m_positions[i] = active[i] ? active[i]->serverData.id() : std::string();
    m_flagship = ShipOptData::getCaptionid();
    onClicked(need<engine::Button>("top_right"), [this] { closePanel(); });
    engine::Node* keep = need("btn_keep_formation");
    engine::Node* cancel = need("btn_cancel");
    toolkit::setCaption(keep, lang("panle_StaffPanel_txt_btn_save"));
    toolkit::setCaption(cancel, lang("panle_StaffPanel_txt_btn_cancel"));
    onClicked(toolkit::findWidget<engine::Button>(keep, "btn_blue"), [this] { save(); });
    onClicked(toolkit::findWidget<engine::Button>(cancel, "btn_red"), [this] { closePanel(); });
    drawLabels();
    for (int i = 1; i <= 8; ++i)
        if (engine::Node* c = card(i)) {
            // Home places are taken before any drag can move a card; both the hit test and the
            // return after a drop rely on them. A card without a width gets 190 by 110, as it
            // could otherwise hardly be hit.
            m_homes[static_cast<size_t>(i - 1)] = c->position();
            m_sizes[static_cast<size_t>(i - 1)] = c->contentSize().width > 0 ? c->contentSize() : engine::Size{190, 110};
        }
    if (engine::Node* root = layout()) {
        root->setTouchEnabled(true);
        // One handler on the root serves all cards. It compares the point in the root's space with
        // the cards' positions, so the cards must be laid out in that same space.
        root->setTouchHandler([this](engine::Node& self, const engine::Touch& t) {
            if (instance() != this) return false;
            const engine::Vec2 p = self.convertToNodeSpace(t.location);
            switch (t.phase) {
                case engine::TouchPhase::Began:
                    m_pressPoint = t.location;
                    m_pressed = cardAt(p);
                    m_lifted = nullptr;
                    // A card without a ship can be pressed but not lifted. The card number leads
                    // through SLOT_POSITIONS to a position, and both are 1-based, hence the two
                    // subtractions.
                    if (m_pressed && !m_positions[static_cast<size_t>(SLOT_POSITIONS[static_cast<size_t>(m_pressed - 1)] - 1)].empty()) {
                        m_lifted = card(m_pressed);
                        m_liftedCard = m_pressed;
                        m_liftedZ = m_lifted ? m_lifted->localZOrder() : 0;
                        // The counter keeps growing, so the card now lifted gets a higher order
                        // than any lifted before it.
                        if (m_lifted) m_lifted->setLocalZOrder(++m_topZ);
                    }
                    return true;
                case engine::TouchPhase::Moved:
                    if (m_lifted) m_lifted->setPosition(p);
                    return true;
                case engine::TouchPhase::Ended: {
                    // Movement of up to 1 unit on both axes still counts as a tap; 2 units on
                    // either makes it a drag.
                    const bool tap = std::fabs(t.location.x - m_pressPoint.x) <= 1 && std::fabs(t.location.y - m_pressPoint.y) <= 1;
                    engine::Node* lifted = m_lifted;
                    const int from = m_liftedCard;
                    // Cleared before anything else happens, so a later move no longer drags the
                    // card; the local copies finish the drop.
                    m_lifted = nullptr;
                    auto goHome = [this, lifted, from] {
                        if (!lifted) return;
                        lifted->setPosition(m_homes[static_cast<size_t>(from - 1)]);
                        lifted->setLocalZOrder(m_liftedZ);
                    };
                    if (tap && m_pressed) {
                        goHome();
                        platform::Log::writef("StaffPanel setActiveShip {}", SLOT_POSITIONS[static_cast<size_t>(m_pressed - 1)]);
                        return true;
                    }
                    if (lifted) {
                        // A cancelled touch or a release outside every card gives 0 and swaps
                        // nothing. Dropping on a free card moves the ship there, because its empty
                        // id is swapped back, and dropping on the card's own place changes
                        // nothing.
                        if (const int to = t.cancelled ? 0 : cardAt(p); to != 0)
                            std::swap(m_positions[static_cast<size_t>(SLOT_POSITIONS[static_cast<size_t>(from - 1)] - 1)],
                                      m_positions[static_cast<size_t>(SLOT_POSITIONS[static_cast<size_t>(to - 1)] - 1)]);
                        // The node returns home and the redraw makes the change visible: after
                        // dropping card 2 on card 5, both stand where they were with their labels
                        // exchanged.
                        goHome();
                        drawLabels();
                    }
                    return true;
                }
            }
            return true;
        });
    }
    if (!listening()) {
        listening() = true;
        EventManager::addEventListener(EventDefines::EVENT_REFRESH_ITEM, +[] { StaffPanel::refresh(); });
    }
}

// Tests the home places, not the current ones, so a lifted card never hides the one beneath it. A
// 190 by 110 card accepts points up to 95 sideways and 55 up or down, edges included; 0 means no
// card.
int StaffPanel::cardAt(engine::Vec2 p) const {
    for (int i = 1; i <= 8; ++i) {
        const engine::Vec2 h = m_homes[static_cast<size_t>(i - 1)];
        const engine::Size s = m_sizes[static_cast<size_t>(i - 1)];
        if (std::fabs(p.x - h.x) <= s.width / 2 && std::fabs(p.y - h.y) <= s.height / 2) return i;
    }
    return 0;
}

void StaffPanel::drawLabels() {
    setText(at(layout(), "top"), "txt_name", lang("panle_StaffPanel_txt_panel_name"));
    for (int i = 1; i <= 8; ++i) {
        engine::Node* c = card(i);
        const std::string& id = m_positions[static_cast<size_t>(SLOT_POSITIONS[static_cast<size_t>(i - 1)] - 1)];
        // A free position or an id with no ship leads to empty texts, which wipe what the card
        // showed before a swap.
        const ShipOptData::Ptr ship = id.empty() ? nullptr : ShipOptData::getShipDataByServerId(id);
        const ShipRow* row = ship ? ship->baseData : nullptr;
        setText(c, "type", row ? GlobalSystem::getShipType(row->shipType).value_or("") : std::string());
        setText(c, "ship_name", row ? row->name : std::string());
        setText(c, "level", row ? "LV" + std::to_string(row->remouldLv) : std::string());
    }
    // The skill is found in two steps, from ship to skill id and from id to table row; if either
    // finds nothing, the "no skill" text is shown.
    const auto skill = m_flagship.empty() ? std::nullopt : ShipOptData::getCaptionidSkill(m_flagship);
    const SkillRow* row = skill ? SkillDataLib::getSkillDataById(*skill) : nullptr;
    setText(at(layout(), "bottom"), "flagship", row ? row->name : lang("panle_StaffPanel_txt_noSkill"));
}

void StaffPanel::refresh() {
    // Only the labels are redrawn from current ship data; the order dragged so far stays.
    if (instance()) instance()->drawLabels();
}

void StaffPanel::setCaption(const std::string& shipId) {
    // A ship whose skill id is -1 is refused with a toast, and the earlier flagship stays.
    if (ShipOptData::getCaptionidSkill(shipId) == -1) {
        GlobalSystem::toastKey("panel_StaffPanel_txt_windword_5");
        return;
    }
    m_flagship = shipId;
}

void StaffPanel::Wind_Words(int code) {
    if (code < -1 || code > 5) return;
    // The key for -1 has to be spelled out, because appending the number would give "_-1" instead
    // of "__1".
    const std::string key = code == -1 ? "panel_StaffPanel_txt_windword__1" : "panel_StaffPanel_txt_windword_" + std::to_string(code);
    GlobalSystem::toastKey(key);
}

void StaffPanel::save() {
    std::vector<std::string> ids;
    // Free positions are sent as "0" instead of being left out, so each id's place in the list
    // remains its fleet position.
    for (const std::string& id : m_positions) ids.push_back(id.empty() ? "0" : id);
    ShipSystem::SetTactic(ids);
}
