#pragma once
// The arena screen: the player's rank, score and fights left, and three pages on one list: the
// fight list (challenge targets, enemies, the top ten while the player is among the best nine),
// the exchange of arena score for rewards, and the top ten. It shows what ArenaSystem holds and
// never asks for it; a challenge starts an arena battle that the battle controller replays.

#include "toolkit/SinglePanel.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class DseArenaData;
class List;
class ListItem;
struct ArenaExchangeRow;

class ArenaPanel : public SinglePanel<ArenaPanel> {
public:
    static constexpr const char* LAYOUT = "panel_arena";
    static constexpr const char* ROW = "panel_arena_lite";
    static constexpr const char* EXCHANGE_ROW = "panel_arena_duihuan";
    static constexpr float ROW_WIDTH = 905;
    static constexpr float ROW_HEIGHT = 155;
    static constexpr float EXCHANGE_HEIGHT = 132;
    static constexpr float GAP = 5;
    enum class Page { Fight, Exchange, TopTen };

    static void load();
    // Opens the screen; with one open, rebuilds its fight list and scrolls to the own row.
    static void open();
    static ArenaPanel* GetPanel() { return instance(); }
    static void closePanelOnClick() { close(); }
    static void setDHPanelFlag(bool flag);
    static void setIndex(int position);
    static int index();
    static void refres(const DseArenaData& data);
    static void refresItem();
    static void onClickForFight();
    static void onClickForTopTen();
    static void onClickForDH(bool refresh);
    static int getCountById(int id);
    static void Wind_Words(int res);
    static ListItem* getGuidestep();
    // Seconds until the next daily reward at 22:00 on the server's clock.
    static long long rewardCountdown();
    // An empty list of rows ROW_WIDTH wide in `holder`, four in view, its rows bound later; none
    // without a holder. The duel's lists are the same.
    static std::shared_ptr<List> makeRowList(engine::Node* holder, float rowHeight);

    Page page() const { return m_page; }
    List* list() const { return m_list.get(); }
    long long countdown() const { return m_countdown; }
    const std::vector<const ArenaExchangeRow*>& exchangeRows() const { return m_exchange; }

private:
    friend SinglePanel;
    void closing() override;
    void closed() override;
    ArenaPanel();
    void selectTab(int tab);
    void writeBottom();
    void makeList(float rowHeight);
    void showPage(Page page);
    void scrollToOwn();
    void fillRow(engine::Node* root, Page page, int index);
    static void fillExchangeCell(engine::Node* root, int index);
    void buildExchangeRows();
    void challenge(int index);
    void viewLineup(int index, bool topTen);
    void tutorialTick();
    ListItem* ownRow() const;

    Page m_page = Page::Fight;
    std::shared_ptr<List> m_list;
    engine::Node* m_huadong = nullptr;
    long long m_countdown = 0;
    ListItem* m_guideRow = nullptr;
    std::uint64_t m_tutorialTimer = 0;
    std::vector<const ArenaExchangeRow*> m_exchange;
};
