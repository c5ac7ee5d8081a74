/*
 * Runs the fleet screen, for the player's own ships or a viewed player's. entriesFromFleet copies
 * the fleet into m_slots; a strip of slot entries, a pager of ship cards and the parts, skills and
 * medals of the current slot are drawn from that copy. Taps and page turns end in RefreshPanel,
 * which sets m_current, and refresh repeats the whole path after a change in the fleet. Drag and
 * paging locks keep strip and pager from moving together. Reopen marks outlive the panel, for the
 * way back from the shipyard.
 */
#include "lineup/MarinePanel.h"

#include "battle/SkillDataLib.h"
#include "captains/CaptainTables.h"
#include "captains/CaptainViews.h"
#include "captains/JianZhangChangePanel.h"
#include "captains/JianZhangDetailPanel.h"
#include "captains/JianZhangJinShengPanel.h"
#include "captains/JianZhangUpgradePanel.h"
#include "captains/JianZhangOptData.h"
#include "captains/JianZhangSystem.h"
#include "engine/Action.h"
#include "engine/Label.h"
#include "frame/AudioManager.h"
#include "frame/Config.h"
#include "frame/Config_LocaleText.h"
#include "frame/ContentSlider.h"
#include "frame/Convert.h"
#include "frame/EventDefines.h"
#include "frame/EventManager.h"
#include "frame/FileManager.h"
#include "frame/SpriteHelpers.h"
#include "frame/Toasts.h"
#include "tutorial/TutorialManager.h"
#include "lineup/FormationPanel.h"
#include "lineup/LineupCaptains.h"
#include "lineup/MarineSystem.h"
#include "lineup/MarineViews.h"
#include "medals/DecorationDataSystem.h"
#include "medals/DecorationSystems.h"
#include "medals/DecorationViews.h"
#include "parts/PartTables.h"
#include "parts/PartViews.h"
#include "parts/PartsChangePanel.h"
#include "parts/PartsDetailPanel.h"
#include "parts/PartsOptData.h"
#include "platform/Log.h"
#include "player/PlayerOptData.h"
#include "player/UserExpDataLib.h"
#include "shipgrowth/SkillPanel.h"
#include "ships/ShipChangePanel.h"
#include "ships/ShipDataLib.h"
#include "ships/ShipSystem.h"
#include "ships/ShipViews.h"
#include "ships/ShipsDetailpanelB.h"
#include "toolkit/LoadingFrame.h"
#include "toolkit/QualitySystem.h"
#include "toolkit/SceneSystem.h"
#include "toolkit/TextBox.h"
#include "tutorial/TutorialRegistry.h"

#include <algorithm>
#include <cmath>
#include <utility>

using Config_LocaleText::lang;
using namespace ShipViews;
using MarineViews::frameSprite;
using MarineViews::onTouchBegan;
using MarineViews::onTapped;
using MarineViews::untouchable;
using MarineViews::iconSprite;

namespace {

constexpr float kEntryHeight = 100;
constexpr engine::Color3B kGreen{0, 255, 0};
constexpr engine::Color3B kRed{255, 0, 0};

// What outlives one opening of the screen: the listener (once per run) and the shipyard marks.
struct State {
    // Set by the first panel built, so that later panels do not add the refresh listener a second
    // time.
    bool listening = false;
    bool fromChange = false;    // the chooser for an empty slot went to the shipyard
    bool fromChange_2 = false;  // the chooser for the current slot went to the shipyard
};
// One shared object made on first use; load puts a fresh one in its place.
State& st() {
    static State s;
    return s;
}

// A touch that begins and ends on the node runs the action (claimed at its beginning).
void blink(engine::Node* node) {
    if (!node) return;
    // One round takes 0.8 seconds and repeats until the node's actions are stopped or the node is
    // gone.
    node->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::FadeIn::create(0.4), engine::FadeOut::create(0.4))));
}

// Asks about the player's own level, even while another player's fleet is on the screen.
bool ownLevelAtLeast(int level) { return PlayerOptData::getLevel() >= level; }

// Rounds down, not toward zero: 2.7 becomes 2 and -0.4 becomes -1.
double number(double v) { return std::floor(v); }

}  // namespace

// --- opening and closing ------------------------------------------------------------------------

void MarinePanel::load() {
    SinglePanel::load();
    // Drops both reopen marks and the listening flag, so the next panel built adds its refresh
    // listener again.
    st() = State{};
    // The tutorial gets the slot's node through a function that looks up the open panel at that
    // moment, and gets nothing while the screen is closed.
    TutorialRegistry::registerTarget(TutorialRegistry::names::LineupSlot,
                                     [](int slot) { return instance() ? instance()->slotEntry(slot) : nullptr; });
    TutorialRegistry::registerAction(TutorialRegistry::names::CloseLineup, [](int) { onCloseBtnClicked(); });
    // Moves the strip up for the tutorial; the new place is also kept as the strip's rest.
    TutorialRegistry::registerAction(TutorialRegistry::names::RaiseLineupSlots, [](int) { LeftPositionChange(); });
}

void MarinePanel::open(bool decorationView) { openOne(decorationView); }

MarinePanel::MarinePanel(bool decorationView)
    : SinglePanel(LAYOUT, Config::PANELTYPE_LVL_3,
                  {"marine_ship/marine_ship", "marine_item/marine_item", "panel_decoration/dec_equip",
                   "panel_decoration/dec_upgrade", "panel_decoration/dec_item_icon",
                   "panel_shiptransform/panel_shiptransform", "paper_ship_item/paper_ship_item",
                   "panel_jianzhang/jianzhang_bg", "panel_jianzhang/jianzhang_guojia",
                   "panel_jianzhang/panel_jianzhang_person", "panel_jianzhang/panel_jianzhang_person_2",
                   "panel_jianzhang/panel_jianzhang_person_s", "jianzhang_peizhi_item/jianzhang_peizhi_item"}) {
    // Read first, since the buttons, the number of slots and the cards below all depend on whose
    // fleet this is.
    m_other = MarineSystem::isOtherPlayerFlag();
    m_decView = decorationView;
    platform::Log::write("MarinePanel init");
    // Half a second after opening, other parts of the game are told that the scene has changed.
    if (engine::Node* root = layout())
        root->runAction(engine::Sequence::create(engine::DelayTime::create(0.5), engine::CallFunc::create(guard([] {
                                                     EventManager::dispatchGameEvent(EventDefines::SCENE_SWITCH);
                                                 }))));
    initBtn();
    if (!st().listening) {
        st().listening = true;
        // The listener is a plain function without a panel in it. refresh looks for the open panel
        // itself and does nothing when there is none.
        EventManager::addEventListener(EventDefines::EVENT_MARINE_REFRESH, +[] { MarinePanel::refresh(); });
    }
    m_formation = need("formation");
    // The formation view, the captain page and the captain configuration lie over the line-up and
    // start hidden.
    for (const char* group : {"formation", "jianzhang", "jianzhangpeizhi"}) show(need(group), false);
    for (const char* group : {"jianzhang", "jianzhangpeizhi"})
        if (engine::Node* bg = at(need(group), "bg")) {
            // The pages over the line-up take every touch that begins on them.
            bg->setTouchEnabled(true);
            bg->setTouchSwallowEnabled(true);
            bg->setTouchHandler([](engine::Node&, const engine::Touch&) { return true; });
        }
    // The order matters: the strip and the cards are drawn from the entries, and RefreshPanel
    // needs the strip's nodes and the ring to mark slot 1.
    entriesFromFleet();
    buildSlotStrip();
    buildShipCards();
    m_current = 1;
    RefreshPanel(1);
    if (auto arrow = frameSprite("Blue-arrow_03", {40, 30})) replaceIn(need("up_arrow"), arrow);
    // The same picture as for the upper arrow, turned upside down.
    if (auto arrow = frameSprite("Blue-arrow_03", {40, 30})) {
        arrow->setRotation(180);
        replaceIn(need("down_arrow"), arrow);
    }
    if (engine::Node* dec = need("dec")) {
        engine::Node* center = at(dec, "center");
        setText(at(at(center, "btn_get_dec"), "txt"), lang("DecEquipPanel_txt_btn_getDec"));
        setText(at(at(center, "btn_parts"), "txt"), lang("DecEquipPanel_txt_btn_parts"));
        onClicked(dynamic_cast<engine::Button*>(at(at(center, "btn_get_dec"), "btn")), [] {
            platform::Log::write("onGetDecClicked");
            // The line-up is closed before the medal screen is opened.
            MarinePanel::onCloseBtnClicked();
            DecorationGenerateSystem::openPanel();
        });
        onClicked(dynamic_cast<engine::Button*>(at(at(center, "btn_parts"), "btn")), [this] {
            platform::Log::write("onPartsClicked");
            m_decView = false;
            showDec();
        });
    }
    // Decides between the medal view and the parts with skills, according to m_decView from the
    // caller.
    showDec();
    // A request to start in the formation view is honoured for the player's own fleet. The holder
    // node is handed over before the view is opened in it, and then the strip and pager are
    // hidden.
    if (MarineSystem::isOpenFormation() && !m_other) {
        MarineSystem::SetFormationPanel_Open(true);
        MarineSystem::SetFormationPanel(m_formation);
        MarineSystem::openFormationPanel();
        showHuadong(false);
    }
    // The busy overlay stays up until the screen is complete, and the tutorial step runs last
    // because it may point at nodes built above.
    LoadingFrame_Hide();
    TutorialManager::RunStep();
}

