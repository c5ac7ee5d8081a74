#pragma once
// The award centre screen (the waiting awards, last of the server's list first, each with its
// texts, date and first three rewards, accepted one by one or all at once) and the popup of the
// rewards an accept gave, five to a row. Neither closes on a tap outside.

#include "toolkit/SinglePanel.h"

#include "social.pb.h"

#include <memory>
#include <vector>

class List;

// What a reward slot shows: name, icon, quality and count. Currencies carry their amount in the
// name, with count 1.
struct RewardLook {
    std::string name;
    std::string icon;
    int quality = 0;
    int count = 0;
};
RewardLook rewardLook(const DropData& drop);
// Fills a slot ("item_img", "item_name", "item_count" with "txt_num"); the count group is hidden
// when `hideCount` holds for the count.
void fillRewardSlot(engine::Node* slot, const RewardLook& look, bool hideCountAtMostOne);

class AwardCenterPanel : public SinglePanel<AwardCenterPanel> {
public:
    static constexpr const char* LAYOUT = "panel_awardCenter";
    static constexpr const char* ITEM_LAYOUT = "panel_awardCenterItem";
    // An accept button takes no second touch for this long.
    static constexpr double ACCEPT_LOCK = 0.5;

    static void open(const std::vector<AwardData>& list) { openOne(list); }
    static void refresh(const std::vector<AwardData>& list);
    static void onAcceptAllClicked();

    // The shown awards, in the shown order.
    const std::vector<AwardData>& awards() const { return m_awards; }
    List* list() const { return m_list.get(); }

private:
    friend SinglePanel;
    void closing() override;
    void closed() override;
    explicit AwardCenterPanel(const std::vector<AwardData>& list);
    void show(const std::vector<AwardData>& list);

    std::vector<AwardData> m_awards;
    std::shared_ptr<List> m_list;
};

class AwardAcceptPanel : public SinglePanel<AwardAcceptPanel> {
public:
    static constexpr const char* LAYOUT = "panel_awardAccept_more";
    static constexpr const char* ROW_LAYOUT = "bag_open_ten_item";
    static constexpr int PER_ROW = 5;

    static void open(const DseGetAward& msg) { openOne(msg); }
    static void onOkClicked();

    const std::vector<std::vector<DropData>>& rows() const { return m_rows; }
    List* list() const { return m_list.get(); }

private:
    friend SinglePanel;
    void closing() override;
    explicit AwardAcceptPanel(const DseGetAward& msg);

    std::vector<std::vector<DropData>> m_rows;
    std::shared_ptr<List> m_list;
};
