/*
 * Runs the limited-time captain draw: the event screen, the state behind it, its two requests and
 * their answers. openFromHome raises a flag and asks for the ranking and the event data; the data
 * answer stores the figures and then either opens the screen or, with the flag down, redraws it. A
 * draw goes out through buyLimitCaptain and its answer ends in the result card or a toast. The
 * state lives outside the panel, so it outlasts closing, and load must run first because it hooks
 * up the handlers, the ranking route and the tick.
 */
#include "luckydraws/LimitCaptainPanel.h"

#include "captains/CaptainTables.h"
#include "captains/JianZhangSystem.h"
#include "engine/Animation.h"
#include "frame/ColorLabel.h"
#include "frame/Config.h"
#include "frame/Config_LocaleText.h"
#include "frame/MainSystem.h"
#include "frame/Convert.h"
#include "frame/FileManager.h"
#include "frame/GuiManager.h"
#include "frame/TimeText.h"
#include "frame/Toasts.h"
#include "luckydraws/CaptainActivityDataLib.h"
#include "luckydraws/LimitCaptainDetailPanel.h"
#include "luckydraws/LimitCaptainGetPanel.h"
#include "net/BasicWatcher.h"
#include "net/PacketIds.h"
#include "net/RankLists.h"
#include "net/SocketSender.h"
#include "platform/Log.h"
#include "player/PlayerOptData.h"
#include "ships/ShipViews.h"
#include "timedevents/YYActivitySystem.h"
#include "toolkit/Amount.h"
#include "toolkit/LoadingFrame.h"
#include "welfare/ActivitySystem.h"
#include "welfare/RewardCell.h"

#include "common.pb.h"
#include "luckydraws.pb.h"

using Config_LocaleText::lang;
using namespace ShipViews;

namespace {

constexpr engine::Color3B kHighlight{255, 204, 0};

// Shared by the static methods and the result card, which reads cost, rank and total through the
// getters. needOpen separates a data answer that should open the screen from one that should just
// redraw it.
struct State {
    bool needOpen = false;
    int rank = 0, total = 0, lastFree = 0;
    std::vector<TanbaoItemCell::Entry> ranks;
    std::string cost;
};
State& st() {
    static State s;
    return s;
}

// Gives the activity's parameter fields: index 0 is the captain id and index 3 the price of a paid
// draw. The list is empty without a record, so check its size before indexing.
std::vector<std::string> para() {
    const auto record = ModelManager::getModelDataByID(YYActivitySystem::LIMIT_CAPTAIN);
    return record ? YYActivitySystem::splitPara(record->para) : std::vector<std::string>{};
}

}  // namespace

void LimitCaptainPanel::load() {
    SinglePanel::load();
    // Drops the flag, figures, ranking and price of an earlier load before the handlers are set
    // again.
    st() = State{};
    registerLimitCaptainHandlers();
    MainSystem::setTickRow("LimitCaptainPanel.secondFresh", [] { secondFresh(); });
    // Stores the ranking without redrawing; the screen's list reads it through getRankData.
    RankLists::setRoute(RankLists::LIMITED_CAPTAIN, [](const DseRankList& reply) {
        setRankData(TanbaoItemCell::entriesOf(reply.data()));
    });
}

void LimitCaptainPanel::openFromHome() {
    // Raised before the requests go out, so the data answer finds it set.
    setNeedOpen(true);
    SocketSender::GetRankList(RankLists::LIMITED_CAPTAIN, 0);
    SocketSender::getLimitCaptainData();
}

