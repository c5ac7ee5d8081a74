// The reward tabs of the welfare centre: first charge, oil supply, VIP gift, open-server gifts,
// daily sign-in, level rewards and the growth fund. Each build reads the welfare record as it
// stands (the connection refills it before every claim reply) and the static tables; the server
// decides every claim, so a build only shows what the record says.

#include "welfare/ActivityTabs.h"

#include "channels/VipIntroducePanel.h"
#include "channels/VipPayPanel.h"
#include "engine/Action.h"
#include "engine/Animation.h"
#include "engine/Random.h"
#include "engine/Widgets.h"
#include "frame/PlayFrames.h"
#include "toolkit/BasePanel.h"
#include "frame/ColorLabel.h"
#include "frame/Config.h"
#include "frame/Config_LocaleText.h"
#include "frame/SpriteHelpers.h"
#include "frame/TimeText.h"
#include "player/PlayerOptData.h"
#include "profile/MilitaryRankDataLib.h"
#include "ships/ShipViews.h"
#include "welfare/ActivityRequests.h"
#include "welfare/ActivitySystem.h"
#include "welfare/WelfareTables.h"

#include "welfare.pb.h"

#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace ActivityTabs {

namespace {

using Config_LocaleText::lang;

// Gift id behind the first-charge tab's reward cells; it is fixed here, not read from the record.
constexpr int kFirstChargeGift = 96;
constexpr int kFigure[4] = {5, 8, 8, 8};  // the figure of the first-charge and growth-fund tabs
// Oil of one supply before the rank bonus, and also the amount that bonus is worked out on.
constexpr int kOilBase = 60;
constexpr const char* kOilRight = "5";    // the military right that raises the oil supply
constexpr engine::Color3B kWhite{255, 255, 255};
constexpr engine::Color3B kGreen{0, 255, 0};
constexpr engine::Color3B kHighlight{255, 161, 51};
// The extents of the row layouts ("ActivityItem", "activity_growup_item"), which set the lists'
// pitch: the turned stamp reaches past them.
constexpr engine::Size kRewardRowSize{717, 179};
constexpr engine::Size kStepRowSize{571, 116};

// Rows of the three reward lists (sign-in, open-server, level rewards).
struct RewardRow {
    std::string title;
    // Stays 0 when the table has no row for the day.
    int giftId = 0;
    bool hav = false;     // taken
    bool canUse = false;  // claimable
    int id = 0;           // daily sign-in: the day
    int score = 0;        // open-server: the table row; level rewards: the level
};

// A step of the growth fund.
struct StepRow {
    // Counts from 1. It is sent as the type of the claim and compared with the record's
    // recv_growup_id.
    int step = 0;
    int level = 0;
    // The diamonds the step pays: printed in the row, and handed over on a tap for the result
    // toast.
    int cash = 0;
    std::string icon;
    bool hav = false;
    bool canUse = false;
};

using ShipViews::at;
using ShipViews::setText;
using ShipViews::show;

// Gives a reference to the record that later replies refill in place. The tap handlers in this
// file capture plain numbers instead of this reference, so they keep the values the tab was built
// with.
const DseActivityData& record(ActivityPanel& panel) { return panel.record(); }

// The four big digits: the frames of 5, 8, 8, 8 at 70 % size, under the looping shine.
void showFigure(engine::Node* tab) {
    for (int i = 0; i < 4; ++i) {
        auto* s = toolkit::findWidget<engine::Sprite>(tab, "num_" + std::to_string(i + 1));
        if (!s) continue;
        s->setSpriteFrame("#activity_num_" + std::to_string(kFigure[i]) + ".png");
        s->setScale(0.7f);
    }
    engine::Node* holder = at(tab, "number_img");
    if (!holder) return;
    // Emptied first, so the holder never carries two shines. If the animation cannot be made, the
    // digits set above stay as plain pictures.
    holder->removeAllChildren();
    const std::string base = std::string(Config::RES_BASE_PATH) + "activity_num";
    auto shine = GlobalSystem::addAnimationByPics(base + ".plist", base + std::string(Config::RES_FORMAT), "",
                                                  "activity_num_", 1, 20, BattleSystem::PLAYFRAMES());
    if (!shine.sprite) return;
    shine.sprite->setEffect(true);  // a glow: without its art it hides nothing of the digits
    shine.sprite->setPosition(0, 48);
    holder->addChild(shine.sprite);
    if (shine.animation) shine.sprite->runAction(engine::RepeatForever::create(engine::Animate::create(shine.animation)));
}

// The eye of the hostess: hidden, then shown for 0.3 s after a pause of 5 to 15 s, for ever.
void blinkEye(engine::Node* eye) {
    if (!eye) return;
    // Ends a blink loop already running on this eye; two loops together would show and hide it out
    // of step.
    eye->stopAllActions();
    eye->setVisible(false);
    // Drawn once per build, not per blink, because the repeated sequence keeps the same delay.
    // With a draw of 8 the eye shows at 8 s, hides at 8.3 s and shows again at 16.3 s.
    const double pause = engine::Random::range(5, 15);
    eye->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::DelayTime::create(pause), engine::Show::create(), engine::DelayTime::create(0.3),
        engine::Hide::create())));
}

