#pragma once
// The three defeat screens. Each shows the defeat frame and three shortcuts to grow stronger
// (parts, training, fleet line-up), each leaving the battle first; they differ by a row of a
// variant table: the campaign screen shows the level, gold and experience of the fight, the arena
// and plunder screens the two sides of the fight (and the arena one its honour).

#include "battle/BattleSystem.h"
#include "toolkit/SinglePanel.h"

#include <functional>
#include <string_view>

class BattleOverDefeatPanel : public BasePanel {
public:
    enum class Kind { Campaign, Arena, Plunder };

    const BattleSystem::BattleResult& record() const { return m_record; }

protected:
    BattleOverDefeatPanel(Kind kind, const BattleSystem::BattleResult& record);
    // Builds the content; the subclass calls it once its instance is set.
    void fill();
    // The open instance's close: the defeat's flags, `close` (the screen's own, which forgets the
    // instance) and the tutorial's close step; any other instance only closes.
    void closeDefeat(bool shown, const std::function<void()>& close);

private:
    void fillCampaign();
    void fillArena();
    void fillShortcuts();

    Kind m_kind;
    BattleSystem::BattleResult m_record;
};

// Campaign, special, pirate, transport and oil-field fights lost.
class BattleOverLostPanel : public SinglePanel<BattleOverLostPanel, BattleOverDefeatPanel> {
public:
    static constexpr const char* LAYOUT = "panel_game_over_lost";
    static constexpr std::string_view NAME = "BattleOverLostPanel";

    // Nothing while one is open.
    static void open(const BattleSystem::BattleResult& record) { openOne(record); }
    static void closePanelOnClick() { close(); }

    void closePanel() override {
        closeDefeat(instance() == this, [this] { SinglePanel::closePanel(); });
    }
    static void load();

private:
    friend SinglePanel;
    explicit BattleOverLostPanel(const BattleSystem::BattleResult& record);
};
