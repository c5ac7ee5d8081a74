/*
 * Runs the goal screen from request to claim. The server's goal states are first written to the
 * table's rows; opening the screen copies them into the panel's own goals, which the list draws
 * from. A claim stores its goal id statically, and the success answer marks both the table row and
 * the open screen's copy. A per-second step drives the countdown. Since the answers go through
 * static handlers, they also work when the screen has been closed meanwhile.
 */
#include "welfare/LimitWarPanel.h"

#include "frame/Config_LocaleText.h"
#include "frame/MainSystem.h"
#include "frame/TimeText.h"
#include "net/BasicWatcher.h"
#include "net/PacketIds.h"
#include "platform/Clock.h"
#include "player/GiftDataLib.h"
#include "player/PlayerOptData.h"
#include "ships/ShipViews.h"
#include "welfare/ActivityPanel.h"
#include "welfare/ActivityRequests.h"
#include "welfare/ActivitySystem.h"
#include "welfare/ActivityTabs.h"
#include "welfare/LimitDataLib.h"
#include "welfare/RewardCell.h"

#include "welfare.pb.h"

using Config_LocaleText::lang;
using namespace ShipViews;

int LimitWarPanel::s_claimed = 0;

namespace {

constexpr long long kDay = 86400;
constexpr float kBackStretch = 1.15f;
constexpr float kCellScale = 0.72f;

// Seconds from the shifted clock to the next midnight of its calendar (the server zone's).
long long toMidnight() {
    const long long t = PlayerOptData::getServerTime();
    const long long local = t + platform::clock().utcOffsetSeconds(t);
    // The second modulo keeps the remainder in 0 to 86399 even for a negative local time. A local
    // time of 90000 is 3600 into its day, which leaves 82800; exactly at midnight the result is a
    // full 86400, never 0.
    const long long into = ((local % kDay) + kDay) % kDay;
    return kDay - into;
}

// Both backgrounds stretched and moved right by the red one's share, once per row layout.
void stretchBacks(engine::Node* red, engine::Node* blue) {
    // The red background's scale doubles as the mark that this row is already done. Without it
    // each redraw of the row would push both backgrounds further right. A red one 600 wide shifts
    // both by 45.
    if (!red || red->scaleX() == kBackStretch) return;
    const float shift = red->contentSize().width * (kBackStretch - 1) / 2;
    for (engine::Node* bg : {red, blue}) {
        if (!bg) continue;
        bg->setScaleX(kBackStretch);
        bg->setPosition(bg->position().x + shift, bg->position().y);
    }
}

// The reward cells of the goal's first three records; the names keep the layout's colour.
void fillCells(engine::Node* row, int giftId) {
    const auto gift = GiftDataLib::getListByGiftId(giftId);
    for (std::size_t k = 0; k < 3; ++k) {
        engine::Node* cell = at(row, "item_" + std::to_string(k + 1));
        if (!cell) continue;
        const auto d = k < gift.size() ? ActivityPanel::getItemByData(gift[k]->type, gift[k]->item, gift[k]->count)
                                       : std::nullopt;
        // Visibility is set before the skip, so a redrawn row hides a cell for which the new gift
        // has no record or no display.
        show(cell, d.has_value());
        if (!d) continue;
        auto* name = toolkit::findWidget<engine::Label>(cell, "item_name");
        // RewardCell::draw colours the name by quality, so the layout's colour is saved before the
        // call and put back after it.
        const engine::Color3B colour = name ? name->color() : engine::Color3B{255, 255, 255};
        RewardCell::draw(cell, *d);
        if (name) name->setColor(colour);
        // Three cells and the goal's name share a row of the list: the pictures are drawn smaller.
        if (engine::Node* img = at(cell, "item_img")) img->setScale(kCellScale);
    }
}

void drawGoal(LayoutLoader::Group& view, const LimitWarPanel::Goal& goal, int daysLeft) {
    setText(&view, "title", goal.name);
    engine::Node* btn = at(&view, "btn");
    // Day 7 after registration gives 0 days left and still allows a claim; day 8 gives -1 and
    // turns the button off even for a completed goal.
    ActivityTabs::setClaimButton(btn, goal.canUse && daysLeft >= 0);
    if (auto* red = toolkit::findWidget<engine::Button>(btn, "btn_red")) {
        // The handler holds its own copies of the two ids, so a later click does not depend on the
        // goal reference passed to this draw.
        const int id = goal.id, gift = goal.giftId;
        red->onClicked([id, gift](engine::Button&) {
            if (!LimitWarPanel::instance()) return;
            // The popup's flag and gift are set before the request leaves, because getGiftSuccess
            // opens the popup without passing the gift.
            ActivitySystem::setActivityShowPanelFlag(true);
            ActivitySystem::setActivityShowPanelItemId(gift);
            LimitWarPanel::instance()->claim(id);
        });
    }
    engine::Node* stamp = at(&view, "hav_flag");
    ActivityTabs::setClaimedStamp(stamp, 0);
    show(stamp, goal.hav);
    show(btn, !goal.hav);
    engine::Node* red = at(&view, "redBg");
    engine::Node* blue = at(&view, "blueBg");
    stretchBacks(red, blue);
    // The two tests are opposites, so exactly one background shows for any type value.
    show(red, goal.type != 1);
    show(blue, goal.type == 1);
    fillCells(&view, goal.giftId);
}

}  // namespace