void LimitCaptainPanel::setNeedOpen(bool on) { st().needOpen = on; }
bool LimitCaptainPanel::getNeedOpen() { return st().needOpen; }
// Takes the three figures of a data answer together; lastFreeTime is the start of the wait that
// freeWait measures.
void LimitCaptainPanel::setValue(int rank, int totalScore, int lastFreeTime) {
    st().rank = rank, st().total = totalScore, st().lastFree = lastFreeTime;
}
void LimitCaptainPanel::setRankData(std::vector<TanbaoItemCell::Entry> list) { st().ranks = std::move(list); }
const std::vector<TanbaoItemCell::Entry>& LimitCaptainPanel::getRankData() { return st().ranks; }
std::string LimitCaptainPanel::getCost() { return st().cost; }
int LimitCaptainPanel::getRank() { return st().rank; }
int LimitCaptainPanel::getTotalScore() { return st().total; }
int LimitCaptainPanel::lastFreeTime() { return st().lastFree; }
// The time left until the next free draw: the end of the interval less the server's time. It is
// zero or negative once the draw is free, so 5 past the end gives -5.
long long LimitCaptainPanel::freeWait() { return st().lastFree + FREE_INTERVAL - PlayerOptData::getOldServerTime(); }
// A wait of exactly 0 already counts as free. The result is 1 or 0, so free draws do not pile up
// however long the player stays away.
int LimitCaptainPanel::freeCount() { return freeWait() <= 0 ? 1 : 0; }

