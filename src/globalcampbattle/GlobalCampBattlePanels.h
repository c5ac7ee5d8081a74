#pragma once
// The cross-server battle's screens: the fight result, the fleet-destroyed notice, the end
// summary, the rules, the report list (twins of the camp battle's, each with its own instance)
// and the lobby (camp ranking with the countdown, the three best fleets by merit).

#include "campbattle/CampBattlePanels.h"

#include "globalcampbattle.pb.h"
#include "common.pb.h"

class GlobalCampBattleOverPanel : public SinglePanel<GlobalCampBattleOverPanel, CampBattleOverScreen> {
public:
    // Nothing while one is open.
    static void open(const DseBattleStart& msg) { openOne(msg); }
    static void onCloseBtnClicked() { close(); }

private:
    friend SinglePanel;
    explicit GlobalCampBattleOverPanel(const DseBattleStart& msg);
};

class GlobalCampBattleDeadMsgPanel : public SinglePanel<GlobalCampBattleDeadMsgPanel, CampBattleDeadMsgScreen> {
public:
    // Nothing while one is open.
    static void open(int camp, const std::string& name) { openOne(camp, name); }
    static void onCloseBtnClicked() { close(); }

private:
    friend SinglePanel;
    GlobalCampBattleDeadMsgPanel(int camp, const std::string& name) : SinglePanel(camp, name) {}
};

class GlobalCampBattleEndPanel : public SinglePanel<GlobalCampBattleEndPanel, CampBattleEndScreen> {
public:
    static constexpr const char* LAYOUT = "panel_globalCampBattleEnd";
    // A summary already open stays; the controller closes it first to show a newer result.
    static void open(const DseCenterCampBattleResult& msg) { openOne(msg); }
    static void onCloseBtnClicked() { close(); }
    const DseCenterCampBattleResult& message() const { return m_msg; }

private:
    friend SinglePanel;
    explicit GlobalCampBattleEndPanel(const DseCenterCampBattleResult& msg);
    DseCenterCampBattleResult m_msg;
};

class GlobalCampBattleDescPanel : public SinglePanel<GlobalCampBattleDescPanel, CampBattleDescScreen> {
public:
    // Nothing while one is open.
    static void open() { openOne(); }

private:
    friend SinglePanel;
    GlobalCampBattleDescPanel();
};

class GlobalCampBattleReportListPanel : public SinglePanel<GlobalCampBattleReportListPanel, CampBattleReportListScreen> {
public:
    // Nothing while one is open.
    static void open() { openOne(); }
    static void onCloseBtnClicked() { close(); }
    static void addItemToList(const std::vector<BroadcastEntry>& reports) {
        CampBattleReportListScreen::addItemToList(instance(), reports);
    }

private:
    friend SinglePanel;
    GlobalCampBattleReportListPanel();
};

class GlobalCampBattleRankListPanel : public SinglePanel<GlobalCampBattleRankListPanel, CampBattleLobby> {
public:
    static constexpr const char* LAYOUT = "panel_globalCampBattleRankList";

    // Tab 1 the camp ranking, any other the merit request; nothing while one is open.
    static void open(int tab) { openOne(tab); }
    static GlobalCampBattleRankListPanel* getInstance() { return instance(); }
    static void onCloseBtnClicked() { close(); }
    static void updateTime(const std::string& text, long long seconds);
    // The merit ranking of the player's battle centre (rank list 8).
    static void updateRankList(const DseRankList& msg);

    void askMeritRank();
    const std::vector<RankPlayer>& meritList() const { return m_merit; }

private:
    friend SinglePanel;
    void closing() override;
    explicit GlobalCampBattleRankListPanel(int tab);
    void onTab(int page) override;
    void drawPlace(int place, const RankPlayer* row);
    std::vector<RankPlayer> m_merit;
};

// The screens of the random camp notice, the reward list and the full merit list are built
// apart; these are the calls this battle makes into them.
void openRandomCampNotice(int camp);
void openRewardList();
void openScoreList(const std::vector<RankPlayer>& merit);