// Needs no object and does nothing while the screen is closed, so other panels can take it as
// their callback for closing the line-up.
void MarinePanel::onCloseBtnClicked() {
    if (!instance()) return;
    instance()->m_decView = false;
    instance()->closePanel();
}

void MarinePanel::closing() {
    // These are bare pointers to nodes of the layout and must not be used once it is gone.
    m_stripEntries.clear();
    m_cards.clear();
    // The captain list lives in LineupCaptains, outside this object, and has to be dropped
    // separately.
    LineupCaptains::closeList();
    // Both wishes count for one opening. Left standing, they would make the next one start in the
    // formation view or treat the player's fleet as a viewed one.
    MarineSystem::setOpenFormation(false);
    MarineSystem::setOtherPlayerFlag(false);
    // A gesture or a page turn cut short by the close leaves no lock behind.
    if (m_dragLock) LoadingFrame_NoImg_Hide();
    m_dragLock = false;
    // Goes through the same function as the end of a page turn, so the overlay and the touch
    // switches are all put back.
    if (m_paging) switchPagingLock(false);
    TutorialManager::CleanPanel();
    TutorialManager::RunStep();
}

void MarinePanel::closed() {
    // The formation view stands in a node of this layout, so it is closed along with the screen.
    FormationPanel::closePanel();
}

void MarinePanel::initBtn() {
    onClicked(need<engine::Button>("top"), [] { MarinePanel::onCloseBtnClicked(); });
    engine::Node* formation = need("btn_formation");
    engine::Node* flagship = need("btn_flagship");
    engine::Node* quick = need("btn_quickequip");
    toolkit::setCaption(formation, lang("panel_marine_btn_formation"));
    toolkit::setCaption(flagship, lang("panel_marine_btn_changeship"));
    toolkit::setCaption(quick, lang("panel_marine_btn_quickequip"));
    onClicked(dynamic_cast<engine::Button*>(at(formation, "btn_red")), [this] { onFormationBtnClicked(); });
    onClicked(dynamic_cast<engine::Button*>(at(flagship, "btn_blue")), [this] {
        // The chooser gets a callback that leaves mark 2, which makes returnFromShipyard reopen
        // the chooser for the slot that is current then.
        ShipChangePanel::open(m_current, [] { setReopenMark(2); });
    });
    onClicked(dynamic_cast<engine::Button*>(at(quick, "btn_red")), [this] { onQuickEquip(); });
    // Formation, change and quick fitting alter the fleet, so a viewed one does not offer them.
    if (m_other)
        for (engine::Node* n : {formation, flagship, quick}) show(n, false);
}

// --- the entries ---------------------------------------------------------------------------------

void MarinePanel::entriesFromFleet() {
    // Emptied first, so that a slot beyond the end of a shorter fleet keeps no old ship. Pointers
    // handed out earlier by entryOf are stale from here on.
    m_slots = {};
    const auto& fleet = ShipOptData::getSoliderList();
    // Takes no more entries than there are slots, however long the list is.
    const size_t filled = std::min<size_t>(fleet.size(), ShipOptData::FLEET_SLOTS);
    for (size_t i = 0; i < filled; ++i) m_slots[i] = fleet[i];
    if (m_other) {
        // A viewed fleet has a slot per ship and no empty or locked ones.
        m_usable = static_cast<int>(filled);
        return;
    }
    const UserExpRow* row = UserExpDataLib::getDataBylevel(PlayerOptData::getLevel());
    // The player's level decides how many slots are open. Without a table row one slot is open,
    // and the number is kept between 0 and the size of the fleet.
    m_usable = std::clamp(row ? row->poslevel : 1, 0, ShipOptData::FLEET_SLOTS);
}

// Takes slots counted from 1 and returns nothing for a slot out of range, an empty one or one
// without ship data. Callers can therefore use shipdata without a check, but must not keep the
// pointer past the next entriesFromFleet.
const SoldierEntry* MarinePanel::entryOf(int slot) const {
    if (slot < 1 || slot > ShipOptData::FLEET_SLOTS) return nullptr;
    const auto& e = m_slots[static_cast<size_t>(slot - 1)];
    return e && e->shipdata ? &*e : nullptr;
}

// Asks the stored fleet directly and not the copy in m_slots, so a tap gets the ship that stands
// there now.
ShipOptData::Ptr MarinePanel::getItemByPos(int slot) { return ShipOptData::getSoliderShipAt(slot); }

// Knows the locked slots too, but not the captain entry at the strip's end, which has no slot
// number of its own.
engine::Node* MarinePanel::slotEntry(int slot) const {
    return slot >= 1 && slot <= ShipOptData::FLEET_SLOTS ? m_entryBySlot[static_cast<size_t>(slot - 1)] : nullptr;
}

// m_cards and m_cardSlots run side by side, the same index meaning the same card. Locked slots
// have no card and give nothing.
engine::Node* MarinePanel::cardOf(int slot) const {
    for (size_t i = 0; i < m_cardSlots.size(); ++i)
        if (m_cardSlots[i] == slot) return m_cards[i];
    return nullptr;
}

// Locked slots are not told apart here. The callers ask after finding an open empty slot, and
// since open slots come first, the answer is an open one. A full fleet gives 0.
int MarinePanel::firstEmptySlot() const {
    for (int s = 1; s <= ShipOptData::FLEET_SLOTS; ++s)
        if (!entryOf(s)) return s;
    return 0;
}

// --- the slot strip ----------------------------------------------------------------------------

namespace {
// Fixes the picture scale used in this strip, so that the first drawing and a later refresh look
// alike.
void drawStripShip(engine::Node* row, const ShipOptData& ship, bool flagship) {
    MarineViews::drawStripShip(row, ship.baseData, ship.modelData, flagship, 0.6f);
}
}  // namespace

// Puts up one entry for each slot, then the captain entry, then the ring. m_entryBySlot holds the
// slot entries by number for the ring and the tutorial; m_stripEntries with m_stripSlots holds
// those that answer a tap.
void MarinePanel::buildSlotStrip() {
    m_strip = need("huadong");
    m_stripEntries.clear();
    m_stripSlots.clear();
    m_entryBySlot = {};
    if (!m_strip) return;
    m_strip->removeAllChildren();
    // The window is the clip region around the strip; the strip itself is only its entries, so
    // that it takes no touch beside them.
    m_strip->setContentSize({0, 0});
    const engine::Node* window = m_strip->parent();
    // Heights are measured from the window's middle. In a window 540 high top is 270, so the first
    // entry stands at 220, the second at 120 and the fourth at -80.
    const float top = (window ? window->contentSize().height : 540) / 2;
    int built = 0;
    auto place = [&](const engine::Node::Ptr& row) {
        // The counter moves with each entry placed, so the captain entry follows directly below
        // the last slot.
        row->setPosition(0, top - kEntryHeight / 2 - kEntryHeight * static_cast<float>(built++));
        m_strip->addChild(row);
    };
    const std::string& flagship = ShipOptData::getCaptionid();
    for (int slot = 1; slot <= ShipOptData::FLEET_SLOTS; ++slot) {
        const SoldierEntry* e = entryOf(slot);
        // A viewed fleet ends at its first slot without a ship.
        if (m_other && (slot > m_usable || !e)) break;
        auto row = toolkit::loadLayout(SLOT_LAYOUT);
        place(row);
        // Noted before the three cases, so that locked slots can be found by number as well.
        m_entryBySlot[static_cast<size_t>(slot - 1)] = row.get();
        if (slot <= m_usable && e) {
            drawStripShip(row.get(), *e->shipdata, e->shipdata->serverData.id() == flagship);
        } else if (slot <= m_usable) {
            show(at(row.get(), "comment"), false);
            show(at(row.get(), "flagship"), false);
            // The plus sign blinks through its holder, to show that a ship can be put here.
            engine::Node* holder = replaceIn(at(row.get(), "ship_img"), frameSprite("icon_add", {60, 60}));
            if (holder) blink(at(row.get(), "ship_img"));
        } else {
            setText(row.get(), "comment", lang("panel_paper_txt_show_comment_7", UNLOCK_LEVELS[static_cast<size_t>(slot - 1)]));
            show(at(row.get(), "flagship"), false);
            replaceIn(at(row.get(), "ship_img"), frameSprite("icon_lock", {50, 50}));
            // Skips the two lists below: a locked slot shows its unlock level and takes no tap.
            continue;
        }
        // Both lists grow together, since onTap reads the slot number at the index of the entry
        // that was hit.
        m_stripEntries.push_back(row.get());
        m_stripSlots.push_back(slot);
    }
    auto captains = toolkit::loadLayout(SLOT_LAYOUT);
    place(captains);
    m_captainEntry = captains.get();
    for (const char* n : {"ship_bg", "shipbg", "shiptype", "flagship"}) show(at(captains.get(), n), false);
    if (engine::Node* holder = at(captains.get(), "ship_img")) {
        holder->removeAllChildren();
        if (auto left = frameSprite("jianzhangpeizhi_left1", {96, 60})) holder->addChild(left);
        if (auto right = frameSprite("jianzhangpeizhi_left2", {40, 40})) holder->addChild(right);
    }
    setText(captains.get(), "comment", lang("panel_marine_jianzhangpeizhi_3"));
    // The captain entry is drawn at any level but answers taps from the captain level on. Slot 0
    // marks it in the list.
    if (ownLevelAtLeast(CAPTAIN_LEVEL)) {
        m_stripEntries.push_back(captains.get());
        m_stripSlots.push_back(0);
    }
    m_ring = frameSprite("Newbie-guide-aperture4_03", {124, 100});
    if (m_ring) {
        // Behind the entries: the entry stays readable and the ring shows around it.
        m_ring->setLocalZOrder(-1);
        m_strip->addChild(m_ring);
        // Starts at the first slot and stays hidden when the strip has no slot entry at all.
        if (engine::Node* first = slotEntry(1)) m_ring->setPosition(first->position());
        else m_ring->setVisible(false);
    }
    m_strip->setPosition(0, 0);
    // The slider's callbacks hold a bare pointer to this panel, so each one first makes sure that
    // this panel is still the open one.
    utils::SliderOwner owner;
    owner.onTap = [this](float x, float y) {
        if (instance() == this) onTap(x, y);
    };
    // Keeps the strip's last position, to which refresh returns it.
    owner.setHuadongPosition = [this](float x, float y) {
        if (instance() == this) m_stripPos = {x, y};
    };
    // While a finger is on the strip the pager takes no touch and nothing else may be touched.
    owner.onBegan = [this] {
        if (instance() != this) return;
        if (m_pager) m_pager->setTouchEnabled(false);
        // The flag is shared with the pager, so the overlay is shown once and hidden once,
        // whichever of the two was touched.
        if (!m_dragLock) LoadingFrame_NoImg_Show();
        m_dragLock = true;
    };
    owner.onEnded = [this] {
        if (instance() != this) return;
        if (m_dragLock) LoadingFrame_NoImg_Hide();
        m_dragLock = false;
        // A page turn under way keeps the pager locked; switchPagingLock frees it at the end.
        if (m_pager && !m_paging) m_pager->setTouchEnabled(true);
    };
    utils::registerContentSlider(m_strip->shared_from_this(), 30, 2, owner);
}

