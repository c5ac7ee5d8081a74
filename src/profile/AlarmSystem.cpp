/*
 * Turns game events into notices scheduled on the device. The daily notices carry a clock time,
 * while the weekly and come-back ones carry a delay in seconds worked out when they are scheduled,
 * so they cover one occurrence and must be sent again for the next. load() hooks the camp-battle
 * test and the come-back notice to the player data. The camp-battle test also needs the server's
 * opening time and waits behind a flag until that is known.
 */
#include "profile/AlarmSystem.h"

#include "campbattle/CampBattleSystem.h"
#include "frame/Config_LocaleText.h"
#include "frame/EventDefines.h"
#include "frame/EventManager.h"
#include "frame/TimeText.h"
#include "net/BasicWatcher.h"
#include "platform/Notifications.h"
#include "player/PlayerOptData.h"

#include <ctime>

namespace AlarmSystem {
namespace {

namespace notify = platform::Notifications;

constexpr int kOnce = 3;
// These ids share kind 3 with the weekly reminders 20 to 24; a new one-time notice needs an id
// outside both sets, or it would cancel one of them.
constexpr int kOilId = 3, kGoldId = 4, kBackId = 25;

// The one thing kept between calls: a camp-battle test asked for before the server's opening
// time was known, run once it arrives.
bool g_campTestPending = false;

// Each operation's cancels and sends are stored together: every store write is a synced commit.
void send(int delay, const char* key, int kind, int id, int hour, int minute) {
    notify::ChangeSet()
        .cancel(kind, id)
        .schedule(delay, Config_LocaleText::lang(key), kind, id, hour, minute)
        .commit();
}

void weekly(int targetWeekday, int id, const char* key) {
    notify::ChangeSet changes;
    // The cancel is committed even if nothing is scheduled after it, so past 19:58 on the target
    // day an older reminder of this id is withdrawn as well.
    changes.cancel(kOnce, id);
    // Weekday and second both come from the server's clock, so the device's own time zone does not
    // shift the delay.
    const std::tm wall = GlobalSystem::serverWallTime(PlayerOptData::getOldServerTime(), PlayerOptData::getTimeZone());
    const int second = wall.tm_hour * 3600 + wall.tm_min * 60 + wall.tm_sec;
    const int delay = weeklyDelay(targetWeekday, wall.tm_wday, second);
    if (delay > 0) changes.schedule(delay, Config_LocaleText::lang(key), kOnce, id, 0, 0);
    changes.commit();
}

void runCampTest() {
    // When the battle is not open to the player, reminders already pending are left as they are.
    if (!CampBattleSystem::openCondition()) return;
    Send_PacificBattle_2();
    Send_PacificBattle_5();
    Send_PacificBattle_7();
}

// The three daily notices' pairs.
notify::ChangeSet& cancelDaily(notify::ChangeSet& changes) { return changes.cancel(1, 1).cancel(1, 5).cancel(2, 2); }

}  // namespace

int weeklyDelay(int targetWeekday, int weekday, int secondOfDay) {
    if (weekday == targetWeekday) return secondOfDay < kNoticeSecondOfDay ? kNoticeSecondOfDay - secondOfDay : -1;
    // Counts the full days between today and the target; adding 7 keeps the remainder from going
    // negative. From Sunday 20:00 (0, 72000) to Tuesday (2) there is one, giving 14400 + 86400 +
    // 71880 = 172680 seconds. From Saturday (6) to Sunday (0) there are none.
    const int between = ((targetWeekday - weekday + 7) % 7) - 1;
    return (kDay - secondOfDay) + between * kDay + kNoticeSecondOfDay;
}

void Send_12_1230_18() {
    notify::ChangeSet changes;
    // Made at the start, before the first screen: stored with the store's next write (entering the
    // game makes one) or when the run ends, so that the first screen waits for no disk.
    cancelDaily(changes)
        .schedule(0, Config_LocaleText::lang("AlarmSystem_1"), 1, 1, 12, 0)
        .schedule(0, Config_LocaleText::lang("AlarmSystem_1"), 1, 5, 18, 0)
        .schedule(0, Config_LocaleText::lang("AlarmSystem_2"), 2, 2, 12, 28)
        .commitLater();
}

void Cancel_12_1230_18() {
    notify::ChangeSet changes;
    cancelDaily(changes).commit();
}

void Send_PacificBattle_2() { weekly(2, 20, "AlarmSystem_5"); }
void Send_PacificBattle_5() { weekly(5, 21, "AlarmSystem_5"); }
// Sunday is weekday 0 here, as in tm_wday; a 7 would never match today.
void Send_PacificBattle_7() { weekly(0, 22, "AlarmSystem_5"); }
void Cancel_PacificBattle_2() { notify::cancel(kOnce, 20); }
void Cancel_PacificBattle_5() { notify::cancel(kOnce, 21); }
void Cancel_PacificBattle_7() { notify::cancel(kOnce, 22); }
void Send_BloodBattle_3() { weekly(3, 23, "AlarmSystem_6"); }
void Send_BloodBattle_6() { weekly(6, 24, "AlarmSystem_6"); }
void Cancel_BloodBattle_3() { notify::cancel(kOnce, 23); }
void Cancel_BloodBattle_6() { notify::cancel(kOnce, 24); }

// Each player data step replaces the pending notice, so the seven days start again from the latest
// one.
void Send_SevenDay_Back() { send(7 * kDay, "AlarmSystem_7", kOnce, kBackId, 0, 0); }
void Cancel_SevenDay_Back() { notify::cancel(kOnce, kBackId); }

bool Send_Oil_Check() {
    // True means the oil is still below its maximum; at or above it, the pending notice is
    // cancelled as a side effect.
    if (PlayerOptData::getOil() >= PlayerOptData::getOilMax()) {
        Cancel_Oil();
        return false;
    }
    return true;
}
void Send_Oil() { Cancel_Oil(); }
void Cancel_Oil() { notify::cancel(kOnce, kOilId); }

bool Send_Gold_Check() {
    if (PlayerOptData::getCentergoldcount() == 6) {
        Cancel_Gold();
        return false;
    }
    return true;
}
void Send_Gold() { Cancel_Gold(); }
void Cancel_Gold() { notify::cancel(kOnce, kGoldId); }
void Send_2month_6day_12() { Cancel_Gold(); }
void Cancel_2month_6day_12() { Cancel_Gold(); }

void campBattleReminders() {
    if (!CampBattleSystem::daysSinceOpening()) {
        g_campTestPending = true;
        return;
    }
    g_campTestPending = false;
    runCampTest();
}

void serverStartKnown() {
    // The refresh event can come without a test waiting, and then nothing may be rescheduled. The
    // flag is dropped before the test, so one request runs once.
    if (!g_campTestPending) return;
    g_campTestPending = false;
    runCampTest();
}

void load() {
    g_campTestPending = false;
    EventManager::addEventListener(EventDefines::EVENT_START_TIME_REFRESH, [] { serverStartKnown(); });
    BasicWatcher::setUserDataStep("AlarmSystem.campBattleReminders",
                                  [](google::protobuf::Message&) { campBattleReminders(); });
    BasicWatcher::setUserDataStep("AlarmSystem.Send_SevenDay_Back",
                                  [](google::protobuf::Message&) { Send_SevenDay_Back(); });
}

}  // namespace AlarmSystem
