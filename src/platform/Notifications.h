#pragma once
// Local reminders that the device shows while the game is closed. A reminder is named by the pair
// (kind, id); scheduling a pair replaces its pending reminder. On the desktop the reminders are kept
// in the key-value store, so they outlast a run, and listed for tests.

#include <cstdint>
#include <string>
#include <vector>

namespace platform::Notifications {

struct Notice {
    int kind;
    int id;
    int delaySeconds;  // above 0: once, that long after scheduling; 0: every day at hour:minute
    std::string text;
    int hour;
    int minute;
    int64_t scheduledAt;  // device wall clock, seconds
};

// False (and a log line) for a negative delay, an hour or minute out of range, or a failed store.
bool schedule(int delaySeconds, const std::string& text, int kind, int id, int hour, int minute);
// Nothing happens when the pair has nothing pending.
void cancel(int kind, int id);

// Cancels and schedules made together, applied in their order and stored in one write (each write
// is a synced commit of the key-value store); nothing is written when they change nothing.
class ChangeSet {
public:
    ChangeSet& cancel(int kind, int id);
    ChangeSet& schedule(int delaySeconds, const std::string& text, int kind, int id, int hour, int minute);
    // False (and a log line) when a schedule was refused (the others are applied) or the store failed.
    bool commit();
    // The same, for changes made while the client starts: pending() has them at once, and the
    // store writes them with its next write or when it closes (KeyValueStore::setStringLater), so
    // that the first screen waits for no disk.
    bool commitLater();

private:
    bool apply(bool later);

    struct Change {
        bool cancel;
        Notice notice;
    };
    std::vector<Change> m_changes;
};
// Pending reminders in the order scheduled; one-shot reminders whose time has come are gone.
std::vector<Notice> pending();

}  // namespace platform::Notifications
