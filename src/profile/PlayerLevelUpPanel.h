#pragma once
// The popup of a new player level: the level, the oil it restores, the line-up slots when their
// number grows and the level's description. It is also where the reactions to a new level hang:
// the tutorial's steps, the download award, the store review, the e-mail binding at level 7 and
// a newly unlocked formation.

#include "toolkit/BasePanel.h"

#include "engine/Geometry.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

class PlayerLevelUpPanel : public BasePanel {
public:
    static constexpr const char* LAYOUT = "panel_level_up";
    static constexpr double kFollowUpDelay = 0.5;
    static constexpr double kCloseReady = 1.5;

    // Nothing while one is open.
    static void create(int level);
    static PlayerLevelUpPanel* instance() { return s_open; }
    // Closing by a touch outside and by the full-screen layer, on or off (once they are armed).
    static void setSwallow(bool on);
    static bool closesOnTouch();
    int level() const { return m_level; }
    static void close();

    // A description made of plain text (gold) and runs "#RRGGBB" + text + "#" in their colours.
    static std::vector<std::pair<std::string, engine::Color3B>> descriptionPieces(const std::string& desc);

    void closePanel() override;
    ~PlayerLevelUpPanel() override;
    static void load();

private:
    explicit PlayerLevelUpPanel(int level);
    void fill();
    void followUps();
    void armClosing();
    void setTouchClose(bool on);

    static PlayerLevelUpPanel* s_open;
    int m_level;
    bool m_armed = false;  // 1.5 s have passed: touches may close it
    std::shared_ptr<engine::Node> m_touchLayer;
};
