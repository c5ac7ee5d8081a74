#pragma once
// The screen of a player in a guild, four tabs: the main tab (badge, name, declaration, activity,
// level, members against the level's limit, the notice, the guild log and the buttons to the
// chat, the leader menu, the donation, the guild info, the guild shop), the members (a tap opens
// the member card), the applications (accept, refuse, refuse all; not for ordinary members) and
// the guild list with the search by id. It opens when the own guild arrived with the open-manage
// request set; the members, applications and list tabs are fetched when chosen and shown when
// their reply arrives. The model redraws it while its open mark is set.

#include "toolkit/SinglePanel.h"

#include "engine/Widgets.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

class List;
class GuildLogData;

class GuildManagePanel : public SinglePanel<GuildManagePanel> {
public:
    static constexpr const char* LAYOUT = "panel_guildManage";
    static constexpr const char* MEMBER_ITEM_LAYOUT = "panel_guildmemberItem";
    enum Tab { TAB_MAIN = 1, TAB_MEMBER = 2, TAB_CHECK = 3, TAB_LIST = 4 };
    static constexpr int DECLARATION_LIMIT = 25;
    static constexpr int NOTICE_LIMIT = 60;

    // Opens on the main tab; nothing while one is open.
    static void open();
    // Each does nothing while the screen is closed.
    static void onCloseBtnClicked();
    static void updateUI();
    static void onTabBtnMain();
    static void onTabMember();
    static void onTabCheck();
    static void onTabBtnList();
    static void addGuildData();
    static void showSearchResult();
    static void flagShow(bool on);
    // Forgets the open hall and listens for the guild chat's mark.
    static void load();
    // The position text of a code: leader, deputy, member; empty for any other code.
    static std::string getStrByPos(int pos);
    // One log line: the local time "%m-%d %H:%M " and the segments of its type.
    static std::shared_ptr<engine::Node> createLogLabel(const GuildLogData& log);
    // A log entry's time in the device's local time, "%m-%d %H:%M".
    static std::string logTime(const GuildLogData& log);
    // A line of the guild's log lists: the coloured runs in a block `width` by 20 at size 18, on a
    // holder whose origin is the row's centre.
    static std::shared_ptr<engine::Node> logLine(float width, const std::vector<std::pair<std::string, engine::Color3B>>& runs);
    // The plain text of a log line, its segments joined (what the line reads).
    static std::string logText(const GuildLogData& log);

    // The leader menu's actions: the declaration and notice through the text input popup, the
    // dismissal after a confirmation (only a guild's last member may), the join setting.
    static void modifyDeclaration();
    static void modifyNotice();
    static void dimiss();
    static void checkSetting();

    void searchGuild();
    int tab() const { return m_tab; }
    List* memberList() const { return m_memberList.get(); }
    List* applyList() const { return m_applyList.get(); }
    List* guildList() const { return m_guildList.get(); }
    List* logList() const { return m_logList.get(); }
    engine::EditBox* idBox() const { return m_idBox.get(); }

private:
    friend SinglePanel;
    void closing() override;
    GuildManagePanel();
    void showTab(int tab);
    void redraw();
    void addItemToMemberList();
    void addItemToApplyList();
    void addItemToGuildList();
    void addItemToLogList();
    // The list rebuilt from its first row; built in the container at the first call.
    void resetList(std::shared_ptr<List>& list, engine::Node* container, float width, float height, int count, int kind);

    int m_tab = TAB_MAIN;
    std::shared_ptr<List> m_memberList, m_applyList, m_guildList, m_logList;
    std::shared_ptr<engine::EditBox> m_idBox;
};
