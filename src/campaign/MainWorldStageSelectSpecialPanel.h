#pragma once
// The screen of one special (elite) stage: its enemy ship, oil cost, attacks left today,
// experience, gold and possible rewards, and its fight button.

#include "campaign/StageSpecialDataLib.h"
#include "player/DropOptData.h"
#include "toolkit/SinglePanel.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class List;

class MainWorldStageSelectSpecialPanel : public SinglePanel<MainWorldStageSelectSpecialPanel> {
public:
    static constexpr const char* LAYOUT = "panel_stageselect_special";
    static constexpr int OIL_SHORT = 1;
    static constexpr int COUNT_LIMIT = 2;

    // Does nothing while one is open.
    static void open(const StageSpecialRow* row) {
        if (row) openOne(row);
    }
    static MainWorldStageSelectSpecialPanel* shown() { return instance(); }
    static void refresh();
    // What opening the screen does first: the tutorial, paused by a level-up, goes on.
    static void resumeTutorial();

    // OIL_SHORT, COUNT_LIMIT or nothing when the fight may go on.
    static std::optional<int> FightCheck(const StageSpecialRow& row);
    // Experience with the bonus of the rank's rights of type "2" (gold gets none).
    static int shownExp(const StageSpecialRow& row);

    static void load();

private:
    friend SinglePanel;
    void closing() override;
    void closed() override;
    explicit MainWorldStageSelectSpecialPanel(const StageSpecialRow* row);
    void fill();
    void fight();

    const StageSpecialRow* m_row = nullptr;
    std::vector<DropBase> m_rewards;  // the possible drops that have a record, in row order
    std::shared_ptr<List> m_list;
};
