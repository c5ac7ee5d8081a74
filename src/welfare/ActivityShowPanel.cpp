#include "welfare/ActivityShowPanel.h"

#include "frame/Config.h"
#include "frame/Config_LocaleText.h"
#include "tutorial/TutorialManager.h"
#include "player/GiftDataLib.h"
#include "player/ItemsShowPanel.h"
#include "welfare/ActivityPanel.h"
#include "welfare/ActivityTabs.h"
#include "welfare/WelfareTables.h"

ActivityShowPanel* ActivityShowPanel::s_open = nullptr;

namespace {

constexpr int kFirstChargeGift = 96;

int rewardOf(const GiftDayRow* row) { return row ? row->reward_1 : 0; }

}  // namespace

void ActivityShowPanel::load() { s_open = nullptr; }

int ActivityShowPanel::giftOf(int kind, int itemId) {
    switch (kind) {
    case 3: return rewardOf(SignInRewardDataLib::getListByGiftId(itemId));
    case 4: return rewardOf(VipRewardDataLib::getListByGiftId(itemId));
    case 5: return rewardOf(LevelRewardDataLib::getListByGiftId(itemId));
    case 6: {
        const MonthRewardRow* row = MonthRewardDataLib::getListByGiftId(itemId);
        return row ? row->reward_1 : 0;
    }
    case 7: return kFirstChargeGift;
    default: return itemId;
    }
}

void ActivityShowPanel::open(int kind, int itemId) {
    if (s_open) return;
    new ActivityShowPanel(kind, itemId);
}

ActivityShowPanel::ActivityShowPanel(int kind, int itemId)
    : BasePanel(LAYOUT, Config::PANELTYPE_LVL_3, {"alert_retired/alert_retired", "shop_goods/shop_goods"}), m_kind(kind) {
    s_open = this;
    initBtn();
    initLabel();
    fillCells(giftOf(kind, itemId));
    TutorialManager::RunStep();
}

ActivityShowPanel::~ActivityShowPanel() {
    if (s_open == this) s_open = nullptr;
}

void ActivityShowPanel::initBtn() {
    engine::Node* group = need("btn_red");
    if (!group) return;
    toolkit::setCaption(group, Config_LocaleText::lang("panel_retired_btn_red"));
    onClicked(toolkit::findWidget<engine::Button>(group, "btn_red"), [] { closeByOther(); });
}

void ActivityShowPanel::initLabel() {
    if (auto* title = need<engine::Label>("txt_introduce"))
        title->setString(Config_LocaleText::lang(m_kind == PREVIEW ? "panel_reward_show_title_txt_comment_1"
                                                                   : "panel_reward_show_title_txt_comment"));
}

void ActivityShowPanel::fillCells(int gift) {
    engine::Node* middle = need("middle");
    ActivityTabs::fillRewardCells(middle, gift);
    if (m_kind != PREVIEW || !middle) return;
    const auto entries = GiftDataLib::getListByGiftId(gift);
    for (size_t k = 0; k < entries.size() && k < 4; ++k) {
        engine::Node* cell = toolkit::findWidget(middle, "item_" + std::to_string(k + 1));
        if (!cell) continue;
        const RewardRecord one{entries[k]->type, entries[k]->item, entries[k]->count};
        cell->setTouchHandler([one](engine::Node& self, const engine::Touch& t) {
            if (t.phase == engine::TouchPhase::Ended && !t.cancelled && self.hitTest(t.location))
                showEventRewards({one});
            return true;
        });
    }
}

void ActivityShowPanel::showEventRewards(const std::vector<RewardRecord>& records) {
    RewardPopupActions actions;
    actions.closed = closeByOther;
    BagChestOpenPanel::open(records, false, 0, 7, 0, std::move(actions));
}

void ActivityShowPanel::closeByOther() {
    if (!s_open) return;
    const int kind = s_open->m_kind;
    s_open->closePanel();
    if (kind == 7) ActivityPanel::closeActivityPanel();
}

void ActivityShowPanel::closePanel() {
    if (!isOpen()) return;
    if (s_open == this) s_open = nullptr;
    BasePanel::closePanel();
    TutorialManager::CleanPanel();
    TutorialManager::RunStep();
}
