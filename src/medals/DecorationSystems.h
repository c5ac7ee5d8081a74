#pragma once
// The eleven small controllers of the decoration screens: each opens its screen, keeps its open
// flag (cleared by the screen's close through onClosePanel) and routes the replies to it.

#include "medals/MedalTables.h"

#include "common.pb.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

class BasePanel;
class DseSoulList;
class DseSoul;
class DseSoulEat;
class DseEquipSoul;

namespace DecorationControllers {
// Every flag clear, nothing remembered; registers the handlers (load time, restart, tests).
void load();

// Opens the line-up on its decoration view (it opens on the fleet list's reply).
void openMarineDecorationView();
}  // namespace DecorationControllers

namespace DecorationGenerateSystem {
// With the stored list the search screen opens at once; without, the lists are asked for and the
// screen opens on the list reply.
void openPanel(bool useStored = false);
// DceSoulList, then the owned ships and the fleet.
void onEnterRequest();
void onEnterResponse(const DseSoulList& msg);
void generate(int mode);
void onGenerateResult(const DseSoul& msg);
void onClosePanel();
bool isOpen();
}  // namespace DecorationGenerateSystem

namespace DecorationListSystem {
void openPanel();
void onListResponse(const std::vector<SoulData>& list);
void onClosePanel();
bool isOpen();
}  // namespace DecorationListSystem

namespace DecorationInfoSystem {
void openPanel(const DecRecord& record, BasePanel* parent, std::function<void()> cancel = {},
               const std::string& cancelText = "");
void onClosePanel();
bool isOpen();
}  // namespace DecorationInfoSystem

namespace DecorationQuickSystem {
void openPanel();
void generateQuick(int mode);
void onGenerateQuickResult(const DseSoul& msg);
void onClosePanel();
bool isOpen();
}  // namespace DecorationQuickSystem

namespace DecorationSeniorSystem {
void openPanel();
void generateSenior(int mode);
void onGenerateSeniorResult(const DseSoul& msg);
void onClosePanel();
bool isOpen();
}  // namespace DecorationSeniorSystem

namespace DecorationResultSystem {
// Refreshes the open ten-result screen, or opens it.
void openPanel(const DseSoul& msg, std::function<void()> again, std::optional<long long> gold);
void onClosePanel();
bool isOpen();
}  // namespace DecorationResultSystem

namespace DecorationFiftyResultSystem {
void openPanel(const DseSoul& msg, std::function<void()> again, std::optional<long long> gold);
void onClosePanel();
bool isOpen();
}  // namespace DecorationFiftyResultSystem

namespace DecorationUpgradeSystem {
void openPanel(const DecRecord& target);
void upgrade(const std::string& sid, const std::vector<std::string>& feed);
void onUpgrade(const DseSoulEat& msg);
void onClosePanel();
bool isOpen();
}  // namespace DecorationUpgradeSystem

namespace DecorationChangeSystem {
using Callback = std::function<void(const DseEquipSoul&)>;
// Position in the line-up and decoration slot, both from 0.
void openPanel(int soldierPos, int slot, Callback callback, const std::string& shipId, BasePanel* fleet);
void equip(const std::string& sid, int soldierPos, int slot);
void onEquip(const DseEquipSoul& msg);
void onClosePanel();
bool isOpen();
}  // namespace DecorationChangeSystem

namespace DecorationShipInfoSystem {
void openPanel(const std::vector<std::string>& soulIds);
void onClosePanel();
bool isOpen();
}  // namespace DecorationShipInfoSystem

namespace DecorationDescSystem {
void openPanel();
void onClosePanel();
bool isOpen();
}  // namespace DecorationDescSystem
