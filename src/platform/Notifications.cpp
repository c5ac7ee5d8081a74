#include "platform/Notifications.h"

#include "platform/Clock.h"
#include "platform/KeyValueStore.h"
#include "platform/Log.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace platform::Notifications {

namespace {

constexpr const char* kKey = "LocalNotifications";

using nlohmann::json;

std::vector<Notice> readAll() {
    const std::string raw = KeyValueStore::getString(kKey, "");
    std::vector<Notice> out;
    if (raw.empty()) return out;
    try {
        for (const json& j : json::parse(raw)) {
            out.push_back({j.at("kind").get<int>(), j.at("id").get<int>(), j.at("delay").get<int>(),
                           j.at("text").get<std::string>(), j.at("hour").get<int>(), j.at("minute").get<int>(),
                           j.at("at").get<int64_t>()});
        }
    } catch (const json::exception& e) {
        Log::writef("Notifications: stored reminders unreadable, dropped ({})", e.what());
        out.clear();
    }
    return out;
}

bool writeAll(const std::vector<Notice>& all) {
    json arr = json::array();
    for (const Notice& n : all) {
        arr.push_back({{"kind", n.kind}, {"id", n.id}, {"delay", n.delaySeconds}, {"text", n.text},
                       {"hour", n.hour}, {"minute", n.minute}, {"at", n.scheduledAt}});
    }
    // Replacement characters keep a text with broken UTF-8 storable instead of throwing.
    if (KeyValueStore::setString(kKey, arr.dump(-1, ' ', false, json::error_handler_t::replace))) return true;
    Log::write("Notifications: reminders could not be stored");
    return false;
}

bool shown(const Notice& n, int64_t now) { return n.delaySeconds > 0 && n.scheduledAt + n.delaySeconds <= now; }

}  // namespace

bool schedule(int delaySeconds, const std::string& text, int kind, int id, int hour, int minute) {
    if (delaySeconds < 0 || hour < 0 || hour > 23 || minute < 0 || minute > 59) {
        Log::writef("Notifications: reminder {}/{} refused: delay {}, time {}:{}", kind, id, delaySeconds, hour, minute);
        return false;
    }
    std::vector<Notice> all = readAll();
    std::erase_if(all, [&](const Notice& n) { return n.kind == kind && n.id == id; });
    all.push_back({kind, id, delaySeconds, text, hour, minute, clock().wallSeconds()});
    return writeAll(all);
}

void cancel(int kind, int id) {
    std::vector<Notice> all = readAll();
    const size_t before = all.size();
    std::erase_if(all, [&](const Notice& n) { return n.kind == kind && n.id == id; });
    if (all.size() != before) writeAll(all);
}

std::vector<Notice> pending() {
    std::vector<Notice> all = readAll();
    const size_t before = all.size();
    const int64_t now = clock().wallSeconds();
    std::erase_if(all, [&](const Notice& n) { return shown(n, now); });
    if (all.size() != before) writeAll(all);
    return all;
}

}  // namespace platform::Notifications