// The claim button of a group: enabled or not, and its tap when enabled.
engine::Button* claimButton(engine::Node* group, bool enabled) {
    // The button is handed back whatever `enabled` says, so callers attach their tap handler in
    // both cases. They test the result first, since a group without "btn_red" gives null.
    setClaimButton(group, enabled);
    return toolkit::findWidget<engine::Button>(group, "btn_red");
}

// --- the three reward lists ----------------------------------------------------------------------

void fillRewardRow(ActivityRow& row, const RewardRow& data, int claimId, float stampLower) {
    // Runs again whenever the list binds this layout to another entry. Everything that depends on
    // the entry must therefore be set on each pass, or the row would keep showing parts of the
    // entry it held before.
    engine::Node* cell = row.layout_.get();
    setText(cell, "title", data.title);
    fillRewardCells(cell, data.giftId);
    engine::Node* group = at(cell, "btn");
    // Button group and stamp exclude each other, and both are set explicitly because a reused row
    // may come from an entry in the opposite state.
    show(group, !data.hav);
    show(at(cell, "hav_flag"), data.hav);
    setClaimedStamp(at(cell, "hav_flag"), stampLower);
    engine::Button* btn = claimButton(group, data.canUse);
    if (!btn) return;
    // The popup shows the day of a sign-in, the table row or level of the other two.
    const int shownId = claimId == 3 ? data.id : data.score;
    // Both numbers are captured by value, as the tap comes long after this fill. Day 2 of the
    // daily sign-in hands the popup 2; day 2 of the open-server gifts with an offset of 30 hands
    // it 32.
    btn->onClicked([claimId, shownId](engine::Button& b) {
        sendClaim(b, claimId);
        ActivitySystem::setActivityShowPanelFlag(true);
        ActivitySystem::setActivityShowPanelItemId(shownId);
    });
}

// Builds the list of rows in the tab's "huadong" with the claim id; the list is kept by the
// panel as the tab's row list.
std::shared_ptr<List> addRewardList(ActivityPanel& panel, int tab, engine::Node* layout, std::vector<RewardRow> rows,
                                    int claimId, float stampLower) {
    // The list works on type-erased entries, so the rows are moved into std::any here and cast
    // back in the fill function. The caller's rows are used up by this, so flags such as canUse
    // have to be final before the call.
    auto entries = std::make_shared<std::vector<std::any>>();
    for (auto& r : rows) entries->push_back(std::move(r));
    auto options = listOptions(at(layout, "huadong"), entries, "ActivityItem",
                               [claimId, stampLower](ActivityRow& row, const std::any& entry, int) {
                                   // The pointer form of any_cast yields null for an entry of
                                   // another type instead of throwing; such a row is left as it
                                   // was.
                                   if (const auto* r = std::any_cast<RewardRow>(&entry))
                                       fillRewardRow(row, *r, claimId, stampLower);
                               });
    options.max_display = 3;
    options.item_width = kRewardRowSize.width;
    options.item_height = kRewardRowSize.height;
    auto list = List::create(options);
    // Takes the place of the list from the tab's previous build. The panel's shared ownership
    // keeps the new list alive after this function and the tab's build have returned.
    panel.tabLists[tab] = list;
    return list;
}