void MarinePanel::moveRing(int slot) {
    engine::Node* entry = slotEntry(slot);
    if (!m_ring || !entry) return;
    m_ring->setVisible(true);
    // An earlier move that is still running would pull the ring away from its new place.
    m_ring->stopAllActions();
    m_ring->runAction(engine::MoveTo::create(0.01, entry->position()));
}

// Redraws the current entry alone. When its ship is the flagship, the mark is first taken off the
// other entries and cards, so that two ships do not carry it after a change.
void MarinePanel::refreshSlotEntry() {
    engine::Node* row = slotEntry(m_current);
    const SoldierEntry* e = entryOf(m_current);
    if (!row || !e) return;
    const bool flagship = e->shipdata->serverData.id() == ShipOptData::getCaptionid();
    if (flagship) {
        for (engine::Node* other : m_entryBySlot)
            if (other && other != row) show(at(other, "flagship"), false);
        for (engine::Node* card : m_cards)
            if (card != cardOf(m_current)) show(at(card, "shipflag"), false);
    }
    drawStripShip(row, *e->shipdata, flagship);
}

// Finds the first entry whose box holds the point and acts by its kind: the captain entry opens
// the configuration page, a slot with a ship becomes current, and an empty slot also opens the
// ship chooser.
void MarinePanel::onTap(float x, float y) {
    for (size_t i = 0; i < m_stripEntries.size(); ++i) {
        engine::Node* row = m_stripEntries[i];
        if (!row || !row->cascadeBoundingBox().containsPoint({x, y})) continue;
        AudioManager::playSound(AudioManager::SOUND_BTN);
        const int slot = m_stripSlots[i];
        // The page covers the line-up, so the current slot is left as it is.
        if (slot == 0) {
            show(need("jianzhangpeizhi"), true);
            LineupCaptains::showList(need("jianzhangpeizhi"), m_other);
            return;
        }
        // The formation view has to be hidden before showHuadong, because showDec inside it keeps
        // the pager hidden while that view is visible.
        show(m_formation, false);
        showHuadong(true);
        show(need("jianzhangpeizhi"), false);
        if (entryOf(slot)) {
            moveCardsToSlot(slot);
            RefreshPanel(slot);
            moveRing(slot);
            // An open captain page stays open and changes over to the ship just tapped.
            if (engine::Node* page = need("jianzhang"); page && page->isVisible()) showCaptainPage(slot);
            return;
        }
        show(need("jianzhang"), false);
        // The pager goes to the slot that was tapped, while the chooser and the ring go to the
        // first empty one: with slots 3 and 4 empty, a tap on 4 offers a ship for 3.
        const int empty = firstEmptySlot();
        moveCardsToSlot(slot);
        RefreshPanel(slot);
        // Remembered so that the refresh after the choice leaves the strip where the player had
        // it.
        if (m_strip) m_stripPos = m_strip->position();
        // The chooser opens from an action a moment later and not from within the strip's own
        // touch handling.
        if (engine::Node* root = layout())
            root->runAction(engine::Sequence::create(engine::DelayTime::create(0.0001), engine::CallFunc::create(guard([empty] {
                                                         ShipChangePanel::open(empty, [] { setReopenMark(1); });
                                                     }))));
        moveRing(empty);
        return;
    }
}

// --- the card pager ----------------------------------------------------------------------------

void MarinePanel::buildShipCards() {
    // Makes a card for each open slot, empty ones included, so that the player can page to a free
    // place. Old cards are cleared first.
    m_pager = need("middle");
    m_cards.clear();
    m_cardSlots.clear();
    if (!m_pager) return;
    CardPager::clear(*m_pager);
    for (int slot = 1; slot <= m_usable; ++slot) {
        m_cards.push_back(CardPager::addCard(*m_pager, CARD_LAYOUT, static_cast<size_t>(slot - 1)));
        m_cardSlots.push_back(slot);
        // The card and its slot must be in both lists by now, since drawCard finds the card
        // through cardOf.
        drawCard(slot);
    }
    m_pagerPos = {0, 0};
    wirePager();
}

