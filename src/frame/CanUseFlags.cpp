/*
 * Holds the flags in one array indexed by an enum, next to the last status record, in a single
 * state shared by all the functions here. Most setters store the value and then send an event
 * without data, so a listener calls the getters to learn what to draw. The quiz setter's event
 * also carries a number, and two setters send nothing. resetFlags() clears everything without an
 * event, so marks already drawn are not refreshed by it.
 */
#include "frame/CanUseFlags.h"

#include "frame/EventDefines.h"
#include "frame/EventManager.h"

#include "welfare.pb.h"

#include <array>
#include <memory>

namespace CanUseSystem {

namespace {

// The values are array indices and FlagCount sizes the array, so a new flag must go before it.
enum Flag {
    Mail, Part, Bag, Activity, ActivityOil, Guard, GuardQuestion, Ship, Science, Military, Charge,
    Soldier, Shop, Supply, Jianzhang, Limit, Month, Medal, Friend, Chat, ActivityYYHD, ActivityXFFL,
    FlagCount
};

struct State {
    std::array<bool, FlagCount> flags{};
    // Null stands for no record received, which an empty message could not tell apart from a real
    // one.
    std::unique_ptr<DseActivityData> record;
};

// Built on the first call, so use during another file's static initialisation finds it ready.
State& st() {
    static State s;
    return s;
}

// Sends the event that redraws a mark.
void redraw(const Event<void>& mark) { EventManager::dispatchGameEvent(mark); }

}  // namespace

void resetFlags() {
    st().flags.fill(false);
    st().record.reset();
}

// Pastes the first argument into the getter's name: (Mail, Mail) defines getMailUseFlag(), which
// returns flags[Mail]. Supply is not in the list because its reader, supplyUseFlagAsSet(), has
// another name.
#define CANUSE_FLAG(name, flag) \
    bool get##name##UseFlag() { return st().flags[flag]; }

CANUSE_FLAG(Mail, Mail)
CANUSE_FLAG(Part, Part)
CANUSE_FLAG(Bag, Bag)
CANUSE_FLAG(Activity, Activity)
CANUSE_FLAG(ActivityOil, ActivityOil)
CANUSE_FLAG(Guard, Guard)
CANUSE_FLAG(Ship, Ship)
CANUSE_FLAG(Science, Science)
CANUSE_FLAG(Military, Military)
CANUSE_FLAG(Charge, Charge)
CANUSE_FLAG(Soldier, Soldier)
CANUSE_FLAG(Shop, Shop)
CANUSE_FLAG(Jianzhang, Jianzhang)
CANUSE_FLAG(Month, Month)
CANUSE_FLAG(Medal, Medal)
CANUSE_FLAG(Friend, Friend)
CANUSE_FLAG(Chat, Chat)
CANUSE_FLAG(ActivityYYHD, ActivityYYHD)
CANUSE_FLAG(GuardQuestion, GuardQuestion)
CANUSE_FLAG(Limit, Limit)
CANUSE_FLAG(ActivityXFFL, ActivityXFFL)
#undef CANUSE_FLAG

// Each setter names its event in full, so that the events check (tests/content) reads who sends it.
void setMailUseFlag(bool on) {
    // Stored before the event goes out, so that a handler calling getMailUseFlag() sees the new
    // value. The other setters that send an event keep this order.
    st().flags[Mail] = on;
    redraw(EventDefines::EVENT_MAIN_UI_FALG);
}
void setPartUseFlag(bool on) {
    st().flags[Part] = on;
    redraw(EventDefines::EVENT_PART_FLAG);
}
void setBagUseFlag(bool on) {
    st().flags[Bag] = on;
    redraw(EventDefines::EVENT_BAG_FLAG);
}
void setActivityUseFlag(bool on) {
    st().flags[Activity] = on;
    redraw(EventDefines::EVENT_ACTIVITY_FALG);
}
void setActivityOilUseFlag(bool on) {
    st().flags[ActivityOil] = on;
    // Shared with two other activity setters; the event does not say which flag changed, so a
    // listener has to read all three.
    redraw(EventDefines::EVENT_ACTIVITY_FALG);
}
void setGuardUseFlag(bool on) {
    st().flags[Guard] = on;
    redraw(EventDefines::EVENT_GUARD_FALG);
}
void setShipUseFlag(bool on) {
    st().flags[Ship] = on;
    redraw(EventDefines::EVENT_BUILD_FLAG);
}
void setScienceUseFlag(bool on) {
    st().flags[Science] = on;
    redraw(EventDefines::EVENT_BUILD_FLAG);
}
void setMilitaryUseFlag(bool on) {
    st().flags[Military] = on;
    redraw(EventDefines::EVENT_MILITARY_FALG);
}
void setChargeUseFlag(bool on) {
    st().flags[Charge] = on;
    redraw(EventDefines::EVENT_MAIN_UI_FALG);
}
void setSoldierUseFlag(bool on) {
    st().flags[Soldier] = on;
    redraw(EventDefines::EVENT_SOLDIER_FLAG);
}
void setShopUseFlag(bool on) {
    st().flags[Shop] = on;
    redraw(EventDefines::EVENT_SHOP_FALG);
}
void setJianzhangUseFlag(bool on) {
    st().flags[Jianzhang] = on;
    redraw(EventDefines::EVENT_BUILD_FLAG);
}
void setMonthUseFlag(bool on) {
    st().flags[Month] = on;
    redraw(EventDefines::EVENT_MONTH_SIGN_FLAG);
}
void setMedalUseFlag(bool on) {
    st().flags[Medal] = on;
    redraw(EventDefines::EVENT_MAIN_UI_FALG);
}
void setFriendUseFlag(bool on) {
    st().flags[Friend] = on;
    redraw(EventDefines::EVENT_MAIN_UI_FALG);
}
void setChatUseFlag(bool on) {
    st().flags[Chat] = on;
    redraw(EventDefines::EVENT_CHAT_FALG);
}
void setActivityYYHDUseFlag(bool on) {
    st().flags[ActivityYYHD] = on;
    redraw(EventDefines::EVENT_ACTIVITY_FALG);
}
void setSupplyUseFlag(bool on) {
    st().flags[Supply] = on;
    redraw(EventDefines::EVENT_MAIN_UI_FALG);
}
bool supplyUseFlagAsSet() { return st().flags[Supply]; }

void setGuardQuestionUseFlag(bool on, long long secondsLeft) {
    st().flags[GuardQuestion] = on;
    // Bypasses redraw(), which takes only events without data. The seconds are passed on and not
    // kept, so a getter called later can tell the flag but not the countdown.
    EventManager::dispatchGameEvent(EventDefines::EVENT_QUESTION_FALG, secondsLeft);
}

void setLimitUseFlag(bool on) { st().flags[Limit] = on; }
void setActivityXFFLUseFlag(bool on) { st().flags[ActivityXFFL] = on; }

// The copy is made before the old record is freed. Pointers obtained earlier from
// getActivityData() dangle after this call, as after resetFlags(), so fetch the pointer again
// instead of keeping it.
void setActivityData(const DseActivityData& record) { st().record = std::make_unique<DseActivityData>(record); }
// The store keeps ownership; callers must check for null and must not delete the record.
const DseActivityData* getActivityData() { return st().record.get(); }

}  // namespace CanUseSystem
