/*
 * Runs the welfare screen: a column of tabs on the left and one content area that the chosen tab's
 * builder fills. Tabs are numbered from 1, and that number links the builder table, the visibility
 * and claim rules, the refresh ids and the lists. A tap, a refresh event or a tutorial action
 * leads to a builder, which loads its layout through loadTab and then sets its live views. The
 * claim marks are worked out again from the kept server record after each refresh, and once more
 * at closing for the home badge. Builders can close the screen, so code that follows a refresh
 * checks instance() again.
 */
#include "welfare/ActivityPanel.h"

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "frame/CanUseFlags.h"
#include "frame/Config.h"
#include "frame/Config_LocaleText.h"
#include "frame/EventDefines.h"
#include "frame/EventManager.h"
#include "frame/LayoutLoader.h"
#include "frame/MainSystem.h"
#include "frame/StartUp.h"
#include "frame/TimeText.h"
#include "frame/Toasts.h"
#include "tutorial/TutorialManager.h"
#include "tutorial/TutorialRegistry.h"
#include "player/PlayerOptData.h"
#include "welfare/ActivityRequests.h"
#include "welfare/ActivityTabs.h"
#include "welfare/ActivityWeb.h"
#include "welfare/WelfareTables.h"

#include "welfare.pb.h"

#include <algorithm>
#include <array>

