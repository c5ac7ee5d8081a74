/*
 * Sends the invitation and gift requests to the web services and keeps the invitation figures in
 * one shared record. Each request goes through post, which checks the reply and hands its code to
 * a callback; on success the callbacks store the figures they need first and then refresh the tab
 * that shows them, while known error codes become toasts. Requests the player waits for show the
 * loading overlay before post and have it hidden by the answer. The share-key and package requests
 * run silently, without overlay or callback.
 */
#include "welfare/ActivityWeb.h"

#include "frame/Config_LocaleText.h"
#include "frame/Convert.h"
#include "frame/IODefines.h"
#include "frame/StartUp.h"
#include "frame/Toasts.h"
#include "frame/Utils.h"
#include "login/LoginSystem.h"
#include "platform/Http.h"
#include "platform/KeyValueStore.h"
#include "player/ItemsShowPanel.h"
#include "player/PlayerOptData.h"
#include "toolkit/LoadingFrame.h"
#include "welfare/ActivityPanel.h"
#include "welfare/ActivityShowPanel.h"

#include <nlohmann/json.hpp>

#include <climits>
#include <functional>
#include <utility>

namespace ActivitySystem {

namespace {

using Members = std::vector<std::pair<std::string, std::string>>;
using nlohmann::json;

// One record for the whole run. It is changed in place, also by resetWeb, so a reference from
// getBrothersCodeData stays valid and shows the newest values.
BrothersCodeData& record() {
    static BrothersCodeData r;
    return r;
}

std::string uid() { return IODefines::values().uid; }
std::string openid() { return platform::KeyValueStore::getString(std::string(StartUp::OPENID)); }
std::string channel() { return std::to_string(StartUp::globals().LOGIN_CHANNEL); }


void refreshTab(int id) {
    ActivityPanel::refreshPanel(id);
}

// Takes each member only with the type it needs; another type leaves the stored value.
void takeText(const json& c, const char* key, std::optional<std::string>& out) {
    const auto it = c.find(key);
    if (it == c.end()) return;
    // A whole number is accepted as text too: a code sent as 12345 without quotes is stored as
    // "12345".
    if (it->is_string()) out = it->get<std::string>();
    else if (it->is_number_integer()) out = std::to_string(it->get<long long>());
}
void takeNumber(const json& c, const char* key, std::optional<long long>& out) {
    const auto it = c.find(key);
    if (it == c.end()) return;
    // A number that no long long holds is left out like a member of another type.
    std::optional<long long> v;
    // Must come before the integer test, which in this JSON library is true for unsigned numbers
    // as well. The other way round, a value above LLONG_MAX would be converted to long long
    // without the range check.
    if (it->is_number_unsigned()) {
        if (const auto u = it->get<unsigned long long>(); u <= static_cast<unsigned long long>(LLONG_MAX))
            v = static_cast<long long>(u);
    } else if (it->is_number_integer()) {
        v = it->get<long long>();
    } else if (it->is_number_float()) {
        v = Convert::asWhole(it->get<double>());
    } else if (it->is_string()) {
        v = Convert::asWhole(it->get<std::string>());
    }
    // Assigned only when a value was obtained, so an unusable member keeps the earlier figure
    // instead of clearing it.
    if (v) out = v;
}
void takeList(const json& c, const char* key, std::optional<std::vector<int>>& out) {
    const auto it = c.find(key);
    if (it == c.end() || !it->is_array()) return;
    std::vector<int> ids;
    // Elements that are not whole numbers, or that jsonInt gives no value for, are dropped and the
    // rest kept: [1, "x", 3] becomes {1, 3}. An empty array replaces the stored list with an empty
    // one, while a missing member leaves it alone.
    for (const auto& e : *it)
        if (const auto id = e.is_number_integer() ? utils::jsonInt(e) : std::nullopt) ids.push_back(*id);
    out = std::move(ids);
}

// The members every successful reply carries.
void takeCommon(const json& reply) {
    // Without a content object nothing changes, and the caller still goes on with its refresh and
    // toasts.
    const auto it = reply.find("content");
    if (it == reply.end() || !it->is_object()) return;
    const json& c = *it;
    BrothersCodeData& r = record();
    takeText(c, "code", r.BrothersCode);
    takeNumber(c, "cumulateDiamond", r.cumulateDiamond);
    takeNumber(c, "noObtainDiamond", r.noObtainDiamond);
    takeNumber(c, "obtainDiamond", r.obtainDiamond);
    takeNumber(c, "score", r.score);
    takeList(c, "scoreRewards", r.scoreRewards);
}
void takeMember(const json& reply, const char* key, std::optional<long long>& out) {
    const auto it = reply.find("content");
    if (it != reply.end() && it->is_object()) takeNumber(*it, key, out);
}

// POST with an empty body and the members in the query, as every request of these services. The
// callback has the reply's code and the reply, only for a readable reply of status 200.
void post(const std::string& base, const Members& members, bool overlay, std::function<void(int, const json&)> onCode) {
    std::string url = base;
    if (!members.empty()) url += "?" + platform::Http::buildQuery(members);
    platform::Http::post(url, {}, "", [overlay, onCode = std::move(onCode)](const platform::HttpResponse& r) {
        // Hidden before any check, so a failed or unreadable answer also frees the screen. A
        // caller that passes overlay = true must have shown the overlay itself.
        if (overlay) LoadingFrame_Hide();
        if (!onCode || !r.ok() || r.status != 200) return;
        // With exceptions turned off, a malformed body yields a discarded value, which is not an
        // object and so ends at the next check.
        const json reply = json::parse(r.body, nullptr, false);
        if (!reply.is_object()) return;
        const auto code = reply.find("code");
        // The code must be a JSON integer: a reply with "0" in quotes does not count as success
        // and never reaches the callback.
        if (code == reply.end() || !code->is_number_integer()) return;
        // A code no int holds is no code: wrapped, 4294967296 would read as success.
        if (const auto c = utils::jsonInt(*code)) onCode(*c, reply);
    });
}

void markBound() { platform::KeyValueStore::setString(invitationBoundKey(), "1"); }

}  // namespace

const BrothersCodeData& getBrothersCodeData() { return record(); }

// The key contains the openid, so each account on a device has its own bound mark.
std::string invitationBoundKey() { return "Invitat" + openid(); }

void getBrothersCode() {
    LoadingFrame_Show();
    // No invitation tabs there: the welfare data that the caller asks for next hides the overlay.
    if (StartUp::globals().LOGIN_CHANNEL == StartUp::APPSTORE_SERVER) return;
    post(StartUp::activeUrl("/inviteCode/get"), {{"uid", uid()}, {"openid", openid()}, {"channel", channel()}}, true,
         [](int code, const json& reply) {
             switch (code) {
             case 0: {
                 // The figures are stored before the refresh further down, because the tab is
                 // redrawn from this record.
                 takeCommon(reply);
                 takeMember(reply, "inviteNum", record().inviteNum);
                 // Tells which tab started the fetch: 1 is the invite tab (222), 2 the rebate tab
                 // (223). With any other value the figures are stored and no tab is redrawn. It is
                 // cleared only after a success.
                 const auto kind = ActivityPanel::getDataTypeForYQ();
                 if (kind == 1) refreshTab(222);
                 else if (kind == 2) refreshTab(223);
                 ActivityPanel::setDataTypeForYQ(std::nullopt);
                 break;
             }
             case 6: GlobalSystem::toastKey("InvitationCodePanel_show_tips_2"); break;
             case 23:
                 // Below level 10 this answer is passed over in silence.
                 if (PlayerOptData::getLevel() >= 10) GlobalSystem::toastKey("InvitationCodePanel_show_tips_3");
                 break;
             default: break;
             }
         });
}

void bindBrothersCode(const std::string& code) {
    LoadingFrame_Show();
    post(StartUp::webUrl("inviteCode/bind"),
         {{"uid", uid()}, {"openid", openid()}, {"inviteCode", code}, {"channel", channel()}}, true,
         [](int res, const json&) {
             switch (res) {
             case 0:
                 GlobalSystem::toastKey("InvitationCodePanel_show_tips_8");
                 markBound();
                 break;
             case 6: GlobalSystem::toastKey("InvitationCodePanel_show_tips_2"); break;
             case 24: GlobalSystem::toastKey("InvitationCodePanel_show_tips_4"); break;
             case 25:
                 GlobalSystem::toastKey("InvitationCodePanel_show_tips_5");
                 // Code 25 leaves the same mark as a successful binding, though with a different
                 // toast; the other codes leave the account unmarked.
                 markBound();
                 break;
             case 28: GlobalSystem::toastKey("InvitationCodePanel_show_tips_9"); break;
             default: break;
             }
         });
}

void getGoodByScore(int scoreId) {
    LoadingFrame_Show();
    post(StartUp::webUrl("inviteCode/score"),
         {{"uid", uid()}, {"openid", openid()}, {"scoreId", std::to_string(scoreId)}, {"channel", channel()}}, true,
         [](int code, const json& reply) {
             switch (code) {
             case 0:
                 // Stored before the refresh, so the redrawn tab already shows the new score and
                 // the rewards taken.
                 takeCommon(reply);
                 refreshTab(222);
                 GlobalSystem::toastKey("InvitationCodePanel_show_tips_1");
                 break;
             case 6: GlobalSystem::toastKey("InvitationCodePanel_show_tips_2"); break;
             case 26: GlobalSystem::toastKey("InvitationCodePanel_show_tips_6"); break;
             case 27: GlobalSystem::toastKey("InvitationCodePanel_show_tips_7"); break;
             default: break;
             }
         });
}

void getDiamond() {
    LoadingFrame_Show();
    post(StartUp::payUrl("inviteCode/diamond"), {{"uid", uid()}, {"openid", openid()}, {"channel", channel()}}, true,
         [](int code, const json& reply) {
             // Only code 6 has a message here; other failures end at the next line without one.
             if (code == 6) GlobalSystem::toastKey("InvitationCodePanel_show_tips_2");
             if (code != 0) return;
             takeCommon(reply);
             takeMember(reply, "nowObtainDiamond", record().nowObtainDiamond);
             refreshTab(223);
             // The figure is a long long but a reward count is an int: a missing value, or one
             // narrowInt gives nothing for, is shown as 0.
             ActivityShowPanel::showEventRewards({{4, 0, Convert::narrowInt(record().nowObtainDiamond.value_or(0)).value_or(0)}});
         });
}

// Without a callback post drops the reply, so neither success nor failure is noticed here.
void getShereCDKey() {
    post(StartUp::activeUrl("/cdkey/origin"),
         {{"uid", uid()}, {"channel", channel()}, {"openid", openid()},
          {"origin", std::to_string(StartUp::globals().active)}},
         false, nullptr);
}

namespace {

constexpr int kShareLevel = 6;

bool shareChannel(int channel) {
    using namespace StartUp;
    return channel == APPSTORE_SERVER || channel == QQ_AN_SERVER || channel == QQ_IOS_SERVER ||
           channel == OLNA_AN_CN_SERVER || channel == WX_AN_SERVER || channel == WX_IOS_SERVER;
}

}  // namespace

void onLevelUp(const int& newLevel) {
    const StartUp::Globals& g = StartUp::globals();
    // Tests for exactly level 6: an event for a higher level sends nothing. The active value must
    // lie between 1 and 1000, so 0 sends nothing either.
    if (newLevel == kShareLevel && shareChannel(g.LOGIN_CHANNEL) && g.active > 0 && g.active <= 1000)
        getShereCDKey();
}

void getTenPackage() {
    const auto [kind, token] = LoginSystem::getTeninfo();
    // Both conditions have to hold, and kind is compared as text, so "01" would not match.
    if (StartUp::globals().LOGIN_CHANNEL != StartUp::TENCETN_SERVER || kind != "1") return;
    // The address carries the token: the HTTP client logs addresses without their query.
    post(StartUp::activeUrl("/myappuseraward"),
         {{"uid", uid()}, {"channel", channel()}, {"openid", openid()}, {"token", token}}, false, nullptr);
}

// Clears only the figures in memory. The bound mark lies in the key-value store and outlasts this.
void resetWeb() { record() = BrothersCodeData{}; }

}  // namespace ActivitySystem