// Used for the first drawing and for each refresh, so it has to undo whatever an earlier state of
// the slot left on the card: first the text for an empty slot, then the visibility of the ship's
// widgets.
void MarinePanel::drawCard(int slot) {
    engine::Node* card = cardOf(slot);
    if (!card) return;
    const SoldierEntry* e = entryOf(slot);
    static constexpr const char* kShipWidgets[] = {"ship_img",        "shipflag",      "ship_type",        "ship_name",
                                                   "txt_name",        "user_ship_name", "ship_msg",         "btn_exclamation",
                                                   "dec_btn",         "btn_zhuangbei",  "jianzhang_bg_no",  "jianzhang_bg",
                                                   "img_jianzhang",   "frame",          "txt_jianzhang",    "btn_jianzhang"};
    // The empty-slot text is the card's own child, not a layout widget: found by its name.
    for (const auto& child : std::vector<engine::Node::Ptr>(card->children()))
        if (child->name() == "empty_label") child->removeFromParent();
    if (!e) {
        for (const char* n : kShipWidgets) show(at(card, n), false);
        auto label = engine::Label::create(lang("panel_marine_txt_middle_empty"), std::string(Config::RES_FONT_UI_PATH), 24,
                                           {600, 40}, engine::TextAlign::Center);
        label->setName("empty_label");
        card->addChild(label);
        return;
    }
    // Switches all ship widgets on in one go; the lines below hide again those that do not fit the
    // ship, the player's level or a viewed fleet.
    for (const char* n : kShipWidgets) show(at(card, n), true);
    show(at(card, "btn_jianzhang"), false);
    const ShipOptData& ship = *e->shipdata;
    const ShipRow* row = ship.baseData;
    setText(card, "txt_name", std::to_string(ship.serverData.level()) + lang("banshuduiying_dengji_2"));
    setColor(at(card, "txt_name"), PartViews::kGreen);
    if (row) {
        putName(at(card, "ship_name"), row->name, row->quality, 460, 30, 22);
        replaceIn(at(card, "ship_type"), GlobalSystem::getShipTypeIcon(row->shipType));
    }
    // A fire value of -1 in the ship's table row marks the attack as explosive, the same test that
    // onQuickEquip makes.
    MarineViews::fillShipMsg(card, row && row->fire == -1, ship.serverData.attack(), ship.serverData.firedefence(),
                             ship.serverData.explosiondefence(), ship.serverData.maxhp());
    const bool flagship = ship.serverData.id() == ShipOptData::getCaptionid();
    if (engine::Node* flag = at(card, "shipflag")) {
        flag->setScale(0.7f);
        show(flag, flagship);
    }
    TextBox::set(card, "user_ship_name", ship.serverData.name());
    show(at(card, "user_ship_name"), !m_other);
    auto* detail = dynamic_cast<engine::Button*>(at(card, "btn_exclamation"));
    if (m_other) {
        // The viewed player's medals on this ship, shown from the level that has them.
        show(detail, MarineSystem::getRankLevel() >= DecorationDataSystem::UNLOCK_LEVEL);
        setText(at(card, "btn_exclamation"), "txt_btn_exam", lang("DecEquipPanel_txt_btn_info"));
        const auto& souls = e->soliderdata.soullist();
        // The handler owns a copy of the medal ids, as the entry they come from is replaced when
        // the fleet is read again.
        onClicked(detail, [ids = std::vector<std::string>(souls.begin(), souls.end())] {
            DecorationShipInfoSystem::openPanel(ids);
        });
    } else {
        setText(at(card, "btn_exclamation"), "txt_btn_exam", lang("panel_marine_txt_exam"));
        onClicked(detail, [this, slot] {
            // The ship is looked up when the button is pressed, so a ship changed since the
            // drawing is shown correctly and an emptied slot opens nothing.
            if (auto s = getItemByPos(slot)) ShipsDetailpanelB::open(s, m_current, true, MarinePanel::onCloseBtnClicked);
        });
    }
    auto* dec = dynamic_cast<engine::Button*>(at(card, "dec_btn"));
    // The medal button needs the player's own fleet and the medals unlocked.
    show(dec, !m_other && DecorationDataSystem::unlock());
    onClicked(dec, [this, card] {
        setText(at(card, "dec_btn"), "dec_btn_txt", lang("DecEquipPanel_txt_dec_btn"));
        m_decView = true;
        showDec();
    });
    auto* flagBtn = dynamic_cast<engine::Button*>(at(card, "btn_zhuangbei"));
    show(flagBtn, !m_other);
    if (flagBtn && !m_other) {
        setText(at(card, "btn_zhuangbei"), "txt_zhuangbei",
                lang(flagship ? "panel_marine_btn_flagship_2" : "panel_marine_btn_flagship"));
        // The present flagship cannot be chosen again, so its button carries the other text and is
        // switched off.
        setButtonEnabled(flagBtn, !flagship, ButtonColour::Red);
        onClicked(flagBtn, [this] { onFlagship(); });
    }
    if (engine::Node* holder = at(card, "ship_img")) {
        // Leaves 150 of the background's width free beside the ship; with the fallback width of
        // 686 the picture gets 536.
        const float w = at(card, "ship_bg") ? at(card, "ship_bg")->contentSize().width : 686;
        putShipPicture(holder, ship.modelData, w - 150);
    }
    // The captain area.
    const bool captains = m_other || ownLevelAtLeast(CAPTAIN_LEVEL);
    for (const char* n : {"txt_jianzhang", "img_jianzhang", "jianzhang_bg", "jianzhang_bg_no", "frame"}) show(at(card, n), captains);
    setText(card, "txt_jianzhang", lang("panel_marine_btn_flagship_3"));
    for (const char* n : {"jianzhang_bg", "img_jianzhang", "frame"})
        if (engine::Node* h = at(card, n)) h->removeAllChildren();
    if (const auto captain = LineupCaptains::captainOf(*e, m_other)) {
        CaptainViews::putPicture(at(card, "jianzhang_bg"), JianZhangSystem::GetQualityBG(captain->row->quality), {76, 76});
        CaptainViews::putPicture(at(card, "img_jianzhang"), captain->row->pictureSmall, {70, 70});
        CaptainViews::putPicture(at(card, "frame"), JianZhangSystem::GetQualityBG_Frame(captain->row->quality), {80, 80});
    }
    onTouchBegan(at(card, "jianzhang_bg_no"), guard([this, slot] {
        // On a viewed fleet this area shows at any level of the player, so the level is checked at
        // the touch as well.
        if (!ownLevelAtLeast(CAPTAIN_LEVEL)) {
            GlobalSystem::toastKey("panel_jianzhang_60jicheck");
            return;
        }
        if (!entryOf(slot)) return;
        showCaptainPage(slot);
        show(need("jianzhang"), true);
    }));
}

// Draws the captain page for one slot without making it visible, which is left to the caller. Its
// upper part shows the ship, the middle the captain with values and skills, the lower part the
// buttons for the player's own captain.
void MarinePanel::showCaptainPage(int slot) {
    const SoldierEntry* e = entryOf(slot);
    engine::Node* page = need("jianzhang");
    if (!e || !page) return;
    // Any value but 0 tells refresh that the page has been drawn and needs drawing again.
    m_captainSlot = slot;
    engine::Node* up = at(page, "up");
    engine::Node* middle = at(page, "middle");
    engine::Node* down = at(page, "down");
    const ShipOptData& ship = *e->shipdata;
    const ShipRow* row = ship.baseData;
    setText(up, "txt_lvl", std::to_string(ship.serverData.level()) + lang("banshuduiying_dengji_2"));
    if (row) {
        putName(at(up, "ship_type"), row->name, row->quality, 460, 30, 22);
        CaptainViews::putPicture(at(up, "country"), JianZhangSystem::GetCountryBG(row->country), {40, 28});
        if (auto type = GlobalSystem::getShipTypeIcon(row->shipType)) replaceIn(at(up, "shiptype"), type);
    }
    TextBox::set(up, "ship_name", ship.serverData.name());
    if (engine::Node* pic = at(up, "ship_img")) {
        putShipPicture(pic, ship.modelData, 200);
        pic->setScale(0.5f);
    }
    setText(at(up, "btn_xunzhang"), "txt_xunzhang", lang("panel_jianzhang_marine_comment_11"));
    setText(at(up, "btn_peijian"), "txt_peijian", lang("panel_jianzhang_marine_comment_12"));
    auto* medals = dynamic_cast<engine::Button*>(at(up, "btn_xunzhang"));
    show(medals, !m_other && DecorationDataSystem::unlock());
    onClicked(medals, [this] {
        m_decView = true;
        showDec();
        show(need("jianzhang"), false);
    });
    // Hiding the page is enough to get back to the parts, which lie below it.
    onClicked(dynamic_cast<engine::Button*>(at(up, "btn_peijian")), [this] { show(need("jianzhang"), false); });

    setText(middle, "title", lang("panel_jianzhang_marine_title"));
    for (int i = 1; i <= 5; ++i) setText(middle, "comment_" + std::to_string(i), lang("panel_jianzhang_marine_comment_" + std::to_string(i)));
    setText(middle, "title_2", lang("panel_jianzhang_marine_comment_6"));
    const auto captain = LineupCaptains::captainOf(*e, m_other);
    engine::Node* left = at(middle, "left");
    for (const char* n : {"img_bg", "img", "country", "frame"})
        if (engine::Node* h = at(left, n)) h->removeAllChildren();
    for (int i = 1; i <= 5; ++i) show(at(middle, "value_" + std::to_string(i)), captain.has_value());
    for (const char* n : {"title_2_comment_1", "title_2_comment_2", "title_2_comment_3", "txt_name", "txt_junxian", "txt_lvl"})
        show(at(middle, n), captain.has_value());
    engine::Node* desc = at(middle, "btn_desc");
    // A viewed captain is only read: no card, no level-up, promotion or change.
    show(desc, captain.has_value() && !m_other);
    show(down, !m_other);
    if (captain) {
        if (left) left->setScale(0.7f);
        CaptainViews::putPicture(at(left, "img_bg"), JianZhangSystem::GetQualityBG_Big(captain->row->quality), {200, 270});
        CaptainViews::putPicture(at(left, "img"), captain->row->picture, {180, 240});
        CaptainViews::putPicture(at(left, "country"), JianZhangSystem::GetCountryBG_Big(captain->row->country), {60, 40});
        CaptainViews::putPicture(at(left, "frame"), JianZhangSystem::GetQualityBG_Big_Frame(captain->row->quality), {200, 270});
        setText(middle, "txt_name", captain->row->name);
        setText(middle, "txt_junxian", CaptainViews::rankName(captain->rank));
        setColor(at(middle, "txt_junxian"), CaptainViews::rankColour(captain->rank));
        setText(middle, "txt_lvl", CaptainViews::levelText(captain->level));
        // The five values depend on the captain's table row, rank and level, and go to the labels
        // value_1 to value_5 in that order.
        const auto values = CaptainRules::valuesAt(*captain->row, captain->rank, captain->level);
        for (int i = 0; i < 5; ++i) setText(middle, "value_" + std::to_string(i + 1), CaptainRules::valueText(values.v[i]));
        const auto [first, second] = LineupCaptains::activeSkills(*captain, *e);
        // Shows the level the skill asks for and then its effect. The colour below tells whether
        // it works on this ship: green if it does, grey if not.
        setText(middle, "shuxing_1", std::to_string(captain->row->activeLvLimit1) + lang("panel_jianzhang_marine_comment_14") +
                                         JianZhangSystem::getBuffById_1(captain->id).value_or(""));
        setText(middle, "shuxing_2", std::to_string(captain->row->activeLvLimit2) + lang("panel_jianzhang_marine_comment_15") +
                                         JianZhangSystem::getBuffById_2(captain->id).value_or(""));
        setColor(at(middle, "shuxing_1"), first ? engine::Color3B{0, 255, 0} : engine::Color3B{100, 100, 100});
        setColor(at(middle, "shuxing_2"), second ? engine::Color3B{0, 255, 0} : engine::Color3B{100, 100, 100});
        setText(middle, "title_2_comment_1", lang("panel_jianzhang_marine_comment_9"));
        // The number of working skills, from 0 to 2.
        setText(middle, "title_2_comment_2", std::to_string((first ? 1 : 0) + (second ? 1 : 0)));
        setText(middle, "title_2_comment_3", lang("panel_jianzhang_marine_comment_10"));
        setText(desc, "txt_desc", lang("panel_jianzhang_marine_5"));
        // The handlers keep the bare id, because captain is a local value that ends with this
        // call.
        const int id = captain->id;
        if (!m_other) onClicked(dynamic_cast<engine::Button*>(desc), [id] { JianZhangDetailPanel::open(1, 1, 1, id); });
    } else {
        if (left) left->setScale(1.0f);
        CaptainViews::putPicture(at(left, "img"), std::string("jianzhang_marine_No_bg.png"), {180, 240});
        setText(middle, "shuxing_1", lang("panel_jianzhang_marine_comment_7"));
        setText(middle, "shuxing_2", lang("panel_jianzhang_marine_comment_8"));
        setColor(at(middle, "shuxing_1"), engine::Color3B{100, 100, 100});
        setColor(at(middle, "shuxing_2"), engine::Color3B{100, 100, 100});
    }
    if (m_other) return;
    // Without a captain the level-up and promotion buttons are hidden, and the third button
    // changes its caption and serves to appoint one.
    const bool has = captain.has_value();
    show(at(down, "btn_1"), has);
    show(at(down, "btn_2"), has);
    toolkit::setCaption(at(down, "btn_1"), lang("panel_jianzhang_marine_1"));
    toolkit::setCaption(at(down, "btn_2"), lang("panel_jianzhang_marine_2"));
    toolkit::setCaption(at(down, "btn_3"), lang(has ? "panel_jianzhang_marine_3" : "panel_jianzhang_marine_4"));
    const int id = has ? captain->id : 0;
    onClicked(dynamic_cast<engine::Button*>(at(at(down, "btn_1"), "btn_blue")), [id] { JianZhangUpgradePanel::open(id); });
    onClicked(dynamic_cast<engine::Button*>(at(at(down, "btn_2"), "btn_blue")), [id] { JianZhangJinShengPanel::open(id); });
    onClicked(dynamic_cast<engine::Button*>(at(at(down, "btn_3"), "btn_red")), [this, slot] {
        // Looks the entry up again at the click, since a pointer taken now would not outlast the
        // next reading of the fleet.
        if (const SoldierEntry* entry = entryOf(slot)) JianZhangChangePanel::open(*entry, slot, 1, MarinePanel::onCloseBtnClicked);
    });
}

