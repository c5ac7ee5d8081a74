#pragma once
// The Valentine reward preview: every reward the gifts can bring, six to a row, from
// "valentineDisplay.txt". It only displays; the server decides what a gift grants.

#include "toolkit/SinglePanel.h"
#include "toolkit/List.h"
#include "welfare/ItemDisplay.h"

#include <memory>
#include <optional>
#include <vector>

class ActivityValentinesDayXQPanel : public SinglePanel<ActivityValentinesDayXQPanel> {
public:
    static constexpr const char* LAYOUT = "panel_activity_valentines_day_xiangqing";
    static constexpr const char* ROW = "tanbao_xiangqing_item";
    static constexpr float ROW_WIDTH = 820;
    static constexpr float ROW_HEIGHT = 130;

    // Opens the preview as a stacked panel; nothing while one is open.
    static void open() { openOne(); }
    static void onCloseBtnClicked();
    // The reward rows: the display descriptors of ids 6(r - 1) + 1 to 6r that exist.
    const std::vector<std::vector<std::optional<ItemDisplay>>>& rows() const { return m_rows; }
    List* list() const { return m_list.get(); }

private:
    friend SinglePanel;
    void closing() override;
    ActivityValentinesDayXQPanel();
    void addRewardList();

    std::vector<std::vector<std::optional<ItemDisplay>>> m_rows;
    std::shared_ptr<List> m_list;
};
