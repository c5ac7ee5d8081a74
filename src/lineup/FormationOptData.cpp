/*
 * Holds the formation state in one function-local static that the setters overwrite field by field
 * and the getters read back, with no cross-checks between the fields.
 */
#include "lineup/FormationOptData.h"

#include "platform/Log.h"

namespace FormationOptData {

namespace {
struct State {
    std::vector<FormationUnit> list;
    int starLevel = 0;
    int selected = 0;
    int newFormation = 0;
    bool needGoTo = false;
};
State& st() {
    static State s;
    return s;
}
}  // namespace

// Also empties the list behind any reference already taken from getFormationList().
void load() { st() = State{}; }

void setFormationList(const google::protobuf::RepeatedPtrField<FormationUnit>& list) {
    // Replaces the whole list, so a formation missing from the new one reads as level 0 in
    // getLevelById().
    st().list.assign(list.begin(), list.end());
    platform::Log::writef("FormationOptData formations: {}", st().list.size());
}
const std::vector<FormationUnit>& getFormationList() { return st().list; }
void setStarLevel(int level) { st().starLevel = level; }
int getStarLevel() { return st().starLevel; }
void setSelectFormation(int id) { st().selected = id; }
int getSelectFormation() { return st().selected; }
void setNewFormation(int id) { st().newFormation = id; }
int getNewFormation() { return st().newFormation; }
void setNeedGoTo(bool on) { st().needGoTo = on; }
bool getNeedGoTo() { return st().needGoTo; }

int getLevelById(int id) {
    for (const FormationUnit& u : st().list)
        if (u.id() == id) return u.level();
    return 0;
}

}  // namespace FormationOptData