// --- growth fund ---------------------------------------------------------------------------------

// A one-line run of coloured pieces in a holder of the row, at 18 points: centred on the holder,
// or starting `left` from it.
void colourLine(engine::Node* holder, const std::vector<std::pair<std::string, engine::Color3B>>& pieces,
                std::optional<float> left = std::nullopt) {
    if (!holder) return;
    // Rows are refilled, so the line of the previous entry has to go before a new one is added;
    // otherwise the two texts would lie on top of each other.
    holder->removeAllChildren();
    auto block = ColorLabel::create(420, 26, 18);
    const std::string font(Config::RES_FONT_UI_PATH);
    for (const auto& [text, color] : pieces) block->addString(text, font, color);
    // The width is read only after all pieces are in. A run 200 wide is placed at -100 and so
    // straddles the holder, while a given `left` is used as it stands, whatever the width.
    block->layer()->setPosition(left.value_or(-block->width() / 2), 13);
    holder->addChild(block->layer());
}

// Fills one growth-fund row from its step: two coloured text lines, the picture, then either the
// claim button or the stamp. Like the reward rows it is run again on reused layouts, so it clears
// the holders it adds to and sets both visibility flags.
void fillStepRow(ActivityRow& row, const StepRow& s) {
    engine::Node* cell = row.layout_.get();
    const std::string level = lang("panel_reward_txt_growup_4", s.level);
    colourLine(at(cell, "comment_title"), {{level, kHighlight}, {lang("panel_reward_txt_growup_3"), kWhite}});
    // Clear of the diamond picture at the row's left.
    colourLine(at(cell, "comment_1"),
               {{lang("panel_reward_txt_growup_5"), kWhite},
                {level, kHighlight},
                {lang("panel_reward_txt_growup_6"), kWhite},
                {lang("panel_reward_txt_growup_7", s.cash), kHighlight}},
               -105.f);
    if (engine::Node* img = at(cell, "item_img")) {
        img->removeAllChildren();
        auto icon = engine::Sprite::create(std::string(Config::RES_ICON_PATH) + s.icon + std::string(Config::RES_FORMAT));
        // A picture that cannot be loaded is left out, and the rest of the row is still filled.
        if (icon) img->addChild(icon);
        addSparkle(img, BattleSystem::PLAYFRAMES());
    }
    engine::Node* group = at(cell, "btn");
    show(group, !s.hav);
    show(at(cell, "hav_flag"), s.hav);
    setClaimedStamp(at(cell, "hav_flag"));
    engine::Button* btn = claimButton(group, s.canUse);
    if (!btn) return;
    // Copied out of the entry because the handler runs later, when the reference `s` may no longer
    // be valid.
    const int step = s.step, cash = s.cash;
    btn->onClicked([step, cash](engine::Button& b) {
        // The claim toast names the diamonds of the step tapped last.
        ActivityPanel::setGrowupStepDiamonds(cash);
        // Claim 9 names its step in the type field. Unlike the reward rows it leaves the popup
        // flag and item id alone, as its outcome is told by a toast.
        sendClaim(b, 9, step);
    });
}

// The oil of one supply: 60 and the rank's oil rights, rounded up.
int oilAmount() {
    // The rank's bonus is added on top of the base: a bonus of 15 makes 75.
    return kOilBase + static_cast<int>(MilitaryRights::bonus(kOilRight, kOilBase));
}

int serverHour() {
    // Hour 0 to 23 in the server's time zone, taken from the stored server time and not from the
    // device clock. The oil windows are compared with this value.
    return GlobalSystem::serverWallTime(PlayerOptData::getOldServerTime(), PlayerOptData::getTimeZone()).tm_hour;
}

// "zuanshi" and ceil(step / 2) + 2: two steps share each picture.
std::string growUpIcon(int step) { return "zuanshi" + std::to_string((step + 1) / 2 + 2); }

}  // namespace


