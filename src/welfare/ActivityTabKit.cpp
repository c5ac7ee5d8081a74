// The pieces every welfare tab draws with: reward cells, claim groups, claimed stamps, row lists.

#include "welfare/ActivityPanel.h"
#include "welfare/ActivityTabs.h"

#include "engine/Action.h"
#include "engine/Animation.h"
#include "engine/Label.h"
#include "engine/Widgets.h"
#include "frame/Config.h"
#include "frame/Config_LocaleText.h"
#include "frame/SpriteHelpers.h"
#include "platform/Log.h"
#include "player/GiftDataLib.h"
#include "toolkit/BasePanel.h"
#include "toolkit/TouchRules.h"
#include "welfare/ActivityRequests.h"
#include "welfare/RewardCell.h"

namespace ActivityTabs {

void fillRewardCell(engine::Node* cell, const ItemDisplay& d) { RewardCell::draw(cell, d); }

// The check runs at the time of the tap, not when the node is wired, so a tap that comes after the
// centre has closed does nothing.
void onTapWhileOpen(engine::Node* node, std::function<void()> fn) {
    toolkit::onTapped(node, [fn = std::move(fn)] {
        if (ActivityPanel::isopen()) fn();
    });
}

// open is a plain function pointer, so callers can pass a function or a lambda without captures,
// but nothing that carries state.
void setLeaveButton(engine::Node* group, const std::string& caption, void (*open)()) {
    toolkit::setCaption(group, caption);
    if (auto* btn = toolkit::findWidget<engine::Button>(group, "btn"))
        btn->onClicked([open](engine::Button&) {
            ActivityPanel::closeActivityPanel();
            open();
        });
}

void fillRewardCells(engine::Node* holder, int giftId) {
    if (!holder) return;
    // Entry k is drawn in "item_" k + 1, and entries past the fourth are not drawn. An unknown
    // gift, with no entries, hides all the cells that exist.
    const auto gift = GiftDataLib::getListByGiftId(giftId);
    for (size_t k = 0; k < 4; ++k) {
        engine::Node* cell = toolkit::findWidget(holder, "item_" + std::to_string(k + 1));
        if (!cell) continue;
        if (k >= gift.size()) {
            cell->setVisible(false);
            continue;
        }
        // Shown explicitly, because an earlier fill of the same cell with a shorter gift may have
        // hidden it.
        cell->setVisible(true);
        const auto d = ActivityPanel::getItemByData(gift[k]->type, gift[k]->item, gift[k]->count);
        if (!d) {
            platform::Log::write("Unknow type ERROR");
            continue;
        }
        fillRewardCell(cell, *d);
    }
}

void sendClaim(engine::Button& button, int id, std::optional<int> type) {
    // Disabled before sending, so a second tap cannot send the claim twice. The lock set by
    // claimSent below is answered by claimAnswered when the result reaches
    // ActivitySystem::onActivity.
    button.setEnabled(false);
    if (type)
        SocketSender::getActivityGift(id, *type);
    else
        SocketSender::getActivityGift(id);
    ActivityPanel::claimSent();
}

void setClaimButton(engine::Node* group, bool enabled) {
    if (!group) return;
    toolkit::setCaption(group, Config_LocaleText::lang("panel_reward_txt_comment_vip_5"));
    if (auto* b = toolkit::findWidget<engine::Button>(group, "btn_red")) {
        // Set even when the button starts out enabled: sendClaim disables it later and the grey
        // picture has to be in place by then.
        b->setDisabledImage("#receive_btn_gray.png");
        b->setEnabled(enabled);
    }
}

void setClaimedStamp(engine::Node* stamp, float lower, const std::string& key) {
    if (!stamp) return;
    if (auto* label = toolkit::findWidget<engine::Label>(stamp, "comment")) label->setString(Config_LocaleText::lang(key));
    // Turned and lowered once: a row refilled while scrolling keeps its place.
    if (stamp->rotation() != -15) {
        stamp->setRotation(-15);
        stamp->setPosition(stamp->position().x, stamp->position().y - lower);
    }
}

// Does not look for a "shine" already on the holder: a second call adds a second sprite, so call
// it once per freshly loaded holder.
void addSparkle(engine::Node* holder, double seconds) {
    if (!holder) return;
    const std::string base = std::string(Config::RES_BASE_PATH) + "activity_goods";
    auto shine = GlobalSystem::addAnimationByPics(base + ".plist", base + std::string(Config::RES_FORMAT), "",
                                                  "activity_goods_", 1, 15, seconds);
    if (!shine.sprite) return;
    shine.sprite->setEffect(true);
    shine.sprite->setName("shine");
    holder->addChild(shine.sprite);
    // Without an animation the sprite stays as a still picture.
    if (shine.animation) shine.sprite->runAction(engine::RepeatForever::create(engine::Animate::create(shine.animation)));
}

List::Options listOptions(engine::Node* container, std::shared_ptr<const std::vector<std::any>> entries,
                          const std::string& cellLayout, ActivityRow::Fill fill) {
    List::Options o;
    o.container = container;
    o.direction = List::DIRECTION_V;
    o.donot_play = true;
    o.gap = 5;
    o.inertial = true;
    o.noSwallow = true;
    // Layout and fill are copied, since rows are created after this function has returned.
    o.create_item_func = [cellLayout, fill] { return std::make_shared<ActivityRow>(cellLayout, fill); };
    // The callback holds the shared pointer, so the entries live as long as the list can ask for
    // them, though it hands out only a raw pointer.
    listEntries(o, [entries] { return entries.get(); });
    return o;
}

}  // namespace ActivityTabs
