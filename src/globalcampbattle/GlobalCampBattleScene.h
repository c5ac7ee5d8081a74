#pragma once
// The sea chart of the cross-server battle: the camp battle's chart over the cross-server port
// map, with the camp the player fights for in this battle counting as the player's, its own
// pictures, no bosses, centring on the current port in its first frame, and the assigned-camp
// notice once after an entry that assigned a camp.

#include "campbattle/CampBattleScene.h"

class GlobalCampBattleScene : public CampBattleScene {
public:
    static const Battle& globalBattle();

    GlobalCampBattleScene();

    static GlobalCampBattleScene* instance();

    static void load();
};