void MarinePanel::refreshShipCard() {
    if (entryOf(m_current)) drawCard(m_current);
}

// A finger on the pager holds the strip and the invisible busy overlay; a touch that was no drag
// only taps, and a page turns after a drag alone.
void MarinePanel::wirePager() {
    // CardPager handles the touches and asks this panel through the hooks: live and paging say
    // whether it may act, held and released set and lift the lock shared with the strip, and turn
    // changes the page.
    if (!m_pager) return;
    CardPager::Hooks hooks;
    hooks.live = [this] { return instance() == this; };
    hooks.paging = [this] { return m_paging; };
    hooks.cards = [this] { return m_cards.size(); };
    hooks.held = [this] {
        if (m_strip) m_strip->setTouchEnabled(false);
        // The same flag as in the strip's callbacks, which keeps showing and hiding the overlay in
        // balance.
        if (!m_dragLock) LoadingFrame_NoImg_Show();
        m_dragLock = true;
    };
    hooks.released = [this] {
        if (m_dragLock) LoadingFrame_NoImg_Hide();
        m_dragLock = false;
        if (m_strip) m_strip->setTouchEnabled(true);
    };
    hooks.tap = [this](float x, float y) { MiddleOnTap(x, y); };
    hooks.turn = [this](int direction, float, engine::Vec2) { return turnCardPage(direction); };
    // The place where the pager came to rest, which refresh puts back.
    hooks.rested = [this](engine::Vec2 rest) { m_pagerPos = rest; };
    hooks.stillTouchSnaps = true;
    CardPager::start(*m_pager, std::move(hooks));
}

// Returns false when no turn was started. A started turn locks all touches, slides the pager for
// 0.3 seconds and then makes the new slot current.
bool MarinePanel::turnCardPage(int direction) {
    if (m_paging || !m_pager) return false;
    const int target = m_current + direction;
    if (direction < 0 && m_current <= 1) return false;
    // Paging forward stops at an empty slot: with ships in slots 1 to 3, the player can reach the
    // card of slot 4 but not the one after it.
    if (direction > 0 && (!entryOf(m_current) || !cardOf(target))) return false;
    switchPagingLock(true);
    const engine::Vec2 to{m_pager->position().x, PAGE * static_cast<float>(target - 1)};
    const int leaving = m_current;
    m_pager->runAction(engine::Sequence::create(engine::MoveTo::create(0.3, to), engine::CallFunc::create(guard([this, to, target] {
                                                    // The rest position is set before the slot is drawn,
                                                    // and the lock is lifted last, so no new touch meets
                                                    // a half-finished change.
                                                    m_pagerPos = to;
                                                    RefreshPanel(target);
                                                    switchPagingLock(false);
                                                }))));
    moveRing(target);
    // Slides the strip so that the slot being left comes to the window's middle. In a window 540
    // high slot 5 stands at -180, so the strip goes to 180; slot 2 stands at 120 and leaves the
    // strip at 0.
    if (leaving >= 2 && leaving <= 7 && m_strip)
        if (engine::Node* entry = slotEntry(leaving)) {
            const engine::Node* window = m_strip->parent();
            const float maxY = std::max(0.f, kEntryHeight * static_cast<float>(m_strip->children().size()) -
                                                 (window ? window->contentSize().height : 540));
            // Within the strip's ends: the entries stand from the window's top down, so the
            // entries of slots 2 and 3 lie above its middle and the bare negative of their y
            // would slide the strip down, leaving the window's top empty above slot 1; slot 7's
            // would carry it up past its last entry, leaving the window's bottom empty.
            m_strip->runAction(engine::MoveTo::create(0.3, {0, std::clamp(-entry->position().y, 0.f, maxY)}));
        }
    return true;
}

void MarinePanel::switchPagingLock(bool on) {
    // A repeated call with the same value does nothing, which keeps each showing of the overlay
    // matched by one hiding.
    if (on == m_paging) return;
    m_paging = on;
    if (on) LoadingFrame_NoImg_Show();
    else LoadingFrame_NoImg_Hide();
    if (m_pager) m_pager->setTouchEnabled(!on);
    if (m_strip) m_strip->setTouchEnabled(!on);
    // Touches are blocked for the whole scene too, not just on the pager and the strip.
    SceneSystem::setAllTouchEnable(!on);
}

// Slot 1 lies at height 0 and each further slot one PAGE on. No lock is taken and m_current is not
// changed, so callers also call RefreshPanel.
void MarinePanel::moveCardsToSlot(int slot) {
    if (!m_pager) return;
    const engine::Vec2 to{m_pager->position().x, PAGE * static_cast<float>(slot - 1)};
    m_pager->runAction(engine::MoveTo::create(0.2, to));
    // Set at once and not at the end of the slide, so a refresh in between puts the pager at its
    // goal and not back at the old card.
    m_pagerPos = to;
}

// A tap on a card opens the details of its ship, or the chooser for that slot when no ship stands
// there. The cards of a viewed fleet do not react.
void MarinePanel::MiddleOnTap(float x, float y) {
    if (m_other) return;
    for (size_t i = 0; i < m_cards.size(); ++i) {
        if (!m_cards[i]->cascadeBoundingBox().containsPoint({x, y})) continue;
        const int slot = m_cardSlots[i];
        if (auto ship = getItemByPos(slot)) ShipsDetailpanelB::open(ship, m_current, true, MarinePanel::onCloseBtnClicked);
        else ShipChangePanel::open(slot, [] { setReopenMark(1); });
        return;
    }
}

void MarinePanel::showHuadong(bool visible) {
    if (!instance()) return;
    // Strip and pager are hidden through their parents, the windows around them, so their own
    // positions stay untouched.
    if (engine::Node* strip = instance()->m_strip) show(strip->parent(), visible);
    if (engine::Node* pager = instance()->m_pager) show(pager->parent(), visible);
    for (const char* n : {"left_bg", "up_arrow", "down_arrow"}) show(instance()->need(n), visible);
    // The formation view covers the current slot's parts and skills as well.
    if (visible) instance()->showDec();
    else
        for (const char* n : {"up", "bottom", "dec"}) show(instance()->need(n), false);
}

// --- the current slot ----------------------------------------------------------------------------

