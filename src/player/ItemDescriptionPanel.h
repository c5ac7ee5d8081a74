#pragma once
// A small popup with one item's name and description and a button that closes it.

#include "toolkit/BasePanel.h"

#include <string>

class ItemDescriptionPanel : public BasePanel {
public:
    // Opens a new popup each time (it does not refuse a second one).
    static void open(int itemId);
    static ItemDescriptionPanel* instance() { return s_open; }

    void closePanel() override;

    static void load();

private:
    explicit ItemDescriptionPanel(int itemId);
    void initBtn();
    void initLabel();

    static ItemDescriptionPanel* s_open;
    int m_itemId = 0;
};
