#pragma once
// The oil-field ranking over the defence screen: today's best defenders (the last oil-field rank
// list of the game server) under the player's own place and waves, and on its second tab the
// week's ranking of the web service under the player's own weekly place and total. Each tab
// draws what is kept at the moment it is shown; the week tab asks the web service anew each time
// it is chosen and redraws when the answers come.

#include "toolkit/SinglePanel.h"

#include "common.pb.h"

#include <memory>
#include <vector>

class List;

class GuardOilRankShowPanel : public SinglePanel<GuardOilRankShowPanel> {
public:
    static constexpr const char* LAYOUT = "guard_oilfield_rank";
    static constexpr const char* TODAY_ROW = "guard_oilfield_rank_today_item";
    static constexpr const char* WEEK_ROW = "guard_oilfield_rank_week_item";
    static constexpr int LIMIT = 50;  // places beyond are "not ranked"
    static constexpr float ROW_WIDTH = 890, ROW_HEIGHT = 113, WEEK_ROW_HEIGHT = 56;
    enum class Tab { Today, Week };

    // Opens on each oil-field ranking the server sends.
    static void load();
    // The defence screen's ranking button: the oil-field rank list; its reply opens the screen.
    static void request();
    // Nothing while one is open.
    static void open() { openOne(); }
    // The weekly answers: redraws the week tab while it is shown.
    static void refreshWeek();

    Tab tab() const { return m_tab; }
    void showTab(Tab tab);
    List* list() const { return m_list.get(); }
    int rowCount() const;

private:
    friend SinglePanel;
    void closing() override;
    GuardOilRankShowPanel();
    void drawToday();
    void drawWeek();
    void buildList(const char* row, float height);
    void showOwnPlace(int place);

    Tab m_tab = Tab::Today;
    DseRankList m_record;  // the rank record as it was when the screen opened
    std::shared_ptr<List> m_list;
};
