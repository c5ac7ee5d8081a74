#pragma once
// The month card screen: the card's diamonds a day and days left, and the one claim a day. Opened
// from the harbour's month-card button, shown only while the player has a month card.

#include "toolkit/BasePanel.h"

class MonthCardPanel : public BasePanel {
public:
    // Does nothing while one is open.
    static void open();
    static void onCloseBtnClicked();
    // The claim answer with res 0: marks the day claimed, refreshes the harbour's badge and the
    // open screen. Runs with the screen open or closed.
    static void gottenSuccess();
    static MonthCardPanel* instance() { return s_open; }
    static void load();

    void closePanel() override;

private:
    MonthCardPanel();
    void showClaimed();

    static MonthCardPanel* s_open;
};

// The notice after a first recharge of a pack or a month card bought.
class FirstChargeAlert : public BasePanel {
public:
    // Does nothing while one is open.
    static void open(int packId);
    static void closePanelStatic();
    static FirstChargeAlert* instance() { return s_open; }
    int packId() const { return m_packId; }
    static void load();

    void closePanel() override;

private:
    explicit FirstChargeAlert(int packId);

    static FirstChargeAlert* s_open;
    int m_packId;
};
