#pragma once
// The lucky goddess's wheel screen: twelve reward slots of pool 70005 with a moving light, the
// free-draw state, the single and ten-draw buttons, the prize pool, the winners feed and the
// event's time; and its rules popup. A single draw runs the light to the slot won, a ten-draw
// blinks the whole wheel; both end in the bag's result popups, which bring the idle light back.

#include "engine/Scheduler.h"
#include "luckydraws/LuckGirlSystem.h"
#include "player/ItemsShowPanel.h"
#include "toolkit/SinglePanel.h"

#include <memory>
#include <vector>

class List;

class LuckGirlPanel : public SinglePanel<LuckGirlPanel> {
public:
    static constexpr const char* LAYOUT = "panel_luckgirl";
    static constexpr int SLOTS = 12;
    static void load();
    static void open() { openOne(); }
    // Whether the screen is open, as the controllers ask it: false from the start of its close.
    // It hides the panel's own isOpen(), which stays true until the panel leaves the stack; the
    // screen's code asks neither, since its close steps run once.
    static bool isOpen() { return instance() != nullptr; }
    // The refresh permission: while false pool replies are kept, not shown.
    static bool isCanFresh();
    static void setCanFresh(bool on);

    static void SecondFresh();
    static void RefreshCash(int poolnum);
    static void addToList(const std::vector<LuckGirlSystem::Winner>& winners);
    static bool huadongisMove();
    static void Wind_Words(int code);
    static void setLuckGirlResoultIndex(int slot);
    static void MoveToStart();
    static void OpenTenStart();
    static void SetOnceBtnTouch(bool on);
    static void SetTenBtnTouch(bool on);
    // The rewards of a finished draw in the items-received popup (one draw) or the multi-result
    // popup (ten), whose repeat button draws again and whose closing hands the wheel back.
    static void showDraw(const std::vector<RewardRecord>& real, bool ten);
    static void NormalStart();
    static void TenOpenBack();

    int litSlot() const { return m_lit; }
    int resultSlot() const { return m_result; }
    bool running() const { return m_running; }
    List* feed() const { return m_feed.get(); }

private:
    friend SinglePanel;
    void closing() override;
    LuckGirlPanel();
    void initWheel();
    void tick();
    void startIdle();
    void stopIdle();
    void startTick();
    void stopTick();
    void runStep(int lap, int stepsLeft);
    void endRun(bool ten);
    void playGoddess();
    void showAllLights(bool on);

    std::shared_ptr<List> m_feed;
    std::vector<LuckGirlSystem::Winner> m_winners;
    int m_lit = 1;
    int m_result = 1;
    int m_refreshCount = 1;
    bool m_running = false;
    engine::Scheduler::Handle m_tick = 0, m_idle = 0, m_count = 0, m_step = 0;
};

class LuckgirlDescPanel : public SinglePanel<LuckgirlDescPanel> {
public:
    static constexpr const char* LAYOUT = "panel_luckgirl_desc";
    static void open() { openOne(); }

private:
    friend SinglePanel;
    LuckgirlDescPanel();
};
