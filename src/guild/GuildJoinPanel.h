#pragma once
// The screen of a player without a guild: a list tab (the guilds of the server, those applied to
// first, each with an apply or withdraw button; a more row that asks for the next page; a search
// by guild id; the countdown of the re-apply wait after leaving a guild) and a create tab (name
// and badge). It opens when page 1 of the list has arrived after the guild building asked for the
// own guild (DseGuildList with the open-join request set); the list rows are the model's own list,
// which the model changes in place while the screen is open.

#include "toolkit/SinglePanel.h"

#include "engine/Widgets.h"

#include <memory>
#include <optional>
#include <string>

class List;
struct GuildRecord;

class GuildJoinPanel : public SinglePanel<GuildJoinPanel> {
public:
    static constexpr const char* LAYOUT = "panel_guildJoin";
    static constexpr const char* ITEM_LAYOUT = "panel_guildItem";
    static constexpr int NAME_LIMIT = 8;
    static constexpr int ID_LIMIT = 15;
    static constexpr long long REAPPLY_WAIT = 10800;

    // Opens on the list tab; nothing while one is open.
    static void open();
    // Each does nothing while the screen is closed.
    static void onCloseBtnClicked();
    static void update();            // once a second: the re-apply countdown
    static void addGuildData();      // an application was made or withdrawn
    static void addGuildList();      // a further page arrived
    static void showSearchResult();  // a guild was found
    static void changeIconByIndex(int badge);

    void onTabBtnList();
    void onTabCreate();
    void searchGuild();
    void createGuild();
    void changeIcon();

    int badge() const { return m_badge; }
    long long secondsLeft() const { return m_secondsLeft; }
    List* list() const { return m_list.get(); }
    engine::EditBox* idBox() const { return m_idBox.get(); }
    engine::EditBox* nameBox() const { return m_nameBox.get(); }

    // The small badge image of a badge number, in the holder (emptied first).
    static void showBadge(engine::Node* holder, int badge);
    // Fills a guild row (or the search card) from a record; `card` shows the camp in "index".
    static void drawGuild(engine::Node* root, const GuildRecord& r, bool card);
    // The list's last row, which asks for the next page: its text, the rest of the row hidden.
    static void drawMoreRow(engine::Node* root);
    // The more row's tap: a short press, then the next page is asked for.
    static void pressMoreRow(engine::Node& view);
    // The search result in a list window: the list hidden, the card shown and drawn by `draw`;
    // nothing more without a result.
    static void showSearchCard(engine::Node* listWin, void (*draw)(engine::Node*, const GuildRecord&, bool));
    // The rules line ("descLabel") of the join and manage screens: a tap opens the guild rules
    // while the screen is open.
    static void wireRulesLine(const BasePanel& panel);

    static void load();

private:
    friend SinglePanel;
    void closing() override;
    GuildJoinPanel();
    void buildList();
    void onTap(int index);
    void redrawCard();

    std::shared_ptr<List> m_list;
    std::shared_ptr<engine::EditBox> m_idBox;
    std::shared_ptr<engine::EditBox> m_nameBox;
    int m_badge = 1;
    // None: no name entered since the screen opened.
    std::optional<int> m_nameVerdict;  // 0 refused form, 1 forbidden word, 2 acceptable
    long long m_secondsLeft = 0;
};
