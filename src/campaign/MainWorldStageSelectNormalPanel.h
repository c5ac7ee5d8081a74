#pragma once
// The screen of one normal campaign: a row of cards, first the campaign's own card, then one per
// stage reached, from which the player fights, sweeps or buys back the day's attempts.

#include "campaign/CampaignDataLib.h"
#include "campaign/MainStageOptData.h"
#include "toolkit/SinglePanel.h"
#include "toolkit/List.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class MainWorldStageSelectNormalPanel : public SinglePanel<MainWorldStageSelectNormalPanel> {
public:
    static constexpr const char* LAYOUT = "panel_stageselect_normal";
    static constexpr const char* CARD_LAYOUT = "panel_stageselect_normal_lite";
    static constexpr int SWEEP_LEVEL = 20;


    struct Reward {
        int exp = 0;
        int gold = 0;
        bool operator==(const Reward&) const = default;
    };
    // Doubled experience and gold with the rank's experience ("1") and gold ("10") rights.
    static Reward shownReward(const StageRow& row);
    // Caption key of a stage's fight button.
    static std::string fightCaption(const MainStageOptData& record);

    struct FilledCard {
        MainStageOptData optData;
    };

    // Does nothing while one is open.
    static void open(const CampaignRow* campaign, const MainStageOptData::List& records, int campaignId);
    static MainWorldStageSelectNormalPanel* shown() { return instance(); }
    static void refresh();
    static void setstageindex();
    static int focusStage();
    static const std::vector<FilledCard>& getStageList();
    // The card the tutorial points at: the last stage's card, or the open stage's when the last
    // is the locked preview; null while that card is out of view or the screen is closed.
    static ListItem* getGuidestep();

    List* list() const { return m_list.get(); }
    // Fills the card of a list position again (after a sweep or a purchase).
    void redrawCard(int position);

    static void load();

private:
    friend SinglePanel;
    void closing() override;
    void closed() override;
    MainWorldStageSelectNormalPanel(const CampaignRow* campaign, const MainStageOptData::List& records);
    friend class StageCard;
    void fight(const MainStageOptData& record, bool fromBack);

    const CampaignRow* m_campaign = nullptr;
    std::shared_ptr<List> m_list;
};
