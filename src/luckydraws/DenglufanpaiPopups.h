#pragma once
// The two popups of the card flip, over its screen: the rules, five paragraphs that scroll, and
// the gold a granted claim gave.

#include "toolkit/BasePanel.h"

class DenglufanpaiDescPanel : public BasePanel {
public:
    static constexpr const char* LAYOUT = "panel_denglufanpai_desc";
    static void load() { s_open = nullptr; }
    static void open();
    static DenglufanpaiDescPanel* instance() { return s_open; }
    void closePanel() override;

private:
    DenglufanpaiDescPanel();
    static DenglufanpaiDescPanel* s_open;
};

class DenglufanpaiGetgoldPanel : public BasePanel {
public:
    static constexpr const char* LAYOUT = "panel_denglufanpai_getgold";
    static void load() { s_open = nullptr; }
    static void open();
    static DenglufanpaiGetgoldPanel* instance() { return s_open; }
    void closePanel() override;

private:
    DenglufanpaiGetgoldPanel();
    static DenglufanpaiGetgoldPanel* s_open;
};
