#pragma once
// The donation popup of the guild screen: three tiers with their price and what they bring, one
// donation a day, and the donations of the guild's members from the guild log. The server's
// reply runs the success step, open or not.

#include "toolkit/SinglePanel.h"

#include <memory>

class List;

class GuildContributePanel : public SinglePanel<GuildContributePanel> {
public:
    static constexpr const char* LAYOUT = "panel_guildContribute";

    static void open();
    // Greys the tiers once today's donation is made and rebuilds the log; nothing while closed.
    static void updateUi();
    // DseGuildDonate with res 0: the toast of the tier asked last, and today's donation counted.
    static void success();
    static void onReturnBtnClicked();
    void donate(int tier);
    List* logList() const { return m_log.get(); }

    static void load();

private:
    friend SinglePanel;
    void closing() override;
    GuildContributePanel();
    void refresh();

    static int s_lastTier;
    std::shared_ptr<List> m_log;
};
