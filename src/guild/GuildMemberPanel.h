#pragma once
// The member card: one member of the own guild, paged through the member list, with the actions
// the player's position and the member's allow (hand over the leadership, appoint or remove a
// deputy, expel, leave on the own card, view the fleet, the member popup). The member popup
// writes a letter, invites a friend, or blocks and unblocks the member.

#include "toolkit/BasePanel.h"

#include <string>

class GuildMemberPanel : public BasePanel {
public:
    static constexpr const char* LAYOUT = "panel_guildMember";

    // Opens on the member at that index of the member list (from 1); nothing while one is open.
    static void open(int index);
    static GuildMemberPanel* instance() { return s_open; }
    static void updateUI();
    static void OnReturn();
    // The name of the member at the card index, also after the card closed; empty past the list.
    static std::string getTargetName();
    static int index() { return s_index; }
    // The portrait file of a face number: by its third digit when it has one, else the first
    // portrait, so a short face number never reads past its text.
    static std::string headPath(int face);
    void previous();
    void next();

    void closePanel() override;
    ~GuildMemberPanel() override;
    static void load();

private:
    explicit GuildMemberPanel(int index);
    void draw();
    void demise();
    void setDeputy();
    void fireDeputy();
    void expel();
    void exit();
    void lineup();
    void openFriendOperation();

    static GuildMemberPanel* s_open;
    static int s_index;
};

class GuildFriendPanel : public BasePanel {
public:
    static constexpr const char* LAYOUT = "panel_guildAlert";

    static void open(const std::string& uid, const std::string& name);
    static GuildFriendPanel* instance() { return s_open; }
    void message();
    void invite();
    void shield();

    void closePanel() override;
    ~GuildFriendPanel() override;
    static void load();

private:
    GuildFriendPanel(const std::string& uid, const std::string& name);
    static GuildFriendPanel* s_open;
    static std::string s_uid, s_name;
};
