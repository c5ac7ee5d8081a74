/*
 * Draws the exchange screen and handles its taps. The constructor marks the screen open in
 * SevenDaySystem, reads the event record and builds the list, whose rows drawEntry fills from the
 * SevendayOptData entries. A claim button hands the row's id and position to SevenDaySystem; the
 * answer comes back through wind_word, which on success has Refresh redraw that one row. A row's
 * state is worked out when it is drawn, by comparing day numbers, so it keeps its look until it is
 * drawn again.
 */
#include "welfare/ActivitySystem.h"
#include "welfare/SevenDayPanel.h"

#include "channels/VipPayPanel.h"
#include "engine/Animation.h"
#include "frame/Config.h"
#include "frame/Config_LocaleText.h"
#include "frame/Constants.h"
#include "frame/GuiManager.h"
#include "frame/Toasts.h"
#include "platform/Clock.h"
#include "player/ItemsShowPanel.h"
#include "player/PlayerOptData.h"
#include "ships/ShipViews.h"
#include "timedevents/YYActivitySystem.h"
#include "toolkit/QualitySystem.h"
#include "toolkit/TouchRules.h"
#include "welfare/ActivityPanel.h"
#include "welfare/RewardCell.h"
#include "welfare/SevenDaySystem.h"
#include "welfare/SevendayOptData.h"
#include "welfare/WelfareTables.h"

#include <chrono>

using Config_LocaleText::lang;
using namespace ShipViews;
using DayEntry = SevendayOptData::Entry;
using State = SevenDayPanel::RewardState;

