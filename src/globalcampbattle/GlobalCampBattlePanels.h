#pragma once
// The cross-server battle's screens: the fight result, the fleet-destroyed notice, the end
// summary, the rules, the report list (twins of the camp battle's, each with its own instance)
// and the lobby (camp ranking with the countdown, the three best fleets by merit).

#include "campbattle/CampBattlePanels.h"

#include "globalcampbattle.pb.h"
#include "common.pb.h"

class GlobalCampBattleOverPanel : public CampBattleOverPanel {
public:
    static void open(const DseBattleStart& msg);
    static GlobalCampBattleOverPanel* instance();
    static void onCloseBtnClicked();
    static void load();

private:
    explicit GlobalCampBattleOverPanel(const DseBattleStart& msg);
};

class GlobalCampBattleDeadMsgPanel : public CampBattleDeadMsgPanel {
public:
    static void open(int camp, const std::string& name);
    static GlobalCampBattleDeadMsgPanel* instance();
    static void onCloseBtnClicked();
    static void load();

private:
    GlobalCampBattleDeadMsgPanel(int camp, const std::string& name);
};

class GlobalCampBattleEndPanel : public CampBattleEndPanel {
public:
    static constexpr const char* LAYOUT = "panel_globalCampBattleEnd";
    // A summary already open stays; the controller closes it first to show a newer result.
    static void open(const DseCenterCampBattleResult& msg);
    static GlobalCampBattleEndPanel* instance();
    static void onCloseBtnClicked();
    const DseCenterCampBattleResult& message() const { return m_msg; }
    static void load();

private:
    explicit GlobalCampBattleEndPanel(const DseCenterCampBattleResult& msg);
    DseCenterCampBattleResult m_msg;
};

class GlobalCampBattleDescPanel : public CampBattleDescPanel {
public:
    static void open();
    static GlobalCampBattleDescPanel* instance();
    static void load();

private:
    GlobalCampBattleDescPanel();
};

class GlobalCampBattleReportListPanel : public CampBattleReportListPanel {
public:
    static void open();
    static GlobalCampBattleReportListPanel* instance();
    static void onCloseBtnClicked();
    static void addItemToList(const std::vector<BroadcastEntry>& reports);
    static void load();

private:
    GlobalCampBattleReportListPanel();
};

class GlobalCampBattleRankListPanel : public CampBattleLobby {
public:
    static constexpr const char* LAYOUT = "panel_globalCampBattleRankList";

    // Tab 1 the camp ranking, any other the merit request.
    static void open(int tab);
    static GlobalCampBattleRankListPanel* getInstance();
    static bool isOpen() { return getInstance() != nullptr; }
    static void onCloseBtnClicked();
    void closePanel() override;
    static void updateTime(const std::string& text, long long seconds);
    // The merit ranking of the player's battle centre (rank list 8).
    static void updateRankList(const DseRankList& msg);

    void askMeritRank();
    const std::vector<RankPlayer>& meritList() const { return m_merit; }

    static void load();

private:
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
