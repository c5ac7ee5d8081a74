#pragma once
// What a gift bag holds: the rewards a used bag just gave (wire records) or the contents of a
// VIP gift bag of the shop before it is bought (gift-table rows). One row per reward.

#include "toolkit/SinglePanel.h"

#include "player/ItemsShowPanel.h"

#include <vector>

struct GiftRow;

class VipBagOpenPanel : public SinglePanel<VipBagOpenPanel> {
public:
    // Wire records (the item-use reply). Does nothing while one is open.
    static void open(const std::vector<RewardRecord>& entries);
    // Gift-table rows (the shop's VIP goods): their `item` is the id.
    static void openGift(const std::vector<const GiftRow*>& rows);

    int rowCount() const { return m_rowCount; }

private:
    friend SinglePanel;
    void closing() override;
    VipBagOpenPanel(const std::vector<RewardRecord>& entries, bool fromGiftList);

    int m_rowCount = 0;
};
