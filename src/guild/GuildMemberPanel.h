#pragma once
// The member card: one member of the own guild, paged through the member list, with the actions
// the player's position and the member's allow (hand over the leadership, appoint or remove a
// deputy, expel, leave on the own card, view the fleet, the member popup). The member popup
// writes a letter, invites a friend, or blocks and unblocks the member.

#include "toolkit/SinglePanel.h"

#include <string>

class GuildMemberPanel : public SinglePanel<GuildMemberPanel> {
public:
    static constexpr const char* LAYOUT = "panel_guildMember";

    // Opens on the member at that index of the member list (from 1); nothing while one is open.
    static void open(int index);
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

    static void load();

private:
    friend SinglePanel;
    void closing() override;
    explicit GuildMemberPanel(int index);
    void draw();
    void demise();
    void setDeputy();
    void fireDeputy();
    void expel();
    void exit();
    void lineup();
    void openFriendOperation();

    static int s_index;
};

class GuildFriendPanel : public SinglePanel<GuildFriendPanel> {
public:
    static constexpr const char* LAYOUT = "panel_guildAlert";

    static void open(const std::string& uid, const std::string& name);
    void message();
    void invite();
    void shield();

    static void load();

private:
    friend SinglePanel;
    GuildFriendPanel(const std::string& uid, const std::string& name);
    static std::string s_uid, s_name;
};
