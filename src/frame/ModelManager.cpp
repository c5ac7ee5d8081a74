/*
 * Switches feature models on and off from the server's switch message, whose columns are parallel
 * lists with one entry per position. The last message is kept, so the one-second tick can judge it
 * again as time passes and start or end an activity without new data. An entry must pass all its
 * filters, and a model is called only when its state differs from the result. Models must be
 * registered after load, which drops them along with the message.
 */
#include "frame/ModelManager.h"

#include "frame/Convert.h"
#include "frame/IODefines.h"
#include "frame/MainSystem.h"
#include "frame/StartUp.h"
#include "frame/TimeText.h"
#include "platform/Log.h"

#include "frame.pb.h"

#include <map>
#include <vector>

namespace ModelManager {

namespace {

struct State {
    std::map<int, std::shared_ptr<Model>> models;
    std::optional<DseFuncSwich> last;
};

State& st() {
    static State s;
    return s;
}

// Without a clock source the time is 0, and the time windows are judged against that.
long long now() {
    const Sources& src = sources();
    return src.serverTime ? src.serverTime() : 0;
}

// The weekday digit of the display clock read in the device's calendar, which the shift of the
// display clock turns into the server zone's weekday.
std::string weekday(long long t) {
    const long long local = t + GlobalSystem::deviceOffset(t);
    long long days = local / 86400;
    // Division rounds toward zero, so a negative time needs one day less: -1 gives day 0,
    // corrected to -1, which is Wednesday (3).
    if (local % 86400 < 0) --days;
    const long long w = ((days + 4) % 7 + 7) % 7;  // 1970-01-01 was a Thursday
    return std::to_string(w);
}

// Only the whole text "-1" accepts everything; in "-1|3" the -1 is an ordinary item.
bool allOr(const std::string& list, const std::string& value) {
    return list == "-1" || indexOftable(list, value) != -1;
}

// A column shorter than the index column reads as false, 0 or empty text, so an entry without an
// enable value is off.
template <class T>
T at(const google::protobuf::RepeatedField<T>& f, int k) {
    return k < f.size() ? f.Get(k) : T{};
}
std::string at(const google::protobuf::RepeatedPtrField<std::string>& f, int k) {
    return k < f.size() ? f.Get(k) : std::string();
}

bool entryOn(const DseFuncSwich& m, int k, long long t, const std::string& wday) {
    const Sources& src = sources();
    if (!at(m.enable(), k)) return false;
    if (!allOr(at(m.plat(), k), std::to_string(StartUp::globals().LOGIN_CHANNEL))) return false;
    const std::string day = at(m.day(), k);
    const auto dayNumber = Convert::asNumber(day);
    // The day is tested as a number for -1, meaning any day. Otherwise it is a list of weekday
    // digits with Sunday as 0: "1|3|5" lets a Wednesday through.
    if (!(dayNumber && *dayNumber == -1) && indexOftable(day, wday) == -1) return false;
    if (!allOr(at(m.nid(), k), IODefines::values().region)) return false;
    if (!allOr(at(m.channel(), k), src.playerChannel ? src.playerChannel() : std::string())) return false;
    const long long start = GlobalSystem::timeZoneChange(at(m.start_time(), k));
    const long long end = GlobalSystem::timeZoneChange(at(m.end_time(), k));
    // Both ends count: with a window of 100 to 200 the entry is on at 100 and at 200, and off at
    // 201.
    if (start > t || end < t) return false;
    const int index = at(m.index(), k);
    // Entry 25 is off while the opening event starts later than the entry does; equal times pass.
    // With no source or no value the check is skipped.
    if (index == 25 && src.openingEventStart) {
        if (auto opening = src.openingEventStart(); opening && GlobalSystem::timeZoneChange(*opening) > start)
            return false;
    }
    if (index == 26 && src.serverStartTime) {
        // The reverse of the check above: entry 26 is off when it starts before the server opened.
        // This time is compared as it comes, without timeZoneChange.
        if (auto opened = src.serverStartTime(); opened && start < *opened) return false;
    }
    return true;
}

}  // namespace

void registerModel(int index, std::shared_ptr<Model> model) { st().models[index] = std::move(model); }

std::shared_ptr<Model> getModelByID(int index) {
    auto it = st().models.find(index);
    return it == st().models.end() ? nullptr : it->second;
}

// A null message judges the stored one again; before the first message there is nothing to do.
// Models whose index is not in the message keep their state.
void updateOnline(const DseFuncSwich* message) {
    State& s = st();
    if (message) s.last = *message;
    if (!s.last) return;
    const DseFuncSwich& m = *s.last;
    const long long t = now();
    const std::string wday = weekday(t);
    const int n = m.index_size();
    std::vector<bool> states(static_cast<std::size_t>(n));
    // All results are worked out from one time before any model is called, so what a model does on
    // switching cannot sway the entries after it.
    for (int k = 0; k < n; ++k) states[static_cast<std::size_t>(k)] = entryOn(m, k, t, wday);
    for (int k = 0; k < n; ++k) {
        auto model = getModelByID(m.index(k));
        if (!model) continue;
        const bool on = states[static_cast<std::size_t>(k)];
        if (model->isOnline() == on) continue;
        if (on) model->online(true);
        else model->offline(false);
    }
}

// One-based position of the first whole item equal to the value, or -1: "15|5" with "5" gives 2,
// since the 5 in 15 does not count. An empty list holds one empty item, so it matches an empty
// value.
int indexOftable(std::string_view list, std::string_view value) {
    int pos = 1;
    std::size_t start = 0;
    while (true) {
        const std::size_t bar = list.find('|', start);
        const std::string_view item = list.substr(start, bar == std::string_view::npos ? std::string_view::npos : bar - start);
        if (item == value) return pos;
        if (bar == std::string_view::npos) return -1;
        start = bar + 1;
        ++pos;
    }
}

int indexOftable(std::string_view list, long long value) { return indexOftable(list, std::to_string(value)); }

// The first entry with this index answers, whether or not it is switched on, so callers must look
// at `enabled` and the times themselves. The times are given both as sent and converted.
std::optional<ActivityRecord> getModelDataByID(int index) {
    const auto& last = st().last;
    if (!last) return std::nullopt;
    const DseFuncSwich& m = *last;
    for (int k = 0; k < m.index_size(); ++k) {
        if (m.index(k) != index) continue;
        ActivityRecord r;
        r.day = at(m.day(), k);
        r.serverStart = at(m.start_time(), k);
        r.serverEnd = at(m.end_time(), k);
        r.startTime = GlobalSystem::timeZoneChange(r.serverStart);
        r.endTime = GlobalSystem::timeZoneChange(r.serverEnd);
        r.enabled = at(m.enable(), k);
        r.plat = at(m.plat(), k);
        r.para = at(m.para(), k);
        return r;
    }
    return std::nullopt;
}

// Kept apart from State, so load leaves the sources set. Any of them may be empty and is tested
// before it is called.
Sources& sources() {
    static Sources s;
    return s;
}

void onFuncSwich(const DseFuncSwich& message) {
    platform::Log::write(message.DebugString());
    updateOnline(&message);
}

void load() {
    st() = State{};
    // Must run after MainSystem::resetRows, which would empty this row again and leave switches to
    // change only when a message arrives.
    MainSystem::setTickRow("ModelManager.updateOnline", [] { updateOnline(); });
}

}  // namespace ModelManager
