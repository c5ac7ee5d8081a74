#pragma once
// The registry of time-limited events. The feature switches turn each event on and off: init
// registers one hook per event index with them, and each hook keeps that event's open flag (every
// change re-lays out the home screen's event icons). The registry answers how long each event
// still runs, counts down the new player's next-day gift, gives the event screens their period
// text, and keeps the last big-spender ranking and super-exchange data with their one-shot arm
// flags (the screen opens when the asked-for data arrives).

#include "frame/ModelManager.h"
#include "frame/TimeText.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

class DseConsumeExchangeData;
class RankPlayerList;

namespace YYActivitySystem {

// Switch indexes.
inline constexpr int ZUANSHI = 7;               // gem recharge bonus
inline constexpr int THRANK = 8;                // big-spender ranking
inline constexpr int DHSUPER = 9;               // super exchange
inline constexpr int SEVENDAY = 10;             // seven-day exchange
inline constexpr int TANBAO = 11;               // treasure hunt
inline constexpr int XIAOFEIFANLI = 12;         // spending rebate
inline constexpr int XIANSHIZHANJIAN = 13;      // limited-time warship draw
inline constexpr int ZHUANPAN = 14;             // recharge lucky wheel
inline constexpr int ACTIVITY11 = 15;           // 11.11 promotion
inline constexpr int LUCKGIRL = 16;             // lucky goddess draw
inline constexpr int CHRISTMAS_TREE = 18;       // Christmas wish tree
inline constexpr int CHRISTMAS_TREATURE = 19;   // Christmas treasure
inline constexpr int ZHAOCAIMAO = 20;           // lucky cat
inline constexpr int PAY_SHIP_MODEL = 21;       // ship-model recharge event
inline constexpr int RED_BAG = 25;              // red envelopes
inline constexpr int DENGLUFANPAI = 26;         // login card flip
inline constexpr int BAOXIANGDH = 27;           // chest-points exchange
inline constexpr int RECHARGE_EVERYDAY = 28;    // no hook: its countdown reads the record directly
inline constexpr int VALENTINES_DAY = 30;       // Valentine gift event
inline constexpr int LAOHUJI = 31;              // slot machine
inline constexpr int LIMIT_CAPTAIN = 32;        // limited-time captain draw

// Every index with a hook, in registration order.
inline constexpr std::array<int, 20> INDEXES = {ZUANSHI,        THRANK,       DHSUPER,         SEVENDAY,
                                                TANBAO,         XIAOFEIFANLI, XIANSHIZHANJIAN, ZHUANPAN,
                                                ACTIVITY11,     LUCKGIRL,     CHRISTMAS_TREE,  CHRISTMAS_TREATURE,
                                                ZHAOCAIMAO,     PAY_SHIP_MODEL, RED_BAG,       DENGLUFANPAI,
                                                BAOXIANGDH,     VALENTINES_DAY, LAOHUJI,       LIMIT_CAPTAIN};

// The captain draw shows only when its event starts this long after the server's opening day.
inline constexpr long long LIMIT_CAPTAIN_DELAY = 1641600;

// Days, hours 0-23, minutes 0-59, seconds 0-59; all 0 means over.
using TimeLeft = GlobalSystem::TimeLeft;

// Module load: every flag off, nothing stored, nothing armed, no hook registered yet.
void load();
// Registers the hook of every index with the feature switches (the app's run, before start-up).
void init();

// The stored open flag of a registered index; false for any other.
bool isOpen(int index);
// The event's end less the shifted clock, split; all 0 once it has passed or without a record.
// Every remaining-time getter below is this for its index.
TimeLeft timeLeft(int index);
TimeLeft getExcessTimeById(int index);

// Flag getters, flag setters (the switch pass's online/offline) and remaining-time getters.
bool getZuanshiIsOpenFlag();
void setZuanshiIsOpenFlag(bool on);
TimeLeft getZuanshiTime();
bool getTHRankIsOpenFlag();
void setTHRankIsOpenFlag(bool on);
TimeLeft getTHRankTime();
bool getDHSuperIsOpenFlag();
void setDHSuperIsOpenFlag(bool on);
TimeLeft getDHSuperTime();
bool getSevenDayIsOpenFlag();
void setSevenDayIsOpenFlag(bool on);
TimeLeft getSevenDayTime();
bool getTanbaoIsOpenFlag();
void setTanbaoIsOpenFlag(bool on);
TimeLeft getTanbaoTime();
bool getXiaofeifanliIsOpenFlag();
void setXiaofeifanliIsOpenFlag(bool on);
TimeLeft getXiaofeifanliTime();
bool getXianshizhanjianIsOpenFlag();
void setXianshizhanjianIsOpenFlag(bool on);
TimeLeft geXianshizhanjianTime();
bool getZhuanpanIsOpenFlag();
void setZhuanpanIsOpenFlag(bool on);
TimeLeft geZhuanpanTime();
bool getActivity11IsOpenFlag();
void setActivity11IsOpenFlag(bool on);
TimeLeft getActivity11Time();
bool getLuckgirlIsOpenFlag();
void setLuckgirlIsOpenFlag(bool on);
TimeLeft getLuckgirlTime();
bool getChristmasTreeIsOpenFlag();
void setChristmasTreeIsOpenFlag(bool on);
TimeLeft getChristmasTreeTime();
bool getChristmasTreatureIsOpenFlag();
void setChristmasTreatureIsOpenFlag(bool on);
TimeLeft getChristmasTreatureTime();
bool getZhaocaimaoIsOpenFlag();
void setZhaocaimaoIsOpenFlag(bool on);
TimeLeft getZhaocaimaoTime();
bool getPayShipModelIsOpenFlag();
void setPayShipModelIsOpenFlag(bool on);
TimeLeft getPayShipModelTime();
bool getRedBagIsOpenFlag();
void setRedBagIsOpenFlag(bool on);
TimeLeft getRedBagTime();
bool getDenglufanpaiIsOpenFlag();
void setDenglufanpaiIsOpenFlag(bool on);
TimeLeft getDenglufanpaiTime();
bool getBaoxiangDHIsOpenFlag();
void setBaoxiangDHIsOpenFlag(bool on);
TimeLeft getBaoxiangDHTime();
bool getValentinesDayIsOpenFlag();
void setValentinesDayIsOpenFlag(bool on);
bool getLaohujiIsOpenFlag();
void setLaohujiIsOpenFlag(bool on);
TimeLeft getLaohujiTime();
// Online, and its start at least LIMIT_CAPTAIN_DELAY after 23:59:59 of the server's opening day
// (server zone); false without a record.
bool getLimitCaptainIsOpenFlag();
void setLimitCaptainIsOpenFlag(bool on);
TimeLeft getLimitCaptainTime();

// The next-day gift of a new player: on the raw clock, to the device's local midnight that ends
// the day (2 - registration-day count) days ahead; nothing once that count is above 2.
std::optional<TimeLeft> getNextDayTime();

// "<M>month<D>day ~ <M>month<D>day<end hour + 1>" from the device's calendar of the record's raw
// start and end; empty without a record.
std::string getActivityDateString(const ModelManager::ActivityRecord& record);
std::string getActivityDateString(const std::optional<ModelManager::ActivityRecord>& record);

// The lucky draws' countdown line: "days d hours h minutes m seconds s" with the goddess's unit
// texts, numbers unpadded.
std::string drawTimeLeftText(int index);

// The parameter text with every line break removed, split at "|" (an empty text gives none).
std::vector<std::string> splitPara(const std::string& para);
// The fields of the index's record's parameters; none without a record.
std::vector<std::string> paraFields(int index);

// The big-spender ranking: armed by its HUD button after the ranking request; the reply stores
// its list, then opens the ranking screen only while armed (and disarms).
void setYYActivityMoneyRankFlag(bool armed);
bool getYYActivityMoneyRankFlag();
void openYYActivityMoneyRankPanel();
void setTHRankData(const RankPlayerList& list);
const RankPlayerList* getTHRankData();  // null before the first reply

// The super exchange, the same way with the whole DseConsumeExchangeData.
void setYYActivitySuperDHFlag(bool armed);
bool getYYActivitySuperDHFlag();
void openYYActivitySuperDHPanel();
void setDHSuperData(const DseConsumeExchangeData& data);
const DseConsumeExchangeData* getDHSuperData();  // null before the first reply

}  // namespace YYActivitySystem
