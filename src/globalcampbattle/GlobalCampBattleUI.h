#pragma once
// The HUD over the cross-server map: the camp battle's HUD with the camp the player fights for
// in this battle, the buff that a run of losses earns (or the losses still to go) in place of the
// two camp buffs, a cool-down title naming what started it, a button that ends the death
// cool-down for diamonds on a home port, and the rewards button in place of the line-up.

#include "campbattle/CampBattleUI.h"

#include <optional>

class GlobalCampBattleUI : public CampBattleUI {
public:
    static constexpr const char* LAYOUT = "ui_globalCampBattle";
    static const Battle& globalBattle();

    GlobalCampBattleUI();
    void update() override;
    void updateCDTime(int seconds) override;

    static GlobalCampBattleUI* getInstance();
    static engine::Node* getHuadong();
    static void setQuickMsg(const std::string& text);
    static void updateOpt(float x, float y, int action, const CampBattlePortOptData* port);
    static void setOptPanelVisible(bool visible);
    static void ShowChatCanUse();

    // The buff line, or none when no buff shows (the losses still to go show instead).
    static std::optional<std::string> buffLine();
    // Losses of the fleet still to go until the next buff.
    static int lossesToGo();
    bool clearing() const;
    bool optionOpen() const;

    static void load();

private:
    void toggleOpt() override;
    void updateBuff(bool effect);
    void showOptions();
};
