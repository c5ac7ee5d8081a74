#pragma once
// Red envelopes (event 25): four envelopes, each filled from its first date (k - 1 days after the
// start) and opened on its opening date (k + 3 days after). The server decides every state and
// amount; the screen draws the envelopes as sent, offers the day's envelope and shows what an
// opening granted in a popup over it.

#include "toolkit/SinglePanel.h"

#include <array>
#include <string>

class BonusFlyList;

class ActivityRedBagPanel : public SinglePanel<ActivityRedBagPanel> {
public:
    static constexpr const char* LAYOUT = "panel_activity_red_bag";
    static constexpr int ENVELOPES = 4;

    struct Date {
        int mon = 0, day = 0;
    };
    // What one envelope shows, rebuilt at each redraw.
    struct Envelope {
        int showId = 0;  // 2 the half-open box, 3 the closed box, 0 no face
        bool isShow = false;
        int gem = 0;
        std::string gold;
        int mon = 0, day = 0;        // the opening date
        int oldmon = 0, oldday = 0;  // the first date
        bool isFourdayLater = false;
        int state = 0;
        int lateDay = 0;
    };

    static void load();
    // Opens the screen with the envelopes; nothing while one is open.
    static void open(const BonusFlyList& list);
    // Redraws the four envelopes and the day line; nothing while the screen is closed. A list
    // without a day keeps the last one.
    static void initData(const BonusFlyList& list);
    // The current event day, kept across openings.
    static int currentDay();
    // Month and day of the device's calendar n days after the event's raw start.
    static Date getDateByday(int n);
    // 2 for states 0 to 4, 3 for state 5, 0 for a state the client has no face for.
    static int getCurPanelIdByState(int state);
    // The gold text, its last three digits replaced by "k" when longer than 7 characters.
    static std::string shortGold(const std::string& gold);
    const std::array<Envelope, ENVELOPES>& envelopes() const { return m_envelopes; }

private:
    friend SinglePanel;
    void closing() override;
    ActivityRedBagPanel();
    void showRedBag(engine::Node* panel, const Envelope& e);
    void addDecorations();
    void addRulesLink();

    std::array<Envelope, ENVELOPES> m_envelopes{};
};

class ActivityRedBagShowPanel : public SinglePanel<ActivityRedBagShowPanel> {
public:
    static constexpr const char* LAYOUT = "panel_activity_red_bag_show";
    // Shows what an opened envelope granted; nothing while a popup is open.
    static void open(int cash, int gold) { openOne(cash, gold); }

private:
    friend SinglePanel;
    ActivityRedBagShowPanel(int cash, int gold);
};
