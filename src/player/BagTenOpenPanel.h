#pragma once
// The multi-result popup: the rewards of ten or fifty uses or draws at once, five to a row, with
// a confirm button and one that repeats the same multiple use or draw.

#include "player/ItemsShowPanel.h"
#include "toolkit/SinglePanel.h"

#include <memory>
#include <vector>

class BagTenOpenPanel : public SinglePanel<BagTenOpenPanel> {
public:
    // The title, the repeat button's caption and what it does, and the sheets the rewards'
    // pictures come from are the opener's `actions`. fifty 1 is the fifty-at-once form. Does
    // nothing while a popup is open.
    static void open(const std::vector<RewardRecord>& records, int usedItemId = 0, int fifty = 0,
                     RewardPopupActions actions = {});

    static void showParticle();
    static void AddPic();
    static void DelPic();

    int cellCount() const { return static_cast<int>(m_views.size()); }

private:
    friend SinglePanel;
    BagTenOpenPanel(const std::vector<RewardRecord>& records, int usedItemId, int fifty, RewardPopupActions actions);
    void initPanel();
    void initLabel();
    void initBtn();
    void repeat();
    void closing() override;
    void closed() override;

    engine::Node* m_huadong = nullptr;
    engine::Node* m_btnBuy = nullptr;
    std::vector<RewardView::View> m_views;
    int m_usedItemId = 0;
    int m_fifty = 0;
    int m_recordCount = 0;
    RewardPopupActions m_actions;
    std::shared_ptr<int> m_revealsCovering = std::make_shared<int>(0);
};
