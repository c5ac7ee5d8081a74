// The monthly sign-in and mystery-shop tabs.

#include "welfare/ActivityPanel.h"
#include "welfare/ActivityTabs.h"

#include "channels/ViplDataLib.h"
#include "engine/Action.h"
#include "engine/Director.h"
#include "engine/Animation.h"
#include "engine/Label.h"
#include "engine/Widgets.h"
#include "frame/CanUseFlags.h"
#include "frame/Config.h"
#include "frame/Config_LocaleText.h"
#include "frame/Constants.h"
#include "frame/GuiManager.h"
#include "frame/PlayFrames.h"
#include "frame/TimeText.h"
#include "frame/Toasts.h"
#include "guard/BuyGuardPanel.h"
#include "platform/Clock.h"
#include "platform/Log.h"
#include "player/ItemsShowPanel.h"
#include "player/PlayerOptData.h"
#include "player/WarehouseOptData.h"
#include "ships/ShipSystem.h"
#include "ships/ShipViews.h"
#include "toolkit/BasePanel.h"
#include "toolkit/QualitySystem.h"
#include "toolkit/RulesPopup.h"
#include "welfare/ActivityRequests.h"
#include "welfare/ActivitySystem.h"
#include "welfare/RewardCell.h"
#include "welfare/WelfareTables.h"

#include "welfare.pb.h"

#include <algorithm>
#include <ctime>

