#pragma once
// The Valentine reward preview: every reward the gifts can bring, six to a row, from
// "valentineDisplay.txt". It only displays; the server decides what a gift grants.

#include "toolkit/BasePanel.h"
#include "toolkit/List.h"
#include "welfare/ActivityPanel.h"

#include <memory>
#include <vector>

class ActivityValentinesDayXQPanel : public BasePanel {
public:
    static constexpr const char* LAYOUT = "panel_activity_valentines_day_xiangqing";
    static constexpr const char* ROW = "tanbao_xiangqing_item";
    static constexpr float ROW_WIDTH = 820;
    static constexpr float ROW_HEIGHT = 130;

    static void load() { s_open = nullptr; }
    // Opens the preview as a stacked panel; nothing while one is open.
    static void open();
    static void onCloseBtnClicked();
    static ActivityValentinesDayXQPanel* instance() { return s_open; }
    // The reward rows: the display descriptors of ids 6(r - 1) + 1 to 6r that exist.
    const std::vector<std::vector<std::optional<ActivityPanel::ItemDisplay>>>& rows() const { return m_rows; }
    List* list() const { return m_list.get(); }
    void closePanel() override;

private:
    ActivityValentinesDayXQPanel();
    void addRewardList();

    static ActivityValentinesDayXQPanel* s_open;
    std::vector<std::vector<std::optional<ActivityPanel::ItemDisplay>>> m_rows;
    std::shared_ptr<List> m_list;
};
