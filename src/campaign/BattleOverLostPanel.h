#pragma once
// The three defeat screens. Each shows the defeat frame and three shortcuts to grow stronger
// (parts, training, fleet line-up), each leaving the battle first; they differ by a row of a
// variant table: the campaign screen shows the level, gold and experience of the fight, the arena
// and plunder screens the two sides of the fight (and the arena one its honour).

#include "battle/BattleSystem.h"
#include "campaign/BattleOver.h"
#include "toolkit/SinglePanel.h"

#include <string_view>

class BattleOverDefeatPanel : public BasePanel {
public:
    enum class Kind { Campaign, Arena, Plunder };
    static constexpr const char* CAMPAIGN_LAYOUT = "panel_game_over_lost";
    static constexpr const char* ARENA_LAYOUT = "panel_game_over_lost_pvp";
    static constexpr const char* PLUNDER_LAYOUT = "panel_game_over_lost_qiangduo";
    // The layout and the result table's name of each kind's screen.
    static constexpr const char* layoutOf(Kind kind) {
        return kind == Kind::Arena ? ARENA_LAYOUT : kind == Kind::Plunder ? PLUNDER_LAYOUT : CAMPAIGN_LAYOUT;
    }
    static constexpr std::string_view nameOf(Kind kind) {
        return kind == Kind::Arena     ? "BattleOverPvpLostPanel"
               : kind == Kind::Plunder ? "BattleOverQiangduoLostPanel"
                                       : "BattleOverLostPanel";
    }

    const BattleSystem::BattleResult& record() const { return m_record; }

protected:
    BattleOverDefeatPanel(Kind kind, const BattleSystem::BattleResult& record);
    // Builds the content; the screen calls it once its instance is set.
    void fill();
    // The open instance's clean-up as it closes: the defeat's flags.
    void clearDefeat();

private:
    void fillCampaign();
    void fillArena();
    void fillShortcuts();

    Kind m_kind;
    BattleSystem::BattleResult m_record;
};

// The defeat screen of a kind: its own single instance, listed in the result table under its name.
template <BattleOverDefeatPanel::Kind K>
class BattleOverDefeatScreen : public SinglePanel<BattleOverDefeatScreen<K>, BattleOverDefeatPanel> {
    using Single = SinglePanel<BattleOverDefeatScreen<K>, BattleOverDefeatPanel>;

public:
    static constexpr const char* LAYOUT = BattleOverDefeatPanel::layoutOf(K);
    static constexpr std::string_view NAME = BattleOverDefeatPanel::nameOf(K);

    // Nothing while one is open.
    static void open(const BattleSystem::BattleResult& record) { Single::openOne(record); }
    static void closePanelOnClick() { Single::close(); }

    static void load() {
        Single::load();
        BattleOver::registerScreen(NAME, {open, closePanelOnClick});
    }

private:
    friend Single;
    void closing() override {
        this->clearDefeat();
    }
    void closed() override {
        BattleOver::tutorialOnClose();
    }
    explicit BattleOverDefeatScreen(const BattleSystem::BattleResult& record) : Single(K, record) { this->fill(); }
};

// Campaign, special, pirate, transport and oil-field fights lost.
using BattleOverLostPanel = BattleOverDefeatScreen<BattleOverDefeatPanel::Kind::Campaign>;
