#pragma once
// What the tutorial points at and acts on, found by name: each screen registers its own widgets
// and moves as it loads, so the steps reach them without knowing the screens. A name that no
// screen registered finds nothing and does nothing.

#include "engine/Node.h"

#include <functional>
#include <string>
#include <string_view>

namespace TutorialRegistry {

// A widget of an open screen by an index the name gives meaning to (a slot, a building id), or
// null while the screen is closed.
using Finder = std::function<engine::Node*(int index)>;
// A move of a screen, with the number its name gives meaning to.
using Action = std::function<void(int arg)>;
// A value of a record the steps read (the player's level, the login's region).
using Number = std::function<int()>;
using Text = std::function<std::string()>;

// A later registration of a name replaces the earlier one.
void registerTarget(std::string_view name, Finder find);
void registerAction(std::string_view name, Action act);
void registerNumber(std::string_view name, Number read);
void registerText(std::string_view name, Text read);

engine::Node* target(std::string_view name, int index = 0);
// False when no screen registered the name.
bool act(std::string_view name, int arg = 0);
// 0 and empty when no record registered the name.
int number(std::string_view name);
std::string text(std::string_view name);

bool hasTarget(std::string_view name);
bool hasAction(std::string_view name);
bool hasNumber(std::string_view name);
bool hasText(std::string_view name);

// The names the steps use, each registered by the screen it names.
namespace names {
// Targets.
inline constexpr std::string_view BuildingView = "BaseScene.buildingView";    // index: building id
inline constexpr std::string_view BuildingImage = "BaseScene.buildingImage";  // index: building id
inline constexpr std::string_view ShipyardBlueprint = "ShipyardPanel.blueprint";  // index 1, 2: row's view
inline constexpr std::string_view ShipChoice = "ShipChangePanel.choice";          // index 1, 2
inline constexpr std::string_view LineupSlot = "MarinePanel.slot";                // index: slot K
inline constexpr std::string_view CampaignIcon = "MainWorldCampaignScene.icon";
inline constexpr std::string_view NewestStageCard = "MainWorldStageSelectNormalPanel.newestCard";
inline constexpr std::string_view HubArenaCard = "ActiveGamePanel.arenaCard";
inline constexpr std::string_view HubPlunderCard = "ActiveGamePanel.plunderCard";
inline constexpr std::string_view ArenaFirstRow = "ArenaPanel.firstRow";
inline constexpr std::string_view PlunderFirstRow = "PlunderFightPanel.firstRow";
inline constexpr std::string_view ScienceFirstItem = "ScienceCenterPanel.firstItem";
inline constexpr std::string_view PartsFirstRow = "PartsChangePanel.firstRow";
inline constexpr std::string_view WelfareFirstRow = "ActivityPanel.firstRow";
// Building ids for BuildingView and BuildingImage (the harbour checks them against its own).
inline constexpr int StaffBuilding = 2;
inline constexpr int ScienceCentreBuilding = 3;
inline constexpr int ShipyardBuilding = 4;
// Actions.
inline constexpr std::string_view CloseShipyard = "ShipyardPanel.close";
inline constexpr std::string_view CloseLineup = "MarinePanel.close";
inline constexpr std::string_view RaiseLineupSlots = "MarinePanel.raiseSlots";
inline constexpr std::string_view CloseShop = "ShopPanel.close";
inline constexpr std::string_view ShowWelfarePage = "ActivityPanel.showPage";  // arg: page index
inline constexpr std::string_view WelfareChanged = "ActivityPanel.changeSuccess";
inline constexpr std::string_view CloseHub = "ActiveGamePanel.close";
// The prologue's.
inline constexpr std::string_view StartScriptedFight = "BattleSystem.startVirtualBattle";
inline constexpr std::string_view EnterStageFight = "BattleSystem.enterStage";  // arg: stage id
inline constexpr std::string_view OpenCampaign = "MainWorldSystem.setOpenCampaign";  // arg: campaign
inline constexpr std::string_view OpenRoleChoice = "ChooseSystem.openChoosePanel";

// Readings.
inline constexpr std::string_view PlayerLevel = "PlayerOptData.level";
inline constexpr std::string_view PlayerGuideStep = "PlayerOptData.guidestep";  // the server's checkpoint
inline constexpr std::string_view PlayerCamp = "PlayerOptData.camp";
inline constexpr std::string_view PlayerHead = "PlayerOptData.head";
inline constexpr std::string_view LoginRegion = "LoginSystem.region";
inline constexpr std::string_view DeviceModel = "LoginSystem.model";

inline constexpr std::string_view kTargets[] = {
    BuildingView,   BuildingImage,  ShipyardBlueprint, ShipChoice,      LineupSlot,
    CampaignIcon,   NewestStageCard, HubArenaCard,     HubPlunderCard,  ArenaFirstRow,
    PlunderFirstRow, ScienceFirstItem, PartsFirstRow,  WelfareFirstRow,
};
inline constexpr std::string_view kActions[] = {
    CloseShipyard, CloseLineup, RaiseLineupSlots, CloseShop, ShowWelfarePage, WelfareChanged, CloseHub,
    StartScriptedFight, EnterStageFight, OpenCampaign, OpenRoleChoice,
};
inline constexpr std::string_view kNumbers[] = {PlayerLevel, PlayerGuideStep, PlayerCamp, PlayerHead};
inline constexpr std::string_view kTexts[] = {LoginRegion, DeviceModel};
}  // namespace names

}  // namespace TutorialRegistry
