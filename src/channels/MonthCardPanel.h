#pragma once
// The month card screen: the card's diamonds a day and days left, and the one claim a day. Opened
// from the harbour's month-card button, shown only while the player has a month card.

#include "toolkit/SinglePanel.h"

class MonthCardPanel : public SinglePanel<MonthCardPanel> {
public:
    // Does nothing while one is open.
    static void open() { openOne(); }
    static void onCloseBtnClicked() { close(); }
    // The claim answer with res 0: marks the day claimed, refreshes the harbour's badge and the
    // open screen. Runs with the screen open or closed.
    static void gottenSuccess();

private:
    friend SinglePanel;
    MonthCardPanel();
    void showClaimed();
};

// The notice after a first recharge of a pack or a month card bought.
class FirstChargeAlert : public SinglePanel<FirstChargeAlert> {
public:
    // Does nothing while one is open.
    static void open(int packId) { openOne(packId); }
    static void closePanelStatic() { close(); }
    int packId() const { return m_packId; }
    // None open; opens on EVENT_FIRST_CHARGE_FLAG, the player record's note of a first charge.
    static void load();

private:
    friend SinglePanel;
    explicit FirstChargeAlert(int packId);

    int m_packId;
};