namespace ActivityTabs {

namespace {

namespace C = Constants;
using ShipViews::at;
using ShipViews::setText;
using ShipViews::show;

// Shared by the helpers below. The yq fields are copies that createYQPanel takes from the panel's
// record before it builds the list, and the cell filler, the tap handler and the dialog read them
// from here, so a new record shows only after the tab is built again.
struct State {
    // Days signed so far this month. Rows with an index up to this count as signed, and yqDay + 1
    // is the next one.
    int yqDay = 0;
    // Whether day yqDay + 1 can be signed now; false leaves that day looking like a later one.
    bool yqAble = false;
    // 1 to 12, and empty until the sign-in tab has been built, which makes tappedDay give null.
    std::optional<int> yqMonth;
    // Cell last tapped, counted from 1; 0 means none yet.
    int yqIndex = 0;
    bool srItemsSeen = false;  // lives for the run: a rebuild that finds them gone says so once
};

// The state is made on first use, and callers get a reference to the same object, so writes
// through it are seen by the others.
State& st() {
    static State s;
    return s;
}

std::string lang(const std::string& key) { return Config_LocaleText::lang(key); }

constexpr engine::Color3B kWhite{255, 255, 255};
constexpr engine::Color3B kPurple{142, 85, 255};
constexpr engine::Color3B kOrange{255, 128, 51};

// A goods or day name: blueprints and pieces carry their mark.
void setRewardName(engine::Node* label, const ItemDisplay& d, int type) {
    // The mark is added to a copy of the name, so the caller's ItemDisplay stays as it was. A
    // quality with no colour of its own falls back to white.
    std::string name = d.name;
    if (type == C::DROP_TYPE_PAPER) name += lang("panel_misteryShop_nameStr1");
    else if (type == C::DROP_TYPE_PAPERPIECE) name += lang("panel_misteryShop_nameStr2");
    setText(label, name);
    ShipViews::setColor(label, QualitySystem::getColorByQuality(d.quality).value_or(kWhite));
}

// --- the mystery shop -----------------------------------------------------------------------------

constexpr int kFreeEvery = 7200;
// 588 is three cells of 196, the cowCount and item_width set in addItemToSRList; change them
// together, or placeShop scales the grid against the wrong width.
constexpr float kGridWidth = 588, kColumnWidth = 190, kTabColumnWidth = 305;

// What one shop cell needs, stored by value in the list's std::any entries. The id finds the table
// row, while the slot is what a purchase request sends.
struct Goods {
    int id = 0;
    bool bought = false;
    int slot = 0;  // place in the offer, from 0
};

// The entry must hold exactly a Goods: the pointer form of any_cast gives null for another type,
// and the cell is then left untouched.
void fillGoods(ActivityRow& row, const std::any& entry, int) {
    const auto* g = std::any_cast<Goods>(&entry);
    engine::Node* cell = row.layout_.get();
    if (!g || !cell) return;
    // A missing table row and an item that can't be resolved end the same way: one log line and a
    // cell left unfilled, with no tap or buy handler set here.
    const MisteryShopDropRow* goods = MisteryShopDropLib::getDataByIndex(g->id);
    const auto d = goods ? ActivityPanel::getItemByData(goods->type, goods->item, goods->count) : std::nullopt;
    if (!goods || !d) {
        platform::Log::write("Unknow type ERROR");
        return;
    }
    setRewardName(at(cell, "name"), *d, goods->type);
    engine::Node* item = at(cell, "item");
    RewardCell::putPicture(item, *d);
    // The row and count are copied into the handler, because the local display data is gone by the
    // time of a tap.
    onTapWhileOpen(item, [row = *goods, count = d->count] { RewardCell::showDetail(row.type, row.item, count); });
    engine::Node* buy = at(cell, "butBt");
    setText(buy, "txt", std::to_string(goods->costValue));
    show(at(cell, "saleOut"), g->bought);
    if (auto* btn = toolkit::findWidget<engine::Button>(buy, "btn")) {
        const int slot = g->slot;
        // A bought item gets an empty handler, which replaces one set by an earlier fill, so its
        // button sends no second purchase.
        if (g->bought) btn->onClicked({});
        else btn->onClicked([slot](engine::Button&) {
            if (ActivityPanel::isopen()) SocketSender::getActivityGift(11, slot);
        });
    }
    // A single item shows no number: the badge is hidden and the text blanked, so a cell filled
    // again keeps no old count.
    const bool counted = d->count > 1;
    show(at(cell, "numberBg"), counted);
    setText(cell, "number", counted ? std::to_string(d->count) : "");
}

// The column to the screen's bottom right (12 below its edge), the title to its top edge, the
// grid centred between the tab column and the right column, made smaller where the screen is too
// narrow for both columns and three goods.
void placeShop(engine::Node* view, engine::Node* box, engine::Node* top, engine::Node* grid) {
    // Positions are worked out in screen coordinates from the visible area and then converted into
    // the view's space, so they follow the screen's size and origin, not the layout's design size.
    const auto& dir = engine::Director::instance();
    const engine::Vec2 o = dir.visibleOrigin();
    const engine::Size s = dir.visibleSize();
    if (box) box->setPosition(view->convertToNodeSpace({o.x + s.width - kColumnWidth / 2, o.y - 12}));
    // Only the height changes, and the title keeps its own x. Half of 77 puts its position 38.5
    // below the visible top edge.
    if (top) top->setPositionY(view->convertToNodeSpace({0, o.y + s.height - 77.f / 2}).y);
    engine::Node* region = grid ? grid->parent() : nullptr;
    if (!region) return;
    // Width left between the two columns. On a screen 960 wide it is 960 - 305 - 190 = 465, so the
    // region is centred at 305 + 232.5 = 537.5 and scaled to 465 / 588, about 0.79. At 1280 it is
    // 785, which exceeds 588, and the scale stays 1.
    const float free = s.width - kTabColumnWidth - kColumnWidth;
    region->setPositionX(view->convertToNodeSpace({o.x + kTabColumnWidth + free / 2, 0}).x);
    // After the list is made: it lays its cells out from the region's unscaled size.
    region->setScale(std::min(1.f, free / kGridWidth));
}

void addItemToSRList(ActivityPanel& panel, engine::Node* grid, const std::vector<Goods>& goods) {
    if (!grid) return;
    // Each std::any is built from a Goods, the type fillGoods casts back to. The vector is shared,
    // so it can outlive this call along with the list.
    auto entries = std::make_shared<std::vector<std::any>>(goods.begin(), goods.end());
    List::Options o = listOptions(grid, entries, "panel_misteryShop_item", fillGoods);
    o.cowCount = 3;
    o.gap = 0;
    o.inertial = false;
    o.max_display = 6;
    o.item_width = 196;
    o.item_height = 247;
    // createSRPanel looks the list up again under this same key once the grid has been placed.
    panel.tabLists[8] = List::create(o);
}

// --- the monthly sign-in ------------------------------------------------------------------------

int monthOf(std::int64_t rawClock) {
    // The UTC offset is added first and the sum is read with gmtime_r, so the C library's own time
    // zone has no say. With an offset of 8 hours, 20:00 UTC on 31 January becomes 04:00 on 1
    // February, and the result is 2; tm_mon counts from 0, hence the + 1.
    const std::time_t local = static_cast<std::time_t>(rawClock + platform::clock().utcOffsetSeconds(rawClock));
    std::tm tm{};
    gmtime_r(&local, &tm);
    return tm.tm_mon + 1;
}

// The day at the tapped cell of the shown month, looked up afresh.
const MonthSignInRow* tappedDay() {
    // Null before the tab is built, before a tap, or when the cell lies past the month's last row.
    // yqIndex counts from 1, so cell 5 reads days[4].
    if (!st().yqMonth || st().yqIndex <= 0) return nullptr;
    const auto days = MonthSignInLib::getDayListByMonth(*st().yqMonth);
    return static_cast<size_t>(st().yqIndex) <= days.size() ? days[static_cast<size_t>(st().yqIndex - 1)] : nullptr;
}

// The entry must hold a const MonthSignInRow*, the element type addItemToYQList passes in; another
// type or a null row leaves the cell alone.
void fillDay(ActivityRow& row, const std::any& entry, int) {
    const auto* dayPtr = std::any_cast<const MonthSignInRow*>(&entry);
    engine::Node* cell = row.layout_.get();
    if (!dayPtr || !*dayPtr || !cell) return;
    const MonthSignInRow& day = **dayPtr;
    engine::Node* icon = at(cell, "icon");
    // Unlike in the shop, an unknown reward doesn't end the fill: the day still gets its signed,
    // today or later look below.
    if (const auto d = ActivityPanel::getItemByData(day.type, day.item, day.count)) {
        setRewardName(at(cell, "name"), *d, day.type);
        RewardCell::putPicture(icon, *d);
    } else {
        platform::Log::write("Unknow type ERROR");
    }
    if (icon && day.effect == 1) {
        GuiManager::addResource({std::string(Config::RES_BASE_PATH) + "light_effect"});
        auto light = engine::FrameAnimation::create("light_effect_", 1, 15, BattleSystem::PLAYFRAMES(),
                                                    engine::FrameAnimation::Mode::Forever);
        ShipViews::sizePlaceholder(light.get(), {90, 90});
        light->setEffect(true);  // a glow: without its art it draws nothing over the reward
        icon->addChild(light);
    }
    // With 4 days signed and yqAble true, days 1 to 4 show as signed, day 5 as today's and day 6
    // onwards as not yet reachable. With yqAble false, day 5 looks like day 6.
    const int d = st().yqDay;
    const bool signedDay = day.index <= d;
    const bool today = day.index == d + 1 && st().yqAble;
    ShipViews::setFrame(at(cell, "bg"), signedDay ? "MonthSignIn_already.png"
                                        : today   ? "MonthSignIn_able.png"
                                                  : "MonthSignIn_never.png");
    ShipViews::setFrame(at(cell, "flag"), signedDay ? "MonthSignIn_Vip2.png" : "MonthSignIn_Vip1.png");
    show(at(cell, "yes"), signedDay);
    // The pulse repeats forever, so an icon filled again must be stopped and set back to full size
    // first; otherwise a day no longer signable would go on pulsing or freeze at an odd scale.
    if (icon) {
        icon->stopAllActions();
        icon->setScale(1);
        if (today)
            icon->runAction(engine::RepeatForever::create(
                engine::Sequence::create(engine::ScaleTo::create(0.5, 1.05f), engine::ScaleTo::create(0.5, 0.95f))));
    }
    // Gold and cash never show a count on the badge, however large; other rewards show one from 2
    // up.
    const bool counted = day.count > 1 && day.type != C::DROP_TYPE_GOLD && day.type != C::DROP_TYPE_CASH;
    show(at(cell, "tips"), counted);
    setText(cell, "num", counted ? std::to_string(day.count) : "");
    engine::Node* vip = at(cell, "vip");
    setText(vip, Config_LocaleText::lang("panel_monthSignIn_vip", day.vip));
    if (vip) vip->setRotation(40);
    show(vip, day.vip > 0);
    show(at(cell, "flag"), day.vip > 0);
}

// The day dialog's line: the day, and what the VIP level takes on it. Kinds 1 to 3 are the day
// that can be signed today (no VIP bonus, one the player's VIP level lacks, one it reaches), 4 a
// later day.
std::vector<RewardNotePiece> signLine(const MonthSignInRow& day, int kind) {
    const engine::Color3B white{255, 255, 255}, orange{255, 153, 0};
    std::vector<RewardNotePiece> parts;
    auto add = [&](std::string s, engine::Color3B c) { parts.push_back({std::move(s), c}); };
    const std::string dayText = Config_LocaleText::lang("panel_monthSignIn_des6", day.index);
    // Used where the day's VIP level is above the player's, so this wording names the level
    // needed; reachedParts is for a level already met and names none.
    auto vipParts = [&] {
        add("  " + lang("panel_monthSignIn_des2"), white);
        add(" VIP" + std::to_string(day.vip) + " ", orange);
        add(lang("panel_monthSignIn_des7"), white);
        add(lang("panel_monthSignIn_des4"), orange);
    };
    auto reachedParts = [&] {
        add("  " + lang("panel_monthSignIn_des9"), white);
        add(lang("panel_monthSignIn_des4"), orange);
    };
    add(dayText, white);
    // Kind 4 says nothing about VIP by itself, so this branch compares the levels again to choose
    // between the two wordings. A day with no VIP bonus gets neither.
    if (kind == 4) {
        add("(", white);
        add(lang("panel_monthSignIn_des8"), white);
        // Days still to go, counted from the last signed day: with 4 signed, day 7 shows 3.
        add(std::to_string(day.index - st().yqDay), orange);
        add(lang("alert_firstcharge_txt_6"), white);
        add(")", white);
        if (day.vip != 0 && day.vip > PlayerOptData::getViplevel()) vipParts();
        else if (day.vip != 0) reachedParts();
        return parts;
    }
    add(kind == 2 ? "(" : " (", white);
    add(lang("panel_monthSignIn_des7"), orange);
    add(")", white);
    if (kind == 2) vipParts();
    if (kind == 3) reachedParts();
    return parts;
}

// The day dialog: the day's reward under the sign-in title and line; the day that can be signed
// today is taken from it.
void openDayDialog(const MonthSignInRow& day, int kind) {
    RewardPopupActions a;
    a.title = lang("panel_monthSignIn_title");
    a.note = signLine(day, kind);
    // A later day gets no title change but also no take action, so the dialog only shows its
    // reward.
    if (kind != 4) {
        a.againCaption = lang("panel_monthSignIn_close");
        a.takeCaption = lang("panel_christmasTree_toGet");
        // The handler captures nothing and finds the day again from the tapped cell. It copies the
        // day's values before closing, so nothing of the dialog is needed afterwards. If no row is
        // at that cell any more, the dialog closes and no request goes out.
        a.take = [](const std::function<void()>& close) {
            const auto tapped = tappedSignDay();
            close();
            if (tapped) takeMonthSign(tapped->id);
        };
    }
    BagChestOpenPanel::open({{day.type, day.item, day.count}}, true, 0, std::move(a));
}

// The position is stored first because tappedDay reads it here, and the dialog's take action and
// getYQIndex read it later.
void onDayTapped(int position) {
    st().yqIndex = position;
    const MonthSignInRow* day = tappedDay();
    if (!day) return;
    const int d = st().yqDay;
    const int vip = PlayerOptData::getViplevel();
    // Signed days do nothing when tapped, except the latest one once no further day can be signed:
    // if its bonus needs a higher VIP level, the VIP prompt opens. With yqDay 5, yqAble false, day
    // 5 at VIP 3 and the player at VIP 1, it opens for level 3.
    if (day->index <= d) {
        if (day->index == d && !st().yqAble && day->vip != 0 && vip < day->vip) {
            BuyGuardPanel::open(4, day->vip);
        }
        return;
    }
    if (day->index == d + 1 && st().yqAble) {
        // For a day with a VIP 3 bonus, a player at VIP 2 gets kind 2 and one at VIP 3 gets kind
        // 3; a day without a bonus is kind 1.
        openDayDialog(*day, day->vip == 0 ? 1 : vip < day->vip ? 2 : 3);
        return;
    }
    // Also reached by day yqDay + 1 while yqAble is false, so that day is shown as one to come.
    openDayDialog(*day, 4);
}

void addItemToYQList(ActivityPanel& panel, engine::Node* grid, const std::vector<const MonthSignInRow*>& days) {
    if (!grid) return;
    // The std::any entries hold the row pointers themselves, not copies of the rows, so the table
    // rows must stay in place while the list is in use.
    auto entries = std::make_shared<std::vector<std::any>>(days.begin(), days.end());
    List::Options o = listOptions(grid, entries, "panel_monthSignInItem", fillDay);
    o.cowCount = 5;
    o.gap = 0;
    o.inertial = false;
    o.max_display = 20;
    o.item_width = 120;
    o.item_height = 140;
    // The index is used as a position counted from 1, which is what tappedDay expects.
    o.onTap = [](ListItem&, int index, float, float) {
        if (ActivityPanel::isopen()) onDayTapped(index);
    };
    auto list = List::create(o);
    panel.tabLists[6] = list;
    // From 15 signed days on, the list starts scrolled towards the month's end; at five cells a
    // row, cell 21 begins the fifth row.
    if (list && st().yqDay >= 15) list->rollListByindex(21);
}

}  // namespace

// --- the monthly sign-in ------------------------------------------------------------------------

void createYQPanel(ActivityPanel& panel) {
    const DseActivityData& record = panel.record();
    State& s = st();
    // The state has to be filled before addItemToYQList runs, since fillDay reads the signed count
    // and yqAble from it.
    panel.monthSignTake = s.yqDay = record.monthsigntake();
    panel.monthSignCanTake = s.yqAble = record.monthsign_cantake();
    // Set ahead of the view check, so the flag follows the record even when the tab's view can't
    // be loaded.
    CanUseSystem::setMonthUseFlag(s.yqAble);
    s.yqMonth = monthOf(PlayerOptData::getOldServerTime());

    engine::Node* view = panel.loadTab("panel_monthSignIn");
    if (!view) return;
    // getYQPanel returns this pointer, and onVipLevelSet uses it to tell whether the tab is up.
    panel.live.monthSignIn = view;
    engine::Node* top = at(view, "top");
    setText(top, "title", lang("panel_reward_txt_comment_title_5"));
    setText(top, "month", std::to_string(*s.yqMonth) + lang("panel_seven_day_comment_1"));
    setText(view, "des", lang("panel_monthSignIn_des"));
    setText(view, "dayV", std::to_string(s.yqDay));
    addItemToYQList(panel, at(view, "list"), MonthSignInLib::getDayListByMonth(*s.yqMonth));
    engine::Node* rules = at(top, "instruction");
    setText(rules, lang("panel_guildDesc_enter"));
    onTapWhileOpen(rules, [] { ChristmasTreeDesPanel::open(3); });
}

int getYQDay() { return st().yqDay; }
std::optional<int> getYQMonth() { return st().yqMonth; }
bool getYQAble() { return st().yqAble; }
int getYQIndex() { return st().yqIndex; }
// Null both when there is no activity panel and when the panel has no sign-in view.
engine::Node* getYQPanel() {
    ActivityPanel* p = ActivityPanel::instance();
    return p ? p->live.monthSignIn : nullptr;
}

// Gives a copy of the tapped day's values along with the current signed count, so callers hold no
// pointer into the table.
std::optional<SignDay> tappedSignDay() {
    const MonthSignInRow* day = tappedDay();
    if (!day) return std::nullopt;
    return SignDay{day->index, day->vip, day->id, st().yqDay};
}

// Takes the row's id, not the day's index in the month. The refresh flag is set before the request
// is sent, so a reply finds it in place.
void takeMonthSign(int dayRowId) {
    ActivitySystem::setRefreshFlag(99);
    SocketSender::DceMonthSignTake(dayRowId);
}

void onVipLevelSet() {
    // Without a live sign-in view there is nothing to bring up to date, so neither the flag nor
    // the request is touched.
    if (!getYQPanel()) return;
    ActivitySystem::setRefreshFlag(99);
    SocketSender::ActivityData();
}

// --- the mystery shop -----------------------------------------------------------------------------

void createSRPanel(ActivityPanel& panel) {
    engine::Node* view = panel.loadTab("panel_activity_misteryShop");
    if (!view) return;
    // Must come before showSRPieceNum and showMisteryShopTime, which reach the view through this
    // field and do nothing while it is null.
    panel.live.misteryShop = view;
    const MisteryShopData& shop = panel.record().misteryshop();
    engine::Node* box = at(view, "box");
    engine::Node* top = at(view, "top");
    engine::Node* grid = at(view, "list");

    // The title follows the first item on offer; an empty offer or an id not in the table falls
    // back to 101.
    const MisteryShopDropRow* first = shop.shoplist_size() > 0 ? MisteryShopDropLib::getDataByIndex(shop.shoplist(0).id()) : nullptr;
    setText(top, "title", lang("panel_misteryShop_" + std::to_string(first ? first->id : 101)));
    setText(view, "descr", lang("panel_misteryShop_ind"));
    setText(box, "refreshTxt", lang("panel_misteryShop_own"));
    showSRPieceNum(panel);

    engine::Node* resolve = at(box, "resolveBt");
    toolkit::setCaption(resolve, lang("panel_paper_btn_fj"));
    if (auto* b = toolkit::findWidget<engine::Button>(resolve, "btn_red"))
        panel.onClicked(b, [] {
            ShipSystem::setIsFromHSSR(true);
            ShipSystem::requestShipyard();
        });
    engine::Node* refresh = at(box, "refreshBt");
    toolkit::setCaption(refresh, lang("panel_misteryShop_refresh"));
    if (auto* b = toolkit::findWidget<engine::Button>(refresh, "btn_red"))
        panel.onClicked(b, [] {
            ActivitySystem::setRefreshFlag(11);
            SocketSender::misteryShopRefresh();
        });

    RewardCell::centred(toolkit::findWidget(view, "colorLabel"), 140, 200, 18,
                        {{lang("panel_misteryShop_color1"), kWhite},
                         {lang("panel_misteryShop_color2"), kPurple},
                         {lang("panel_misteryShop_color3"), kWhite},
                         {lang("panel_misteryShop_color4"), kOrange},
                         {lang("panel_misteryShop_color5"), kWhite},
                         {lang("panel_misteryShop_color2"), kPurple}});

    // The free refreshes: at the VIP level's cap nothing counts; else the two hours from the last.
    const VipLevelRow* vip = ViplDataLib::getDataBylevel(PlayerOptData::getViplevel());
    // A level with no table row has a cap of 0, which the test below treats as already reached, so
    // no countdown starts.
    const int cap = vip ? vip->freeRefresh : 0;
    engine::Node* time = at(box, "time");
    ActivityPanel::Countdown& countdown = panel.misteryShopCountdown;
    if (shop.freetimes() >= cap) {
        countdown = {0, false};
        setText(box, "timeV", "");
        setText(time, lang("panel_misteryShop_des"));
        if (time) time->setPositionY(212);
    } else {
        // lastfreetime is in hours, so it is multiplied to seconds in 64 bits. If the last free
        // refresh was 1800 seconds ago, 7200 - 1800 leaves 5400. The two clamps keep the result
        // between 0 and 7200, even when the server time is behind the stored hour or long past it.
        const long long elapsed = std::max<long long>(0, PlayerOptData::getOldServerTime() - shop.lastfreetime() * 3600LL);
        countdown = {static_cast<int>(std::max<long long>(0, kFreeEvery - elapsed)), true};
        showMisteryShopTime(panel, countdown.seconds);
        setText(time, lang("panel_misteryShop_time"));
        if (time) time->setPositionY(232);
    }
    setText(box, "lastV", lang("panel_misteryShop_last"));
    setText(box, "last", std::to_string(shop.freetimes()) + "/" + std::to_string(cap));

    // The cost of a refresh: a free one, else a refresh item, else diamonds.
    setText(box, "buyTxt", lang("panel_misteryShop_gem"));
    setText(box, "item", lang("panel_misteryShop_own"));
    const WarehouseItem* tokens = WarehouseOptData::getBagitemById(REFRESH_ITEM);
    const int held = tokens ? tokens->serverData.count : 0;
    setText(box, "itemV", std::to_string(held));
    // One way to pay is shown at a time. With 1 free refresh and 5 items the free count shows;
    // with 0 and 5, the items; with 0 and 0, the diamond text.
    const bool free = shop.freetimes() > 0;
    const bool items = !free && held > 0;
    for (const char* w : {"lastV", "last"}) show(at(box, w), free);
    for (const char* w : {"item", "itemSprite", "itemV"}) show(at(box, w), items);
    show(at(box, "buyTxt"), !free && !items);
    // The notice appears on the first build that finds neither items nor a free refresh after a
    // build that showed items. A build with a free refresh in between leaves the flag as it is, so
    // the notice is only put off.
    if (items) {
        st().srItemsSeen = true;
    } else if (!free && st().srItemsSeen) {
        st().srItemsSeen = false;
        GlobalSystem::toastKey("panel_misteryShop_non");
    }

    std::vector<Goods> goods;
    // k is the place in the server's list and becomes the slot sent on purchase, so the goods must
    // not be sorted or filtered without keeping it.
    for (int k = 0; k < shop.shoplist_size(); ++k) goods.push_back({shop.shoplist(k).id(), shop.shoplist(k).hasbuy(), k});
    addItemToSRList(panel, grid, goods);
    placeShop(view, box, top, grid);
    // Done after placeShop because that moves and scales the region holding the list. Using find
    // avoids adding an empty entry when no list was made.
    if (auto it = panel.tabLists.find(8); it != panel.tabLists.end() && it->second) it->second->updateBoundingBox_();
}

void showMisteryShopTime(ActivityPanel& panel, int seconds) {
    if (panel.live.misteryShop) setText(at(panel.live.misteryShop, "box"), "timeV", GlobalSystem::formatDate(seconds));
}

void showSRPieceNum(ActivityPanel& panel) {
    if (panel.live.misteryShop)
        setText(at(panel.live.misteryShop, "box"), "refreshTxtV", std::to_string(PlayerOptData::getSeniorpaper()));
}

// Clears everything at once, including srItemsSeen. The month is empty again, so taps find no day
// until createYQPanel has run.
void loadShopTabs() { st() = State{}; }

}  // namespace ActivityTabs
