/*
 * Looks up the static description of a reward and pairs it with the type, id and count from the
 * wire. getDropDataByTypeAndId is the single place that maps a reward type to its table, and both
 * ways of building a DropOptData from the wire go through it. Amount rewards leave it with a bare
 * code and no texts; shownAsCell gives them a name, icon and quality when a cell needs them.
 */
#include "player/DropOptData.h"

#include "shipgrowth/PaperDataLib.h"
#include "shipgrowth/PaperTables.h"
#include "frame/Config.h"
#include "frame/Config_LocaleText.h"
#include "frame/Constants.h"
#include "frame/Utils.h"
#include "parts/PartTables.h"
#include "platform/Log.h"
#include "player/ItemDataLib.h"
#include "player/VirtualDataLib.h"
#include "welfare/WelfareTables.h"

#include "common.pb.h"

#include <fmt/format.h>


namespace {

std::optional<DropBase> missing(std::string_view word, int type, int id) {
    // Logs and returns the empty result in one step, so a failed lookup can be written as a single
    // return.
    utils::errorLog(fmt::format("{} is Null, dropType:{},id:{}", word, type, id));
    return std::nullopt;
}

DropBase base(int type, int id) {
    DropBase b;
    b.dropType = type;
    b.id = id;
    return b;
}

// A reward whose table row gives its name, icon and quality, the row kept in `row`.
template <class Row>
std::optional<DropBase> fromRow(const Row* row, std::string_view word, int type, int id) {
    if (!row) return missing(word, type, id);
    DropBase b = base(type, id);
    b.name = row->name;
    b.icon = row->icon;
    b.quality = row->quality;
    // The std::any holds a const Row*, so a reader must any_cast to exactly that pointer type. The
    // row itself stays owned by its table.
    b.row = row;
    return b;
}

}  // namespace

namespace GlobalSystem {

std::optional<DropBase> getDropDataByTypeAndId(int type, int id) {
    platform::Log::writef("=======dropType:{},id:{}", type, id);
    using namespace Constants;
    switch (type) {
    case DROP_TYPE_ITEM: {
        const ItemRow* row = ItemDataLib::getItemById(id);
        if (!row) return missing("ItemData", type, id);
        DropBase b = base(type, id);
        b.name = row->name;
        b.icon = row->icon;
        b.quality = row->quality;
        b.item = row;
        return b;
    }
    case DROP_TYPE_GOLD:
    case DROP_TYPE_CASH:
    case DROP_TYPE_SCIENCE: {
        DropBase b = base(type, id);
        // A non-zero code is what makes amount() true. Name, icon and quality stay at their
        // defaults here.
        b.code = type;
        return b;
    }
    case DROP_TYPE_VIRTUAL: {
        const VirtualRow* row = VirtualDataLib::getDataById(id);
        if (!row) return missing("VirtualData", type, id);
        DropBase b = base(type, id);
        b.name = row->name;
        b.icon = row->icon;
        b.quality = row->quality;
        b.virtualRow = row;
        return b;
    }
    case DROP_TYPE_PAPER:
        return fromRow(PaperDataLib::getDataByPaperId(id), "PaperData", type, id);
    case DROP_TYPE_PARTS:
        return fromRow(PartDataLib::getPartById(id), "PartData", type, id);
    case DROP_TYPE_PAPERPIECE:
        return fromRow(PaperPieceDataLib::getDataById(id), "PaperPieceData", type, id);
    case DROP_TYPE_PARTSPIECE: {
        // A piece shows its own name and icon in the quality of the part it composes.
        const PartspiecesRow* row = PartspiecesDataLib::getDataByid(id);
        if (!row) return missing("PartspiecesData", type, id);
        const PartRow* part = PartDataLib::getPartById(row->part_id);
        DropBase b = base(type, id);
        b.name = row->name;
        b.icon = row->icon;
        // A missing part does not fail the lookup: the piece keeps its own name and icon and gets
        // quality 0. This second lookup is why the case does not use fromRow.
        b.quality = part ? part->quality : 0;
        b.ispartpiece = true;
        b.row = row;
        return b;
    }
    case DROP_TYPE_ACTIVITY:
        return fromRow(ActivityitemLib::getItemById(id), "ActivityitemData", type, id);
    default:
        // An unlisted type gives nothing without an error line, unlike a listed type whose row is
        // missing.
        return std::nullopt;
    }
}

DropBase shownAsCell(DropBase drop) {
    static constexpr struct {
        int type;
        const char* key;
        const char* icon;
    } kKinds[] = {{Constants::DROP_TYPE_GOLD, "panel_reward_txt_comment_1", "jinbi"},
                  {Constants::DROP_TYPE_CASH, "panel_reward_txt_comment_2", "zuanshi5"},
                  {Constants::DROP_TYPE_SCIENCE, "panel_reward_txt_comment_3", "science"}};
    for (const auto& k : kKinds)
        if (drop.amount() && drop.code == k.type) {
            drop.name = Config_LocaleText::lang(k.key);
            drop.icon = std::string(k.icon) + std::string(Config::RES_FORMAT);
            drop.quality = 5;
        }
    return drop;
}

}  // namespace GlobalSystem

// When the lookup gives nothing, baseData is a default DropBase with dropType 0, but serverData
// still carries the type, id and count that were sent.
DropOptData::DropOptData(const DropData& drop)
    : baseData(GlobalSystem::getDropDataByTypeAndId(drop.type(), drop.id()).value_or(DropBase{})),
      serverData{drop.type(), drop.id(), drop.count()} {}

std::vector<DropOptData> DropOptData::processData(const std::vector<const DropData*>& drops) {
    std::vector<DropOptData> out;
    for (const DropData* d : drops) {
        if (!d) continue;
        std::optional<DropBase> b = GlobalSystem::getDropDataByTypeAndId(d->type(), d->id());
        // The result can be shorter than the input: 10 drops with one unknown give 9 entries, so
        // positions in the two lists must not be matched up.
        if (!b) continue;
        // Uses the two-part constructor with the row already found; the DropData one would look it
        // up and log it a second time.
        out.emplace_back(std::move(*b), DropServerData{d->type(), d->id(), d->count()});
    }
    return out;
}
