#pragma once
// The ship-model recharge event: the recharge counted during the event, three tiers each giving a
// warship's blueprint and a scale model by post, a claim per tier and the time left. It leads to
// the recharge screen, to each model's picture and to the delivery-address form. The event's
// figures are the welfare controller's, from the last activity data.

#include "frame/TimeText.h"
#include "toolkit/SinglePanel.h"

#include <array>

namespace engine {
class Button;
}

class PayShipModelPanel : public SinglePanel<PayShipModelPanel> {
public:
    // The event's feature switch and its claim id at the game server.
    static constexpr int kSwitch = 21;
    static constexpr int kActivityId = 12;

    struct Tier {
        int paperId;
        int required;  // recharge counted during the event
        int modelNo;   // shown on the model picture
    };
    static constexpr std::array<Tier, 3> kTiers{{{30, 20000, 86009}, {6, 40000, 86008}, {1, 50000, 86010}}};

    // Does nothing while one is open.
    static void open() { openOne(); }
    // The claim buttons and the counted recharge; nothing while closed.
    static void updateUI();
    // The toast of a claim result, open or closed.
    static void ShowNotice(int res);
    // The per-second countdown; nothing while closed.
    static void update();
    static void onCloseBtnClicked() { close(); }
    // Forgets the screen and sets the tick row of the countdown.
    static void load();

    // The harbour's event icon: asks for the activity data, which opens the screen.
    static void openFromHarbour();
    static bool isOnline();
    static GlobalSystem::TimeLeft timeLeft();

    long long remaining() const { return m_remaining; }
    engine::Button* claimButton(int tier) const { return m_claim[static_cast<size_t>(tier - 1)]; }

private:
    friend SinglePanel;
    void closing() override;
    PayShipModelPanel();
    void buildTier(int n);
    void tick();

    std::array<engine::Button*, 3> m_claim{};
    long long m_remaining = 0;
};

// The large picture of one tier's model, over the event screen.
class PayBigModelPanel : public SinglePanel<PayBigModelPanel> {
public:
    // Tier 1 to 3; nothing while one is open or for another number.
    static void open(int tier);
    int tier() const { return m_tier; }

private:
    friend SinglePanel;
    explicit PayBigModelPanel(int tier);

    int m_tier;
};
