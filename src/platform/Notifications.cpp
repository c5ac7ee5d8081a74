/*
 * Keeps the reminders as one JSON array under a single key of the key-value store. There is no
 * copy in memory between calls: each change or listing reads the whole array, edits it and writes
 * it back only when something changed. The free schedule and cancel run through a ChangeSet of one
 * change, so the checks and the replacing of a pair are done in apply alone.
 */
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

// All or nothing: a parse error, a missing field or a field of the wrong type in one entry gives
// an empty list. The stored text itself stays until the next write replaces it.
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
        // Entries ahead of the broken one are already in the list.
        out.clear();
    }
    return out;
}

bool writeAll(const std::vector<Notice>& all, bool later = false) {
    json arr = json::array();
    for (const Notice& n : all) {
        arr.push_back({{"kind", n.kind}, {"id", n.id}, {"delay", n.delaySeconds}, {"text", n.text},
                       {"hour", n.hour}, {"minute", n.minute}, {"at", n.scheduledAt}});
    }
    // Replacement characters keep a text with broken UTF-8 storable instead of throwing.
    const std::string text = arr.dump(-1, ' ', false, json::error_handler_t::replace);
    if (later ? KeyValueStore::setStringLater(kKey, text) : KeyValueStore::setString(kKey, text)) return true;
    Log::write("Notifications: reminders could not be stored");
    return false;
}

// A daily reminder (delay 0) never counts as shown. A one-shot scheduled at 1000 with delay 60
// does from 1060 on, that second included.
bool shown(const Notice& n, int64_t now) { return n.delaySeconds > 0 && n.scheduledAt + n.delaySeconds <= now; }

}  // namespace

bool schedule(int delaySeconds, const std::string& text, int kind, int id, int hour, int minute) {
    return ChangeSet().schedule(delaySeconds, text, kind, id, hour, minute).commit();
}

void cancel(int kind, int id) { ChangeSet().cancel(kind, id).commit(); }

ChangeSet& ChangeSet::cancel(int kind, int id) {
    // Only the pair is read for a cancel; the other fields are fillers.
    m_changes.push_back({true, {kind, id, 0, {}, 0, 0, 0}});
    return *this;
}

ChangeSet& ChangeSet::schedule(int delaySeconds, const std::string& text, int kind, int id, int hour, int minute) {
    // The time stays 0 until apply stamps it, so the delay counts from the commit, not from this
    // call.
    m_changes.push_back({false, {kind, id, delaySeconds, text, hour, minute, 0}});
    return *this;
}

bool ChangeSet::commit() { return apply(false); }

bool ChangeSet::commitLater() { return apply(true); }

bool ChangeSet::apply(bool later) {
    std::vector<Notice> all = readAll();
    bool changed = false, refused = false;
    for (Change& c : m_changes) {
        const Notice& n = c.notice;
        // Checked before the erase below, so a refused schedule leaves the pair's pending reminder
        // in place. Hour and minute must be in range for one-shot reminders too.
        if (!c.cancel && (n.delaySeconds < 0 || n.hour < 0 || n.hour > 23 || n.minute < 0 || n.minute > 59)) {
            Log::writef("Notifications: reminder {}/{} refused: delay {}, time {}:{}", n.kind, n.id, n.delaySeconds,
                        n.hour, n.minute);
            refused = true;
            continue;
        }
        // Scheduling a pair replaces what it has pending.
        changed |= std::erase_if(all, [&](const Notice& p) { return p.kind == n.kind && p.id == n.id; }) > 0;
        if (c.cancel) continue;
        c.notice.scheduledAt = clock().wallSeconds();
        // Goes to the end even when it replaces an earlier one, which keeps the list in the order
        // scheduled. The move empties the text that n refers to, so n must not be read after it.
        all.push_back(std::move(c.notice));
        changed = true;
    }
    // The set is empty after any commit, even a failed one: committing again does not retry the
    // changes.
    m_changes.clear();
    // Cancelling a pair that has nothing pending writes nothing and still counts as success.
    const bool stored = !changed || writeAll(all, later);
    return stored && !refused;
}

std::vector<Notice> pending() {
    std::vector<Notice> all = readAll();
    const size_t before = all.size();
    const int64_t now = clock().wallSeconds();
    std::erase_if(all, [&](const Notice& n) { return shown(n, now); });
    // A failed write is only logged; the caller gets the shortened list either way.
    if (all.size() != before) writeAll(all);
    return all;
}

}  // namespace platform::Notifications
