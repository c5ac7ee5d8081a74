/*
 * Opens the parts screen in two steps and turns ship-type masks into texts. An opener sets the
 * flag and asks for the lists; openPanel later uses the flag up. In a mask, type t is bit t - 1,
 * and typesOf is the one place that splits it for the texts. The part requests pass straight
 * through to their builders.
 */
#include "parts/PartsSystem.h"

#include "frame/Config_LocaleText.h"
#include "lineup/LineupRequests.h"
#include "parts/PartsHandlers.h"
#include "parts/PartsPanel.h"
#include "parts/PartsRequests.h"
#include "platform/Log.h"
#include "ships/ShipRequests.h"
#include "ships/ShipSystem.h"
#include "toolkit/SceneSystem.h"

using Config_LocaleText::lang;

namespace PartsSystem {
namespace {

struct State {
    bool open = false;
};
State& st() {
    static State s;
    return s;
}

// Ship types from the highest mask bit down.
constexpr int kTypesHighFirst[] = {8, 7, 6, 5, 4, 3, 2, 1};

std::vector<int> typesOf(int mask) {
    std::vector<int> out;
    int rest = mask;
    for (int t : kTypesHighFirst) {
        const int bit = 1 << (t - 1);
        // Stands in for a bit test, which holds only while rest has no bit above type 8, so masks
        // must lie in 0 to 255. Mask 5 gives 3 (5 - 4 = 1), then 1; mask 0 gives an empty list.
        if (rest >= bit) {
            out.push_back(t);
            rest -= bit;
        }
    }
    return out;
}

}  // namespace

void load() {
    st() = State{};
    PartsHandlers::registerPartsHandlers();
}

void SetPartsSystem_Open(bool on) { st().open = on; }
bool isOpenFlag() { return st().open; }

void openPanel() {
    if (!st().open) return;
    PartsPanel::open();
    // Used up by one opening, so a later parts list that only refreshes the data does not bring
    // the screen up again.
    st().open = false;
}

void requestOpen() {
    // Set before any request goes out, so the flag is already up when the parts list arrives. That
    // list is asked for last, after the ships and fleet.
    SetPartsSystem_Open(true);
    SocketSender::getShipList();
    SocketSender::getSoliderList();
    SocketSender::getPartsList();
}

void requestOpenResolve() {
    SceneSystem::setAllTouchEnable(false);
    // Has to be set before requestOpen, since the screen is built later, from a reply. The touch
    // lock taken above is not released here.
    PartsPanel::setShowResolveFlag(true);
    requestOpen();
}

std::optional<std::string> getShipType(int shipType) {
    if (shipType < 1 || shipType > 8) return std::nullopt;
    return lang("PartsSystem_ShipType_" + std::to_string(shipType));
}

std::pair<int, std::string> getEquipList(int mask) {
    const auto types = typesOf(mask);
    std::string names;
    for (int t : types) {
        if (!names.empty()) names += "、";
        names += getShipType(t).value_or("");
    }
    return {static_cast<int>(types.size()), names};
}

std::string getEquipfor(int mask) {
    std::string out;
    for (int t : typesOf(mask)) {
        if (!out.empty()) out += ",";
        out += ShipSystem::getShipTypeStrByType(t).value_or("");
    }
    return out;
}

std::string equipText(int mask) {
    const auto [count, names] = getEquipList(mask);
    // Mask 15 holds four types and lists their names; mask 31 holds five and gets the general
    // text.
    return count < 5 ? lang("PartsSystem_txt_equip") + names : lang("PartsSystem_txt_equip_2");
}

// The range check comes first and keeps the shift valid. Mask 5 fits types 1 and 3 but not 2.
bool fits(int mask, int shipType) { return shipType >= 1 && shipType <= 8 && (mask & (1 << (shipType - 1))) != 0; }

std::optional<std::string> getPartsType(int partType) {
    if (partType < 1 || partType > 4) return std::nullopt;
    return lang("panel_accessories_own_txt_parttype_" + std::to_string(partType));
}

void EquipParts(const std::string& serverId, int pos) { SocketSender::EquipParts(serverId, pos); }
void UnEquipParts(const std::string& serverId, int pos) { SocketSender::UnEquipParts(serverId, pos); }
void UpgradeParts(const std::string& serverId, bool all) { SocketSender::UpgradeParts(serverId, all); }
void TransformParts(const std::string& serverId, bool all) { SocketSender::TransformParts(serverId, all); }
void DecomposeParts(const std::vector<std::string>& serverIds, bool type) {
    platform::Log::write("PartsSystem.DecomposeParts");
    SocketSender::DecomposeParts(serverIds, type);
}

}  // namespace PartsSystem