// The tab's one button has two roles, chosen by have_recharge when the tab is built: with it set,
// a tap claims gift 7; without it, a tap leaves the welfare centre for VipPayPanel. The caption is
// chosen by the same flag, so the two must change together.
void createSCPanel(ActivityPanel& panel) {
    const DseActivityData& r = record(panel);
    engine::Node* tab = panel.loadTab("panel_activity_sc");
    if (!tab) return;
    setText(tab, "comment", lang("panel_reward_txt_comment_sc_1"));
    // The locale keys run one ahead of the labels: key ending _2 fills comment_1, and key ending
    // _7 fills comment_6.
    for (int i = 2; i <= 7; ++i)
        setText(tab, "comment_" + std::to_string(i - 1), lang("panel_reward_txt_comment_sc_1_" + std::to_string(i)));
    setText(tab, "comment_name", lang("panel_reward_txt_comment_sc_2"));
    showFigure(tab);
    show(at(tab, "xiong"), false);
    if (engine::Node* eye = at(tab, "eye")) {
        eye->stopAllActions();
        // The eye stays hidden on this tab; the blinking loop is started by the oil tab.
        eye->setVisible(false);
    }

    engine::Node* group = at(tab, "btn");
    auto* btn = toolkit::findWidget<engine::Button>(group, "btn");
    if (auto* caption = toolkit::findWidget<engine::Label>(group, "txt_name")) {
        caption->setColor(kWhite);
        caption->setString(lang(r.have_recharge() ? "panel_reward_txt_comment_sc_4" : "panel_reward_txt_comment_sc_3"));
    }
    if (btn) {
        btn->setEnabled(true);
        if (r.have_recharge())
            btn->onClicked([](engine::Button& b) {
                sendClaim(b, 7);
                ActivitySystem::setActivityShowPanelFlag(true);
                // This gift has neither a day nor a level to show, so the popup is given 0.
                ActivitySystem::setActivityShowPanelItemId(0);
            });
        else
            btn->onClicked([](engine::Button&) {
                // Closing tears down the tab this button belongs to. The handler captures nothing
                // and does not touch its button, so nothing of the closed screen is used when the
                // next one opens.
                ActivityPanel::closeActivityPanel();
                VipPayPanel::open();
            });
    }

    fillRewardCells(tab, kFirstChargeGift);
    for (const char* slot : {"item_1", "item_2"})
        addSparkle(at(at(tab, slot), "item_img"), 0.5 * BattleSystem::PLAYFRAMES());
}

