#pragma once
// The oil-field run as the server last sent it: each DseEnterGuard builds a new record that
// replaces the last (none before the first). The record works out a running sweep's progress
// and settles a sweep whose time has run out, and opens or redraws the oil-field screen. Beside
// it: the screen-open flag, the open-on-next-record flag, the from-battle flag of a next-stage
// fight, and the last oil-field ranking.

#include "guard.pb.h"
#include "common.pb.h"

#include <optional>

class GuardOptData {
public:
    GuardOptData(const DseEnterGuard& msg);

    DseEnterGuard data;      // curstage is moved on while a sweep runs and before a next-stage fight
    bool isInSkip = false;   // a sweep runs and its time has not run out
    long long skipLeft = 0;  // while isInSkip: the sweep's seconds left as the record came
    int battleTimes = 0;     // 2 + bought - spent - bought spent; not clamped
    int resetTimes = 0;      // 2 + bought - used; not clamped

    static constexpr int SECONDS_PER_STAGE = 30;
    static constexpr int FREE_PER_DAY = 2;

    static void load();

    // A DseEnterGuard: the new record, then the screen opened (when asked for) or redrawn.
    static void processGuardData(const DseEnterGuard& msg);
    static GuardOptData* getGuardData();
    // A DseRankList of type 1 kept as the oil-field ranking; opens the ranking screen when it is
    // closed (an open one keeps what it shows).
    static void processGuardRank(const DseRankList& msg);
    static const DseRankList* getGuardRank();

    static void setIsOpen(bool flag);
    static bool getIsOpen();
    static void setIsNeedOpen(bool flag);
    static bool getIsNeedOpen();
    static void setIsFromBattle(bool flag);
    static bool getIsFromBattle();

    // The next stage as the fight will show it: curstage + 1 of the record, 1 without one.
    static int nextStage();
};
