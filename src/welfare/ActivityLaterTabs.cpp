// The recharge-rewards and spending-rebate tabs: tiers of a gem amount the server counts (gems
// recharged, gems spent), each paying once. The welfare record holds the amounts and the claimed
// tiers; a build only shows them, and a claim's reply rebuilds the tab from the new record.

#include "welfare/ActivityTabs.h"

#include "channels/VipPayPanel.h"
#include "engine/Action.h"
#include "engine/Animation.h"
#include "engine/Label.h"
#include "engine/Widgets.h"
#include "frame/ColorLabel.h"
#include "frame/Config.h"
#include "frame/Config_LocaleText.h"
#include "frame/PlayFrames.h"
#include "frame/SpriteHelpers.h"
#include "platform/Log.h"
#include "player/GiftDataLib.h"
#include "player/ItemDataLib.h"
#include "ships/ShipViews.h"
#include "timedevents/YYActivitySystem.h"
#include "toolkit/BasePanel.h"
#include "welfare/ActivityRequests.h"
#include "welfare/ActivitySystem.h"
#include "welfare/WelfareTables.h"
#include "welfare/XfflPanels.h"

#include "welfare.pb.h"

#include <algorithm>
#include <array>
#include <map>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace ActivityTabs {

namespace {

using Config_LocaleText::lang;

// The claim ids that sendClaim gets along with the tier. ActivityPanel.cpp uses the same numbers
// as refresh ids: 100 leads to tab 9 and 10 to tab 11.
constexpr int kRechargeClaim = 100;
constexpr int kRebateClaim = 10;
constexpr engine::Color3B kWhite{255, 255, 255};
constexpr engine::Color3B kGreen{101, 229, 110};

// One tier as a row shows it.
struct TierRow {
    int title = 0;    // the threshold in gems
    int score = 0;    // the tier id, sent with the claim
    bool canUse = false;
    bool hav = false;
    // The meaning depends on the tab, so a row must be drawn by the filler of its own tab:
    // fillRechargeRow reads a gift id, fillRebateRow an item id.
    int reward = 0;   // recharge: the gift id; rebate: the item id
};

using ShipViews::at;
using ShipViews::setText;
using ShipViews::show;

// Pads to at least two digits: 5 gives "05", while 123 stays "123". The buffer holds the longest
// 64-bit value with its sign and the closing zero.
std::string twoDigits(long long v) {
    char buf[24];
    std::snprintf(buf, sizeof buf, "%02lld", v);
    return buf;
}

// "panel_reward_txt_yyhd_1" with days, hours and minutes; 0, "00", "00" without a time.
std::string countdownText(std::optional<std::array<long long, 3>> dhm) {
    const auto v = dhm.value_or(std::array<long long, 3>{0, 0, 0});
    return lang("panel_reward_txt_yyhd_1", std::to_string(v[0]), twoDigits(v[1]), twoDigits(v[2]));
}
std::string rechargeCountdown() {
    const auto t = ActivitySystem::getStartTime();
    // Without a start time the line shows zeros instead of being left empty.
    if (!t) return countdownText(std::nullopt);
    return countdownText(std::array<long long, 3>{(*t)[0], (*t)[1], (*t)[2]});
}
std::string rebateCountdown() {
    const auto t = YYActivitySystem::getXiaofeifanliTime();
    return countdownText(std::array<long long, 3>{t.days, t.hours, t.minutes});
}

// Works on anything with begin and end, so the claimed list can stay in its protobuf field without
// a copy.
template <class List, class T>
bool contains(const List& list, T v) {
    return std::find(list.begin(), list.end(), v) != list.end();
}

// Threshold text of a row: white, the threshold in green, white.
void thresholdLine(engine::Node* holder, const std::string& before, int threshold, const std::string& after) {
    if (!holder) return;
    // The holder is emptied first, so filling the same cell again does not stack a second line
    // over the first.
    holder->removeAllChildren();
    auto block = ColorLabel::create(400, 20, 18);
    const std::string font(Config::RES_FONT_UI_PATH);
    block->addString(before, font, kWhite);
    block->addString(std::to_string(threshold), font, kGreen);
    block->addString(after, font, kWhite);
    holder->addChild(block->layer());
}

// The looping sparkle over a reward icon; any earlier one of the holder goes first.
void setSparkle(engine::Node* holder, bool on) {
    if (!holder) return;
    if (engine::Node* old = holder->getChildByName("shine")) old->removeFromParent();
    if (on) addSparkle(holder, BattleSystem::PLAYFRAMES());
}

// The recharge button of both tabs.
void wireRecharge(engine::Node* tab) {
    setLeaveButton(at(tab, "btn_cz"), lang("panel_reward_txt_comment_sc_3"), VipPayPanel::open);
}

// Turns the tier table into rows, in ascending order of tier id because the map is sorted.
// "counted" is the server's gem amount and "claimed" the list of tier ids already paid.
std::vector<TierRow> tierRows(const std::map<int, CashTierRow>& tiers, int counted,
                              const google::protobuf::RepeatedField<int32_t>& claimed) {
    std::vector<TierRow> rows;
    for (const auto& [id, tier] : tiers) {
        // Tiers without a positive threshold get no row. ActivityPanel's claimable() leaves out
        // the same tiers, so the badge does not point at a tier that the tab lacks.
        if (tier.cashCount <= 0) continue;
        // With 500 gems counted, thresholds of 100 and 500 give canUse and 1000 does not. canUse
        // stays true for a claimed tier as well; drawTier hides the claim group in that case, so
        // the two flags must be read together.
        rows.push_back({tier.cashCount, id, tier.cashCount <= counted, contains(claimed, id), tier.reward});
    }
    return rows;
}

// Builds the list in the layout's "huadong" node and files it in the panel under the tab number.
// The entries are copies, so the caller's vector may go away. The result can be null, and callers
// that go on using it must check.
std::shared_ptr<List> tierList(ActivityPanel& panel, int tab, engine::Node* layout, const std::vector<TierRow>& rows,
                               const std::string& cell, float width, int shownRows, ActivityRow::Fill fill) {
    auto entries = std::make_shared<std::vector<std::any>>();
    for (const TierRow& r : rows) entries->emplace_back(r);
    auto options = listOptions(at(layout, "huadong"), entries, cell, std::move(fill));
    options.item_width = width;
    options.max_display = shownRows;
    auto list = List::create(options);
    panel.tabLists[tab] = list;
    return list;
}

// A tier row's title (its threshold between the two texts), its claim group (hidden once claimed,
// enabled while claimable) and its claimed stamp; the group's claim button.
engine::Button* drawTier(engine::Node* cell, const TierRow& t, const std::string& before, const std::string& after,
                         std::string_view group) {
    thresholdLine(at(cell, "title"), before, t.title, after);
    engine::Node* claim = at(cell, group);
    // The group is hidden by the claim, not by the threshold: an unreached tier keeps a visible
    // but disabled button.
    show(claim, !t.hav);
    engine::Node* stamp = at(cell, "hav_flag");
    show(stamp, t.hav);
    setClaimedStamp(stamp);
    setClaimButton(claim, t.canUse);
    // Null when the group or the button is missing from the layout; both fillers test it before
    // they attach a handler.
    return toolkit::findWidget<engine::Button>(claim, "btn_red");
}

// --- recharge rewards ------------------------------------------------------------------------------

void fillRechargeRow(ActivityRow& row, const TierRow& t, int claimId) {
    engine::Node* cell = row.layout_.get();
    if (auto* btn = drawTier(cell, t, lang("panel_reward_txt_yyhd_2"), lang("panel_reward_txt_yyhd_3"), "btn")) {
        // Copied out of the row, because the handler runs long after the reference to the tier has
        // ended.
        const int tier = t.score, gift = t.reward;
        btn->onClicked([claimId, tier, gift](engine::Button& b) {
            sendClaim(b, claimId, tier);
            // The flag and the gift id are stored at the tap, while the row still knows which gift
            // was asked for; the reply rebuilds the tab and its rows.
            ActivitySystem::setActivityShowPanelFlag(true);
            ActivitySystem::setActivityShowPanelItemId(gift);
        });
    }
    fillRewardCells(cell, t.reward);
    const auto gift = GiftDataLib::getListByGiftId(t.reward);
    // The first icon sparkles when the gift has contents. The second needs at least two entries
    // and stays plain for tier 1. Passing false also removes an earlier sparkle.
    setSparkle(at(at(cell, "item_1"), "item_img"), !gift.empty());
    setSparkle(at(at(cell, "item_2"), "item_img"), gift.size() >= 2 && t.score != 1);
}

// --- spending rebate -------------------------------------------------------------------------------

std::vector<RewardRecord> boxContents(int itemId) {
    std::vector<RewardRecord> out;
    if (const ItemRow* item = ItemDataLib::getItemById(itemId))
        for (const GiftRow* g : GiftDataLib::getListByGiftId(item->randomId)) out.push_back({g->type, g->item, g->count});
    return out;
}

void fillRebateRow(ActivityRow& row, const TierRow& t, int claimId) {
    engine::Node* cell = row.layout_.get();
    if (auto* btn = drawTier(cell, t, lang("panel_reward_txt_xfhd_1"), lang("panel_reward_txt_xfhd_2"), "btn_lingqu")) {
        const int tier = t.score;
        btn->onClicked([claimId, tier](engine::Button& b) { sendClaim(b, claimId, tier); });
    }
    engine::Node* item = at(cell, "item");
    const ItemRow* row0 = ItemDataLib::getItemById(t.reward);
    const auto d = row0 ? ActivityPanel::getItemByid(*row0) : std::nullopt;
    // The title, button and stamp are already drawn at this point, so an item that cannot be
    // described costs the row its reward cell and nothing else.
    if (!d) {
        platform::Log::write("Unknow type ERROR");
        return;
    }
    fillRewardCell(item, *d);
}

// The first unclaimed row, or 1; kept so that two rows stay in view, never below 1.
int rebateStart(const std::vector<TierRow>& rows) {
    const int count = static_cast<int>(rows.size());
    int start = 1;
    // Rows count from 1 for the list, hence i + 1. When everything is claimed the loop finds
    // nothing and start stays 1.
    for (int i = 0; i < count; ++i)
        if (!rows[static_cast<size_t>(i)].hav) {
            start = i + 1;
            break;
        }
    // With 5 rows of which 4 are claimed, start is 5, which would leave one row in view, so it
    // becomes 4. An empty table gives -1 here, and the lower bound lifts it to 1.
    if (count - start < 2) start = count - 1;
    return std::max(start, 1);
}

void writeCountdown(engine::Node* tab, const std::string& text) {
    if (tab) setText(tab, "time_comment", text);
}

}  // namespace