LimitCaptainPanel::LimitCaptainPanel()
    : SinglePanel(LAYOUT, 0,
                {"panel_jianzhang/jianzhang_bg", "panel_jianzhang/jianzhang_guojia", "panel_jianzhang/panel_jianzhang_person",
                 "panel_jianzhang/panel_jianzhang_person_2", "panel_xianshizhanjian/panel_xianshizhanjian",
                 "w_tanbao_xiangqing/w_tanbao_xiangqing", "w_tanbao/w_tanbao", "marine_item/marine_item",
                 "panel_limitCaptain/panel_limitCaptainEffect"}) {
    const auto record = ModelManager::getModelDataByID(YYActivitySystem::LIMIT_CAPTAIN);
    const auto fields = para();
    // The price sits in the fourth field, so a shorter list gives an empty text. It is stored
    // here, while the screen is built, and the result card later takes it from getCost.
    st().cost = fields.size() >= 4 ? fields[3] : "";
    const int captainId = fields.empty() ? 0 : Convert::intOr(fields[0]);
    // Null when the table has no row for this captain; the title picture is then left out and
    // comment_2 stays blank.
    const CaptainActivityRow* event = captainActivityDataLib::getDataByCaptainID(captainId);

    onClicked(need<engine::Button>("close"), [this] { closePanel(); });
    if (engine::Node* word = need("wordSprite")) {
        // Emptied before the event row is tested, so the layout's own children go even when there
        // is no picture to put in.
        word->removeAllChildren();
        if (event) {
            auto img = FileManager::loadImg("#" + event->titleicon);
            sizePlaceholder(img.get(), {300, 60});
            word->addChild(img.sprite);
        }
    }
    setText(need("right_title"), lang("panel_xianshizhanjian_right_title"));
    setText(need("bottom_comment"), lang("panel_xianshizhanjian_right_bottom"));
    engine::Node* desc = need("btn_desc");
    setText(desc, "txt_name", lang("panel_xianshizhanjian_left_btn_desc"));
    onClicked(toolkit::findWidget<engine::Button>(desc, "btn_yello"), [] { LimitCaptainDetailPanel::open(); });
    RewardCell::centred(need("activity_time"), 560, 30, 18,
                          {{lang("panel_tanbao_comment_1"), kWhite},
                           {record ? YYActivitySystem::getActivityDateString(*record) : "", {102, 255, 102}}});
    setText(need("title"), lang("panel_limit_captain_txt_1"));
    setText(need("comment_1"), lang("panel_limit_captain_txt_2"));
    setText(need("comment_2"), event ? event->name : "");
    setText(need("limitWord"), lang("panel_limit_captain_txt_6", LEVEL));
    engine::Node* left = need("left");
    RewardCell::centred(at(left, "left_title"), 330, 30, 18,
                          {{lang("panel_limit_captain_txt_3"), kWhite},
                           {lang("panel_limit_captain_txt_4"), kHighlight},
                           {lang("panel_limit_captain_txt_5"), kWhite}});
    engine::Node* blue = at(left, "blue");
    setText(blue, "txt_name", lang("panel_xianshizhanjian_left_btn_blue"));
    // Blue asks for mode 1, the draw that the countdown beside it belongs to. The wait is not
    // tested here; a refusal comes back as a result code and is shown by Wind_Words.
    onClicked(toolkit::findWidget<engine::Button>(blue, "btn"), [] { SocketSender::buyLimitCaptain(1); });
    engine::Node* red = at(left, "red");
    setText(red, "txt_name", lang("panel_xianshizhanjian_left_btn_red"));
    setText(at(red, "price"), st().cost);
    // Red asks for mode 2, the draw at the price shown on the button.
    onClicked(toolkit::findWidget<engine::Button>(red, "btn"), [] { SocketSender::buyLimitCaptain(2); });
    for (int i = 1; i <= 3; ++i)
        setText(at(left, "comment_" + std::to_string(i)), lang("panel_xianshizhanjian_left_comment_" + std::to_string(i)));

    engine::Node* card = at(left, "captain");
    if (card) card->setScale(0.8f);
    // Without a captain row the name, type, portrait, flag and light are skipped and the card
    // keeps what the layout gave it.
    if (const CaptainRow* c = CaptainDataLib::getDataBtId(captainId)) {
        setText(card, "name", c->name);
        const auto types = JianZhangSystem::getEquipList(c->goodat);
        // The second part of the equipment result is optional; when absent, the label ends after
        // its fixed text.
        setText(card, "type", lang("panel_jianzhang_hecheng_comment_2") + types.second.value_or(""));
        auto head = FileManager::loadImg("#" + c->picture);
        sizePlaceholder(head.get(), {200, 260});
        replaceIn(at(card, "head"), head.sprite);
        // A country without a background leaves the layout's flag place untouched.
        if (auto flag = JianZhangSystem::GetCountryBG_Big(c->country)) {
            auto f = FileManager::loadImg(*flag);
            sizePlaceholder(f.get(), {60, 40});
            replaceIn(at(card, "country"), f.sprite);
        }
        if (engine::Node* fx = at(card, "frameEffect")) {
            auto light = engine::FrameAnimation::create("limitCaptainLight_", 1, 20, 0.8, engine::FrameAnimation::Mode::Forever);
            light->setScale(1.25f);
            sizePlaceholder(light.get(), {150, 180});
            replaceIn(fx, light);
        }
    }
    // The level gate, read once at opening.
    const bool allowed = PlayerOptData::getLevel() >= LEVEL;
    // Exactly one pair shows: both draw buttons from LEVEL upwards, or the limit text and its
    // frame below it. Reaching the level while the screen is open changes nothing until it is
    // opened again.
    show(blue, allowed);
    show(red, allowed);
    show(need("limitWord"), !allowed);
    show(need("limitFrame"), !allowed);
    // The list is given a getter rather than a copy. The getter returns a reference into the
    // static state, which outlives the panel, so the entries it reads are those stored by
    // setRankData.
    m_list = TanbaoItemCell::makeList(need("huadong"), []() -> const std::vector<TanbaoItemCell::Entry>& { return getRankData(); },
                                      2, "panel_xianshizhanjian_right_count");
    Refresh();
}

void LimitCaptainPanel::drawValues() {
    engine::Node* left = getChild("left");
    // Rank 0 stands for having no rank and shows a text in place of the number.
    setText(at(left, "value_1"), st().rank == 0 ? lang("panel_xianshizhanjian_left_comment_4") : std::to_string(st().rank));
    setText(at(left, "value_2"), std::to_string(st().total));
    Amount::set(at(left, "value_3"), std::to_string(PlayerOptData::getCash()));
}

// Can be called whether or not the screen is open. The figures are drawn before the list is
// tested, so they are updated even when there is no list.
void LimitCaptainPanel::Refresh() {
    LimitCaptainPanel* p = instance();
    if (!p) return;
    p->drawValues();
    if (!p->m_list) return;
    // A long ranking keeps its scroll position; a short one starts again from the top.
    if (st().ranks.size() > 10) p->m_list->updateCurrentItems();
    else p->m_list->reset();
}

