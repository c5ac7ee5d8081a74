/*
 * Keeps one on/off flag per feature in a shared array, along with a copy of the latest activity
 * record. The setters only store what they are given; nothing here redraws a dot. resetFlags()
 * returns everything to the starting state.
 */
#include "harbour/CanUseFlags.h"

#include "welfare.pb.h"

#include <array>
#include <memory>

namespace CanUseSystem {

namespace {

// The values index State::flags, so FlagCount has to stay last to size the array.
enum Flag {
    Mail, Part, Bag, Activity, ActivityOil, Guard, GuardQuestion, Ship, Science, Military, Charge,
    Soldier, Shop, Supply, Jianzhang, Limit, Month, Medal, Friend, Chat, ActivityYYHD, ActivityXFFL,
    FlagCount
};

struct State {
    std::array<bool, FlagCount> flags{};
    std::unique_ptr<DseActivityData> record;
};

State& st() {
    static State s;
    return s;
}

}  // namespace

void resetFlags() {
    st().flags.fill(false);
    st().record.reset();
}

// Defines a setter and getter pair per flag: CANUSE_FLAG(Mail, Mail) yields setMailUseFlag() and
// getMailUseFlag().
#define CANUSE_FLAG(name, flag)                          \
    void set##name##UseFlag(bool on) { st().flags[flag] = on; } \
    bool get##name##UseFlag() { return st().flags[flag]; }

CANUSE_FLAG(Mail, Mail)
CANUSE_FLAG(Part, Part)
CANUSE_FLAG(Bag, Bag)
CANUSE_FLAG(Activity, Activity)
CANUSE_FLAG(ActivityOil, ActivityOil)
CANUSE_FLAG(Guard, Guard)
CANUSE_FLAG(GuardQuestion, GuardQuestion)
CANUSE_FLAG(Ship, Ship)
CANUSE_FLAG(Science, Science)
CANUSE_FLAG(Military, Military)
CANUSE_FLAG(Charge, Charge)
CANUSE_FLAG(Soldier, Soldier)
CANUSE_FLAG(Shop, Shop)
CANUSE_FLAG(Jianzhang, Jianzhang)
CANUSE_FLAG(Limit, Limit)
CANUSE_FLAG(Month, Month)
CANUSE_FLAG(Medal, Medal)
CANUSE_FLAG(Friend, Friend)
CANUSE_FLAG(Chat, Chat)
CANUSE_FLAG(ActivityYYHD, ActivityYYHD)
CANUSE_FLAG(ActivityXFFL, ActivityXFFL)
#undef CANUSE_FLAG

void setSupplyUseFlag(bool on) { st().flags[Supply] = on; }
bool supplyUseFlagAsSet() { return st().flags[Supply]; }

// Stores its own copy, so the caller's message may go away. Pointers from getActivityData() end
// with the next call or reset; before the first call it returns null.
void setActivityData(const DseActivityData& record) { st().record = std::make_unique<DseActivityData>(record); }
const DseActivityData* getActivityData() { return st().record.get(); }

}  // namespace CanUseSystem
