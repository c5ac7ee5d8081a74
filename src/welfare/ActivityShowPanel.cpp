/*
 * Turns a claim kind and a stored id into one gift id, draws that gift in up to four reward cells
 * and closes itself from its OK button. The constructor does the whole build in order, ending with
 * a tutorial step, and closed() cleans up the tutorial and runs the next step. The button and the
 * items popup opened from a preview cell both end in closeByOther, which looks the panel up
 * through instance() and does nothing when none is open.
 */
#include "welfare/ActivityShowPanel.h"

#include "engine/Sprite.h"
#include "frame/Config.h"
#include "frame/Config_LocaleText.h"
#include "tutorial/TutorialManager.h"
#include "player/GiftDataLib.h"
#include "player/ItemsShowPanel.h"
#include "toolkit/TouchRules.h"
#include "welfare/ActivityPanel.h"
#include "welfare/ActivityTabs.h"
#include "welfare/WelfareTables.h"

namespace {

constexpr int kFirstChargeGift = 96;

int rewardOf(const GiftDayRow* row) { return row ? row->reward_1 : 0; }

}  // namespace

// Kinds 3 to 6 go through a table; 7 ignores the id. Other kinds, PREVIEW included, take the id as
// the gift itself: giftOf(222, 50) is 50.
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

ActivityShowPanel::ActivityShowPanel(int kind, int itemId)
    : SinglePanel(LAYOUT, Config::PANELTYPE_LVL_3, {"alert_retired/alert_retired", "shop_goods/shop_goods"}), m_kind(kind) {
    // The border lies over the whole popup: without its art it is left out, not drawn as a plate
    // over the rewards.
    if (auto* frame = dynamic_cast<engine::Sprite*>(getChild("frame")); frame && frame->isPlaceholder())
        frame->setVisible(false);
    initBtn();
    initLabel();
    fillCells(giftOf(kind, itemId));
    TutorialManager::RunStep();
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
    // Entry k belongs to "item_" k + 1, the pairing fillRewardCells draws with, so a tap shows the
    // reward seen in that cell. Entries past the fourth have no cell.
    for (size_t k = 0; k < entries.size() && k < 4; ++k) {
        engine::Node* cell = toolkit::findWidget(middle, "item_" + std::to_string(k + 1));
        if (!cell) continue;
        // Copied into the callback by value, because entries is gone once fillCells returns.
        const RewardRecord one{entries[k]->type, entries[k]->item, entries[k]->count};
        toolkit::onTapped(cell, [one] { showEventRewards({one}); });
    }
}

void ActivityShowPanel::showEventRewards(const std::vector<RewardRecord>& records) {
    RewardPopupActions actions;
    actions.closed = closeByOther;
    actions.sheets = {"panel_decoration/dec_item_icon", "shop_goods/shop_goods"};
    BagChestOpenPanel::open(records, false, 0, std::move(actions));
}

void ActivityShowPanel::closeByOther() {
    ActivityShowPanel* p = instance();
    if (!p) return;
    // Read before closePanel, so nothing is taken from p once it has been closed. A first-charge
    // gift (kind 7) takes the welfare centre down as well.
    const int kind = p->m_kind;
    p->closePanel();
    if (kind == 7) ActivityPanel::closeActivityPanel();
}

void ActivityShowPanel::closed() {
    TutorialManager::CleanPanel();
    TutorialManager::RunStep();
}
