#pragma once
// The limited war: the seven goals of the first week after registration with their gifts, the
// days left and, on the last day, the time to midnight, at which the screen closes itself. The
// home button arms the goal table's ask flag and asks for the goal states; the answer opens the
// screen. A claim arms the reward popup with the goal's gift; its success marks the goal taken.

#include "toolkit/SinglePanel.h"
#include "toolkit/List.h"

#include <memory>
#include <string>
#include <vector>

class DseDayLimitFightData;
class DseGetDayLimitFight;

class LimitWarPanel : public SinglePanel<LimitWarPanel> {
public:
    static constexpr const char* LAYOUT = "panel_limit_war";
    static constexpr const char* ROW = "panel_limit_warItem";
    static constexpr float ROW_WIDTH = 650;
    static constexpr float ROW_HEIGHT = 130;

    // One goal as the screen shows it.
    struct Goal {
        int id = 0;
        std::string name;
        int giftId = 0;
        bool canUse = false;  // completed
        bool hav = false;     // taken
        int type = 0;
    };

    static void load();
    // Nothing while one is open.
    static void open() { openOne(); }
    // The home button: the answer to the goal states opens the screen.
    static void openFromHarbour();
    // After a successful claim: the goal last clicked is taken, the armed popup opens.
    static void getGiftSuccess();
    // The per-second step: the midnight countdown, only while open and counting.
    static void update();
    static void onDayLimitFightData(const DseDayLimitFightData& msg);
    static void onGetDayLimitFight(const DseGetDayLimitFight& msg);

    int daysLeft() const { return m_days; }
    const std::vector<Goal>& goals() const { return m_goals; }
    List* list() const { return m_list.get(); }
    void onCloseBtnClicked() { closePanel(); }
    // A claim button: remembers the goal and asks for its gift.
    void claim(int goalId);

private:
    friend SinglePanel;
    void closing() override;
    LimitWarPanel();
    void addItemToList();

    static int s_claimed;  // the goal of the last click
    int m_days = 0;
    bool m_counting = false;
    long long m_secondsLeft = 0;
    std::vector<Goal> m_goals;
    std::shared_ptr<List> m_list;
};
