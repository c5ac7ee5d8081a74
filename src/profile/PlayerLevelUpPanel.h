#pragma once
// The popup of a new player level: the level, the oil it restores, the line-up slots when their
// number grows and the level's description. It is also where the reactions to a new level hang:
// the tutorial's steps, the download award, the store review, the e-mail binding at level 7 and
// a newly unlocked formation.

#include "toolkit/SinglePanel.h"

#include "engine/Geometry.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

class PlayerLevelUpPanel : public SinglePanel<PlayerLevelUpPanel> {
public:
    static constexpr const char* LAYOUT = "panel_level_up";
    static constexpr double kFollowUpDelay = 0.5;
    static constexpr double kCloseReady = 1.5;

    // Nothing while one is open.
    static void create(int level) { openOne(level); }
    // Closing by a touch outside and by the full-screen layer, on or off (once they are armed).
    static void setSwallow(bool on);
    static bool closesOnTouch();
    int level() const { return m_level; }

    // A description made of plain text (gold) and runs "#RRGGBB" + text + "#" in their colours.
    static std::vector<std::pair<std::string, engine::Color3B>> descriptionPieces(const std::string& desc);

private:
    friend SinglePanel;
    explicit PlayerLevelUpPanel(int level);
    void closing() override;
    void closed() override;
    void fill();
    void followUps();
    void armClosing();
    void setTouchClose(bool on);

    int m_level;
    bool m_armed = false;  // 1.5 s have passed: touches may close it
    std::shared_ptr<engine::Node> m_touchLayer;
};