namespace {

using Config_LocaleText::lang;
using namespace ActivityTabs;

struct TabDef {
    const char* name;
    const char* icon;
    // A plain function pointer, so a builder that takes more than the panel needs a small wrapper,
    // as tab 3 does.
    void (*fun)(ActivityPanel&);
};

// Tabs 1 to 13 in column order.
const std::array<TabDef, ActivityPanel::TAB_COUNT>& tabDefs() {
    // The position in this array is the tab number minus 1, and other tables rely on it. The
    // numbers in the title keys are not tab numbers: tab 6 uses title 11. The two invitation tabs
    // must stay last, because tabCount() drops them by shortening the range.
    static const std::array<TabDef, ActivityPanel::TAB_COUNT> defs{{
        {"panel_reward_txt_comment_title_1", "icon_gift", createSCPanel},
        {"panel_reward_txt_comment_title_2", "icon_oil", createOilPanel},
        {"panel_reward_txt_comment_title_3", "icon_vip_panel", [](ActivityPanel& p) { createVipPanel(p); }},
        {"panel_reward_txt_comment_title_4", "icon_open", createKFPanel},
        {"panel_reward_txt_comment_title_5", "icon_sign", createQDPanel},
        {"panel_reward_txt_comment_title_11", "icon_myqd", createYQPanel},
        {"panel_reward_txt_comment_title_6", "icon_up", createDJPanel},
        {"panel_reward_txt_comment_title_10", "icon_hssr", createSRPanel},
        {"panel_reward_txt_comment_title_7", "icon_yyhd", createYYHDPanel},
        {"panel_reward_txt_comment_title_8", "icon_growth", creatGrowUpPanel},
        {"panel_reward_txt_comment_title_9", "icon_xiao", createXFFLPanel},
        {"panel_reward_txt_comment_title_12", "icon_invitation_friends", createYQZYPanel},
        {"panel_reward_txt_comment_title_13", "icon_invitation_friends_rebate", createZYFLPanel},
    }};
    return defs;
}

const std::vector<std::string>& extraAtlases() {
    static const std::vector<std::string> list = {
        "paper_ship_item/paper_ship_item",
        "shop_goods/shop_goods",
        "panel_vip_introduce/panel_vip_introduce",
        "panel_activity_czhd/panel_activity_czhd",
        "alert_retired/alert_retired",
        "panel_activity_growup/panel_activity_growup",
        "panel_activity_xfhd/panel_activity_xfhd",
        "panel_activity_invitation_rebate/panel_activity_invitation_rebate",
        "panel_activity_invitation_friends/panel_activity_invitation_friends",
        "panel_activity_misteryShop/panel_activity_misteryShop",
        "panel_decoration/dec_item_icon",
        "panel_monthSignIn/panel_monthSignIn",
    };
    return list;
}

// Values that must outlive a single build or be set without the screen. load() resets both.
struct State {
    // The amount that the toast of a successful growth claim names; it has to be set before
    // ShowGrowupHavWord runs.
    int growupDiamonds = 0;
    // Set to 1 or 2 by the invitation tabs before they ask the service, and emptied when the
    // screen closes.
    std::optional<int> invitationKind;
};

State& st() {
    static State s;
    return s;
}

bool invitationTabsEnabled() { return StartUp::globals().LOGIN_CHANNEL != StartUp::APPSTORE_SERVER; }

template <class List, class T>
bool contains(const List& list, T v) {
    return std::find(list.begin(), list.end(), v) != list.end();
}

// The hour of the shifted clock as the device's calendar reads it: the server zone's hour.
int serverHour() {
    // With an offset of 28800 seconds, a time of 1000000 becomes 1028800, which leaves 78400
    // seconds into the day and so hour 21. A negative remainder is lifted by one day to keep the
    // hour between 0 and 23.
    const long long t = PlayerOptData::getServerTime();
    long long local = (t + GlobalSystem::deviceOffset(t)) % 86400;
    if (local < 0) local += 86400;
    return static_cast<int>(local / 3600);
}

// Steps are taken in order, so the next one is the last received id plus 1. Null after the final
// step, which both hides tab 10 and makes it unclaimable.
const GrowUpRow* nextGrowUpStep(const DseActivityData& r) { return GrowUpDataLib::getListById(r.recv_growup_id() + 1); }

// Whether tab n has a row in the column.
bool shown(int n, const DseActivityData& r) {
    const int level = PlayerOptData::getLevel();
    switch (n) {
    case 1: return !r.first_recharge();
    case 2: return true;
    case 3: return PlayerOptData::getViplevel() > 0;
    case 4: return r.start_received_days() < 30;
    case 5: return level >= 8;
    case 6: return true;
    case 7: return level >= 6;
    case 8: return level >= 22;
    case 9: return ActivitySystem::getStartFlag();
    case 10: return nextGrowUpStep(r) != nullptr;
    case 11: return spendingRebateOpen();
    case 12:
    case 13: return invitationTabsEnabled() && level >= 10;
    default: return false;
    }
}

// Whether tab n holds something to claim now.
bool claimable(int n, const DseActivityData& r, bool monthCanTake) {
    const int level = PlayerOptData::getLevel();
    switch (n) {
    case 1: return r.have_recharge() && !r.first_recharge();
    case 2: {
        // Oil can be claimed from 12:00 to 13:59 and from 18:00 to 19:59 server time, once in each
        // span.
        const int h = serverHour();
        return ((h == 12 || h == 13) && !r.oil_noon()) || ((h == 18 || h == 19) && !r.oil_evening());
    }
    case 3: return PlayerOptData::getViplevel() > 0 && !r.vip();
    case 4: return r.start_received_days() < 30 && !r.start_today();
    case 5: return level >= 8 && !r.signin_received();
    case 6: return monthCanTake;
    case 7:
        // The record's level marks how far rewards are paid. With 10 paid and the player at 16, a
        // reward for level 15 counts, while those for 10 and 20 do not.
        for (const auto& [lv, row] : LevelRewardDataLib::getDataList())
            if (lv > r.level() && lv <= level) return true;
        return false;
    // This tab puts no claim mark in the column or on the badge.
    case 8: return false;
    case 9:
        if (!ActivitySystem::getStartFlag()) return false;
        // The same rule as the tab's rows: a positive threshold, reached, and an id not yet in the
        // claimed list.
        for (const auto& [id, row] : RechargeRewardDataLib::getDataList())
            if (row.cashCount > 0 && row.cashCount <= r.rechargecount() && !contains(r.rechargelist(), id)) return true;
        return false;
    case 10: {
        const GrowUpRow* step = nextGrowUpStep(r);
        // All three are needed: a step left, the growth plan bought, and the step's level reached.
        return step && r.buy_growup() && level >= step->level;
    }
    case 11:
        if (!spendingRebateOpen()) return false;
        for (const auto& [id, row] : CostRewardDataLib::getDataList())
            if (row.cashCount > 0 && row.cashCount <= r.costcount() && !contains(r.costlist(), id)) return true;
        return false;
    case 12: {
        const auto& web = ActivitySystem::getBrothersCodeData();
        // Without a score from the service there is nothing to compare, so no mark appears before
        // the first answer.
        if (level < 10 || !web.score) return false;
        // A missing list of taken rewards counts as an empty one, so a reached tier is then
        // claimable.
        for (const auto& [id, row] : InvitersPointsRewardDataLib::getDataList())
            if (row.point <= *web.score && !(web.scoreRewards && contains(*web.scoreRewards, id))) return true;
        return false;
    }
    case 13: {
        const auto& web = ActivitySystem::getBrothersCodeData();
        return level >= 10 && web.noObtainDiamond.value_or(0) > 0;
    }
    default: return false;
    }
}

// The tab a refresh id rebuilds; 0 for none.
int tabOfRefresh(int id) {
    switch (id) {
    case 1:
    case 2: return 2;
    case 3: return 5;
    case 4: return 3;
    case 5: return 7;
    case 6: return 4;
    case 7: return 1;
    case 8:
    case 9: return 10;
    case 10: return 11;
    case 11: return 8;
    case 99: return 6;
    case 100: return 9;
    case 222: return 12;
    case 223: return 13;
    default: return 0;
    }
}

// The number of tabs in use, which is also the highest valid tab number.
int tabCount() { return invitationTabsEnabled() ? ActivityPanel::TAB_COUNT : ActivityPanel::TAB_COUNT - 2; }

// The welfare flag of the home badge: any tab claimable, shown or not.
bool anyClaimable(const DseActivityData& r, bool monthCanTake) {
    for (int n = 1; n <= tabCount(); ++n)
        if (claimable(n, r, monthCanTake)) return true;
    return false;
}

}  // namespace