void MarinePanel::RefreshPanel(int slot) {
    // Set before anything is drawn, because refreshDec and the handlers made below read the
    // current slot from it.
    m_current = slot;
    const SoldierEntry* e = entryOf(slot);
    // Without a ship the ring stays where it is; callers that open an empty slot move it with
    // moveRing.
    if (e && m_ring)
        if (engine::Node* entry = slotEntry(slot)) {
            m_ring->stopAllActions();
            m_ring->setVisible(true);
            m_ring->setPosition(entry->position());
        }
    drawParts(e);
    drawSkills(e);
    refreshDec(e);
    const bool buttons = e && !m_decView && !m_other;
    show(need("btn_flagship"), buttons);
    show(need("btn_quickequip"), buttons);
}

// Draws the part places of the current ship in three states: fitted, fitted but missing from the
// part list, and empty. A null entry shows all places empty and untouchable.
void MarinePanel::drawParts(const SoldierEntry* e) {
    engine::Node* up = need("up");
    for (const MarineViews::PartSlot& p : MarineViews::kPartSlots) {
        engine::Node* g = at(up, p.group);
        if (!g) continue;
        engine::Node* bg = at(g, "bg");
        show(at(g, "sign"), false);
        // The id "0" stands for an empty place.
        const std::string id = e ? PartViews::slotPart(*e, p.type) : std::string("0");
        if (e && PartsOptData::isPartId(id)) {
            PartsOptData::Ptr part;
            for (const auto& candidate : PartsOptData::getPartsList())
                if (candidate && candidate->serverData.id() == id) part = candidate;
            // The slot names a part that is not in the list: the place loses its picture and takes
            // no touch, since there is no part to open.
            if (!part) {
                for (const char* n : {"parts_img", "remould", "lvl", "txt_name"}) show(at(g, n), true);
                if (engine::Node* h = at(g, "bg_img")) h->removeAllChildren();
                untouchable(bg);
                continue;
            }
            MarineViews::drawPart(g, *part);
            if (m_other) {
                untouchable(bg);
                continue;
            }
            const int quality = part->baseData ? part->baseData->quality : 1;
            // The sign depends on checkHasPart, which is given the fitted part's quality here. An
            // empty place is checked without a quality further down.
            show(at(g, "sign"), MarineSystem::checkHasPart(p.type, *e->shipdata, quality));
            // The handlers keep the ship's pointer itself and not e, which points into the slots
            // and goes stale when they are read again.
            ShipOptData::Ptr ship = e->shipdata;
            const int type = p.type;
            onTapped(bg, guard([this, part, ship, type] {
                AudioManager::playSound(AudioManager::SOUND_BTN);
                PartsDetailPanel::open(part, ship, type, m_current, PartsDetailPanel::MODE_OWN, MarinePanel::onCloseBtnClicked);
            }));
            continue;
        }
        for (const char* n : {"parts_img", "remould", "lvl"}) show(at(g, n), false);
        show(at(g, "txt_name"), true);
        setText(g, "txt_name", lang(p.empty));
        setColor(at(g, "txt_name"), kWhite);
        replaceIn(at(g, "bg_img"), iconSprite(std::string(p.placeholder) + std::string(Config::RES_FORMAT), {82, 82}));
        if (!e || m_other) {
            untouchable(bg);
            continue;
        }
        show(at(g, "sign"), MarineSystem::checkHasPart(p.type, *e->shipdata));
        ShipOptData::Ptr ship = e->shipdata;
        const int type = p.type;
        // An empty place goes straight to the chooser, while a fitted one opens the part's details
        // first.
        onTapped(bg, guard([this, ship, type] {
            AudioManager::playSound(AudioManager::SOUND_BTN);
            PartsChangePanel::open(ship, type, m_current);
        }));
    }
}

void MarinePanel::drawSkills(const SoldierEntry* e) {
    engine::Node* bottom = need("bottom");
    struct Skill {
        const char* group;
        int id;
        int kind;
    };
    // Without an entry the three ids are 0, so no skill row is looked up and e is not needed for
    // the drawing.
    const ShipData* d = e ? &e->shipdata->serverData : nullptr;
    const Skill skills[] = {{"normal_skill", d ? d->skillid() : 0, 1},
                            {"initiative_skill", d ? d->activeskillid() : 0, 2},
                            {"flagship_skill", d ? d->circleskillid() : 0, 3}};
    const std::string prefix = lang("panel_parts_txt_parts_lvl_comment");
    for (const Skill& s : skills) {
        engine::Node* g = at(bottom, s.group);
        const SkillRow* row = s.id != 0 ? SkillDataLib::getSkillDataById(s.id) : nullptr;
        // Past this line a skill was drawn, and the rest just sets what a touch on it does.
        if (!MarineViews::drawSkill(g, row, prefix)) continue;
        if (m_other) {
            untouchable(at(g, "bg"));
            continue;
        }
        ShipOptData::Ptr ship = e->shipdata;
        const int kind = s.kind;
        onTapped(at(g, "bg"), guard([ship, kind] {
            AudioManager::playSound(AudioManager::SOUND_BTN);
            SkillPanel::open(ship, kind, MarinePanel::onCloseBtnClicked);
        }));
    }
}

namespace {
// Names the nodes of one medal place: its row and item in the picture, its frame, and the two
// lines in the middle, of which one shows the medal's property and the other the reason for its
// absence.
struct DecSlot {
    const char* row;
    const char* item;
    const char* frame;
    const char* line;
    const char* alt;
};
// The order is the order of the ship's medal list: index i here is entry i of soullist and of
// DEC_SLOT_LEVELS.
constexpr DecSlot kDecSlots[] = {{"top", "left_item", "dec_lvl_a", "item_a", "item_a_txt"},
                                 {"top", "center_item", "dec_lvl_b", "item_b", "item_b_txt"},
                                 {"top", "right_item", "dec_lvl_c", "item_c", "item_c_txt"},
                                 {"bottom", "left_item", "dec_lvl_d", "item_d", "item_d_txt"},
                                 {"bottom", "center_item", "dec_lvl_e", "item_e", "item_e_txt"},
                                 {"bottom", "right_item", "dec_lvl_f", "item_f", "item_f_txt"}};
// From quality 1 to 5; index with the quality less one.
constexpr const char* kDecPoints[] = {"dec_p_grey", "dec_p_green", "dec_p_blue", "dec_p_purple", "dec_p_yellow"};

std::shared_ptr<engine::Sprite> uiPicture(const std::string& name, engine::Size size) {
    auto s = FileManager::loadImg(std::string(Config::UI_PATH) + name + std::string(Config::RES_FORMAT)).sprite;
    if (s) sizePlaceholder(s.get(), size);
    return s;
}

// The quality point and the slot frame in the slot's quality holder.
void putQuality(engine::Node* holder, int quality, const char* frame) {
    if (!holder) return;
    holder->removeAllChildren();
    if (auto f = uiPicture(frame, {110, 110})) holder->addChild(f);
    // The quality is forced into 1 to 5 before it is used as an index: 3 takes the blue point, 0
    // the grey and 7 the yellow one.
    if (auto p = uiPicture(kDecPoints[std::clamp(quality, 1, 5) - 1], {20, 20})) {
        p->setPosition(42, -42);
        holder->addChild(p);
    }
}
}  // namespace

