#pragma once
// Reminders left on the device for while the game is closed: three notices at fixed times of every
// day, the camp battles' evenings and a come-back notice a week after the last entry. A notice is
// named by (kind, id); every send cancels its pair first, so at most one is pending per pair.
// Kinds 1 and 2 are daily at an hour and minute; kind 3 is once, after a delay in seconds.

namespace AlarmSystem {

// 19:58:00 of the server's day, when the weekly reminders show.
inline constexpr int kNoticeSecondOfDay = 71880;
inline constexpr int kDay = 86400;

// The daily notices at 12:00, 18:00 (kind 1) and 12:28 (kind 2), handed over unshifted. Called at
// the start: they are pending at once and stored with the store's next write.
void Send_12_1230_18();
void Cancel_12_1230_18();

// The camp battle's evenings: Tuesday, Friday, Sunday (ids 20, 21, 22).
void Send_PacificBattle_2();
void Send_PacificBattle_5();
void Send_PacificBattle_7();
void Cancel_PacificBattle_2();
void Cancel_PacificBattle_5();
void Cancel_PacificBattle_7();
// The cross-server camp battle's evenings: Wednesday, Saturday (ids 23, 24).
void Send_BloodBattle_3();
void Send_BloodBattle_6();
void Cancel_BloodBattle_3();
void Cancel_BloodBattle_6();

// Seven days after scheduling (id 25).
void Send_SevenDay_Back();
void Cancel_SevenDay_Back();

// Nothing schedules the oil-full and gold-full notices; these only cancel them (ids 3 and 4).
bool Send_Oil_Check();
void Send_Oil();
void Cancel_Oil();
bool Send_Gold_Check();
void Send_Gold();
void Cancel_Gold();
void Send_2month_6day_12();
void Cancel_2month_6day_12();

// The delay of a weekly reminder for weekday w (0 Sunday) at second s of the server's day, or -1
// when the target day is today and 19:58 has passed (nothing is sent then).
int weeklyDelay(int targetWeekday, int weekday, int secondOfDay);

// The first player record of a run: the camp battle's reminders when it is open to the player.
// The server's opening time follows that record, so the test waits for it when it is not known yet.
void campBattleReminders();
// Runs a camp-battle test left waiting; the server's opening time has arrived
// (EVENT_START_TIME_REFRESH, registered by load()).
void serverStartKnown();

void load();

}  // namespace AlarmSystem
