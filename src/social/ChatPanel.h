#pragma once
// The chat screen: the tab row (world, camp, guild, private, black list) over one channel at a
// time, each channel a list of its lines bound to the chat model's buffer, with the message box
// and send button under it; the private channel adds the recipient's name box. Opened on the
// cross-server camp channel it shows that one list alone, read only.
//
// A sent line is not added by the screen: it shows when the server's chat message for it comes
// back through the model. The model calls the list functions below while the screen is open;
// every static function returns at once while the screen is closed.

#include "social/ChatOptData.h"
#include "toolkit/SinglePanel.h"

#include <array>
#include <memory>
#include <optional>
#include <string>

class List;
class ShieldPanel;

class ChatPanel : public SinglePanel<ChatPanel> {
public:
    static constexpr const char* LAYOUT = "panel_chat";
    static constexpr int TAB_WORLD = 0;
    static constexpr int TAB_GUILD = 1;
    static constexpr int TAB_PERSONAL = 2;
    static constexpr int TAB_CAMP = 3;
    static constexpr int TAB_SHIELD = 4;
    static constexpr int TAB_GLOBAL_CAMP = 5;
    // Writing in the world and camp channels, and friend invitations from the player menu.
    static constexpr int WORLD_LEVEL = 10;
    static constexpr int FRIEND_LEVEL = 20;
    static constexpr int MESSAGE_MAX = 35;
    static constexpr int TARGET_NAME_MAX = 16;
    // A line's cell; a cell with its gap takes 80 points.
    static constexpr float CELL_WIDTH = 852;
    static constexpr float CELL_HEIGHT = 75;
    static constexpr float CELL_GAP = 5;
    // The military rank the local line to a made-up broadcast name shows.
    static constexpr int LOCAL_LINE_RANK = 10;

    // Opens on a tab (0 to 5); the uid and name count with tab 2 only (the private target). Does
    // nothing while the screen is open.
    static void open(int tab, const std::string& uid = "", const std::string& name = "");
    static void onCloseBtnClicked() { close(); }

    // The current tab; kept when the screen closes.
    static int getOpenType();
    // The badge of tab 0 to 4; other codes do nothing.
    static void showFlag(int tab, bool on);
    static void onTabBtnWorld();
    static void onTabBtnGuild();
    // A given, non-empty name goes into the name box and becomes the private target with the uid.
    static void onTabBtnPersonal(const std::string& name = "", const std::string& uid = "");
    static void onTabBtnCamp();
    static void onTabBtnShield();
    static void onTabGlobalCampBattle();

    static void sendWord();
    static void sendGuild();
    static void sendPersonal();
    static void sendCamp();

    // "panel_guild_pos0" to "panel_guild_pos2"; nothing for other positions.
    static std::optional<std::string> getStrByPos(int pos);

    // --- the line lists ------------------------------------------------------------------------
    // The first call after opening builds the channel's list over the model's buffer; a later one
    // rebuilds it from the first line.
    static void addItemTo(ChatOptData::Channel channel);
    // Stores the list's at-bottom distance (before the model appends a line).
    static void check(ChatOptData::Channel channel);
    // Refreshes the list after the buffer changed.
    static void update(ChatOptData::Channel channel);
    static void addItemToWorldChat() { addItemTo(ChatOptData::WORLD); }
    static void addItemToGuildChat() { addItemTo(ChatOptData::GUILD); }
    static void addItemToPersonalChat() { addItemTo(ChatOptData::PERSONAL); }
    static void addItemToCampChat() { addItemTo(ChatOptData::CAMP); }
    static void addItemToGlobalCampChat() { addItemTo(ChatOptData::GLOBAL_CAMP); }
    static void checkWorld() { check(ChatOptData::WORLD); }
    static void checkGuild() { check(ChatOptData::GUILD); }
    static void checkPersonal() { check(ChatOptData::PERSONAL); }
    static void checkCamp() { check(ChatOptData::CAMP); }
    static void checkGlobalCamp() { check(ChatOptData::GLOBAL_CAMP); }
    static void updateWorld() { update(ChatOptData::WORLD); }
    static void updateGuild() { update(ChatOptData::GUILD); }
    static void updatePersonal() { update(ChatOptData::PERSONAL); }
    static void updateCamp() { update(ChatOptData::CAMP); }
    static void updateGlobalCamp() { update(ChatOptData::GLOBAL_CAMP); }
    // The channel's list while the screen is open, else null.
    static List* list(ChatOptData::Channel channel);

    // --- the player menu ---------------------------------------------------------------------
    // Another player's portrait was tapped: the menu opens for that player.
    static void openMenu(const std::string& uid, const std::string& name);
    static void goPersonalChat();
    static void addFriend();
    static void addShield();

    // The remembered private target's uid ("" for none).
    static const std::string& targetUid();

    engine::EditBox* messageBox(ChatOptData::Channel channel) const;
    engine::EditBox* nameBox() const { return m_nameBox.get(); }
    ShieldPanel* shield() const { return m_shield.get(); }

    // Closed, tab 0, no target (load time, restart, tests).
    static void load();

private:
    friend SinglePanel;
    void closing() override;
    ChatPanel(int tab, const std::string& uid, const std::string& name);
    ~ChatPanel() override;
    // The module-level lists, targets and open flag let go (the open one, as it closes or goes).
    void forget();
    void build();
    void buildBoxes();
    void selectTab(int tab);
    void firstDisplay(ChatOptData::Channel channel, size_t least);
    void onFocus(ChatOptData::Channel channel);
    engine::Node* content(int tab) const;

    std::array<engine::Node*, 6> m_content{};    // by tab code
    std::array<engine::Node*, 5> m_tabs{};       // btn_1 .. btn_5, by tab code
    std::array<engine::Button*, 5> m_tabBtns{};
    std::array<std::shared_ptr<engine::EditBox>, 4> m_boxes{};  // world, guild, private, camp
    std::shared_ptr<engine::EditBox> m_nameBox;
    std::unique_ptr<ShieldPanel> m_shield;
};
