#pragma once
// The guild info popup (name, level, activity, the exp the next level needs, members against the
// level's limit, id, the large badge; change badge for the leader, upgrade for leader and
// deputy) and the badge picker: the 20 badges, in change mode for the own guild or in pick mode
// for the join screen's create tab.

#include "toolkit/SinglePanel.h"

#include <memory>

class List;

class GuildInfoPanel : public SinglePanel<GuildInfoPanel> {
public:
    static constexpr const char* LAYOUT = "panel_guild_info";

    // No open screen; the guild's data reaches it by its event.
    static void load();
    static void open();
    static void updateUi();
    static void onCloseBtnClicked();
    void changeIcon();
    void levelUpBt();

private:
    friend SinglePanel;
    void closing() override;
    GuildInfoPanel();
    void draw();
};

class GuildIconPanel : public SinglePanel<GuildIconPanel> {
public:
    static constexpr const char* LAYOUT = "panel_guild_Icon";
    static constexpr const char* ITEM_LAYOUT = "panel_guild_IconItem";
    static constexpr int BADGES = 20;

    // changeMode true: the own guild's badge; false: a pick for the join screen.
    static void open(bool changeMode);
    // DseGuildSetMedal with res 0: the badge asked for becomes the guild's.
    static void changeSuccess();
    static void onCloseBtnClicked();
    void pick(int badge);
    List* grid() const { return m_grid.get(); }

    static void load();

private:
    friend SinglePanel;
    void closing() override;
    explicit GuildIconPanel(bool changeMode);
    static int s_asked;
    bool m_change = true;
    std::shared_ptr<List> m_grid;
};
