#pragma once
// The three small formation popups: the unlock notice after a fight, the list of formation stars
// with the bonuses reached, and the congratulation on a new star level.

#include "toolkit/BasePanel.h"

#include <vector>

class FormationGetPanel : public BasePanel {
public:
    static constexpr const char* LAYOUT = "panel_formation_get";
    static void load() { s_open = nullptr; }
    // The formation newly unlocked; nothing while one is open or for a formation without a row.
    static void open(int formationId);
    static FormationGetPanel* instance() { return s_open; }
    // The go button: closes, asks the campaign map to open the formations and leaves the battle.
    void goTo();
    int formation() const { return m_formation; }
    void closePanel() override;

private:
    explicit FormationGetPanel(int formationId);
    int m_formation;
    static FormationGetPanel* s_open;
};

class FormationStarPanel : public BasePanel {
public:
    static constexpr const char* LAYOUT = "panel_formation_star";
    static constexpr const char* CELL = "panel_formation_star_item";
    static void load() { s_open = nullptr; }
    static void open();
    static FormationStarPanel* instance() { return s_open; }
    // The rows as listed: star ids, -1 the header of the stars reached, -2 of those to reach.
    const std::vector<int>& rows() const { return m_rows; }
    void closePanel() override;

private:
    FormationStarPanel();
    std::vector<int> m_rows;
    std::shared_ptr<class List> m_list;
    static FormationStarPanel* s_open;
};

class FormationUpgrade : public BasePanel {
public:
    static constexpr const char* LAYOUT = "panel_formation_upgrade";
    static void load() { s_open = nullptr; }
    // Opens on the star level of the model; a level without a star row closes it at once.
    static void open(int starLevel);
    static FormationUpgrade* instance() { return s_open; }
    void closePanel() override;

private:
    FormationUpgrade();
    static FormationUpgrade* s_open;
};
