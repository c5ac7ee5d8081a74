#pragma once
// The seven-day exchange: one row per day of the event, each with a normal reward and a VIP
// reward, taken only on its own day. Rows show taken, expired, today (claimable) or future from
// the entries the server last sent and the event's dates on the server zone's calendar.

#include "toolkit/SinglePanel.h"
#include "toolkit/List.h"

#include "frame/ModelManager.h"

#include <memory>
#include <optional>

class SevenDayPanel : public SinglePanel<SevenDayPanel> {
public:
    static constexpr const char* LAYOUT_YD = "panel_seven_day_for_yd";
    static constexpr const char* LAYOUT = "panel_seven_day";
    static constexpr const char* ROW = "seven_day_item";
    static constexpr float ROW_WIDTH = 587;
    static constexpr float ROW_HEIGHT = 130;

    // A reward's state, tested in this order.
    enum class RewardState { Taken, Expired, Today, Future };

    // Nothing while one is open; the flag picks the layout and the VIP button's animation.
    static void open(bool flag) { openOne(flag); }
    // Refills the row last claimed from the entries; nothing while closed.
    static void Refresh();
    // The answer to a claim.
    static void wind_word(int res);

    // Day numbers of the server zone's calendar: entry k's date against today.
    long long dayOfEntry(int position) const;
    static long long today();
    List* list() const { return m_list.get(); }
    void onCloseBtnClicked() { closePanel(); }
    void onVipBtnClicked();

private:
    friend SinglePanel;
    void closing() override;
    explicit SevenDayPanel(bool flag);
    void addItemToList();

    std::optional<ModelManager::ActivityRecord> m_record;
    std::shared_ptr<List> m_list;
};