void LimitWarPanel::load() {
    SinglePanel::load();
    s_claimed = 0;
    MainSystem::setTickRow("LimitWarPanel.update", [] { update(); });
    BasicWatcher::setHandler(ID_DseDayLimitFightData, [](google::protobuf::Message& m) {
        if (const auto* msg = as<DseDayLimitFightData>(m)) onDayLimitFightData(*msg);
    });
    BasicWatcher::setHandler(ID_DseGetDayLimitFight, [](google::protobuf::Message& m) {
        if (const auto* msg = as<DseGetDayLimitFight>(m)) onGetDayLimitFight(*msg);
    });
}

void LimitWarPanel::openFromHarbour() {
    // The flag must be up before the request, since the answer's handler opens the screen only
    // when it finds it set.
    LimitDataLib::setIsAsk(true);
    SocketSender::GetLimitWarData();
}

LimitWarPanel::LimitWarPanel()
    : SinglePanel(LAYOUT, 0,
                {"panel_shiptransform/panel_shiptransform", "paper_ship_item/paper_ship_item", "shop_goods/shop_goods",
                 "panel_activity/panel_activity"}) {
    setShadowClose(false);
    // A day count of 3 gives 4 days left and a plain day text. A count of 7 gives 0 and one of 8
    // gives -1; both take the countdown branch.
    m_days = 7 - PlayerOptData::getRegDayCount();
    if (auto* time = need<engine::Label>("time")) {
        if (m_days > 0) {
            time->setString(std::to_string(m_days) + lang("panel_limit_war_text_days"));
        } else {
            time->setColor({255, 0, 0});
            // Placeholder text until the first per-second step writes the real remaining time.
            time->setString("00:00:00");
            m_counting = true;
            m_secondsLeft = toMidnight();
        }
    }
    setText(need("title"), lang("panel_limit_war_text_title"));
    setText(need("limit"), lang("panel_limit_war_text_limit"));
    setText(need("notice"), lang("panel_limit_war_text_notice"));
    onClicked(need<engine::Button>("close"), [this] { onCloseBtnClicked(); });
    for (int id = 1; id <= LimitDataLib::GOALS; ++id) {
        const LimitRow* row = LimitDataLib::getDataById(id);
        // getDataById stops at the first gap, so once one id is missing the higher ones would be
        // null too.
        if (!row) break;
        // The flags are copied, not referenced: a change on the table row alone does not alter an
        // open screen, which is why getGiftSuccess updates both.
        m_goals.push_back({row->id, lang("panel_limit_war_text_fight") + row->name, row->reward, row->completed,
                           row->havGotten, row->type});
    }
    addItemToList();
}

void LimitWarPanel::addItemToList() {
    engine::Node* container = need("scroll");
    if (!container) return;
    sizeListRegion(container);
    List::Options o = RewardCell::rowList(container, ROW, {ROW_WIDTH, ROW_HEIGHT}, 3,
                                          [](LayoutLoader::Group& view, const std::any& rec, int) {
                                              const auto* g = std::any_cast<const Goal*>(&rec);
                                              if (g && instance()) drawGoal(view, **g, instance()->m_days);
                                          });
    // The list works with pointers to the entries of m_goals. The vector is filled before this
    // call and does not grow afterwards, so the pointers stay valid; adding goals later would
    // break them.
    listEntryPointers(o, [] { return instance() ? &instance()->m_goals : nullptr; });
    m_list = List::create(o);
}

void LimitWarPanel::claim(int goalId) {
    // The answer's handler reads just a result code, so the claimed goal has to be remembered
    // here, before the request is sent.
    s_claimed = goalId;
    SocketSender::getLimitWarGift(goalId);
}

void LimitWarPanel::getGiftSuccess() {
    // The table row is marked whether or not the screen is still open, so the next opening shows
    // the goal as taken.
    LimitDataLib::setGottenById(s_claimed);
    if (LimitWarPanel* p = instance()) {
        for (Goal& g : p->m_goals)
            if (g.id == s_claimed) g.hav = true;
        // The goal id serves as the list position, which relies on the goals being added in id
        // order without gaps. The row is refreshed only if the list has it at present.
        if (p->m_list && p->m_list->getItemAt(s_claimed)) p->m_list->updateItemAt(s_claimed);
    }
    ActivitySystem::openActivityShowPanel(8);
}

void LimitWarPanel::update() {
    LimitWarPanel* p = instance();
    if (!p || !p->m_counting) return;
    // Counts down before testing: from 2 the next step shows 1 second and the one after closes the
    // screen. Counting is switched off first so that no further step closes it again, and the
    // return keeps the label of a closed screen untouched.
    if (--p->m_secondsLeft <= 0) {
        p->m_counting = false;
        p->closePanel();
        return;
    }
    setText(p->need("time"), GlobalSystem::formatDate(p->m_secondsLeft));
}

void LimitWarPanel::onDayLimitFightData(const DseDayLimitFightData& msg) {
    for (int id : msg.daylimitfight()) LimitDataLib::setCompletedById(id);
    for (int id : msg.daylimitfight_received()) LimitDataLib::setGottenById(id);
    // The dot is recomputed after both flag lists are in, and even when the screen was not asked
    // for.
    LimitDataLib::checkAllGetten();
    if (!LimitDataLib::getIsAsk()) return;
    // The ask is used up before opening, so a later unrequested state message only updates flags.
    // Opening comes last because the constructor copies the flags set above.
    LimitDataLib::setIsAsk(false);
    open();
}

void LimitWarPanel::onGetDayLimitFight(const DseGetDayLimitFight& msg) {
    if (msg.res() == 0) getGiftSuccess();
    // Runs for a refused claim as well; a nonzero result leaves the goal's flags as they were.
    LimitDataLib::checkAllGetten();
}

void LimitWarPanel::closing() {
    dropList(m_list, getChild("scroll"));
}
