#pragma once
// The help page: the channel's help pages of the game's web service in the host's web view,
// which lies over this panel's frame. On the desktop there is no web view: the frame and its
// close button alone.

#include "toolkit/SinglePanel.h"

#include <string>

class StrategyPanel : public SinglePanel<StrategyPanel> {
public:
    static constexpr const char* LAYOUT = "panel_gonglue";

    static void create();
    // "http://" + SERVER_ADDRESS + "help_" + LOGIN_CHANNEL + ".html".
    static std::string pageAddress();


private:
    friend SinglePanel;
    StrategyPanel();
};
