/*
 * Draws the pieces of a part that several screens share, into nodes the caller finds by name, and
 * works out what a change did to a ship. The drawing functions take the part's table row and its
 * server data together and fall back to plain values when the row is null. Fleet questions are
 * answered by searching the present fleet list on each call. For floating changes a caller takes
 * fleetStats before the change, keeps it, and passes it to floatStatChanges once the fleet list
 * holds the new values.
 */
#include "parts/PartViews.h"

#include "frame/Config.h"
#include "frame/Config_LocaleText.h"
#include "frame/Convert.h"
#include "frame/FileManager.h"
#include "toolkit/GlobalSystem.h"
#include "frame/SpriteHelpers.h"
#include "parts/PartTables.h"
#include "ships/BuffSystem.h"
#include "ships/ShipDataLib.h"
#include "ships/ShipOptData.h"
#include "ships/ShipViews.h"
#include "toolkit/QualitySystem.h"
#include "frame/Toasts.h"

#include <cmath>

using Config_LocaleText::lang;
using ShipViews::uiFont;

namespace PartViews {

// Builds the name block even without a holder, since the caller also gets it back. A part without
// a table row gives an empty white name, and remould level 3 adds a green "+3".
std::shared_ptr<ColorLabel> putName(engine::Node* holder, const PartsOptData& part, float width, float height,
                                    float fontSize) {
    auto block = ColorLabel::create(width, height, fontSize);
    const PartRow* row = part.baseData;
    const engine::Color3B colour =
        row ? QualitySystem::getColorByQuality(row->quality).value_or(ShipViews::kWhite) : ShipViews::kWhite;
    block->addString(row ? row->name : "", uiFont(), colour, false, 5, true);
    if (part.serverData.remouldlevel() != 0)
        block->addString("+" + std::to_string(part.serverData.remouldlevel()), uiFont(), kGreen, false, 5, true);
    if (holder) {
        // Emptying the holder first lets a refill replace the old name instead of drawing over it.
        holder->removeAllChildren();
        block->layer()->setPosition(0, height / 2);
        holder->addChild(block->layer());
    }
    return block;
}

std::string typeName(int partType) { return lang("panel_parts_txt_parttype_" + std::to_string(partType)); }

// A kind without a known attribute leaves just the ending.
std::string attributeCaption(int kind, const std::string& ending) {
    const auto name = BuffSystem::getBuffNameById(kind);
    return (name ? name->name : std::string()) + ending;
}

long long mainValue(const PartsOptData& part) {
    return part.baseData ? part.baseData->mainValue(part.serverData.upgradelevel()) : 0;
}

// The list stores hundredths, so an entry of 250 is shown as "2.5". Level 0 means not remoulded
// and returns before the list is read.
std::string bonusNumber(const PartsOptData& part, int level) {
    if (!part.baseData || level <= 0) return "0";
    const auto v = PartRow::entry(part.baseData->remouldValue, level);
    return Convert::numberText(v.value_or(0) / 100.0);
}

void fillValues(engine::Node* root, const PartsOptData& part, const char* mainCaption, const char* mainValueName,
                const char* bonusCaption, const char* bonusValue) {
    using namespace ShipViews;
    const PartRow* row = part.baseData;
    setText(root, mainCaption, attributeCaption(row ? row->upgradeType : 0, "  :"));
    setText(root, mainValueName, std::to_string(mainValue(part)));
    const int r = part.serverData.remouldlevel();
    // Visibility is set before the early return, so a row that showed a remoulded part earlier
    // loses its bonus pair when it is filled with a plain one.
    show(at(root, bonusCaption), r != 0);
    show(at(root, bonusValue), r != 0);
    if (r == 0) return;
    setText(root, bonusCaption, attributeCaption(row ? row->remouldType : 0, " +"));
    setText(root, bonusValue, bonusNumber(part, r) + " %");
}

// Either holder may be null and is then skipped. A part without a table row gets the frame of
// quality 1. When no image can be loaded, the frame has been set but the icon holder stays as it
// was.
void putIcon(engine::Node* frameHolder, engine::Node* iconHolder, const PartsOptData& part, bool large) {
    using namespace ShipViews;
    const int quality = part.baseData ? part.baseData->quality : 1;
    if (frameHolder) replaceIn(frameHolder, large ? bigBack(quality) : smallBack(quality));
    if (!iconHolder) return;
    const std::string icon = part.baseData ? part.baseData->icon : std::string();
    auto sprite = FileManager::loadImg(std::string(Config::RES_ICON_PATH) + icon).sprite;
    if (!sprite) return;
    if (large) {
        sizePlaceholder(sprite.get(), {160, 160});
    } else {
        sizePlaceholder(sprite.get(), {kIconWidth, kIconWidth});
        const float w = sprite->contentSize().width;
        // Scales by width alone: an image 164 wide gets 82 / 164 = 0.5. The check on the width
        // avoids a division by zero.
        if (w > 0) sprite->setScale(kIconWidth / w);
    }
    replaceIn(iconHolder, sprite);
}

// Slots count from 1 while the server list counts from 0, so slot 1 reads entry 0.
std::string slotPart(const SoldierEntry& entry, int k) {
    const auto& list = entry.soliderdata.partslist();
    return k >= 1 && k <= list.size() ? list.Get(k - 1) : std::string("0");
}

// Ids that are not part ids are turned away before the search. The result points into the fleet
// list, so use it at once and do not keep it across a change of that list.
const SoldierEntry* fittedTo(const std::string& serverId) {
    if (!PartsOptData::isPartId(serverId)) return nullptr;
    for (const SoldierEntry& e : ShipOptData::getSoliderList())
        for (const std::string& id : e.soliderdata.partslist())
            if (id == serverId) return &e;
    return nullptr;
}

void putFittedLine(engine::Node* holder, const SoldierEntry& entry) {
    auto block = ColorLabel::create(460, 30, 24);
    block->addString(lang("panel_accessories_own_txt_equip"), uiFont(), ShipViews::kWhite, false, 5, true);
    const ShipRow* row = entry.shipdata ? entry.shipdata->baseData : nullptr;
    const std::string name = row ? row->name : std::string();
    // The ship name is split into a base and an optional ending, so that the two can be coloured
    // apart.
    const auto [base, suffix] = GlobalSystem::getShipName(name);
    const engine::Color3B colour =
        row ? QualitySystem::getColorByQuality(row->quality).value_or(ShipViews::kWhite) : ShipViews::kWhite;
    block->addString(base, uiFont(), colour, false, 5, true);
    if (suffix) block->addString(*suffix, uiFont(), kGreen, false, 5, true);
    if (holder) {
        holder->removeAllChildren();
        block->layer()->setPosition(0, 15);
        holder->addChild(block->layer());
    }
}

void showFitted(engine::Node* row, const PartsOptData& part) {
    using namespace ShipViews;
    const SoldierEntry* fitted = fittedTo(part.serverData.id());
    engine::Node* badge = at(row, "shangzhen");
    // Both nodes are switched before the return, so a row filled again for a part on no ship hides
    // its old mark.
    show(badge, fitted != nullptr);
    show(at(row, "equip"), fitted != nullptr);
    if (!fitted) return;
    putFittedLine(at(row, "equip"), *fitted);
    setText(badge, "comment", lang("anel_accessories_txt_shangzhen"));
    if (engine::Node* word = at(badge, "comment")) word->setRotation(30);
}

// Reads the server values as they are at the time of the call. A fleet entry without ship data
// counts as not found.
std::optional<ShipStats> fleetStats(const std::string& shipServerId) {
    const SoldierEntry* e = ShipOptData::getSoliderDataByShipServerId(shipServerId);
    if (!e || !e->shipdata) return std::nullopt;
    const ShipData& d = e->shipdata->serverData;
    return ShipStats{static_cast<double>(d.maxhp()), static_cast<double>(d.attack()),
                     static_cast<double>(d.firedefence()), static_cast<double>(d.explosiondefence())};
}

// Looks the ship up again by its id instead of holding on to an object from before the change.
// Called before the fleet list is updated it finds no difference and floats nothing.
void floatStatChanges(const ShipStats& before, const std::string& shipServerId) {
    const auto now = fleetStats(shipServerId);
    if (!now) return;
    const SoldierEntry* e = ShipOptData::getSoliderDataByShipServerId(shipServerId);
    // A table fire value of -1 selects the other caption for the attack line; the number is worked
    // out the same way.
    const bool explosive = e && e->shipdata && e->shipdata->baseData && e->shipdata->baseData->fire == -1;
    const struct {
        double diff;
        const char* key;
    } lines[] = {{now->hp - before.hp, "panel_parts_change_txt_wind_1"},
                 {now->attack - before.attack, explosive ? "panel_parts_change_txt_wind_3" : "panel_parts_change_txt_wind_2"},
                 {now->fireDefence - before.fireDefence, "panel_parts_change_txt_wind_4"},
                 {now->explosionDefence - before.explosionDefence, "panel_parts_change_txt_wind_5"}};
    for (const auto& l : lines) {
        if (l.diff == 0) continue;
        // Attack going from 120 to 135 floats "+15". Going back it floats "-15", where the minus
        // comes from the number itself, so only the positive branch adds a sign.
        if (l.diff > 0)
            GlobalSystem::Add_NumForPart(nullptr, lang(l.key) + "+" + std::to_string(Convert::asWhole(std::floor(l.diff)).value_or(0)),
                                         {0, 255, 0});
        else
            GlobalSystem::Add_NumForPart(nullptr, lang(l.key) + std::to_string(Convert::asWhole(l.diff).value_or(0)),
                                         {255, 0, 0});
    }
}

}  // namespace PartViews