// --- rows ---------------------------------------------------------------------------------------

ActivityRow::ActivityRow(const std::string& layoutName, Fill fill)
    : layout_(toolkit::loadLayout(layoutName)), m_fill(std::move(fill)) {}

// The index is stored before the filler runs, so the filler finds the row already up to date.
void ActivityRow::setData(const std::any& entry, int index) {
    m_index = index;
    if (m_fill) m_fill(*this, entry, index);
}

// --- opening ------------------------------------------------------------------------------------

void ActivityPanel::load() {
    SinglePanel::load();
    st() = State{};
    // The target is looked up at the moment the tutorial asks, because the guide row changes with
    // each build and is null while no screen is open.
    TutorialRegistry::registerTarget(TutorialRegistry::names::WelfareFirstRow, [](int) -> engine::Node* {
        ListItem* row = getGuidestep();
        return row ? row->view().get() : nullptr;
    });
    TutorialRegistry::registerAction(TutorialRegistry::names::ShowWelfarePage,
                                     [](int page) { showPanelByIndex(page); });
    TutorialRegistry::registerAction(TutorialRegistry::names::WelfareChanged, [](int) { ChangeSuccess(); });
    ActivityTabs::loadShopTabs();
    // These registrations are made once and not per screen, so their callbacks must cope with a
    // closed one.
    MainSystem::setTickRow("ActivityPanel.update", update);
    EventManager::addEventListener(EventDefines::EVENT_SENIOR_PAPER_FLAG, [] { setSRPieceNum(); });
    EventManager::addEventListener(EventDefines::EVENT_VIP_LEVEL_FLAG, [] { ActivityTabs::onVipLevelSet(); });
}

// Keeps its own copy of the record that opened it, for the case that no shared one exists. The
// tutorial runs last, when the column and the first tab are in place for it to point at.
ActivityPanel::ActivityPanel(const DseActivityData& record, Mode mode)
    : SinglePanel(LAYOUT, 0, extraAtlases()), m_record(std::make_unique<DseActivityData>(record)) {
    // New users get an offset of 30 days, others 0.
    m_dayOffset = record.new_user() ? 30 : 0;
    // The monthly sign-in flags are copied, so they can change without a new record.
    monthSignTake = record.monthsigntake();
    monthSignCanTake = record.monthsign_cantake();
    initPanel(mode);
    TutorialManager::RunStep();
}