// The server hour and the record's two oil flags choose between three looks. An open window not
// yet used shows the barrels with their animation; a used one shows the empty picture with the
// stamp; outside both windows the empty picture stands alone. The choice is made once per build,
// so the look changes only when the tab is built again.
void createOilPanel(ActivityPanel& panel) {
    const DseActivityData& r = record(panel);
    engine::Node* tab = panel.loadTab("panel_activity_oil");
    if (!tab) return;
    blinkEye(at(tab, "eye"));
    engine::Node* empty = at(tab, "no_oil");
    engine::Node* stamp = at(tab, "hav_flag");
    show(empty, false);
    show(stamp, false);
    setClaimedStamp(stamp, 12, "panel_mail_txt_porped");

    if (engine::Node* holder = at(tab, "comment")) {
        holder->removeAllChildren();
        auto block = ColorLabel::create(380, 100, 36);
        const std::string font(Config::RES_FONT_UI_PATH);
        // Line breaks after the heading and each window, so no word is cut at the block's edge.
        block->addString(lang("panel_reward_txt_comment_oil_3_1"), font, kWhite, true);
        block->addString(lang("panel_reward_txt_comment_oil_3_2"), font, kGreen);
        block->addString(lang("panel_reward_txt_comment_oil_3_3"), font, kWhite, true);
        block->addString(lang("panel_reward_txt_comment_oil_3_4"), font, kGreen, true);
        block->addString(lang("panel_reward_txt_comment_oil_3_5"), font, kWhite);
        block->addString(lang("panel_reward_txt_comment_oil_2_4", oilAmount()), font, kGreen);
        block->addString(lang("panel_reward_txt_comment_oil_2_5"), font, kWhite);
        holder->addChild(block->layer());
    }

    engine::Node* barrels = at(tab, "oil_img");
    engine::Node* anim = at(tab, "posimg");
    if (auto* arrow = at(barrels, "img")) arrow->setRotation(-90);
    const int hour = serverHour();
    // Both windows include their first hour and exclude their last: 12:00 to 13:59 and 18:00 to
    // 19:59. At 14:00 sharp the hour is 14 and the noon window is over.
    const bool noon = hour >= 12 && hour < 14, evening = hour >= 18 && hour < 20;
    // Each flag counts only inside its own window. At 19:00 with oil_noon set and oil_evening
    // clear, `taken` is false and the evening supply is open, so a noon claim never blocks the
    // evening one.
    const bool taken = (noon && r.oil_noon()) || (evening && r.oil_evening());
    const bool open = (noon || evening) && !taken;
    show(empty, !open);
    show(stamp, taken);
    show(barrels, open);
    show(anim, open);
    // Touch follows visibility, so hidden barrels take no taps.
    if (barrels) barrels->setTouchEnabled(open);
    if (!open) return;
    if (anim) {
        anim->removeAllChildren();
        const std::string base = std::string(Config::UI_PATH) + "panel_activity/yuanyoubuji";
        // When the animation cannot be built, the barrels below still get their handler and the
        // supply can be claimed without it.
        if (auto bone = GlobalSystem::addAnimationByBone(base + std::string(Config::RES_FORMAT), base + ".plist",
                                                         base + ".xml", "yuanyoubuji", true)) {
            anim->addChild(bone);
            bone->play("normal", 1);
        }
    }
    if (barrels) {
        // Fixed when the tab is built. A tab built at 13:59 and tapped at 14:01 still asks for
        // supply 1, and the server decides whether it is granted.
        const int id = noon ? 1 : 2;
        barrels->setTouchHandler([id](engine::Node& n, const engine::Touch& t) {
            // The claim goes out at the start of the touch; later phases of the same touch do
            // nothing more.
            if (t.phase != engine::TouchPhase::Began) return true;
            if (!n.isVisible()) return false;
            // Hidden and made untouchable before the request is sent, so a second tap cannot send
            // another claim. The barrels come back only when the tab is rebuilt and finds the
            // supply still open.
            n.setVisible(false);
            n.setTouchEnabled(false);
            SocketSender::getActivityGift(id);
            return true;
        });
    }
}

// Shows a single gift, the one for the player's current VIP level. That level picks the title and
// the table row, while the record's vip flag decides between claim button and stamp.
void createVipPanel(ActivityPanel& panel, bool) {
    const DseActivityData& r = record(panel);
    engine::Node* tab = panel.loadTab("panel_activity_vip");
    if (!tab) return;
    setText(tab, "title", lang("panel_reward_txt_comment_vip_1"));
    setText(tab, "comment_1", lang("panel_reward_txt_comment_vip_2"));
    setText(tab, "comment_2", lang("panel_reward_txt_comment_vip_3"));
    setLeaveButton(at(tab, "btn_look"), lang("panel_reward_txt_comment_vip_4"), VipIntroducePanel::open);

    // Comes from the player data, not from the welfare record. The handler below captures it, so
    // the popup shows the level this tab was built for.
    const int vip = PlayerOptData::getViplevel();
    engine::Node* gift = at(tab, "item_panel");
    setText(gift, "title", lang("panel_reward_txt_comment_vip_7", vip));
    engine::Node* stamp = at(gift, "hav_flag");
    show(stamp, false);
    setClaimedStamp(stamp);
    engine::Node* group = at(gift, "btn");
    if (engine::Button* btn = claimButton(group, true))
        btn->onClicked([vip](engine::Button& b) {
            // The claim passes no level; the level goes only to the popup.
            sendClaim(b, 4);
            ActivitySystem::setActivityShowPanelFlag(true);
            ActivitySystem::setActivityShowPanelItemId(vip);
        });
    // The button was set up as claimable above, so a gift already taken has to hide the whole
    // group and bring out the stamp.
    if (r.vip()) {
        show(group, false);
        show(stamp, true);
    }
    // Null for a level the table does not list. There is then no gift id to fill from, and the
    // four reward cells are hidden.
    const GiftDayRow* row = VipRewardDataLib::getListByGiftId(vip);
    if (row) {
        fillRewardCells(gift, row->reward_1);
    } else {
        for (int k = 1; k <= 4; ++k) show(at(gift, "item_" + std::to_string(k)), false);
    }
}

