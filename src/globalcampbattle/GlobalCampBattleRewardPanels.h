#pragma once
// The cross-server camp battle's screens of camps, rewards and scores: the notice of the camp the
// battle assigned, the rank rewards of each level bracket, and the full merit ranking.

#include "toolkit/SinglePanel.h"
#include "toolkit/List.h"

#include "common.pb.h"

#include <any>
#include <memory>
#include <string>
#include <vector>

struct GlobalCampBattleLevelRow;

// Names the three camps and the one the player fights for in this battle, each in its colour.
class GlobalCampBattleRandomCampPanel : public SinglePanel<GlobalCampBattleRandomCampPanel> {
public:
    static constexpr const char* LAYOUT = "panel_campBattleDeadMsg";
    // Nothing while one is open.
    static void open(int camp);
    static int camp() { return instance() ? instance()->m_camp : 0; }
    static void onCloseBtnClicked() { close(); }
    engine::Node* content() const { return m_content.get(); }

private:
    friend SinglePanel;
    void closing() override;
    explicit GlobalCampBattleRandomCampPanel(int camp);
    int m_camp;
    engine::Node::Ptr m_content;
};

// The rewards of the final merit ranks of one level bracket of the player's channel; opens on
// the player's bracket and pages through the others.
class GlobalCampBattleRewardListPanel : public SinglePanel<GlobalCampBattleRewardListPanel> {
public:
    static constexpr const char* LAYOUT = "panel_globalCampBattleRewardList";
    static constexpr const char* ROW_LAYOUT = "globalCampBattleRewardLite";

    // Nothing while one is open.
    static void open() { openOne(); }
    static void onCloseBtnClicked() { close(); }
    // Shows the bracket at that position (from 1) of the channel's list; a position without a
    // bracket is logged and leaves the screen as it was.
    static void addItemToList(int page);
    void onLeft();
    void onRight();
    // The position of the bracket shown; kept from one opening to the next.
    static int page();
    const std::vector<std::any>& tiers() const { return m_tiers; }
    List* list() const { return m_list.get(); }

    static void load();

private:
    friend SinglePanel;
    void closing() override;
    GlobalCampBattleRewardListPanel();
    std::shared_ptr<List> m_list;
    std::vector<std::any> m_tiers;
};

// Every player of the latest cross-server merit ranking, in the order received.
class GlobalCampBattleScoreListPanel : public SinglePanel<GlobalCampBattleScoreListPanel> {
public:
    static constexpr const char* LAYOUT = "panel_globalCampBattleScoreList";
    static constexpr const char* ROW_LAYOUT = "globalCampBattleScoreListLite";

    // Nothing while one is open.
    static void open(const std::vector<RankPlayer>& rows);
    static void onCloseBtnClicked() { close(); }
    static void addItemToList(const std::vector<RankPlayer>& rows);
    const std::vector<std::any>& rows() const { return m_rows; }
    List* list() const { return m_list.get(); }

private:
    friend SinglePanel;
    void closing() override;
    GlobalCampBattleScoreListPanel();
    std::shared_ptr<List> m_list;
    std::vector<std::any> m_rows;
};

namespace GlobalCampBattleRewardPanels {
// Forgets the open instances of the three screens (and the reward list's page).
void load();
}  // namespace GlobalCampBattleRewardPanels
