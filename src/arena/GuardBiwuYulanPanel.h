#pragma once
// The duel's reward preview: the gold and prestige of each rank band, one page per grade, the
// player's own grade, place and score, and the link to the duel exchange. It sends nothing.

#include "toolkit/SinglePanel.h"

#include <memory>
#include <vector>

class List;
struct GlobalArenaRewardRow;

class GuardBiwuYulanPanel : public SinglePanel<GuardBiwuYulanPanel> {
public:
    static constexpr const char* LAYOUT = "guard_biwu_yulan";
    static constexpr const char* ITEM_LAYOUT = "guard_biwu_yulan_item";
    static constexpr int PAGES = 3;

    // Opens on the page of the player's grade; nothing while one is open.
    static void open() { openOne(); }

    // Page p shows the rewards of grade p - 1.
    void showPage(int page);
    int page() const { return m_page; }
    List* list() const { return m_list.get(); }
    const std::vector<const GlobalArenaRewardRow*>& rows() const { return m_rows; }

    // The page a grade opens on; grades other than 1 and 2 open on page 1.
    static int pageOfGrade(int grade);

private:
    friend SinglePanel;
    void closing() override;
    GuardBiwuYulanPanel();

    std::vector<const GlobalArenaRewardRow*> m_rows;  // by ascending id
    std::shared_ptr<List> m_list;
    int m_page = 1;
};