// Lists only the days not yet received, up to day 30. Days taken drop out instead of being
// stamped, so `hav` is left false in these rows and the first row is the next day in line.
void createKFPanel(ActivityPanel& panel) {
    const DseActivityData& r = record(panel);
    engine::Node* tab = panel.loadTab("panel_activity_kf");
    if (!tab) return;
    if (engine::Node* words = at(tab, "word_tx")) {
        words->removeAllChildren();
        const std::string base = std::string(Config::UI_PATH) + "panel_activity/ship_name_tx";
        auto anim = GlobalSystem::addAnimationByPics(base + ".plist", base + std::string(Config::RES_FORMAT), "",
                                                     "ship_name_tx_", 1, 20, BattleSystem::PLAYFRAMES());
        if (anim.sprite) {
            anim.sprite->setPosition(0, 40);
            words->addChild(anim.sprite);
            if (anim.animation)
                anim.sprite->runAction(engine::RepeatForever::create(engine::Animate::create(anim.animation)));
        }
    }
    const int offset = panel.openServerDayOffset();
    const int received = r.start_received_days();
    std::vector<RewardRow> rows;
    // With 30 days received the loop does not run and the list is built empty.
    for (int d = received + 1; d <= 30; ++d) {
        RewardRow row;
        row.title = lang("panel_reward_txt_comment_kf_1", d);
        // The title keeps the plain day while the table lookup adds the series offset. With 4 days
        // received and an offset of 30, the first row is titled day 5 and reads table row 35.
        row.score = d + offset;
        if (const MonthRewardRow* m = MonthRewardDataLib::getListByGiftId(row.score)) row.giftId = m->reward_1;
        // rows.empty() is true only for the first row, because the row is pushed after this test;
        // moving the push up would leave no row claimable. The record's start_today bars that one
        // row as well.
        row.canUse = rows.empty() && received < 30 && !r.start_today();
        rows.push_back(std::move(row));
    }
    addRewardList(panel, 4, tab, std::move(rows), 6, 15);
}

// All seven days stay in the list whatever has been taken; the record's signin count splits them
// into stamped days, the next day and days to come.
void createQDPanel(ActivityPanel& panel) {
    const DseActivityData& r = record(panel);
    engine::Node* tab = panel.loadTab("panel_activity_sign");
    if (!tab) return;
    setText(tab, "title", lang("panel_reward_txt_comment_qd_1"));
    setText(tab, "comment", lang("panel_reward_txt_comment_qd_2"));
    // The level-rewards tab loads the same layout. Each of the two hides the title background that
    // belongs to the other.
    show(at(tab, "title_bg_1"), false);
    std::vector<RewardRow> rows;
    for (int d = 1; d <= 7; ++d) {
        RewardRow row;
        row.title = lang("panel_reward_txt_comment_qd_3", d);
        row.id = d;
        if (const GiftDayRow* s = SignInRewardDataLib::getListByGiftId(d)) row.giftId = s->reward_1;
        row.hav = d <= r.signin();
        // With signin at 3, days 1 to 3 are stamped, day 4 is claimable and days 5 to 7 show a
        // disabled button. If signin_received is set, day 4 is disabled too.
        row.canUse = d == r.signin() + 1 && !r.signin_received();
        rows.push_back(std::move(row));
    }
    // The index passed is the number of the next day in line, so the list opens there and not at
    // day 1.
    if (auto list = addRewardList(panel, 5, tab, std::move(rows), 3, 12)) list->rollListByindex(r.signin() + 1);
}

