#pragma once
// What one action does to one target: built by the scene for each entry of an action's
// targetlist and carried by its bullets.

#include "battle/SkillDataLib.h"

#include "common.pb.h"

#include <memory>
#include <optional>

class ViewUnit;  // the ship view of the battle scene

class BattleUnitActionOptData {
public:
    BattleUnitActionOptData(std::weak_ptr<ViewUnit> actionViewUnit, const BattleUnit& battleUnit,
                            const SkillRow* skill, std::weak_ptr<ViewUnit> targetViewUnit,
                            const BattleUnit& targetBattleUnit)
        : actionViewUnit(std::move(actionViewUnit)),
          battleUnit(battleUnit),
          skill(skill ? std::optional<SkillRow>(*skill) : std::nullopt),
          targetViewUnit(std::move(targetViewUnit)),
          targetBattleUnit(targetBattleUnit) {}

    std::weak_ptr<ViewUnit> actionViewUnit;  // the acting ship's view
    BattleUnit battleUnit;                   // the action's actionshipdata; carried, not read
    std::optional<SkillRow> skill;           // nothing for a skill the table lacks
    std::weak_ptr<ViewUnit> targetViewUnit;  // the target ship's view
    BattleUnit targetBattleUnit;             // the outcome on the target
};