// Prefers the shared record, so a rebuild sees what the last reply brought. Fetch it anew for each
// build instead of keeping the reference across replies.
const DseActivityData& ActivityPanel::record() const {
    const DseActivityData* kept = CanUseSystem::getActivityData();
    return kept ? *kept : *m_record;
}

void ActivityPanel::initPanel(Mode mode) {
    initBtn();
    m_claiming.bind([this](bool unlocked) {
        // Acts when the claim lock opens and a tab is shown: that tab is rebuilt, so its buttons
        // match the record again. The marks follow, unless the build closed the screen.
        if (!unlocked || m_shown == 0) return;
        buildTab(m_shown);
        if (instance()) updateListPanel();
    });
    m_tabs.clear();
    // Entries are made for hidden tabs too, so that tab n always sits at position n - 1. The
    // visible ones are listed separately in m_visible.
    for (int n = 1; n <= tabCount(); ++n) {
        const TabDef& d = tabDefs()[static_cast<size_t>(n - 1)];
        m_tabs.push_back({n, d.name, d.icon, d.fun, false, false});
    }
    // Must run before the column is created, so that its first drawing already has the claim
    // marks.
    CanGetGood();
    m_visible.clear();
    for (const TabEntry& t : m_tabs)
        if (shown(t.id, record())) m_visible.push_back(t.id);
    if (!m_visible.empty()) m_tabs[static_cast<size_t>(m_visible.front() - 1)].isActive = true;
    // The first visible tab is built before the column exists; its redraw request finds no list
    // and does nothing, and the column then draws itself with the row lit.
    initLabel();
    addItemToPartList();

    int tab = 0;
    // A mode names a tab to open in place of the first one. Mode::First leaves the tab that
    // initLabel has built.
    switch (mode) {
    case Mode::RechargeRewards: tab = 9; break;
    case Mode::SpendingRebate: tab = 11; break;
    case Mode::MonthSignIn: tab = 6; break;
    case Mode::First: break;
    }
    if (tab != 0) {
        buildTab(tab);
        if (m_tabList) m_tabList->rollListByindex(tab);
        // The build has redrawn the rows already, but the roll comes after it, so they are drawn
        // once more.
        redrawTabRows();
    }

    // Registered with this screen as owner, so that closing() can remove exactly this listener.
    EventManager::addEventListener(EventDefines::EVENT_ACTIVITY_REFRESH, this, [](const DseActivity& msg) {
        refreshPanel(msg.id());
    });
}

void ActivityPanel::initBtn() {
    auto* close = need<engine::Button>("close");
    if (!close) return;
    if (auto* b = dynamic_cast<LayoutLoader::LayoutButton*>(close)) b->setBtnKind(LayoutLoader::BTN_KIND_CLOSE);
    const engine::Size size = engine::Director::instance().visibleSize();
    close->setPosition(size.width / 2 - 40, size.height / 2 - 40);
    onClicked(close, [] { closeActivityPanel(); });
}

void ActivityPanel::initLabel() {
    m_content = need("panel_1");
    // The tabs are laid out for the window's 1136 points, right of the column pinned to the left
    // edge; a narrower screen draws them smaller to fit what the column leaves, so that no row lies
    // under the column or past the right edge.
    if (engine::Node* left = getChild("leftPanel"); left && m_content) {
        const float room = engine::Director::instance().visibleSize().width - left->contentSize().width;
        const float own = m_content->contentSize().width;
        // Shrinks and never enlarges. With 900 points left for a content area of 1000 the scale is
        // 0.9. The tests for positive sizes rule out a division by zero and a negative scale.
        if (own > 0 && room > 0 && room < own) m_content->setScale(room / own);
    }
    if (!m_visible.empty()) buildTab(m_visible.front());
}

