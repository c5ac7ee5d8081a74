/*
 * Copies the blueprint, ship and ship model tables into the atlas's own row types. The results are
 * values, so callers hold no pointers into the tables.
 */
#include "campaign/AtlasRows.h"

#include "ships/ShipDataLib.h"
#include "shipgrowth/PaperDataLib.h"

namespace AtlasRows {
namespace {

// The one place where blueprint fields are mapped, shared by the list and the single lookup.
AtlasPaperRow paper(const PaperRow& r) {
    AtlasPaperRow p;
    p.id = r.id;
    p.name = r.name;
    p.quality = r.quality;
    p.order = r.order;
    p.shipType = r.shipType;
    p.shipId = r.shipId;
    p.buffType = r.buffType;
    p.buffValue = r.buffValue;
    return p;
}

}  // namespace

std::vector<AtlasPaperRow> paperList() {
    std::vector<AtlasPaperRow> rows;
    for (const auto& [id, row] : PaperDataLib::getPaperDataList()) rows.push_back(paper(row));
    return rows;
}

std::optional<AtlasPaperRow> paperRow(int paperId) {
    if (const PaperRow* r = PaperDataLib::getDataByPaperId(paperId)) return paper(*r);
    return std::nullopt;
}

std::optional<AtlasShipRow> shipRow(int shipId) {
    const ShipRow* r = ShipDataLib::getShipDataById(shipId);
    if (!r) return std::nullopt;
    AtlasShipRow ship;
    ship.id = r->id;
    ship.modelId = r->modelId;
    ship.country = r->country;
    ship.desc = r->desc;
    // A ship without a model row is still returned, with modelUrl left empty.
    if (const ShipModelRow* m = ShipModelDataLib::getModelById(r->modelId)) ship.modelUrl = m->url;
    return ship;
}

}  // namespace AtlasRows