// Run by the tick row set in load, which keeps running while the screen is closed; hence the early
// return without an instance.
void LimitCaptainPanel::secondFresh() {
    LimitCaptainPanel* p = instance();
    if (!p) return;
    engine::Node* holder = at(at(p->getChild("left"), "blue"), "today_last");
    if (!holder) return;
    const int count = freeCount();
    std::vector<std::pair<std::string, engine::Color3B>> runs;
    // A free draw shows the number 1 between two texts. Otherwise the remaining wait comes first,
    // highlighted, followed by its text, and each tick rebuilds the line so that the time counts
    // down.
    if (count == 1)
        runs = {{lang("panel_xianshizhanjian_left_freeTimes_1"), kWhite}, {"1", kHighlight},
                {lang("panel_xianshizhanjian_left_freeTimes_2"), kWhite}};
    else
        runs = {{GlobalSystem::formatDate(freeWait()), kHighlight}, {lang("panel_xianshizhanjian_left_freeTimes_3"), kWhite}};
    RewardCell::centred(holder, 220, 30, 18, runs);
    p->m_lastCount = count;
}

void LimitCaptainPanel::closing() {
    dropList(m_list);
}

void LimitCaptainPanel::registerLimitCaptainHandlers() {
    BasicWatcher::setHandler(ID_DseLimitCaptainData, [](google::protobuf::Message& m) {
        const auto* msg = as<DseLimitCaptainData>(m);
        if (!msg) return;
        // Hidden before the result is tested, so a refused request also releases the overlay that
        // getLimitCaptainData put up.
        LoadingFrame_NoImg_Hide();
        if (msg->res() != 0) return GlobalSystem::toastKey("panel_zhaocaimao_txt_wind_3");
        // Stored before opening or refreshing, since drawValues reads rank and total from the
        // state.
        setValue(msg->rank(), msg->totalscore(), msg->lastfreetime());
        if (getNeedOpen()) {
            // Lowered before opening, so the next data answer redraws the screen instead of
            // opening it again.
            setNeedOpen(false);
            open();
        } else {
            Refresh();
        }
    });
    BasicWatcher::setHandler(ID_DseLimitCaptain, [](google::protobuf::Message& m) {
        const auto* msg = as<DseLimitCaptain>(m);
        if (!msg) return;
        LoadingFrame_NoImg_Hide();
        platform::Log::writef("{} {}", msg->GetTypeName(), msg->ShortDebugString());
        // A refused draw ends here with its toast, and a result card already open keeps the
        // previous draw.
        if (msg->res() != 0) return LimitCaptainGetPanel::Wind_Words(msg->res());
        // The card shows one draw, so the first entry of each list is used. The size tests keep an
        // empty list from being indexed: a missing captain or piece becomes 0 and a missing owned
        // mark becomes false.
        LimitCaptainGetPanel::show(msg->captainlist_size() > 0 ? msg->captainlist(0) : 0,
                                   msg->ishave_size() > 0 && msg->ishave(0),
                                   msg->captainpiecelist_size() > 0 ? msg->captainpiecelist(0) : 0, msg->score());
    });
}

namespace SocketSender {

void getLimitCaptainData() {
    send(prototype<::DceLimitCaptainData>(ID_DceLimitCaptainData));
    overlay(Overlay::Mode1);
}

void buyLimitCaptain(int mode) {
    // Tested here as well as by hiding the screen's buttons, because the result card's repeat
    // button calls this too. Returning before the overlay matters: no request goes out, so no
    // answer would come to take it down.
    if (PlayerOptData::getLevel() < LimitCaptainPanel::LEVEL)
        return GlobalSystem::toastKey("panel_limit_captain_txt_6", LimitCaptainPanel::LEVEL);
    if (auto* m = prototype<::DceLimitCaptain>(ID_DceLimitCaptain)) {
        m->set_mode(mode);
        send(m);
    }
    overlay(Overlay::Mode1);
}

}  // namespace SocketSender
