#pragma once
// What every part screen draws alike: the name in its quality colour with the remould level in
// green, the main value and the remould bonus with their captions, the icon on its quality frame,
// and where in the fleet a part is fitted.

#include "engine/Node.h"
#include "frame/ColorLabel.h"
#include "parts/PartsOptData.h"

#include <memory>
#include <optional>
#include <string>

struct SoldierEntry;

namespace PartViews {

inline constexpr engine::Color3B kGreen{101, 229, 110};
inline constexpr engine::Color3B kOrange{253, 205, 122};
inline constexpr engine::Color3B kRed{255, 0, 0};
inline constexpr float kIconWidth = 82;

// The name block, centred on the holder and replacing what it showed.
std::shared_ptr<ColorLabel> putName(engine::Node* holder, const PartsOptData& part, float width = 460,
                                    float height = 30, float fontSize = 24);
// "panel_parts_txt_parttype_1" .. "_4".
std::string typeName(int partType);
// The attribute name of a kind followed by the given ending.
std::string attributeCaption(int kind, const std::string& ending);
// The main value at the part's upgrade level.
long long mainValue(const PartsOptData& part);
// Entry n of the remould bonus list divided by 100, in its shortest decimal form; "0" for n 0 or
// a missing entry.
std::string bonusNumber(const PartsOptData& part, int level);
// The four rows the cells and the card show: the main value and, for a remoulded part, the bonus
// with " %". Hides the bonus pair otherwise.
void fillValues(engine::Node* root, const PartsOptData& part, const char* mainCaption, const char* mainValue,
                const char* bonusCaption, const char* bonusValue);
// The small (cells) or large (card, upgrade, remould) quality frame with the icon.
void putIcon(engine::Node* frameHolder, engine::Node* iconHolder, const PartsOptData& part, bool large);
// The fleet entry whose part slots hold the server id (the first one), or null.
const SoldierEntry* fittedTo(const std::string& serverId);
// The "fitted to" line of a cell: the caption in white, the ship's name in its quality colour and
// its "+n" ending in green, as a block of 460 x 30 in 24 points.
void putFittedLine(engine::Node* holder, const SoldierEntry& entry);
// The fitted mark of a part cell: the "shangzhen" badge and the "equip" line of the ship the part
// is on, both hidden for a part on no ship.
void showFitted(engine::Node* row, const PartsOptData& part);
// Entry k (1..4) of a fleet entry's part slots; "0" where the server list is shorter.
std::string slotPart(const SoldierEntry& entry, int k);

// A line-up ship's four values the part screens compare after a change.
struct ShipStats {
    double hp = 0, attack = 0, fireDefence = 0, explosionDefence = 0;
};
// The values of the ship with that server id in the fleet list; nothing when it is not there.
std::optional<ShipStats> fleetStats(const std::string& shipServerId);
// Floats the changes from `before` to the ship's present values: positive rounded down with "+"
// in green, negative rounded towards zero in red, nothing for no change.
void floatStatChanges(const ShipStats& before, const std::string& shipServerId);

}  // namespace PartViews