void ActivityPanel::addItemToPartList() {
    engine::Node* left = need("leftPanel");
    if (!left) return;
    const engine::Size size = engine::Director::instance().visibleSize();
    const engine::Size own = left->contentSize();
    // Positions are measured from centres: half the screen to the left, then half the column's own
    // width back, puts its left edge on the screen's edge. The second value does the same for the
    // bottom.
    left->setPosition(-size.width / 2 + own.width / 2, -size.height / 2 + own.height / 2);
    if (engine::Node* arrow = toolkit::findWidget(left, "tishi_2")) arrow->setRotation(180);
    engine::Node* holder = toolkit::findWidget(left, "huadong");
    if (!holder) return;

    auto entries = std::make_shared<std::vector<std::any>>();
    // The entries are tab numbers and not positions, so a row still finds its tab when others are
    // hidden.
    for (int id : m_visible) entries->emplace_back(id);
    List::Options o = listOptions(holder, entries, TAB_CELL, [](ActivityRow& row, const std::any& entry, int) {
        if (instance()) instance()->fillTabRow(row, std::any_cast<int>(entry));
    });
    o.item_width = 130;
    o.item_height = 142;  // the button face; the name lies on it
    o.max_display = 4;
    o.onTap = [](ListItem&, int index, float, float) {
        ActivityPanel* p = instance();
        // With tabs 2, 4 and 6 visible, a tap on row 2 reads position 1 and builds tab 4.
        if (!p || index < 1 || index > static_cast<int>(p->m_visible.size())) return;
        p->buildTab(p->m_visible[static_cast<size_t>(index - 1)]);
    };
    m_tabList = List::create(o);
}

// Draws a row wholly from its TabEntry, so a change shows after the entry is updated and the rows
// are redrawn.
void ActivityPanel::fillTabRow(ActivityRow& row, int tab) {
    engine::Node* root = row.layout_.get();
    if (!root || tab < 1 || tab > static_cast<int>(m_tabs.size())) return;
    const TabEntry& t = m_tabs[static_cast<size_t>(tab - 1)];
    engine::Node* face = toolkit::findWidget(root, "item");
    if (face) {
        // The chosen tab is drawn slightly smaller, with its light box on.
        face->setScale(t.isActive ? 0.95f : 1.f);
        if (engine::Node* light = toolkit::findWidget(face, "light_box")) {
            light->setVisible(t.isActive);
            light->setColor({255, 128, 51});
        }
        if (engine::Node* icon = toolkit::findWidget(face, "icon")) {
            // The old icon goes first, since the same row can be filled many times.
            icon->removeAllChildren();
            icon->addChild(engine::Sprite::create("#" + t.icon + std::string(Config::RES_FORMAT)));
        }
    }
    if (auto* name = toolkit::findWidget<engine::Label>(root, "item_name")) name->setString(lang(t.name));
    if (engine::Node* flag = toolkit::findWidget(root, "flag")) flag->setVisible(t.canUse);
}

// Changes the marks alone; the caller redraws the rows. A tab without a row lights none.
void ActivityPanel::highlight(int tab) {
    for (TabEntry& t : m_tabs) t.isActive = t.id == tab;
}

void ActivityPanel::redrawTabRows() {
    // There is no list yet while the first tab is built, and none if the column's layout lacks its
    // holder.
    if (m_tabList) m_tabList->updateCurrentItems();
}

// The way to a tab for taps, the tutorial and the claim lock. For the invitation tabs the builder
// just sends a request, so the column lights the new tab while the former content stays until the
// answer.
void ActivityPanel::buildTab(int tab) {
    if (tab < 1 || tab > static_cast<int>(m_tabs.size())) return;
    m_shown = tab;
    live = {};  // the tab that has one sets its own
    if (const auto& f = m_tabs[static_cast<size_t>(tab - 1)].fun) f(*this);
    // The column lights the row of what the content area shows, whoever built it (a tap, the
    // tutorial, a reply's refresh).
    highlight(tab);
    redrawTabRows();
}

