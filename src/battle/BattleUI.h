#pragma once
// The battle HUD: speed toggle, round counter, end button with the replay mark, the ship-name
// toggle and, in oil-field fights, the stage title. Built with the battle scene for every fight.

#include "frame/LayoutLoader.h"
#include "toolkit/SceneSystem.h"

#include <memory>

class BattleUI : public SceneSystem::ScreenObject {
public:
    static constexpr const char* LAYOUT = "ui_mainbattle";
    static constexpr int ROUND_DENOMINATOR = 30;

    BattleUI();
    ~BattleUI() override;

    // Shows the toggle image of speed 1, 2 or 3; any other value changes nothing.
    void setSpeed(int speed);
    void battleRoundChange(int roundNumber, int roundCount);
    void setRoundShow(bool show);
    void setEndButtonShow(bool show);
    void SetChangeShipName(bool on);
    void update() override {}
    void clear() override;

    LayoutLoader::Group* root() const { return m_root.get(); }
    // The toggle's answer to a touch on the image of the speed shown.
    void onSpeedTouched(int shown);

private:
    engine::Node* find(std::string_view name) const;

    std::shared_ptr<LayoutLoader::Group> m_root;
    bool m_cleared = false;
};
