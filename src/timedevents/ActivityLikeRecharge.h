#pragma once
// Recharge every day: seven day rows, each unlocked by a recharge on that event day, and a final
// prize (a ship blueprint) once seven days have been recharged. The HUD button arms the screen in
// the welfare controller and asks for the player's state; the reply stores it and opens the screen
// when armed. Claims go to the server, whose answer rebuilds the rows and opens the rewards popup.
// The stored state and day count outlive the screen.

#include "toolkit/SinglePanel.h"

#include "timedevents.pb.h"

#include <memory>
#include <string>
#include <vector>

class List;
struct RewardRecord;

class ActivityLikeRecharge : public SinglePanel<ActivityLikeRecharge> {
public:
    static constexpr const char* LAYOUT = "panel_activity_like_recharge";
    static constexpr const char* ROW = "activity_like_recharge_item";
    static constexpr float ROW_WIDTH = 585, ROW_HEIGHT = 120;
    // The state of a day the server's list has no element for.
    static constexpr int NO_STATE = 4;

    // One day row, built anew at each rebuild.
    struct DayRecord {
        int id = 0;
        std::string title;
        std::string connent;
        std::vector<RewardRecord> itemData;
        int score = 0;   // the row's gift
        int canUse = NO_STATE;
    };

    static void load();
    // The HUD button: arms the opening, asks for the state.
    static void openFromHud();
    // Builds the screen from the stored state; nothing while one is open.
    static void open() { openOne(); }

    static void setRechargeData(const RechargeSevenDayData& data);
    static void setRechargeflag(int days);
    static const RechargeSevenDayData& rechargeData();
    static int rechargeflag();
    // The countdown line, every second while open.
    static void refrePanelTitle();
    // The final-prize rule and the day rows, while open.
    static void refrePanelList();

    List* list() const { return m_list.get(); }
    const std::vector<DayRecord>& records() const { return m_records; }

private:
    friend SinglePanel;
    void closing() override;
    ActivityLikeRecharge();
    void initPanel();
    void initBtn();
    void initLabel();
    void initFinalPrize();
    void initRulesLink();
    void applyFinalRule();
    void addItemToRechargeList(engine::Node* container, std::vector<DayRecord> records);
    void bindRow(engine::Node* row, const DayRecord& record);
    void claim(int day, int gift);

    std::vector<DayRecord> m_records;
    std::shared_ptr<List> m_list;
};
