#pragma once
// The two popups of the card flip, over its screen: the rules, five paragraphs that scroll, and
// the gold a granted claim gave.

#include "toolkit/SinglePanel.h"

class DenglufanpaiDescPanel : public SinglePanel<DenglufanpaiDescPanel> {
public:
    static constexpr const char* LAYOUT = "panel_denglufanpai_desc";
    static void open() { openOne(); }

private:
    friend SinglePanel;
    DenglufanpaiDescPanel();
};

class DenglufanpaiGetgoldPanel : public SinglePanel<DenglufanpaiGetgoldPanel> {
public:
    static constexpr const char* LAYOUT = "panel_denglufanpai_getgold";
    static void open() { openOne(); }

private:
    friend SinglePanel;
    DenglufanpaiGetgoldPanel();
};