// Builds tab 9 from the kept record. It may run again at each refresh, since loadTab replaces the
// former content.
void createYYHDPanel(ActivityPanel& panel) {
    const DseActivityData& r = panel.record();
    engine::Node* tab = panel.loadTab("panel_activity_newhd");
    if (!tab) return;
    // This must follow loadTab, which clears the live views; set earlier, the pointer would be
    // lost and the countdown would not be rewritten.
    panel.live.rechargeRewards = tab;
    writeCountdown(tab, rechargeCountdown());
    setText(tab, "gem_comment", std::to_string(r.rechargecount()));
    wireRecharge(tab);
    const auto rows = tierRows(RechargeRewardDataLib::getDataList(), r.rechargecount(), r.rechargelist());
    tierList(panel, 9, tab, rows, "activity_newhd_item", 660, 3, [](ActivityRow& row, const std::any& entry, int) {
        if (const auto* t = std::any_cast<TierRow>(&entry)) fillRechargeRow(row, *t, kRechargeClaim);
    });
}

// Builds tab 11 like the recharge tab, and adds the rules link, the animated title, taps on the
// gift boxes and a start position for the list.
void createXFFLPanel(ActivityPanel& panel) {
    const DseActivityData& r = panel.record();
    engine::Node* tab = panel.loadTab("panel_activity_xfhd");
    if (!tab) return;
    panel.live.spendingRebate = tab;
    writeCountdown(tab, rebateCountdown());
    setText(tab, "gem_comment", std::to_string(r.costcount()));
    wireRecharge(tab);
    const auto rows = tierRows(CostRewardDataLib::getDataList(), r.costcount(), r.costlist());

    engine::Node* rules = at(tab, "huodong_desc");
    setText(rules, "down_line", lang("panel_reward_txt_xfhd_desc_downline"));
    setText(rules, "txt_name", lang("panel_reward_txt_xfhd_desc"));
    if (rules) {
        rules->setTouchEnabled(true);
        rules->setTouchHandler([](engine::Node& self, const engine::Touch& t) {
            // The rules open when the touch goes down, so later phases pass through without
            // effect. The handler also checks that the screen is still open before it tests the
            // position.
            if (t.phase != engine::TouchPhase::Began) return true;
            if (!ActivityPanel::isopen() || !self.cascadeBoundingBox().containsPoint(t.location)) return false;
            XfflDescPanel::open();
            return true;
        });
    }
    if (engine::Node* effect = at(tab, "effect")) {
        effect->removeAllChildren();
        const std::string base = std::string(Config::UI_PATH) + "panel_activity/xffl_title";
        auto title = GlobalSystem::addAnimationByPics(base + ".plist", base + std::string(Config::RES_FORMAT), "",
                                                      "xffl_", 1, 8, 0.3);
        // The sprite and its animation are checked separately: a sprite without an animation is
        // still shown, standing still.
        if (title.sprite) {
            title.sprite->setPosition(-20, -20);
            effect->addChild(title.sprite);
            if (title.animation)
                title.sprite->runAction(engine::RepeatForever::create(engine::Animate::create(title.animation)));
        }
    }

    auto list = tierList(panel, 11, tab, rows, "activity_xfhd_item", 500, 2, [](ActivityRow& row, const std::any& entry, int) {
        if (const auto* t = std::any_cast<TierRow>(&entry)) fillRebateRow(row, *t, kRebateClaim);
    });
    if (!list) return;
    // A tap that ends on a row's gift box shows what it holds.
    list->setOnTapFunc([rows](ListItem& item, int index, float x, float y) {
        // List positions start at 1 and the vector at 0. The bounds are checked before the index
        // is lowered.
        if (index < 1 || index > static_cast<int>(rows.size())) return;
        engine::Node* box = toolkit::findWidget(item.view().get(), "item");
        // A tap elsewhere on the row, or on a hidden box, opens nothing.
        if (!box || !box->isVisibleInTree() || !box->cascadeBoundingBox().containsPoint({x, y})) return;
        XfflItemIntPanel::open(boxContents(rows[static_cast<size_t>(index - 1)].reward));
    });
    // Opens the list at the first tier still to be claimed, not at tiers already paid.
    list->updateItemsByRange(rebateStart(rows), false);
}

// ActivityPanel asks this both for the tab's row in the column and for its claim mark, so the two
// follow the same flag.
bool spendingRebateOpen() { return YYActivitySystem::getXiaofeifanliIsOpenFlag(); }

void frushYYHD(ActivityPanel& panel) {
    // A view is written to while it still hangs in a parent; a detached one is skipped. The text
    // alone changes, and the tiers wait for a rebuild.
    if (engine::Node* v = panel.live.rechargeRewards; v && v->parent()) writeCountdown(v, rechargeCountdown());
    if (engine::Node* v = panel.live.spendingRebate; v && v->parent()) writeCountdown(v, rebateCountdown());
}

}  // namespace ActivityTabs