// Resets each of the six medal places to an empty look and then fills it as one of four cases: no
// ship, locked by level, empty, or worn. The first three leave the loop early, so what follows
// them may rely on a medal record.
void MarinePanel::refreshDec(const SoldierEntry* e) {
    engine::Node* dec = need("dec");
    engine::Node* center = at(dec, "center");
    for (const char* n : {"user_ship_name", "ship_name", "btn_get_dec", "btn_parts"}) show(at(center, n), e != nullptr);
    if (e) {
        TextBox::set(center, "user_ship_name", e->shipdata->serverData.name());
        if (e->shipdata->baseData)
            putName(at(center, "ship_name"), e->shipdata->baseData->name, e->shipdata->baseData->quality, 460, 30, 22);
    }
    const int level = PlayerOptData::getLevel();
    // The medal requests count slots from 0, the panel from 1.
    const int slotPos = m_current - 1;
    const std::string shipId = e ? e->soliderdata.shipid() : std::string();
    for (int i = 0; i < 6; ++i) {
        const DecSlot& d = kDecSlots[i];
        engine::Node* item = at(at(dec, d.row), d.item);
        engine::Node* line = at(center, d.line);
        engine::Node* alt = at(center, d.alt);
        engine::Node* icon = at(item, "dec_item");
        putQuality(at(item, "quality"), 1, d.frame);
        if (icon) {
            // The icon may still hold the picture and the touch handler of the ship drawn before,
            // so both are cleared before the cases.
            icon->stopAllActions();
            icon->setOpacity(255);
            icon->removeAllChildren();
        }
        untouchable(icon);
        show(at(item, "lvl"), false);
        show(line, false);
        show(alt, true);
        // This number hides the panel's need function inside the loop, so nodes have to be fetched
        // before it.
        const int need = DEC_SLOT_LEVELS[static_cast<size_t>(i)];
        if (!e) {
            show(at(item, "name"), false);
            if (icon) icon->addChild(uiPicture("dec_item_bg", {96, 96}));
            setText(alt, lang("DecEquipPanel_txt_havenot"));
            continue;
        }
        if (level < need) {
            // The same text goes to the medal's name and to its line in the middle: the level
            // needed, then the locale's words.
            const std::string locked = std::to_string(need) + lang("DecEquipPanel_txt_lock");
            if (icon) icon->addChild(uiPicture("dec_item_lock", {96, 96}));
            show(at(item, "name"), true);
            setText(item, "name", locked);
            setColor(at(item, "name"), kWhite);
            setText(alt, locked);
            continue;
        }
        const auto& souls = e->soliderdata.soullist();
        // A list shorter than six counts as empty at its end, the same as an entry of "0".
        const std::string sid = i < souls.size() ? souls.Get(i) : std::string("0");
        const auto record = ShipOptData::isShipId(sid) ? DecorationDataSystem::getDecDataBySid(sid) : std::nullopt;
        // An id whose record is not known is treated as an empty place too.
        if (!record) {
            show(at(item, "name"), false);
            if (icon) {
                icon->addChild(uiPicture("dec_item_bg", {96, 96}));
                if (auto add = frameSprite("icon_add", {50, 50})) {
                    add->runAction(engine::RepeatForever::create(
                        engine::Sequence::create(engine::FadeIn::create(0.4), engine::FadeOut::create(0.4))));
                    icon->addChild(add);
                }
            }
            setText(alt, lang("DecEquipPanel_txt_havenot"));
            const int decPos = i;
            // The handler takes the slot and ship as they are now, so the choice goes to the ship
            // that was shown when the icon was drawn.
            if (!m_other) onTapped(icon, guard([this, slotPos, decPos, shipId] { onEmptyItemClicked(slotPos, decPos, shipId); }));
            continue;
        }
        show(at(item, "lvl"), true);
        setText(at(item, "lvl"), "number", std::to_string(record->lvl));
        show(at(item, "name"), true);
        DecorationViews::setName(at(item, "name"), *record);
        putQuality(at(item, "quality"), record->quality, d.frame);
        show(line, true);
        show(alt, false);
        if (engine::Node* point = at(line, "point")) {
            point->removeAllChildren();
            if (auto p = uiPicture(kDecPoints[std::clamp(record->quality, 1, 5) - 1], {16, 16})) point->addChild(p);
        }
        setText(line, "txt", DecorationViews::propName(record->buff) + "+" + DecorationDataSystem::getPropValue(*record, record->lvl));
        if (icon) icon->addChild(DecorationViews::icon(*record));
        // A viewed medal is shown but opens nothing.
        if (m_other) continue;
        // A copy of the record for the handler, which runs long after this local value is gone.
        const DecRecord worn = *record;
        const int decPos = i;
        onTapped(icon, guard([this, worn, slotPos, decPos, shipId] {
            platform::Log::write("onItemClicked");
            // The info panel shows the worn medal, and its change button leads to the same chooser
            // as an empty place.
            DecorationInfoSystem::openPanel(worn, this, guard([this, slotPos, decPos, shipId] { onEmptyItemClicked(slotPos, decPos, shipId); }),
                                            lang("DecEquipPanel_txt_change"));
        }));
    }
}

void MarinePanel::onEmptyItemClicked(int soldierPos, int decPos, const std::string& shipId) {
    platform::Log::writef("onEmptyItemClicked  soldierPos: {}  decPos: {}", soldierPos, decPos);
    // The result comes back to onDecEquipResult, which needs no panel object.
    DecorationChangeSystem::openPanel(soldierPos, decPos, &MarinePanel::onDecEquipResult, shipId, this);
}

void MarinePanel::onDecEquipResult(const DseEquipSoul& reply) {
    if (reply.res() == 0) showDecChangeTexts(reply);
    else GlobalSystem::toast("ERROR");
    // Sent after a failure as well, so the screen falls back to what the stored fleet says.
    EventManager::dispatchGameEvent(EventDefines::EVENT_MARINE_REFRESH);
}

// Floats the effect of a medal change in one of three ways: the full gain when nothing was worn,
// loss and then gain when the property differs, or the difference when it is the same.
void MarinePanel::showDecChangeTexts(const DseEquipSoul& reply) {
    const auto fresh = DecorationDataSystem::getDecDataBySid(reply.soulid());
    if (!fresh) return;
    const std::string& oldId = reply.oldsoulid();
    // A missing, "0" or unknown old medal counts as none, so the whole value of the new one is
    // shown as gain.
    const auto old = !oldId.empty() && oldId != "0" ? DecorationDataSystem::getDecDataBySid(oldId) : std::nullopt;
    // The property's whole name: the locale texts carry no suffix to cut.
    auto gain = [](const DecRecord& r) {
        GlobalSystem::Add_NumForPart(nullptr, DecorationViews::propName(r.buff) + "+" + DecorationDataSystem::getPropValue(r, r.lvl), kGreen);
    };
    if (!old) return gain(*fresh);
    if (old->buff != fresh->buff) {
        GlobalSystem::Add_NumForPart(nullptr, DecorationViews::propName(old->buff) + "-" + DecorationDataSystem::getPropValue(*old, old->lvl), kRed);
        const DecRecord later = *fresh;
        if (MarinePanel* p = instance())
            if (engine::Node* root = p->layout())
                root->runAction(engine::Sequence::create(engine::DelayTime::create(0.3), engine::CallFunc::create([later, gain] { gain(later); })));
        return;
    }
    // Replacing a value of 5 by one of 8 in the same property shows +3 in green. Equal values show
    // nothing.
    const double diff = DecorationDataSystem::getPropNumValue(*fresh, fresh->lvl) - DecorationDataSystem::getPropNumValue(*old, old->lvl);
    if (diff == 0) return;
    const std::string unit = DecorationDataSystem::getPropUnit(fresh->buff);
    const std::string name = DecorationViews::propName(fresh->buff);
    if (diff > 0) GlobalSystem::Add_NumForPart(nullptr, name + "+" + DecorationDataSystem::shortNumber(diff) + unit, kGreen);
    else GlobalSystem::Add_NumForPart(nullptr, name + DecorationDataSystem::shortNumber(diff) + unit, kRed);
}

// Switches between the medal view and the parts with skills. The pager also stays hidden while the
// formation view is visible, which is why callers hide that view first.
void MarinePanel::showDec() {
    show(need("dec"), m_decView);
    for (const char* n : {"up", "bottom"}) show(need(n), !m_decView);
    if (m_pager) show(m_pager->parent(), !m_decView && !(m_formation && m_formation->isVisible()));
    // The same condition as in RefreshPanel; the two must be changed together.
    const bool buttons = !m_decView && !m_other && entryOf(m_current);
    show(need("btn_flagship"), buttons);
    show(need("btn_quickequip"), buttons);
}

// --- buttons and replies -------------------------------------------------------------------------

void MarinePanel::onFormationBtnClicked() {
    show(need("jianzhang"), false);
    show(need("jianzhangpeizhi"), false);
    // A second press closes the view again and brings the strip and cards back.
    if (m_formation && m_formation->isVisible()) {
        show(m_formation, false);
        showHuadong(true);
        return;
    }
    // The flag and the holder node are set before the saved line-up is requested, so they are in
    // place when the reply comes.
    MarineSystem::SetFormationPanel_Open(true);
    MarineSystem::SetFormationPanel(m_formation);
    ShipSystem::GetTactic();
}

void MarinePanel::onFlagship() {
    const SoldierEntry* e = entryOf(m_current);
    if (!e || m_other) return;
    // A leader skill of -1 means that the ship cannot lead: the player gets a text and nothing is
    // sent.
    if (!e->shipdata->baseData || e->shipdata->baseData->leaderSkill == -1) {
        Wind_Words();
        return;
    }
    ShipSystem::SetCaption(e->shipdata->serverData.id());
}

// Remembers the ship's four values before asking for automatic fitting, so that Quick_Equip_wind
// can show what the fitting changed.
void MarinePanel::onQuickEquip() {
    const SoldierEntry* e = entryOf(m_current);
    if (!e || m_other) return;
    const ShipOptData& ship = *e->shipdata;
    Snapshot s;
    s.shipId = ship.serverData.id();
    s.pos = m_current - 1;
    s.explosive = ship.baseData && ship.baseData->fire == -1;
    s.attack = ship.serverData.attack();
    s.fireDefence = ship.serverData.firedefence();
    s.explosionDefence = ship.serverData.explosiondefence();
    s.hp = ship.serverData.maxhp();
    // A new press replaces the earlier snapshot; replies to other slots are told apart by pos,
    // which counts from 0.
    m_snapshot = s;
    ShipSystem::SetAutoEquipSoldier(s.pos);
}