namespace {

constexpr long long kDay = 86400;
constexpr engine::Color3B kPaleYellow{255, 244, 157};
constexpr engine::Color3B kPaleGreen{153, 238, 159};
constexpr engine::Color3B kGrey{214, 214, 214};
constexpr engine::Color3B kOrange{255, 161, 51};
constexpr std::string_view kBtnAtlas = "panel_seven_day/panel_seven_day_btn_tx";

// Rounds towards minus infinity, where plain division rounds towards zero, so instants before 1970
// still land in the right day; b must be positive. With b = 86400, -1 gives -((1 + 86399) / 86400)
// = -1 and -86401 gives -2.
long long floorDiv(long long a, long long b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

// The calendar day of a shifted instant: the device's calendar shows the server zone's wall clock.
long long dayOf(long long t) { return floorDiv(t + platform::clock().utcOffsetSeconds(t), kDay); }

// The taken flag is tested first, so a taken reward never turns into an expired one. With today =
// 100, an untaken reward of day 99 is Expired, of day 100 Today and of day 101 Future.
State stateOf(bool taken, long long day, long long today) {
    if (taken) return State::Taken;
    if (day < today) return State::Expired;
    return day == today ? State::Today : State::Future;
}

// One reward column: its stamps and button from the state.
void setColumn(engine::Node* row, const char* btnName, const char* takenName, const char* expiredName, State s) {
    engine::Node* taken = at(row, takenName);
    engine::Node* expired = at(row, expiredName);
    engine::Node* btn = at(row, btnName);
    // Both stamps get their caption and tilt whatever the state; the visibility set below decides
    // which one is seen.
    for (auto [stamp, key] : {std::pair{taken, "panel_seven_day_lingqu"}, std::pair{expired, "panel_seven_day_guoqi"}}) {
        if (!stamp) continue;
        setText(stamp, "txt_name", lang(key));
        stamp->setRotation(-15);
    }
    show(taken, s == State::Taken);
    show(expired, s == State::Expired);
    // A future reward shows its button too, but disabled; in the two other states a stamp stands
    // in its place.
    show(btn, s == State::Today || s == State::Future);
    if (auto* red = toolkit::findWidget<engine::Button>(btn, "btn_red")) red->setEnabled(s == State::Today);
}

// A reward's picture, name and count; a tap on the picture shows the item.
void setReward(engine::Node* row, const char* imgName, const char* nameName, const char* countName, int item,
               int count) {
    engine::Node* img = at(row, imgName);
    const auto d = ActivityPanel::getItemByData(Constants::DROP_TYPE_ITEM, item, count);
    // Without a descriptor the picture and name stay as they were, while the count and the tap are
    // still set.
    if (d) {
        RewardCell::putPicture(img, *d);
        if (auto* name = dynamic_cast<engine::Label*>(at(row, nameName))) {
            name->setString(d->name);
            name->setColor(QualitySystem::getColorByQuality(d->quality).value_or(kWhite));
        }
    }
    setText(at(row, countName), std::to_string(count));
    // Item and count are captured by value, so the handler does not depend on the table row or the
    // entry.
    toolkit::onTapped(img, [item, count] {
        if (SevenDayPanel::instance())
            BagChestOpenPanel::open({{Constants::DROP_TYPE_ITEM, item, count}}, false, 0,
                                    RewardPopupActions::titled(lang("panel_monthSignIn_tit2")));
    });
}

// Fills one row: date title, both rewards, both claim buttons, then the states. The cell is left
// untouched without a screen instance, which knows the event's start, or without a table row,
// which names the rewards.
void drawEntry(LayoutLoader::Group& view, const DayEntry& e) {
    const SevenDayPanel* panel = SevenDayPanel::instance();
    if (!panel || !e.baseData) return;
    const SevendaysexchangeRow& row = *e.baseData;
    const long long day = panel->dayOfEntry(e.index);
    // The day number counts from 1970-01-01, as sys_days does, so it converts directly: 19723 is 1
    // January 2024.
    const std::chrono::year_month_day date{std::chrono::sys_days{std::chrono::days{day}}};
    setText(&view, "title_noraml_name",
            std::to_string(static_cast<unsigned>(date.month())) + lang("panel_seven_day_comment_1") +
                std::to_string(static_cast<unsigned>(date.day())) + lang("panel_seven_day_comment_2") +
                lang("panel_seven_day_comment_8"));
    setText(&view, "title_vip_name",
            lang("panel_seven_day_comment_5") + std::to_string(row.viplevel) + lang("panel_seven_day_comment_9"));
    setReward(&view, "item_img", "normal_name", "normal_count", row.itemid, row.itemcount);
    setReward(&view, "vip_item_img", "vip_name", "vip_count", row.vipitemid, row.vipitemcount);
    show(at(&view, "vip_img"), false);
    show(at(&view, "number_img"), false);
    // The event tab's single claim button of the shared row; this screen claims each reward apart.
    show(at(&view, "btn"), false);
    // Copied into plain ints because the click handlers outlive this call, while the entry sits in
    // a vector whose contents processData replaces.
    const int id = row.id, position = e.index;
    for (auto [group, vip] : {std::pair{"btn_normal", false}, std::pair{"btn_vip", true}}) {
        engine::Node* btn = at(&view, group);
        setText(btn, "txt_name", lang("panel_seven_day_btn_normal"));
        auto* red = toolkit::findWidget<engine::Button>(btn, "btn_red");
        if (!red) continue;
        red->setDisabledImage("#The-gray-button_03.png");
        // A copy of the binding: clang before 16 cannot capture a structured binding.
        red->onClicked([id, position, vip = vip](engine::Button&) {
            if (!SevenDayPanel::instance()) return;
            vip ? SevenDaySystem::VipGet(id, position) : SevenDaySystem::NormalGet(id, position);
        });
    }
    // Both rewards share the row's day but each has its own taken flag, so one can be taken while
    // the other is still open to claim.
    const long long now = SevenDayPanel::today();
    setColumn(&view, "btn_normal", "lingqu", "guoqi", stateOf(e.serverData.recvcommon(), day, now));
    setColumn(&view, "btn_vip", "vip_lingqu", "vip_guoqi", stateOf(e.serverData.recvvip(), day, now));
}

}  // namespace

SevenDayPanel::SevenDayPanel(bool flag)
    : SinglePanel(flag ? LAYOUT_YD : LAYOUT, 0,
                {"panel_money_rank/panel_money_rank", "panel_ships_detail_b/panel_ships_detail_b",
                 "panel_vip_introduce/panel_vip_introduce", "main_world_rank/main_world_rank",
                 "paper_ship_item/paper_ship_item", "shop_goods/shop_goods", "panel_seven_day/panel_seven_day"}) {
    // From here until closing() clears the flag, OpenPanel sends no request.
    SevenDaySystem::setOpen(true);
    // Has to be read before the comment text and the list are built, since both use the event's
    // dates.
    m_record = ModelManager::getModelDataByID(YYActivitySystem::SEVENDAY);

    onClicked(need<engine::Button>("close"), [this] { onCloseBtnClicked(); });
    engine::Node* vip = need("btn");
    if (auto* caption = toolkit::findWidget<engine::Label>(vip, "txt_name")) {
        caption->setString(lang(PlayerOptData::getViplevel() > 0 ? "panel_seven_day_btn_up_vip" : "panel_seven_day_btn_vip"));
        caption->setColor(kPaleYellow);
    }
    auto* vipBtn = toolkit::findWidget<engine::Button>(vip, "btn");
    onClicked(vipBtn, [this] { onVipBtnClicked(); });
    if (flag && vipBtn) {
        // The atlas is added before the animation that is created from its frame names.
        GuiManager::addResource({std::string(Config::UI_PATH) + std::string(kBtnAtlas)});
        // Its frames are named after the atlas: "<atlas>_1" to "<atlas>_34".
        const std::string frames = std::string(kBtnAtlas.substr(kBtnAtlas.find('/') + 1)) + "_";
        // The prefix is the atlas path after its slash, so the first name is
        // panel_seven_day_btn_tx_1; 34 frames over 34 / 30 seconds make 30 a second.
        auto anim = engine::FrameAnimation::create(frames, 1, 34, 34.0 / 30, engine::FrameAnimation::Mode::Forever);
        anim->setPosition(vipBtn->contentSize().width / 2, vipBtn->contentSize().height / 2);
        anim->setName("btn_tx");
        vipBtn->addChild(anim, -1);
    }
    // Without a record the first run is an empty string and the other four still show.
    RewardCell::centred(need("comment"), 370, 40, 16,
                        {{m_record ? YYActivitySystem::getActivityDateString(*m_record) : std::string(), kPaleGreen},
                         {lang("panel_seven_day_comment_4"), kGrey},
                         {lang("panel_seven_day_comment_5"), kOrange},
                         {lang("panel_seven_day_comment_6"), kGrey},
                         {lang("panel_seven_day_comment_7"), kOrange}});
    addItemToList();
    // Today's place in the list, counted from 1 like Entry::index: with the event starting on day
    // 100 and today being 102, it is 102 - 100 + 1 = 3. Before the event it is 0 or less and the
    // list is not scrolled.
    const long long position = today() - dayOfEntry(1) + 1;
    if (m_list && position > 0) m_list->rollListByindex(static_cast<int>(position));
}

long long SevenDayPanel::dayOfEntry(int position) const {
    // Without the event's record the first day is taken as today.
    const long long start = m_record ? m_record->startTime : PlayerOptData::getServerTime();
    // Positions count from 1, so entry 1 falls on the start day itself and entry 3 two days later.
    // The days are added to the instant before dayOf applies the zone offset.
    return dayOf(start + kDay * (position - 1));
}

// Computed afresh on each call, so a row drawn after the calendar day changes gets its new state.
long long SevenDayPanel::today() { return dayOf(PlayerOptData::getServerTime()); }

void SevenDayPanel::addItemToList() {
    engine::Node* container = need("list");
    // Without the container m_list stays null, which the constructor and Refresh both test for.
    if (!container) return;
    sizeListRegion(container);
    List::Options o = RewardCell::rowList(container, ROW, {ROW_WIDTH, ROW_HEIGHT}, 3,
                                          [](LayoutLoader::Group& view, const std::any& rec, int) {
                                              // The pointer form of any_cast gives null for a
                                              // record of another type instead of throwing, so
                                              // such a cell is simply not filled.
                                              if (const auto* e = std::any_cast<const DayEntry*>(&rec)) drawEntry(view, **e);
                                          });
    o.gap = 10;
    // The function returns the address of one static vector, which stays the same when processData
    // moves new contents into it.
    listEntryPointers(o, [] { return &SevendayOptData::GetSevendayData(); });
    m_list = List::create(o);
}

void SevenDayPanel::Refresh() {
    SevenDayPanel* p = instance();
    if (!p || !p->m_list) return;
    // The answer handler passes on only a result code, so the row is found through the position
    // stored when the claim was sent. Where the list has no item at that position, nothing is
    // redrawn.
    const int position = SevenDaySystem::itemIndex();
    if (p->m_list->getItemAt(position)) p->m_list->updateItemAt(position);
}

// Result 0 is success and shows message 9. Codes 1 to 7 have a message each and any other value,
// negative ones included, shows message 8: 3 gives "panel_seven_day_wind_word_3", while 12 and -1
// both give "panel_seven_day_wind_word_8".
void SevenDayPanel::wind_word(int res) {
    if (res == 0) {
        Refresh();
        GlobalSystem::toastKey("panel_seven_day_wind_word_9");
        return;
    }
    GlobalSystem::toastKey(res >= 1 && res <= 7 ? "panel_seven_day_wind_word_" + std::to_string(res)
                                                : std::string("panel_seven_day_wind_word_8"));
}

void SevenDayPanel::onVipBtnClicked() {
    // Nothing of this object is used after closePanel, so the order holds even if closing releases
    // the screen.
    closePanel();
    VipPayPanel::open();
}

void SevenDayPanel::closing() {
    // Without this OpenPanel would go on returning early and the screen could not be asked for
    // again.
    SevenDaySystem::setOpen(false);
    dropList(m_list, getChild("list"));
}
