// The weekly oil-field ranking of the web service: plain-text replies, records ended by ";" whose
// fields are each ended by ",".

#include "guard/GuardSystem.h"

#include "frame/Convert.h"
#include "frame/IODefines.h"
#include "guard/GuardOilRankShowPanel.h"
#include "login/LoginWeb.h"
#include "platform/Http.h"
#include "platform/Log.h"

#include <algorithm>
#include <limits>
#include <string_view>

namespace GuardSystem {

namespace {

constexpr std::string_view kWeekPath = "top/defendoilfield/week/all";
constexpr std::string_view kPersonalPath = "top/defendoilfield/week/personal";

struct WeekState {
    std::vector<WeekRecord> list;
    std::pair<double, double> own{0, 0};
};
WeekState& ws() {
    static WeekState s;
    return s;
}

// The fields ended by ","; text after the last "," is no field.
WeekRecord fieldsOf(std::string_view text) {
    WeekRecord out;
    // Each pass cuts one field off the front: "7,,x" gives "7" and an empty field, and the x is
    // dropped.
    for (auto comma = text.find(','); comma != std::string_view::npos; comma = text.find(',')) {
        out.emplace_back(text.substr(0, comma));
        text.remove_prefix(comma + 1);
    }
    return out;
}

// A field that is missing or not a number counts as 0.
double numberAt(const WeekRecord& r, std::size_t index) {
    return index < r.size() ? Convert::numberOr(r[index], 0) : 0;
}

// A failed request keeps what was stored; any other reply is read, whatever its status.
bool accepted(const char* what, const platform::HttpResponse& res) {
    platform::Log::writef("GuardSystem: weekly {} done, status {}, error {}", what, res.status, res.error);
    if (!res.ok()) {
        platform::Log::writef("GuardSystem: weekly {} failed: {}", what, res.errorText);
        return false;
    }
    return true;
}

}  // namespace

void loadWeekRank() { ws() = WeekState{}; }

void LoginRequest() {
    const std::string region = LoginSystem::memberRegion();
    // The two requests are independent and may be answered in either order, so each reply fills
    // its own part of the state and refreshes the panel itself.
    LoginSystem::webPost(kWeekPath, {{"region", region}}, [](const platform::HttpResponse& res) {
        if (!accepted("list", res)) return;
        getOilRankWeekData(res.body);
        GuardOilRankShowPanel::refreshWeek();
    });
    LoginSystem::webPost(kPersonalPath, {{"region", region}, {"uid", IODefines::uid()}}, [](const platform::HttpResponse& res) {
        if (!accepted("personal line", res)) return;
        perserPersonData(res.body);
        GuardOilRankShowPanel::refreshWeek();
    });
}

void getOilRankWeekData(const std::string& reply) {
    std::vector<WeekRecord>& list = ws().list;
    // The old list goes first, so a reply without any ";" leaves the ranking empty.
    list.clear();
    std::string_view rest = reply;
    // Text after the last ";" is dropped. The limit cuts in the order of the reply, before the
    // sort below.
    for (auto end = rest.find(';'); end != std::string_view::npos && list.size() < WEEK_LIMIT; end = rest.find(';')) {
        list.push_back(fieldsOf(rest.substr(0, end)));
        rest.remove_prefix(end + 1);
    }
    // Records sort by their second field, as a number. One that is missing or not numeric becomes
    // infinity and sinks to the end: "3", "x", "1" end up as 1, 3, x.
    auto key = [](const WeekRecord& r) {
        const auto n = r.size() > 1 ? Convert::asNumber(r[1]) : std::nullopt;
        return n.value_or(std::numeric_limits<double>::infinity());
    };
    // The stable sort keeps records with equal keys in the order of the reply.
    std::stable_sort(list.begin(), list.end(), [&key](const WeekRecord& a, const WeekRecord& b) { return key(a) < key(b); });
}

const std::vector<WeekRecord>& getOilRankWeekList() { return ws().list; }

void perserPersonData(const std::string& reply) {
    const WeekRecord fields = fieldsOf(reply);
    // These are the second and tenth fields. A reply with fewer than ten ended fields gives 0 for
    // the second number, and an empty reply gives 0 for both.
    ws().own = {numberAt(fields, 1), numberAt(fields, 9)};
}

std::pair<double, double> GetperserPersonData() { return ws().own; }

}  // namespace GuardSystem
