#pragma once
// Sweeping a normal stage: the server fights one battle, or up to five, and returns the rewards.
// Holds the checks and counts, and the stage records and card list shared with the stage list.

#include "campaign/CampaignDataLib.h"
#include "campaign/MainStageOptData.h"
#include "toolkit/SinglePanel.h"
#include "toolkit/List.h"

#include "battle.pb.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace BattleSweepSystem {

inline constexpr int SWEEP_TYPE_ONE = 0;
inline constexpr int SWEEP_TYPE_FIVE = 1;
inline constexpr int MOST_BATTLES = 5;
inline constexpr int SWEEP_VALUE_ONE = 1;
inline constexpr int SWEEP_VALUE_FIVE = 2;
// A stage row's dayAtkCount for a stage that may be fought any number of times a day.
inline constexpr int NO_DAY_LIMIT = -1;

// The stage list's records in card order after an empty first slot (its description card).
std::vector<MainStageOptData>& stageList();
// The stage list's card row while that screen is open (null otherwise): card n + 1 shows
// stageList()[n].
List*& normallist();
int& type();       // kind of the last sweep started
bool& isOpen();    // BattleSweepSystem_Open, set by a card's sweep button
const CampaignRow* campaignData();

struct Caption {
    std::string text;
    int count = 0;
};

void openPanel(const MainStageOptData& record, const CampaignRow* campaign, bool fromBack);
void checkCount(const MainStageOptData& record, const CampaignRow* campaign);
// count 0: a single battle's oil.
bool sweepCheck(const MainStageOptData& record, int count = 0);
Caption getSweepCount(const MainStageOptData& record, int kind);
void getRealBattleCount(int count);
int realBattleCount();
void sendNormalSweepBattle(const MainStageOptData& record, const CampaignRow* campaign, int sweep);
void openSweepResultPanel(const std::vector<DseBattleStart>& list);
// The remembered stage's record in stageList(), or null.
MainStageOptData* getCurStage();
void RefreshItem();
// Refreshes the result window's attempts text; nothing while it is closed.
void updateResultCount();
// Refills the stage list's card of the record at that place of stageList(); nothing while the
// stage list is closed.
void redrawCard(int position);

// Sweeps left today (never below 0), or nullopt without a limit.
std::optional<int> sweepsLeft();
// Attempts left today: the day's attempts less those used (below 0 when the server counts more);
// nullopt for a stage without a daily limit (dayAtkCount -1), as its card reads it.
std::optional<int> attemptsLeft(const MainStageOptData& record);

void load();

}  // namespace BattleSweepSystem

class BattleSweepPanel : public SinglePanel<BattleSweepPanel> {
public:
    static constexpr const char* LAYOUT = "panel_battle_sweep";
    // Nothing while one is open.
    static void open(const MainStageOptData& record, const CampaignRow* campaign) { openOne(record, campaign); }
    static void panelClose() { close(); }
    int count() const { return m_count; }

private:
    friend SinglePanel;
    void closing() override;
    BattleSweepPanel(const MainStageOptData& record, const CampaignRow* campaign);
    MainStageOptData m_record;
    const CampaignRow* m_campaign = nullptr;
    int m_count = 0;
};

class BattleSweepResultPanel : public SinglePanel<BattleSweepResultPanel> {
public:
    static constexpr const char* LAYOUT = "panel_sweep_result";
    // Nothing while one is open.
    static void open(const std::vector<DseBattleStart>& list) { openOne(list); }
    static void updateCount();
    // The list's single item: one title row per battle, then ceil(rewards / 3) reward rows.
    engine::Node* listNode() const { return m_listNode.get(); }
    List* list() const { return m_list.get(); }

private:
    friend SinglePanel;
    void closing() override;
    explicit BattleSweepResultPanel(const std::vector<DseBattleStart>& list);
    void addItemToList(const std::vector<DseBattleStart>& list);
    void onAgain();
    std::shared_ptr<engine::Node> m_listNode;
    std::shared_ptr<List> m_list;
};
