#pragma once
// The three small formation popups: the unlock notice after a fight, the list of formation stars
// with the bonuses reached, and the congratulation on a new star level.

#include "toolkit/SinglePanel.h"

#include <vector>

class FormationGetPanel : public SinglePanel<FormationGetPanel> {
public:
    static constexpr const char* LAYOUT = "panel_formation_get";
    // The formation newly unlocked; nothing while one is open or for a formation without a row.
    static void open(int formationId);
    // The go button: closes, asks the campaign map to open the formations and leaves the battle.
    void goTo();
    int formation() const { return m_formation; }

private:
    friend SinglePanel;
    explicit FormationGetPanel(int formationId);
    int m_formation;
};

class FormationStarPanel : public SinglePanel<FormationStarPanel> {
public:
    static constexpr const char* LAYOUT = "panel_formation_star";
    static constexpr const char* CELL = "panel_formation_star_item";
    static void open() { openOne(); }
    // The rows as listed: star ids, -1 the header of the stars reached, -2 of those to reach.
    const std::vector<int>& rows() const { return m_rows; }

private:
    friend SinglePanel;
    void closing() override;
    FormationStarPanel();
    std::vector<int> m_rows;
    std::shared_ptr<class List> m_list;
};

class FormationUpgrade : public SinglePanel<FormationUpgrade> {
public:
    static constexpr const char* LAYOUT = "panel_formation_upgrade";
    // Opens on the star level of the model; a level without a star row closes it at once.
    static void open(int /*starLevel*/) { openOne(); }

private:
    friend SinglePanel;
    FormationUpgrade();
};
