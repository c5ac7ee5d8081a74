/*
 * Keeps the open state of time-limited events and answers questions about their timing. One State
 * object, reached through st(), holds the open flags, the arm flags and the last replies; load
 * empties it and sets the reply handlers, then init creates the flags and registers the hooks. The
 * hooks write flags through setFlag, and readers go through isOpen. Remaining times are not
 * stored: each call works them out from the ModelManager record and the clock. A reply is stored
 * before its screen opens, so the screen can read it from here.
 */
#include "timedevents/YYActivitySystem.h"

#include "frame/Config_LocaleText.h"
#include "frame/EventDefines.h"
#include "frame/EventManager.h"
#include "frame/TimeText.h"
#include "net/BasicWatcher.h"
#include "net/PacketIds.h"
#include "net/RankLists.h"
#include "platform/Log.h"
#include "platform/Clock.h"
#include "player/PlayerOptData.h"
#include "timedevents/MoneyRankPanel.h"
#include "timedevents/SuperDHPanel.h"

#include "common.pb.h"
#include "timedevents.pb.h"

#include <map>
#include <memory>

namespace YYActivitySystem {

namespace {

struct State {
    std::map<int, bool> flags;
    bool rankArmed = false;
    bool superArmed = false;
    std::optional<RankPlayerList> rank;
    std::optional<DseConsumeExchangeData> super;
};

State& st() {
    static State s;
    return s;
}

bool registered(int index) {
    for (int i : INDEXES)
        if (i == index) return true;
    return false;
}

// The flag is written before the event goes out, so listeners that ask isOpen see the new value.
// The event is sent on each call, even when the value stays the same.
void setFlag(int index, bool on) {
    st().flags[index] = on;
    EventManager::dispatchGameEvent(EventDefines::EVENT_YY_ACTIVITY_FLAG);
}

// The switch pass compares with the stored flag itself: the captain draw's start rule is the HUD's
// reading, so an event on by the server but held back by that rule is set once, not every pass.
class OpenFlag : public ModelManager::Model {
public:
    explicit OpenFlag(int index) : m_index(index) {}
    bool isOnline() const override { return isOpen(m_index); }
    void online(bool on) override { setFlag(m_index, on); }
    // Both hooks store the value they are handed; offline does not force false by itself.
    void offline(bool on) override { setFlag(m_index, on); }

private:
    int m_index;
};

// The calendar of a moment on the device.
std::tm deviceTime(long long t) { return GlobalSystem::serverWallTime(t + GlobalSystem::deviceOffset(t), 0); }

TimeLeft split(long long left) {
    TimeLeft t;
    if (left <= 0) return t;
    // Each unit is taken from the remainder of the larger one: 93784 seconds give 1 day, 2 hours,
    // 3 minutes and 4 seconds.
    t.days = left / 86400;
    t.hours = left % 86400 / 3600;
    t.minutes = left % 3600 / 60;
    t.seconds = left % 60;
    return t;
}

}  // namespace

void load() {
    // Replacing the whole state drops the stored replies too, so pointers from getTHRankData and
    // getDHSuperData must not be kept across a load.
    st() = State{};
    // The big-spender ranking's list and the super exchange's data: stored first, then the
    // screen opens if its button asked.
    RankLists::setRoute(RankLists::BIG_SPENDER, [](const DseRankList& reply) {
        setTHRankData(reply.data());
        openYYActivityMoneyRankPanel();
    });
    BasicWatcher::setHandler(ID_DseConsumeExchangeData, [](google::protobuf::Message& m) {
        const auto* msg = as<DseConsumeExchangeData>(m);
        if (!msg) return;
        platform::Log::writef("{} {}", msg->GetTypeName(), msg->ShortDebugString());
        setDHSuperData(*msg);
        openYYActivitySuperDHPanel();
    });
}

void init() {
    for (int index : INDEXES) {
        // try_emplace leaves an existing flag alone, so a repeated init does not close an open
        // event.
        st().flags.try_emplace(index, false);
        ModelManager::registerModel(index, std::make_shared<OpenFlag>(index));
    }
}

// The check against INDEXES comes first: a flag stored for an unlisted index still reads as
// closed.
bool isOpen(int index) {
    if (!registered(index)) return false;
    auto it = st().flags.find(index);
    return it != st().flags.end() && it->second;
}

TimeLeft timeLeft(int index) {
    const auto record = ModelManager::getModelDataByID(index);
    if (!record) return {};
    // endTime is paired with getServerTime, the shifted clock; the raw getOldServerTime would move
    // the countdown by the shift.
    return split(record->endTime - PlayerOptData::getServerTime());
}

TimeLeft getExcessTimeById(int index) { return timeLeft(index); }

// The named accessors below bind one index each to isOpen, setFlag or timeLeft;
// getLimitCaptainIsOpenFlag alone adds a rule of its own. A new event also needs its index in
// INDEXES, or its getter stays false.
bool getZuanshiIsOpenFlag() { return isOpen(ZUANSHI); }
void setZuanshiIsOpenFlag(bool on) { setFlag(ZUANSHI, on); }
TimeLeft getZuanshiTime() { return timeLeft(ZUANSHI); }
bool getTHRankIsOpenFlag() { return isOpen(THRANK); }
void setTHRankIsOpenFlag(bool on) { setFlag(THRANK, on); }
TimeLeft getTHRankTime() { return timeLeft(THRANK); }
bool getDHSuperIsOpenFlag() { return isOpen(DHSUPER); }
void setDHSuperIsOpenFlag(bool on) { setFlag(DHSUPER, on); }
TimeLeft getDHSuperTime() { return timeLeft(DHSUPER); }
bool getSevenDayIsOpenFlag() { return isOpen(SEVENDAY); }
void setSevenDayIsOpenFlag(bool on) { setFlag(SEVENDAY, on); }
TimeLeft getSevenDayTime() { return timeLeft(SEVENDAY); }
bool getTanbaoIsOpenFlag() { return isOpen(TANBAO); }
void setTanbaoIsOpenFlag(bool on) { setFlag(TANBAO, on); }
TimeLeft getTanbaoTime() { return timeLeft(TANBAO); }
bool getXiaofeifanliIsOpenFlag() { return isOpen(XIAOFEIFANLI); }
void setXiaofeifanliIsOpenFlag(bool on) { setFlag(XIAOFEIFANLI, on); }
TimeLeft getXiaofeifanliTime() { return timeLeft(XIAOFEIFANLI); }
bool getXianshizhanjianIsOpenFlag() { return isOpen(XIANSHIZHANJIAN); }
void setXianshizhanjianIsOpenFlag(bool on) { setFlag(XIANSHIZHANJIAN, on); }
TimeLeft geXianshizhanjianTime() { return timeLeft(XIANSHIZHANJIAN); }
bool getZhuanpanIsOpenFlag() { return isOpen(ZHUANPAN); }
void setZhuanpanIsOpenFlag(bool on) { setFlag(ZHUANPAN, on); }
TimeLeft geZhuanpanTime() { return timeLeft(ZHUANPAN); }
bool getActivity11IsOpenFlag() { return isOpen(ACTIVITY11); }
void setActivity11IsOpenFlag(bool on) { setFlag(ACTIVITY11, on); }
TimeLeft getActivity11Time() { return timeLeft(ACTIVITY11); }
bool getLuckgirlIsOpenFlag() { return isOpen(LUCKGIRL); }
void setLuckgirlIsOpenFlag(bool on) { setFlag(LUCKGIRL, on); }
TimeLeft getLuckgirlTime() { return timeLeft(LUCKGIRL); }
bool getChristmasTreeIsOpenFlag() { return isOpen(CHRISTMAS_TREE); }
void setChristmasTreeIsOpenFlag(bool on) { setFlag(CHRISTMAS_TREE, on); }
TimeLeft getChristmasTreeTime() { return timeLeft(CHRISTMAS_TREE); }
bool getChristmasTreatureIsOpenFlag() { return isOpen(CHRISTMAS_TREATURE); }
void setChristmasTreatureIsOpenFlag(bool on) { setFlag(CHRISTMAS_TREATURE, on); }
TimeLeft getChristmasTreatureTime() { return timeLeft(CHRISTMAS_TREATURE); }
bool getZhaocaimaoIsOpenFlag() { return isOpen(ZHAOCAIMAO); }
void setZhaocaimaoIsOpenFlag(bool on) { setFlag(ZHAOCAIMAO, on); }
TimeLeft getZhaocaimaoTime() { return timeLeft(ZHAOCAIMAO); }
bool getPayShipModelIsOpenFlag() { return isOpen(PAY_SHIP_MODEL); }
void setPayShipModelIsOpenFlag(bool on) { setFlag(PAY_SHIP_MODEL, on); }
TimeLeft getPayShipModelTime() { return timeLeft(PAY_SHIP_MODEL); }
bool getRedBagIsOpenFlag() { return isOpen(RED_BAG); }
void setRedBagIsOpenFlag(bool on) { setFlag(RED_BAG, on); }
TimeLeft getRedBagTime() { return timeLeft(RED_BAG); }
bool getDenglufanpaiIsOpenFlag() { return isOpen(DENGLUFANPAI); }
void setDenglufanpaiIsOpenFlag(bool on) { setFlag(DENGLUFANPAI, on); }
TimeLeft getDenglufanpaiTime() { return timeLeft(DENGLUFANPAI); }
bool getBaoxiangDHIsOpenFlag() { return isOpen(BAOXIANGDH); }
void setBaoxiangDHIsOpenFlag(bool on) { setFlag(BAOXIANGDH, on); }
TimeLeft getBaoxiangDHTime() { return timeLeft(BAOXIANGDH); }
bool getValentinesDayIsOpenFlag() { return isOpen(VALENTINES_DAY); }
void setValentinesDayIsOpenFlag(bool on) { setFlag(VALENTINES_DAY, on); }
bool getLaohujiIsOpenFlag() { return isOpen(LAOHUJI); }
void setLaohujiIsOpenFlag(bool on) { setFlag(LAOHUJI, on); }
TimeLeft getLaohujiTime() { return timeLeft(LAOHUJI); }
void setLimitCaptainIsOpenFlag(bool on) { setFlag(LIMIT_CAPTAIN, on); }
TimeLeft getLimitCaptainTime() { return timeLeft(LIMIT_CAPTAIN); }

bool getLimitCaptainIsOpenFlag() {
    if (!isOpen(LIMIT_CAPTAIN)) return false;
    const auto record = ModelManager::getModelDataByID(LIMIT_CAPTAIN);
    if (!record) return false;
    // Both instants raw: the end of the opening day in the server's zone, and the event's start.
    const long long opened = PlayerOptData::getserverstarttime();
    const std::tm wall = GlobalSystem::serverWallTime(opened, GlobalSystem::serverZone());
    // Takes the time of day off the opening instant, then adds 86399 seconds to reach 23:59:59. A
    // server opened at 10:30:00 goes back 37800 seconds to midnight, then on to the end of that
    // day.
    const long long dayEnd = opened - (wall.tm_hour * 3600 + wall.tm_min * 60 + wall.tm_sec) + 86399;
    // The delay is 19 whole days and the bound is inclusive. In the server's zone, an event
    // starting at 00:00:00 on the 20th day after the opening day passes by one second, and one
    // starting a day earlier fails.
    return record->serverStart - dayEnd >= LIMIT_CAPTAIN_DELAY;
}

std::optional<TimeLeft> getNextDayTime() {
    // A count of 1 targets the midnight that ends tomorrow, 2 the coming midnight, and 3 or more
    // gives nothing.
    const int n = 2 - PlayerOptData::getRegDayCount();
    if (n < 0) return std::nullopt;
    const long long now = PlayerOptData::getOldServerTime();
    const long long t = now + static_cast<long long>(n) * 86400;
    const long long local = t + platform::clock().utcOffsetSeconds(t);
    // Integer division cuts toward zero, so negative local times need the second form to round
    // down: -1 belongs to day -1, not to day 0.
    const long long day = local >= 0 ? local / 86400 : -((-local + 86399) / 86400);
    // With a steady offset of 7200, a count of 2 and now at 92800, local is 100000 and day is 1,
    // so local midnight is 172800, the target 165600, and 72800 seconds remain: 20 hours, 13
    // minutes, 20 seconds.
    const long long midnightLocal = (day + 1) * 86400;
    // Back from the device's wall clock to an instant, with the offset in force at that midnight.
    const long long guess = midnightLocal - platform::clock().utcOffsetSeconds(t);
    // A clock change between t and midnight makes the two offsets differ, and this second lookup
    // corrects the first guess by that difference.
    const long long target = midnightLocal - platform::clock().utcOffsetSeconds(guess);
    return split(target - now);
}

std::string getActivityDateString(const ModelManager::ActivityRecord& record) {
    using Config_LocaleText::lang;
    const std::tm start = deviceTime(record.serverStart);
    const std::tm end = deviceTime(record.serverEnd);
    const std::string month = lang("panel_seven_day_comment_1"), day = lang("panel_seven_day_comment_2");
    // tm_mon counts from 0, hence the added 1. The end hour gains 1 as well, so an end at 23:59:59
    // reads as 24.
    return std::to_string(start.tm_mon + 1) + month + std::to_string(start.tm_mday) + day + " ~ " +
           std::to_string(end.tm_mon + 1) + month + std::to_string(end.tm_mday) + day +
           lang("panel_reward_txt_comment_oil_2_4", end.tm_hour + 1);
}

std::string getActivityDateString(const std::optional<ModelManager::ActivityRecord>& record) {
    return record ? getActivityDateString(*record) : std::string();
}

std::string drawTimeLeftText(int index) {
    using Config_LocaleText::lang;
    const TimeLeft t = timeLeft(index);
    return std::to_string(t.days) + lang("panel_luckgirl_txt_comment_19") + std::to_string(t.hours) +
           lang("panel_luckgirl_txt_comment_20") + std::to_string(t.minutes) + lang("panel_luckgirl_txt_comment_21") +
           std::to_string(t.seconds) + lang("panel_luckgirl_txt_comment_22");
}

std::vector<std::string> splitPara(const std::string& para) {
    std::string text;
    // Line breaks go before the split, so a field wrapped over two lines is joined again and a
    // text of only line breaks gives no fields.
    for (char c : para)
        if (c != '\n' && c != '\r') text += c;
    std::vector<std::string> out;
    if (text.empty()) return out;
    std::size_t start = 0;
    while (true) {
        const std::size_t bar = text.find('|', start);
        // Empty fields keep their place: "a||b|" gives a, an empty field, b and a last empty
        // field. Fields are addressed by position, so none may be dropped.
        out.push_back(text.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
        if (bar == std::string::npos) break;
        start = bar + 1;
    }
    return out;
}

std::vector<std::string> paraFields(int index) {
    const auto record = ModelManager::getModelDataByID(index);
    return record ? splitPara(record->para) : std::vector<std::string>{};
}

void setYYActivityMoneyRankFlag(bool armed) { st().rankArmed = armed; }
bool getYYActivityMoneyRankFlag() { return st().rankArmed; }

void openYYActivityMoneyRankPanel() {
    if (!st().rankArmed) return;
    // Disarmed before the screen opens, so one arming opens it once; a later reply only replaces
    // the stored list.
    st().rankArmed = false;
    MoneyRankPanel::open();
}

void setTHRankData(const RankPlayerList& list) { st().rank = list; }
const RankPlayerList* getTHRankData() { return st().rank ? &*st().rank : nullptr; }

void setYYActivitySuperDHFlag(bool armed) { st().superArmed = armed; }
bool getYYActivitySuperDHFlag() { return st().superArmed; }

void openYYActivitySuperDHPanel() {
    if (!st().superArmed) return;
    st().superArmed = false;
    SuperDHPanel::open();
}

void setDHSuperData(const DseConsumeExchangeData& data) { st().super = data; }
const DseConsumeExchangeData* getDHSuperData() { return st().super ? &*st().super : nullptr; }

}  // namespace YYActivitySystem
