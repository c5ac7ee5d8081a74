#pragma once
// The card-flip screen: the period and time left, the eight cards (today's pulsing and touchable
// until turned), the prize line and the claim button of day 8, and the link to the rules.

#include "toolkit/SinglePanel.h"

#include "frame/ModelManager.h"

#include <optional>

class DenglufanpaiPanel : public SinglePanel<DenglufanpaiPanel> {
public:
    static constexpr const char* LAYOUT = "panel_denglufanpai";
    static constexpr double TURN_SECONDS = 1.5;

    // No open screen; fills its tick row.
    static void load();
    static void open() { openOne(); }
    // The once-a-second refresh: period, time left, prize line and claim button.
    static void freshlabel();
    // A flip's reply: redraws the cards and, when the state shows today's card turned, plays its
    // turn and toasts the diamonds.
    static void LoginPokerAction();
    // A claim's result: 0 opens the gold popup, 1 toasts the refusal, others nothing.
    static void Wind_Words(int code);

    // The card widget of a day (1 to 8).
    engine::Node* card(int day) const;
    engine::Node* effect(int day) const;

private:
    friend SinglePanel;
    DenglufanpaiPanel();
    void drawCards(bool afterFlip);
    void setNumber(int day, int value);

    std::optional<ModelManager::ActivityRecord> m_record;
};
