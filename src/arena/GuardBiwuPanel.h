#pragma once
// The duel's main screen: three tabs over four pages. The challenge page shows the champions of
// the last duel or the three opponents, the player's counters and the duel's buttons by the
// phase of the duel record; the foes page lists who attacked the player, with revenge; the rank
// page lists the ranking of the player's bracket and leads to the hall of honour, which pages
// through the champions of the three brackets. It shows what BiwuSystem holds: the screen never
// opens itself (the duel's data or ranking reply opens it) and every reply rebuilds its page.

#include "toolkit/SinglePanel.h"

#include "arena.pb.h"

#include <memory>
#include <string>
#include <vector>

class List;

inline constexpr int BW_PANEL = 1;
inline constexpr int CD_PANEL = 2;
inline constexpr int PH_PANEL = 3;

class GuardBiwuPanel : public SinglePanel<GuardBiwuPanel> {
public:
    static constexpr const char* LAYOUT = "panel_guard_biwu";
    static constexpr const char* FOE_ROW = "guard_biwu_choudi_item";
    static constexpr const char* RANK_ROW = "guard_biwu_rank_item";
    static constexpr const char* HALL_ROW = "guard_biwu_rydt_item";
    static constexpr int REFRESH_INTERVAL = 600;  // seconds between free opponent refreshes
    static constexpr float ROW_WIDTH = 905;
    static constexpr float FOE_HEIGHT = 130;
    static constexpr float RANK_HEIGHT = 90;

    static void load();
    // Page 1 opens on the rank page, anything else on the challenge page; nothing while open.
    static void open(int page = 0);
    // The page shown last; kept after closing.
    static int pageId();

    // Each does nothing while the screen is closed.
    static void initTZPanel();
    static void initCDPanel();
    static void initPHPanel();
    static void ShowRongYaoDT();
    static void refreshChallengeTiems(int n);
    static void setSignBtnEnable(bool on);
    static void refresMainPanelText();
    static void CloseCurPanel() { close(); }
    static void onBWbtnClicked();
    static void onCDbtnClicked();
    static void onPHbtnClicked();
    // The one-second refresh of the tick, open or not.
    static void refresBomontText();

    // The free refresh is due: none yet, or more than the interval since the last.
    static bool freeRefreshDue();

    List* foeList() const { return m_foeList.get(); }
    List* rankList() const { return m_rankList.get(); }
    List* hallList() const { return m_hallList.get(); }
    const std::vector<ChallengeEnemyData>& foeRows() const { return m_foes; }
    const std::vector<ChallengeChampionData>& hallRows() const { return m_hall; }

private:
    friend SinglePanel;
    void closing() override;
    GuardBiwuPanel();
    void initBtn();
    void initLabel();
    void setTabs(int page);
    void showContainer(const char* name);
    void initPeoplePanel();
    void initBWPeoplePanel();
    void initNoPeoplePanel();
    void writeBottom(const std::string& text);
    void writeFoesBottom();
    void writeRefreshCountdown();
    void fight(int index);
    void revenge(int index);
    void stepHall(int delta);
    void placeLink(engine::Node* page, const std::string& name, const std::string& text, const std::string& underline,
                   engine::Vec2 at, std::function<void()> onTap);
    void fillFoe(engine::Node* row, int index);
    void fillRank(engine::Node* row, int index);
    void fillHall(engine::Node* row, int index);

    engine::Button* m_tabs[3] = {nullptr, nullptr, nullptr};
    std::shared_ptr<List> m_foeList, m_rankList, m_hallList;
    std::vector<ChallengeEnemyData> m_foes;
    std::vector<ChallengeChampionData> m_ranks, m_hall;
};
