#pragma once
// The guild info popup (name, level, activity, the exp the next level needs, members against the
// level's limit, id, the large badge; change badge for the leader, upgrade for leader and
// deputy) and the badge picker: the 20 badges, in change mode for the own guild or in pick mode
// for the join screen's create tab.

#include "toolkit/BasePanel.h"

#include <memory>

class List;

class GuildInfoPanel : public BasePanel {
public:
    static constexpr const char* LAYOUT = "panel_guild_info";

    static void open();
    static GuildInfoPanel* instance() { return s_open; }
    static void updateUi();
    static void onCloseBtnClicked();
    void changeIcon();
    void levelUpBt();

    void closePanel() override;
    ~GuildInfoPanel() override;
    static void load();

private:
    GuildInfoPanel();
    void draw();
    static GuildInfoPanel* s_open;
};

class GuildIconPanel : public BasePanel {
public:
    static constexpr const char* LAYOUT = "panel_guild_Icon";
    static constexpr const char* ITEM_LAYOUT = "panel_guild_IconItem";
    static constexpr int BADGES = 20;

    // changeMode true: the own guild's badge; false: a pick for the join screen.
    static void open(bool changeMode);
    static GuildIconPanel* instance() { return s_open; }
    // DseGuildSetMedal with res 0: the badge asked for becomes the guild's.
    static void changeSuccess();
    static void onCloseBtnClicked();
    void pick(int badge);
    List* grid() const { return m_grid.get(); }

    void closePanel() override;
    ~GuildIconPanel() override;
    static void load();

private:
    explicit GuildIconPanel(bool changeMode);
    static GuildIconPanel* s_open;
    static int s_asked;
    bool m_change = true;
    std::shared_ptr<List> m_grid;
};
