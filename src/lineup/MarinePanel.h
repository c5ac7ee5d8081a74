#pragma once
// The fleet line-up screen: the strip of the eight slots (and the captain configuration entry) on
// the left, one ship card per usable slot in the pager, the four part slots and three skills of
// the current slot; the formation view drawn into its "formation" group. Opened while the line-up
// looks at another player (MarineSystem::isOtherPlayerFlag), it shows that player's fleet
// read-only: one slot per ship, nothing that changes a ship, a part, a captain or a medal.
//
// Slots are the places of the fleet list, which holds the filled positions only: slot n is entry
// n of the list, the slots past its end are empty, and a request for slot n carries n - 1.

#include "lineup/CardPager.h"
#include "ships/ShipOptData.h"
#include "toolkit/SinglePanel.h"

#include "medals.pb.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

class MarinePanel : public SinglePanel<MarinePanel> {
public:
    static constexpr const char* LAYOUT = "panel_marine";
    // The player level each of the six decoration slots opens at.
    static constexpr std::array<int, 6> DEC_SLOT_LEVELS{40, 40, 50, 60, 70, 80};
    static constexpr const char* SLOT_LAYOUT = "marine_ship";
    static constexpr const char* CARD_LAYOUT = "marine_item";
    static constexpr float PAGE = CardPager::PAGE;
    // Player level from which the captain areas and the captain configuration answer.
    static constexpr int CAPTAIN_LEVEL = 50;
    // The levels shown on locked slots 1 to 8.
    static constexpr std::array<int, 8> UNLOCK_LEVELS{0, 0, 3, 10, 15, 20, 25, 30};

    static void load();
    // Opens the screen (on its decoration view when asked); nothing while one is open.
    static void open(bool decorationView = false);
    static void onCloseBtnClicked();
    static void close() { onCloseBtnClicked(); }

    // EVENT_MARINE_REFRESH: redraws the current slot. Nothing while closed.
    static void refresh();
    // The ship update rewrites the cards' stats, the saved line-up their flagship buttons.
    static void shipFlagUpdate();
    static void middleshipFlagUpdate();
    // The quick-equip reply for a position: the stat changes of the ship the request was for.
    static void Quick_Equip_wind(int res, int pos);
    // The toast naming the flagship skill of the fleet ship with that server id.
    static void setCaptionWindWord(const std::string& captionId);
    // The screen's toasts: none, 0, 1, 2.
    static void Wind_Words(std::optional<int> code = std::nullopt);
    static void showHuadong(bool visible);

    // The ship chooser went to the shipyard from an empty slot (mark 1) or the current slot
    // (mark 2); when the shipyard closes, the marks are taken and the chooser comes back while the
    // line-up is open. True when a mark was waiting.
    static void setReopenMark(int mark);
    static bool returnFromShipyard();
    static void reOpenChangePanel();
    static void reOpenChangePanel_2();
    // The tutorial's anchors: the strip entries of slots 2, 3 and 4 (whatever their state) and the
    // first card's detail button; null while the screen is closed.
    static engine::Node* getTutorial_1();
    static engine::Node* getTutorial_2();
    static engine::Node* getTutorial_3();
    static engine::Node* getTutorial_4();
    // Moves the strip up by 200 points at once, without recording it (a tutorial step).
    static void LeftPositionChange();

    // --- what the tests and the tutorial look at --------------------------------------------
    int currentSlot() const { return m_current; }
    // The entry of a slot (1..8) or null.
    const SoldierEntry* entryOf(int slot) const;
    // The ship of a slot's entry in the current fleet list, or null; open or not.
    static ShipOptData::Ptr getItemByPos(int slot);
    // Another player's fleet, read-only: fixed when the screen opens.
    bool viewed() const { return m_other; }
    int usableSlots() const { return m_usable; }
    // The strip entries by slot (null where none was built) and the captain configuration entry.
    engine::Node* slotEntry(int slot) const;
    engine::Node* captainEntry() const { return m_captainEntry; }
    const std::vector<engine::Node*>& cards() const { return m_cards; }
    engine::Node* cardOf(int slot) const;
    engine::Node* pager() const { return m_pager; }
    engine::Node* strip() const { return m_strip; }
    engine::Node* ring() const { return m_ring.get(); }
    bool decorationView() const { return m_decView; }
    // The slot the captain page shows, 0 while it was never drawn.
    int captainPageSlot() const { return m_captainSlot; }
    // A tap on the strip or the pager at a world point, as their gestures call them.
    void onTap(float x, float y);
    void MiddleOnTap(float x, float y);
    // Pages to the next (+1) or previous (-1) card as a drag of the pager does.
    bool turnCardPage(int direction);
    // True while a finger on the strip or the pager holds the other one and the invisible
    // busy overlay.
    bool dragLocked() const { return m_dragLock; }

private:
    friend SinglePanel;
    void closing() override;
    void closed() override;
    explicit MarinePanel(bool decorationView);
    void initBtn();
    void buildSlotStrip();
    void buildShipCards();
    void wirePager();
    void drawCard(int slot);
    void refreshSlotEntry();
    void refreshShipCard();
    void RefreshPanel(int slot);
    void drawParts(const SoldierEntry* e);
    void drawSkills(const SoldierEntry* e);
    void showDec();
    // The decoration view of the current slot: six slots opening with the player's level.
    void refreshDec(const SoldierEntry* e);
    // The captain page for a slot: its ship, its captain's bonuses and skills on this ship.
    void showCaptainPage(int slot);
    void onEmptyItemClicked(int soldierPos, int decPos, const std::string& shipId);
    static void onDecEquipResult(const DseEquipSoul& reply);
    static void showDecChangeTexts(const DseEquipSoul& reply);
    void moveCardsToSlot(int slot);
    // Locks every touch (the invisible busy overlay, the strip, the pager, the scene) while a
    // page turns.
    void switchPagingLock(bool on);
    void moveRing(int slot);
    void onFormationBtnClicked();
    void onQuickEquip();
    void onFlagship();
    int firstEmptySlot() const;
    void entriesFromFleet();

    struct Snapshot {
        std::string shipId;  // the ship the request was for, found again by its id
        int pos = -1;        // the position it was sent with
        bool explosive = false;
        double attack = 0, fireDefence = 0, explosionDefence = 0, hp = 0;
    };

    bool m_other = false;
    bool m_decView = false;
    int m_current = 1;
    int m_usable = 0;
    std::array<std::optional<SoldierEntry>, ShipOptData::FLEET_SLOTS> m_slots;
    std::vector<int> m_stripSlots;  // the slot of each tappable strip entry, in strip order
    std::vector<engine::Node*> m_stripEntries;
    std::array<engine::Node*, ShipOptData::FLEET_SLOTS> m_entryBySlot{};
    engine::Node* m_captainEntry = nullptr;
    std::vector<engine::Node*> m_cards;
    std::vector<int> m_cardSlots;
    engine::Node* m_strip = nullptr;
    engine::Node* m_pager = nullptr;
    engine::Node* m_formation = nullptr;
    std::shared_ptr<engine::Node> m_ring;
    engine::Vec2 m_stripPos{0, 0}, m_pagerPos{0, 0};
    bool m_paging = false;
    bool m_dragLock = false;
    std::optional<Snapshot> m_snapshot;
    int m_captainSlot = 0;
};
