/*
 * Holds what both Christmas screens draw alike: a row's reward and the countdown. drawReward looks
 * the reward up, fills name and icon and hangs showDetail on the icon; tickCountdown lowers the
 * caller's own counter by one per call, so it keeps time only when called once a second.
 */
#include "timedevents/ChristmasViews.h"

#include "engine/Label.h"
#include "frame/Config_LocaleText.h"
#include "frame/Constants.h"
#include "frame/Toasts.h"
#include "player/ItemsShowPanel.h"
#include "ships/ShipViews.h"
#include "toolkit/BasePanel.h"
#include "toolkit/QualitySystem.h"
#include "toolkit/TouchRules.h"
#include "welfare/ActivityPanel.h"
#include "welfare/RewardCell.h"

namespace ChristmasViews {

namespace {

void showDetail(const Reward& r, int descriptorCount) {
    namespace C = Constants;
    switch (r.type) {
    case C::DROP_TYPE_GOLD:
        // Gold opens a detail only with goldDetail set, and then shares the item popup.
        if (!r.goldDetail) break;
        [[fallthrough]];
    case C::DROP_TYPE_ITEM:
    case C::DROP_TYPE_VIRTUAL:
        BagChestOpenPanel::openDetails({{r.type, r.id, r.goldDetail ? r.count : descriptorCount}});
        break;
    default: RewardCell::showDetail(r.type, r.id, 0, true); break;
    }
}

}  // namespace

void drawReward(engine::Node* row, const Reward& r) {
    const auto d = ActivityPanel::getItemByData(r.type, r.id, r.count);
    engine::Node* name = ShipViews::at(row, "name");
    engine::Node* icon = ShipViews::at(row, "icon");
    if (!d) {
        ShipViews::setText(name, "");
        // A view drawn before would otherwise keep the earlier reward's picture and tap.
        if (icon) {
            icon->removeAllChildren();
            icon->setTouchHandler(nullptr);
        }
        return;
    }
    std::string text = d->fullname.empty() ? d->name : d->fullname;
    if (r.count > 1 && !(r.countlessGold && r.type == Constants::DROP_TYPE_GOLD)) text += "*" + std::to_string(r.count);
    ShipViews::setText(name, text);
    ShipViews::setColor(name, QualitySystem::getColorByQuality(d->quality).value_or(engine::Color3B{255, 255, 255}));
    if (!icon) return;
    RewardCell::putPicture(icon, *d);
    icon->setScale(r.iconScale);
    const int descriptorCount = d->count;
    // Captures r by value, since the callers pass a temporary that is gone before any tap.
    toolkit::onTapped(icon, [r, descriptorCount] { showDetail(r, descriptorCount); });
}

void tickCountdown(long long& remaining, engine::Node* label) {
    using Config_LocaleText::lang;
    --remaining;
    // Reached once, on the step from 1 to 0; a counter that starts at 0 goes to -1 and stays
    // silent.
    if (remaining == 0) {
        GlobalSystem::toastKey("panel_christmasTreature_finish");
        return;
    }
    if (remaining < 0) return;
    // 90061 seconds give 1 day, 1 hour and 1 minute; the odd second is dropped.
    ShipViews::setText(label, lang("panel_christmasTree_last", remaining / 86400, remaining % 86400 / 3600, remaining % 3600 / 60));
}

}  // namespace ChristmasViews
