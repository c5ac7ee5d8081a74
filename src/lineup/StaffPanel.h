#pragma once
// The tactic line-up: the eight battle positions of the active fleet as cards, rearranged by
// dropping one card's ship onto another card, the flagship's leader skill, and a save button that
// sends the arrangement. It works on a copy taken when it opens; nothing is changed until saved.

#include "toolkit/SinglePanel.h"

#include <array>
#include <optional>
#include <string>

class StaffPanel : public SinglePanel<StaffPanel> {
public:
    static constexpr const char* LAYOUT = "panel_staff";
    // Card i shows battle position SLOT_POSITIONS[i - 1].
    static constexpr std::array<int, 8> SLOT_POSITIONS{5, 1, 6, 2, 7, 3, 8, 4};

    static void load();
    static void open() { openOne(); }
    // EVENT_REFRESH_ITEM: the labels again from the screen's own copy.
    static void refresh();
    // Makes the ship the copy's flagship, unless it cannot lead (told).
    void setCaption(const std::string& shipId);
    static void Wind_Words(int code);

    const std::array<std::string, 8>& positions() const { return m_positions; }
    const std::string& flagship() const { return m_flagship; }
    engine::Node* card(int i) const;
    // The card's home point in the layout, as the hit tests use it.
    engine::Vec2 home(int i) const { return m_homes[static_cast<size_t>(i - 1)]; }

private:
    friend SinglePanel;
    StaffPanel();
    void drawLabels();
    int cardAt(engine::Vec2 layoutPoint) const;
    void save();

    std::array<std::string, 8> m_positions;
    std::string m_flagship;
    std::array<engine::Vec2, 8> m_homes{};
    std::array<engine::Size, 8> m_sizes{};
    engine::Node* m_lifted = nullptr;
    int m_liftedCard = 0;
    int m_liftedZ = 0;
    int m_pressed = 0;
    engine::Vec2 m_pressPoint;
    int m_topZ = 10;
};
