/*
 * Decides when a share button may be offered, opens the share popup, hands the text to the host
 * and asks the web service for the reward. What it remembers lies in the key-value store under
 * keys that begin with the uid, so each account on a device has its own offers, dates and
 * first-share flag. showShareAlert() keeps the text that ToShare() reads later, when the popup's
 * button is tapped.
 */
#include "profile/ShareSystem.h"

#include "engine/Action.h"
#include "engine/Label.h"
#include "engine/Widgets.h"
#include "frame/Config.h"
#include "frame/Config_LocaleText.h"
#include "frame/Convert.h"
#include "frame/IODefines.h"
#include "frame/StartUp.h"
#include "frame/TimeText.h"
#include "frame/Toasts.h"
#include "platform/HostBridge.h"
#include "platform/Http.h"
#include "platform/KeyValueStore.h"
#include "player/PlayerOptData.h"
#include "profile/WebReward.h"
#include "toolkit/LoadingFrame.h"

#include <nlohmann/json.hpp>

#include <ctime>

using Config_LocaleText::lang;

namespace ShareSystem {
namespace {

namespace kv = platform::KeyValueStore;

constexpr const char* kGameTitle = "Velmora";
constexpr const char* kStorePage = "https://apps.apple.com/app/velmora";

// A static inside the function is built at the first call, so the text exists whenever other code
// first asks for it.
std::string& pending() {
    static std::string s;
    return s;
}

std::string uid() { return IODefines::values().uid; }
// For uid "77" and type 2 the key is "77day_sharetimes2".
std::string offersKey(int type) { return uid() + "day_sharetimes" + std::to_string(type); }
std::string firstShareKey() { return uid() + "first_share"; }
std::string shareDayKey() { return uid() + "shareday"; }
std::string firstGameKey() { return uid() + "FIRST_GAME_TIME"; }

long long now() { return PlayerOptData::getServerTime(); }

std::optional<long long> storedTime(const std::string& key) {
    const std::string s = kv::getString(key);
    // The store gives an empty string for a key never written; that becomes nullopt, so callers
    // can tell "no time yet" from a time.
    if (s.empty()) return std::nullopt;
    return Convert::asWhole(s);
}

// The display clock's calendar date, as the device's calendar gives it.
std::tm dateOf(long long t) {
    const std::time_t v = static_cast<std::time_t>(t);
    std::tm out{};
    localtime_r(&v, &out);
    return out;
}

// Refills the offers when the calendar date has moved on since the stored one. The first call only
// stores today: the counters are unwritten then, and needShow() reads them as full. Dates count,
// not hours, so 23:59 to 00:01 is a new day, while a clock set back refills nothing.
void dailyReset() {
    auto day = storedTime(shareDayKey());
    if (!day) {
        kv::setString(shareDayKey(), std::to_string(now()));
        day = now();
    }
    const std::tm a = dateOf(now()), b = dateOf(*day);
    // The largest unit that differs decides. From 31 January to 1 February the months differ, 1
    // against 0, so it is a new day although 1 is less than 31.
    const bool newDay = a.tm_year != b.tm_year ? a.tm_year > b.tm_year
                        : a.tm_mon != b.tm_mon ? a.tm_mon > b.tm_mon
                                               : a.tm_mday > b.tm_mday;
    if (!newDay) return;
    for (int type = 1; type <= 3; ++type) kv::setInt(offersKey(type), kOffersPerDay);
    kv::setString(shareDayKey(), std::to_string(now()));
}

void rewardCallBack(const platform::HttpResponse& r) {
    ProfileWeb::rewardReply(r, [] { kv::setBool(firstShareKey(), true); });
}

void requestShareReward() {
    const std::string url = StartUp::activeUrl("/share?") +
                            platform::Http::buildQuery(
                                {{"uid", uid()}, {"channel", std::to_string(StartUp::globals().LOGIN_CHANNEL)}});
    platform::Http::post(url, {}, "", rewardCallBack);
    LoadingFrame_Show();
    kv::setBool(firstShareKey(), true);
}

}  // namespace

void load() { pending().clear(); }

bool eligibleChannel() {
    const int c = StartUp::globals().LOGIN_CHANNEL;
    return c == StartUp::APPSTORE_SERVER || c == StartUp::QQ_IOS_SERVER || c == StartUp::WX_IOS_SERVER ||
           c == StartUp::SINA_IOS_SERVER;
}

// Not a plain query: a true result has already used up an offer, so call it once for each button
// shown. Every refusal returns before the counter is written and costs nothing. From 3 offers,
// three calls return true and leave 2, 1 and 0; the fourth returns false.
bool needShow(int type) {
    if (!eligibleChannel() || PlayerOptData::getLevel() < kLevel || type < 1 || type > 3) return false;
    const auto first = getFirstGameTime();
    // The end is exclusive: 259199 seconds after the first game still passes, 259200 does not.
    // Without a stored first time there is no limit.
    if (first && now() - *first >= kWindow) return false;
    if (kv::getBool(firstShareKey(), false)) return false;
    // Must run before the counter is read, or yesterday's used-up offers would still count.
    dailyReset();
    const int left = kv::getInt(offersKey(type), kOffersPerDay);
    if (left < 1) return false;
    kv::setInt(offersKey(type), left - 1);
    return true;
}

void showShareAlert(std::optional<std::string> text) {
    // Set before the popup opens, as its button sends whatever is kept here. An empty text that is
    // passed in is kept; only nullopt brings the default.
    pending() = text ? *text : lang("Share_Dec_1");
    AlertShare::create();
}

const std::string& pendingText() { return pending(); }

void ToShare() {
    platform::HostBridge::callClassMethod(
        "SSOUtil", "WxShared",
        {{"title", kGameTitle},
         {"urls", kStorePage},
         {"shareStr", pending()},
         {"callback", platform::HostBridge::makeCallback([](const platform::BridgeArgs&) { requestShareReward(); })}});
}

void setFirstGameTime() {
    if (!eligibleChannel()) return;
    // Written only while the key is empty, so later entries do not move the start of the offer
    // window.
    if (kv::getString(firstGameKey()).empty()) kv::setString(firstGameKey(), std::to_string(now()));
}

std::optional<long long> getFirstGameTime() { return storedTime(firstGameKey()); }

}  // namespace ShareSystem

AlertShare::AlertShare() : SinglePanel(LAYOUT, Config::PANELTYPE_LVL_3, {"alert_share/alert_share"}) {
    setShadowClose(false);
    if (auto* l = need<engine::Label>("title")) l->setString(lang("Alert_Share_title"));
    if (auto* l = need<engine::Label>("txt1")) l->setString(lang("Alert_Share_text"));
    if (auto* l = need<engine::Label>("circletxt")) l->setString(lang("Alert_Share_circle"));
    onClicked(need<engine::Button>("btn_circle"), [] { ShareSystem::ToShare(); });
    onClicked(need<engine::Button>("btn_close"), [this] { closePanel(); });
    if (engine::Node* glow = need("share_effect")) {
        glow->setScale(0.95f);
        glow->setOpacity(127);
        // A 1.2-second pulse: down to scale 0.75 and opacity 51, then back to 0.95 and 127. Those
        // are the values set just above, so the loop closes without a jump.
        glow->runAction(engine::RepeatForever::create(engine::Sequence::create(
            engine::Spawn::create(engine::ScaleTo::create(0.6, 0.75f), engine::FadeTo::create(0.6, 51)),
            engine::Spawn::create(engine::ScaleTo::create(0.6, 0.95f), engine::FadeTo::create(0.6, 127)))));
    }
}
