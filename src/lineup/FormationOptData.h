#pragma once
// The formations as the server last told them: the ones owned with their levels, the one in use,
// the formation star level, a formation newly unlocked and waiting for its popup, and whether the
// unlock popup asked to go to the formations.

#include "lineup.pb.h"

#include <vector>

namespace FormationOptData {

// Everything empty, star level 0, nothing waiting (load time, restart, tests).
void load();

void setFormationList(const google::protobuf::RepeatedPtrField<FormationUnit>& list);
const std::vector<FormationUnit>& getFormationList();
void setStarLevel(int level);
int getStarLevel();
void setSelectFormation(int id);
int getSelectFormation();
void setNewFormation(int id);
int getNewFormation();
void setNeedGoTo(bool on);
bool getNeedGoTo();
// The level of the owned formation; 0 for one not owned (locked).
int getLevelById(int id);

}  // namespace FormationOptData