// Replaces the content and returns the new layout, which the content area owns; callers must not
// keep it past the next load. They set their live views after this call, because it clears them.
engine::Node* ActivityPanel::loadTab(const std::string& layoutName) {
    // The views of the former tab are about to be removed, so the pointers to them are dropped
    // first.
    live = {};
    if (!m_content) return nullptr;
    auto layout = toolkit::loadLayout(layoutName);
    m_content->removeAllChildren();
    m_content->addChild(layout);
    return layout.get();
}

// --- refreshing ---------------------------------------------------------------------------------

void ActivityPanel::refreshPanel(int id) {
    if (!instance()) return;
    ActivityPanel& p = *instance();
    const int tab = tabOfRefresh(id);
    if (tab != 0) {
        // The refreshed tab becomes the shown one, even if another was open, and a later claim
        // unlock rebuilds this one.
        p.m_shown = tab;
        p.live = {};
    }
    // These three differ from the table: the VIP tab takes an extra argument, and the invitation
    // tabs draw the answer. Their table builders would send the request again, whose answer would
    // bring the same refresh, without end.
    switch (id) {
    case 4: createVipPanel(p, true); break;
    case 222: refreshYQZYPanel(p); break;
    case 223: refresZYFLPanel(p); break;
    default:
        // An id that belongs to no tab builds nothing but still brings the claim marks up to date
        // below.
        if (tab != 0) tabDefs()[static_cast<size_t>(tab - 1)].fun(p);
        break;
    }
    // A build may have closed the screen (the first-charge gift's popup does).
    if (!instance()) return;
    if (tab != 0) p.highlight(tab);
    updateListPanel();
}

// Takes the claim lock when a claim goes out; claimAnswered releases it, and the callback bound in
// initPanel then rebuilds the tab.
void ActivityPanel::claimSent() {
    if (ActivityPanel* p = instance()) p->m_claiming.take();
}

void ActivityPanel::claimAnswered() {
    if (ActivityPanel* p = instance()) p->m_claiming.release();
}

void ActivityPanel::CanGetGood() {
    ActivityPanel* p = instance();
    if (!p) return;
    const DseActivityData& r = p->record();
    // Uses the screen's own monthly flag and not the record's, as that copy can be newer.
    for (TabEntry& t : p->m_tabs) t.canUse = claimable(t.id, r, p->monthSignCanTake);
}

// Works out the claim marks, then redraws; in the other order the rows would show the old marks.
void ActivityPanel::updateListPanel() {
    if (!instance()) return;
    CanGetGood();
    instance()->redrawTabRows();
}

// --- closing ------------------------------------------------------------------------------------

void ActivityPanel::closeActivityPanel() {
    // The monthly can-take copy outlives the screen for the badge.
    bool monthCanTake = false;
    if (ActivityPanel* p = instance()) {
        // Read before the screen closes, since the object must not be used afterwards.
        monthCanTake = p->monthSignCanTake;
        p->closePanel();
    } else if (const DseActivityData* r = CanUseSystem::getActivityData()) {
        // With no screen open, the record's own flag is the best known value.
        monthCanTake = r->monthsign_cantake();
    }
    const DseActivityData* kept = CanUseSystem::getActivityData();
    // Without a kept record the badge goes out. It is set after closing, so it reflects the claims
    // made on the screen.
    CanUseSystem::setActivityUseFlag(kept && anyClaimable(*kept, monthCanTake));
    TutorialManager::CleanPanel();
    TutorialManager::RunStep();
}

// The tutorial reports a welfare change through this, and the answer is simply to close the
// screen.
void ActivityPanel::ChangeSuccess() { closeActivityPanel(); }

void ActivityPanel::closing() {
    engine::Node* left = getChild("leftPanel");
    // The holder may be missing, in which case the list is dropped with a null one.
    dropList(m_tabList, left ? toolkit::findWidget(left, "huadong") : nullptr);
    tabLists.clear();
    live = {};
    guideRow = nullptr;
    misteryShopCountdown = {};
    // No invitation kind stays behind once the screen is gone.
    st().invitationKind.reset();
    // Without this the event would still reach a listener whose owner is gone.
    EventManager::removeEventListener(EventDefines::EVENT_ACTIVITY_REFRESH, this);
}