// Compares the ship's present values with the snapshot and floats each difference. A failed result
// or a missing snapshot shows nothing.
void MarinePanel::Quick_Equip_wind(int res, int pos) {
    if (!instance() || res != 0 || !instance()->m_snapshot) return;
    const Snapshot snap = *instance()->m_snapshot;
    // A reply for another slot answers an earlier press, made before the player moved on and
    // pressed again: compared with this press's snapshot it would float another ship's changes,
    // or "no change" for the ship of this press, whose own reply is still to come.
    if (pos != snap.pos) return;
    // Looks the ship up by its id in the fleet as it is now; a ship that has left it ends the
    // comparison.
    const auto now = PartViews::fleetStats(snap.shipId);
    if (!now) return;
    const double deltas[] = {number(now->attack - snap.attack), number(now->fireDefence - snap.fireDefence),
                             number(now->explosionDefence - snap.explosionDefence), number(now->hp - snap.hp)};
    // Without any change the player gets one text instead of four silent values.
    if (std::all_of(std::begin(deltas), std::end(deltas), [](double v) { return v == 0; })) {
        GlobalSystem::toastKey("panel_parts_txt_wind_nochange");
        return;
    }
    const char* keys[] = {snap.explosive ? "panel_parts_change_txt_wind_3" : "panel_parts_change_txt_wind_2",
                          "panel_parts_change_txt_wind_4", "panel_parts_change_txt_wind_5", "panel_parts_change_txt_wind_1"};
    engine::Node* root = instance()->layout();
    if (!root) return;
    for (int i = 0; i < 4; ++i) {
        const double delta = deltas[i];
        if (delta == 0) continue;
        // A plus is added by hand, while a minus comes with the number: attack from 120 to 150
        // reads "+30", from 150 to 120 "-30".
        const std::string text = lang(keys[i]) + (delta > 0 ? "+" : "") + std::to_string(Convert::asWhole(delta).value_or(0));
        const engine::Color3B colour = delta > 0 ? kGreen : kRed;
        // Spaced by place in the list, not by count: attack at once, the defences after 0.3 and
        // 0.6 seconds, hit points after 0.9, even if some between them did not change.
        root->runAction(engine::Sequence::create(engine::DelayTime::create(0.3 * i), engine::CallFunc::create([text, colour] {
                                                     GlobalSystem::Add_NumForPart(nullptr, text, colour);
                                                 })));
    }
}

// Searches the stored fleet, so it works without an open panel. The toast names the ship's
// flagship skill and its level; a ship not in the fleet or without a known skill gives none.
void MarinePanel::setCaptionWindWord(const std::string& captionId) {
    for (const SoldierEntry& e : ShipOptData::getSoliderList()) {
        if (!e.shipdata || e.shipdata->serverData.id() != captionId) continue;
        const SkillRow* skill = SkillDataLib::getSkillDataById(e.shipdata->serverData.circleskillid());
        if (!skill) return;
        GlobalSystem::toastKey("panel_marine_txt_setcaption", skill->name, skill->level);
        return;
    }
}

void MarinePanel::Wind_Words(std::optional<int> code) {
    // No code stands for a ship that cannot lead; codes 0 to 2 have their own texts and other
    // codes stay silent.
    const char* key = !code ? "panel_marine_txt_windword_1"
                      : *code == 0 ? "panel_marine_txt_windword_2"
                      : *code == 1 ? "panel_marine_txt_windword_3"
                      : *code == 2 ? "panel_marine_txt_windword_4"
                                   : nullptr;
    if (key) GlobalSystem::toastKey(key);
}

// Brings the open screen up to date with the fleet. The slots are read first, as all the drawing
// after it uses them, and the strip and pager go back to their rest positions at the end.
void MarinePanel::refresh() {
    MarinePanel* p = instance();
    if (!p) return;
    p->entriesFromFleet();
    p->refreshSlotEntry();
    p->refreshShipCard();
    // Every card's captain follows the fleet, the current one's whole card was redrawn above.
    for (int slot : p->m_cardSlots)
        if (slot != p->m_current) p->drawCard(slot);
    // Renewed once it has been drawn, and for the current slot, which may differ from the one it
    // was drawn for.
    if (p->entryOf(p->m_current) && p->m_captainSlot != 0) p->showCaptainPage(p->m_current);
    p->RefreshPanel(p->m_current);
    if (p->m_strip) {
        p->m_strip->stopAllActions();
        p->m_strip->setPosition(p->m_stripPos);
    }
    // A page turn is left to finish: stopping its actions would also stop the one that lifts the
    // paging lock.
    if (p->m_pager && !p->m_paging) {
        p->m_pager->stopAllActions();
        p->m_pager->setPosition(p->m_pagerPos);
    }
    LineupCaptains::refresh(p->need("jianzhangpeizhi"), p->m_other);
}

// Rewrites the four values on the cards without redrawing them, and ends at the first slot without
// a ship. It reads m_slots, so new values appear after entriesFromFleet has run.
void MarinePanel::shipFlagUpdate() {
    MarinePanel* p = instance();
    if (!p) return;
    for (int slot : p->m_cardSlots) {
        const SoldierEntry* e = p->entryOf(slot);
        if (!e) break;
        engine::Node* msg = at(p->cardOf(slot), "ship_msg");
        setText(msg, "value_1", std::to_string(e->shipdata->serverData.attack()));
        setText(msg, "value_2", std::to_string(e->shipdata->serverData.firedefence()));
        setText(msg, "value_3", std::to_string(e->shipdata->serverData.explosiondefence()));
        setText(msg, "value_4", std::to_string(e->shipdata->serverData.maxhp()));
    }
}

// Renews the flagship button and mark on the cards, ending at the first slot without a ship. The
// flagship's own button is switched off, as in drawCard.
void MarinePanel::middleshipFlagUpdate() {
    MarinePanel* p = instance();
    if (!p) return;
    for (int slot : p->m_cardSlots) {
        const SoldierEntry* e = p->entryOf(slot);
        if (!e) break;
        engine::Node* card = p->cardOf(slot);
        const bool flagship = e->shipdata->serverData.id() == ShipOptData::getCaptionid();
        setText(at(card, "btn_zhuangbei"), "txt_zhuangbei", lang(flagship ? "panel_marine_btn_flagship_2" : "panel_marine_btn_flagship"));
        setButtonEnabled(at(card, "btn_zhuangbei"), !flagship, ButtonColour::Red);
        show(at(card, "shipflag"), flagship);
    }
}

// --- the detours through the shipyard -----------------------------------------------------------

void MarinePanel::setReopenMark(int mark) {
    // The marks are kept outside the panel because it may be closed before the player comes back
    // from the shipyard.
    if (mark == 1) st().fromChange = true;
    else if (mark == 2) st().fromChange_2 = true;
}

// Returns true when a mark was set, even if no chooser could be opened. With both marks set, both
// are handled, the one for an empty slot first.
bool MarinePanel::returnFromShipyard() {
    bool reopened = false;
    if (st().fromChange) {
        // Cleared before the chooser opens, so that a mark set from there is not lost.
        st().fromChange = false;
        reOpenChangePanel();
        reopened = true;
    }
    if (st().fromChange_2) {
        st().fromChange_2 = false;
        reOpenChangePanel_2();
        reopened = true;
    }
    return reopened;
}

// Repeats what a tap on the first empty slot does, but opens the chooser at once. With no open
// slot empty, nothing changes.
void MarinePanel::reOpenChangePanel() {
    MarinePanel* p = instance();
    if (!p) return;
    int slot = 0;
    for (int s : p->m_stripSlots)
        if (s != 0 && !p->entryOf(s)) {
            slot = s;
            break;
        }
    if (slot == 0) return;
    show(p->m_formation, false);
    showHuadong(true);
    show(p->need("jianzhang"), false);
    show(p->need("jianzhangpeizhi"), false);
    const int empty = p->firstEmptySlot();
    p->moveCardsToSlot(slot);
    p->RefreshPanel(slot);
    AudioManager::playSound(AudioManager::SOUND_BTN);
    ShipChangePanel::open(empty, [] { setReopenMark(1); });
    p->moveRing(empty);
}

engine::Node* MarinePanel::getTutorial_1() { return instance() ? instance()->slotEntry(2) : nullptr; }
engine::Node* MarinePanel::getTutorial_2() {
    // Points to the button on the first card, if there are cards.
    return instance() && !instance()->m_cards.empty() ? at(instance()->m_cards.front(), "btn_exclamation") : nullptr;
}
engine::Node* MarinePanel::getTutorial_3() { return instance() ? instance()->slotEntry(3) : nullptr; }
engine::Node* MarinePanel::getTutorial_4() { return instance() ? instance()->slotEntry(4) : nullptr; }

void MarinePanel::LeftPositionChange() {
    if (!instance() || !instance()->m_strip) return;
    engine::Node* strip = instance()->m_strip;
    // Goes up by 200, the height of two entries, from wherever the strip stands now.
    const engine::Vec2 to{strip->position().x, strip->position().y + 200};
    // Also the strip's rest: the fleet list that opened the screen refreshes it right after, and a
    // refresh puts the strip back at its rest.
    instance()->m_stripPos = to;
    strip->runAction(engine::MoveTo::create(0.01, to));
}

void MarinePanel::reOpenChangePanel_2() {
    MarinePanel* p = instance();
    // Opens for the slot that is current now. The panel may have been rebuilt in the meantime, and
    // then that is slot 1.
    if (!p || p->m_other) return;
    ShipChangePanel::open(p->m_current, [] { setReopenMark(2); });
}
