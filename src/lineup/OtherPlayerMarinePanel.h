#pragma once
// Another player's fleet, read-only, on the line-up's layout: the eight fleet positions on the
// left, one card per ship in the pager, and the part and skill boxes of the selected ship. It
// draws only from the scouting record it was given (setDataList) and sends nothing. No screen
// opens it: another player's fleet is shown by the line-up screen's read-only mode.
//
// The cards are the filled positions in fleet order, so the k-th tappable row of the left column
// and the k-th card are the same ship even when an empty position lies between two ships.

#include "lineup/CardPager.h"
#include "toolkit/SinglePanel.h"

#include "lineup.pb.h"

#include <optional>
#include <string>
#include <vector>

class OtherPlayerMarinePanel : public SinglePanel<OtherPlayerMarinePanel> {
public:
    static constexpr const char* LAYOUT = "panel_marine";
    static constexpr float PAGE = CardPager::PAGE;
    static constexpr int POSITIONS = 8;

    static void load();
    // Keeps the fleet and its flagship until the next call; a short list reads as empty
    // positions after its end. An open screen keeps drawing what it was built from.
    static void setDataList(const DseScoutSoldier& data);
    // Builds the screen on the kept fleet; nothing while one is open.
    static void open() { openOne(); }
    // EVENT_REFRESH_ITEM: rebuilds both columns from the kept fleet and puts them back where
    // they stood. Nothing while closed.
    static void refresh();
    // The line-up's toasts: none "panel_marine_txt_windword_1", 0 to 2 the keys 2 to 4.
    static void Wind_Words(std::optional<int> code);

    // Taps on the left column and the pager at a world point, as their gestures call them.
    void onTap(float x, float y);
    void MiddleOnTap(float x, float y);
    // Pages from the aligned position startY by one card towards the drag; false (and nothing
    // done) past either end or while a page runs.
    bool MiddleShipChange(float startY, float x, float y);

    // --- what the tests look at ---------------------------------------------------------------
    int currentIndex() const { return m_current; }
    // The left column's rows by fleet position (1..8) and the cards in order.
    engine::Node* row(int position) const;
    const std::vector<engine::Node*>& cards() const { return m_cards; }
    engine::Node* column() const { return m_column; }
    engine::Node* pager() const { return m_pager; }
    bool paging() const { return m_paging; }
    // The kept fleet: eight records.
    static const std::vector<ScoutShip>& ships();

private:
    friend SinglePanel;
    void closing() override;
    OtherPlayerMarinePanel();
    void buildColumn();
    void buildCards();
    void wirePager();
    void RefreshPanel(int index);
    void drawParts(const ScoutShip* ship);
    void drawSkills(const ScoutShip* ship);
    // The record of card `index` (1-based), or null.
    const ScoutShip* cardShip(int index) const;

    struct Row {
        engine::Node* node = nullptr;
        int position = 0;  // 0 for a ship the ship table does not know
    };

    // The fleet the columns were built from, by position - 1.
    std::vector<ScoutShip> m_ships;
    std::string m_flagship;
    engine::Node* m_column = nullptr;
    engine::Node* m_pager = nullptr;
    std::vector<Row> m_rows;                     // the tappable rows, in column order
    std::vector<engine::Node*> m_rowByPosition;  // every row, by position - 1
    std::vector<engine::Node*> m_cards;
    std::vector<int> m_cardPositions;  // the fleet position of each card
    int m_current = 1;
    engine::Vec2 m_columnPos{0, 0}, m_pagerPos{0, 0};
    bool m_paging = false;
};