// --- the tutorial, the tick and the live views ----------------------------------------------------

void ActivityPanel::showPanelByIndex(int n) {
    ActivityPanel* p = instance();
    if (!p) return;
    // The tutorial's page numbers differ from the tab numbers: page 5 is tab 5, but page 6 is tab
    // 7. Other pages are ignored.
    if (n == 5) p->buildTab(5);
    else if (n == 6) p->buildTab(7);
}

ListItem* ActivityPanel::getGuidestep() { return instance() ? instance()->guideRow : nullptr; }

void ActivityPanel::setSRPieceNum() {
    // The piece count is drawn just while the shop's view is the live one; a later build reads it
    // anew.
    if (instance() && instance()->live.misteryShop) showSRPieceNum(*instance());
}

void ActivityPanel::update() {
    ActivityPanel* p = instance();
    if (!p || !p->live.misteryShop) return;
    Countdown& c = p->misteryShopCountdown;
    if (!c.running) return;
    // From 1 the next tick shows 0, and the one after falls to -1 and ends the countdown.
    c.seconds -= 1;
    if (c.seconds >= 0) {
        showMisteryShopTime(*p, c.seconds);
        return;
    }
    c.seconds = 0;
    // Stopped before the request goes out, so the following ticks do not send it again.
    c.running = false;
    // Refresh id 11 is set before the request, so that the reply rebuilds tab 8.
    ActivitySystem::setRefreshFlag(11);
    SocketSender::ActivityData();
}

void ActivityPanel::frushYYHD() {
    // Once the recharge activity is over both countdowns keep their last text.
    if (instance() && ActivitySystem::getStartFlag()) ActivityTabs::frushYYHD(*instance());
}

// --- toasts -------------------------------------------------------------------------------------

void ActivityPanel::Wind_Words(int res) {
    if (!instance()) return;
    // Code 0 shows text 0, and codes 2, 3 and 4 show texts 1, 2 and 3. Code 1 and the rest stay
    // silent.
    if (res == 0 || (res >= 2 && res <= 4)) GlobalSystem::toastKey("panel_reward_txt_window_" + std::to_string(res == 0 ? 0 : res - 1));
}

void ActivityPanel::ShowGrowupBuyWord(int res) {
    if (instance() && res >= 0 && res <= 3) GlobalSystem::toastKey("panel_reward_txt_growup_window_" + std::to_string(res));
}

void ActivityPanel::ShowGrowupHavWord(int res) {
    if (!instance()) return;
    // The claim texts follow the four purchase texts under the same key: 0 becomes 4, with the
    // diamonds filled in, and 1 to 3 become 5 to 7.
    if (res == 0) GlobalSystem::toastKey("panel_reward_txt_growup_window_4", st().growupDiamonds);
    else if (res >= 1 && res <= 3) GlobalSystem::toastKey("panel_reward_txt_growup_window_" + std::to_string(res + 4));
}

void ActivityPanel::setGrowupStepDiamonds(int diamonds) { st().growupDiamonds = diamonds; }

void ActivityPanel::ShowXFFLWord(int res) {
    // The texts count from 1, so codes 0 to 4 use 1 to 5.
    if (instance() && res >= 0 && res <= 4) GlobalSystem::toastKey("panel_reward_txt_xfhd_wind_" + std::to_string(res + 1));
}

// Three codes have a text; the others pass without a toast.
void ActivityPanel::ShowSRWord(int res) {
    if (!instance()) return;
    if (res == 0) GlobalSystem::toastKey("panel_misteryShop_notice3");
    else if (res == 4) GlobalSystem::toastKey("panel_misteryShop_notice5");
    else if (res == 6) GlobalSystem::toastKey("panel_misteryShop_notice4");
}

// Empty until an invitation tab has been chosen, and again after closing.
std::optional<int> ActivityPanel::getDataTypeForYQ() { return st().invitationKind; }
void ActivityPanel::setDataTypeForYQ(std::optional<int> kind) { st().invitationKind = kind; }