// Two levels are at work here. The record's level marks how far the rewards have been dealt with,
// and rows up to it are left out; the player's own level decides whether the first remaining row
// can be claimed.
void createDJPanel(ActivityPanel& panel) {
    const DseActivityData& r = record(panel);
    engine::Node* tab = panel.loadTab("panel_activity_sign");
    if (!tab) return;
    setText(tab, "title", lang("panel_reward_txt_comment_dj_1"));
    show(at(tab, "comment"), false);
    show(at(tab, "title_bg_2"), false);
    // The table's map is in rising order of level.
    std::vector<RewardRow> rows;
    for (const auto& [level, row] : LevelRewardDataLib::getDataList()) {
        if (level <= r.level()) continue;
        RewardRow out;
        out.title = lang("panel_reward_txt_comment_dj_2", level);
        out.score = level;
        out.giftId = row.reward_1;
        rows.push_back(std::move(out));
    }
    // Only the lowest remaining level can be claimable, so rewards are taken in rising order. With
    // table levels 5, 10 and 15, a record level of 5 and a player at 16, the list holds 10 and 15
    // and only 10 is live. The empty test must come first, as front() on an empty vector is
    // undefined.
    if (!rows.empty() && rows.front().score <= PlayerOptData::getLevel()) rows.front().canUse = true;
    auto list = addRewardList(panel, 7, tab, std::move(rows), 5, 15);
    // Items count from 1. This is a plain pointer to a row of the list kept in tabLists, so it
    // must not be used once that list is replaced; it is set anew by each build and is null when
    // no list was made.
    panel.guideRow = list ? list->getItemAt(1) : nullptr;
}

// Shows all the fund's steps, taken or not. The record's buy_growup gates both the stamp and the
// claim, so before the purchase the rows show their terms with a disabled button.
void creatGrowUpPanel(ActivityPanel& panel) {
    const DseActivityData& r = record(panel);
    engine::Node* tab = panel.loadTab("panel_activity_growup");
    if (!tab) return;
    showFigure(tab);
    if (engine::Node* gem = at(tab, "num_gem")) gem->setScale(0.9f);
    setText(tab, "gem_count", "998");

    setLeaveButton(at(tab, "btn_1"), lang("panel_reward_txt_growup_1"), VipPayPanel::open);
    engine::Node* buy = at(tab, "btn_2");
    setText(buy, "txt_name", lang("panel_reward_txt_growup_2"));
    // Live whatever the record says: the server decides the purchase.
    if (auto* btn = toolkit::findWidget<engine::Button>(buy, "btn")) btn->onClicked([](engine::Button&) { SocketSender::getActivityGift(8); });

    const int claimed = r.recv_growup_id();
    const int level = PlayerOptData::getLevel();
    const int steps = static_cast<int>(GrowUpDataLib::getDataList().size());
    auto entries = std::make_shared<std::vector<std::any>>();
    // Steps are looked up by id from 1 to the size of the table, and an id without a row is passed
    // over.
    for (int s = 1; s <= steps; ++s) {
        const GrowUpRow* row = GrowUpDataLib::getListById(s);
        if (!row) continue;
        StepRow out;
        out.step = s;
        out.level = row->level;
        out.cash = row->cash;
        // Steps 1 and 2 give "zuanshi3", steps 3 and 4 give "zuanshi4"; the integer division
        // rounds down.
        out.icon = growUpIcon(s);
        out.hav = r.buy_growup() && s <= claimed;
        // Steps are claimed strictly in order. With the fund bought and claimed at 2, steps 1 and
        // 2 are stamped and step 3 is live once the player has its level; step 4 waits for step 3
        // even when its level is reached.
        out.canUse = r.buy_growup() && s == claimed + 1 && level >= row->level;
        entries->push_back(out);
    }
    auto options = listOptions(at(tab, "huadong"), entries, "activity_growup_item",
                               [](ActivityRow& row, const std::any& entry, int) {
                                   if (const auto* s = std::any_cast<StepRow>(&entry)) fillStepRow(row, *s);
                               });
    options.max_display = 3;
    options.item_width = kStepRowSize.width;
    options.item_height = kStepRowSize.height;
    auto list = List::create(options);
    panel.tabLists[10] = list;
    // Opens the list at the step next in line, past those already claimed.
    if (list) list->rollListByindex(claimed + 1);
}

}  // namespace ActivityTabs
