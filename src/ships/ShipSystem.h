#pragma once
// The controller through which the ship screens talk to the game server: one operation per ship
// request, and the choice of which ship screen the next owned-ship or fleet-list reply opens (the
// dock and the shipyard are never opened directly). Also the ship types.

#include "ships/ShipOptData.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace ShipSystem {

// The screens a caller can make pending.
inline constexpr int SHIPSYSTEM_DOCK = 1;
inline constexpr int SHIPSYSTEM_SHIPYARD = 2;

// Ship types 1 to 8; a set of types is the sum of the bits 2^(type - 1).
inline constexpr int SHIP_TYPE_BB = 1;
inline constexpr int SHIP_TYPE_CB = 2;
inline constexpr int SHIP_TYPE_CV = 3;
inline constexpr int SHIP_TYPE_CVL = 4;
inline constexpr int SHIP_TYPE_CA = 5;
inline constexpr int SHIP_TYPE_CL = 6;
inline constexpr int SHIP_TYPE_DD = 7;
inline constexpr int SHIP_TYPE_SS = 8;

// Opener kinds of the training screen (ship growth's TrainPanel::detail and dock).
inline constexpr int TRAIN_DETAIL = 1;
inline constexpr int TRAIN_DOCK = 2;

// Nothing pending, no screen open, flags clear, training kind 1 (load time, restart, tests);
// registers the ship reply handlers.
void load();

// --- requests ----------------------------------------------------------------------------------
// DceCreateShip under the busy overlay (mode 1).
void BuildingShipByid(int shipRowId, const std::string& name);
// DceRemouldShip; the builder shows the overlay (mode 2) after sending.
void RemouldShipByid(const std::string& serverId);
// DceUpgradeShip; the upgrade screen shows its own overlay first.
void UpgradeShipByid(const std::string& serverId, bool all);
// DceRetireShip, no overlay.
void RetiredShipByid(const std::string& serverId, int type);
// DceSetSoldier with the slot less one.
void SetSolider(const std::string& serverId, int pos);
void SetCaption(const std::string& serverId);
void SetAutoEquipSoldier(int pos);
void GetTactic();
// Eight server ids in slot order, "0" for an empty slot.
void SetTactic(const std::vector<std::string>& ids);
void TrainShipByid(const std::string& serverId, int type);
void SaveTrainShipByid(const std::string& serverId, bool save);
// DceUpgradeSkill under the invisible overlay (mode 3); the automatic one first remembers the slot.
void SkillUpgrade(const std::string& serverId, int skillId);
void SkillUpgradeAuTo(const std::string& serverId, int skillId, int slot);

// --- the screen choice -------------------------------------------------------------------------
void SetShipSystem_Open(std::optional<int> screen);
std::optional<int> pendingScreen();
void SetDock_Train_Open(bool on);
bool dockTrain();
void setIsFromHSSR(bool on);
bool isFromHSSR();
// Whether the shipyard is open (its screen's own instance).
bool checkShipyard();
// Opens the pending screen unless it is open already, and forgets it either way.
void openPanel();
// Locks touches, then on the next frame opens the new-ship naming popup for the blueprint.
void OpenShipGet(int paperId);

// The last training kind (1 at start) and the slot of the last automatic skill upgrade.
int& trainType();
std::optional<int>& AutoSkillType();

// "BB" ... "SS" for types 1 to 8; nothing otherwise.
std::optional<std::string> getShipTypeStrByType(int type);
// The bit of a ship type in a type mask; 0 outside 1 to 8.
int typeMaskBit(int type);

// --- what the ship screens read of the player's holdings ---------------------------------------
// The player's copies of a blueprint (0 without any) and whether the player owns it at all.
int paperCount(int paperId);
bool paperOwned(int paperId);
// The bag's count of an item, 0 when it holds none.
int bagCount(int itemId);
// Item 1246, the advance material.
inline constexpr int ADVANCE_ITEM = 1246;

// --- requests the screens send without the controller -----------------------------------------
// The dock, the choice list and the shipyard entries: the blueprint pieces, the shipyard made
// pending, the blueprints and the owned-ship list.
void requestShipyard();

}  // namespace ShipSystem
