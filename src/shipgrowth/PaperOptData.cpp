/*
 * Keeps the server's blueprint, piece and exchange-count lists in one static state and answers
 * lookups by a linear search. Three of the lists are replaced whole by each message, while the
 * reply counts grow entry by entry until they are cleared. Prices come from these counts through
 * PaperChargeCountDataLib, a reply count going before a bought count.
 */
#include "shipgrowth/PaperOptData.h"

#include "frame/CanUseFlags.h"
#include "shipgrowth/PaperTables.h"
#include "ships/ShipDataLib.h"

#include <algorithm>

namespace PaperOptData {

namespace {

struct State {
    std::vector<Record> papers;
    std::vector<Count> pieces;
    std::vector<Count> bought;
    std::vector<Count> replied;
};
State& st() {
    static State s;
    return s;
}

const Count* findIn(const std::vector<Count>& list, int id) {
    for (const Count& c : list)
        if (c.id == id) return &c;
    return nullptr;
}

int shipTypeOf(const Record& r) {
    const ShipRow* ship = ShipDataLib::getShipDataByPaperId(r.serverData.id());
    return ship ? ship->shipType : 0;
}

}  // namespace

void load() { st() = State{}; }

void processData(const google::protobuf::RepeatedPtrField<PaperData>& list) {
    std::vector<Record> out;
    out.reserve(static_cast<size_t>(list.size()));
    // The table row is looked up once, here, so PaperDataLib must be loaded before the list
    // arrives or baseData stays null.
    for (const PaperData& d : list) out.push_back({PaperDataLib::getDataByPaperId(d.id()), d});
    std::stable_sort(out.begin(), out.end(), [](const Record& a, const Record& b) {
        // A record without a table row counts as quality 0 and sinks below the known ones. With
        // equal quality 5, ship type 2 with id 10 comes before ship type 1 with id 40.
        const int qa = a.baseData ? a.baseData->quality : 0, qb = b.baseData ? b.baseData->quality : 0;
        if (qa != qb) return qa > qb;
        const int ta = shipTypeOf(a), tb = shipTypeOf(b);
        if (ta != tb) return ta > tb;
        return a.serverData.id() > b.serverData.id();
    });
    st().papers = std::move(out);
}

void addPieceData(const google::protobuf::RepeatedPtrField<PaperPiece>& list) {
    auto& pieces = st().pieces;
    pieces.clear();
    for (const PaperPiece& p : list) pieces.push_back({p.id(), p.count()});
    // Must follow the refill, because anyComposable() reads the stored piece list.
    CanUseSystem::setShipUseFlag(anyComposable());
}

bool anyComposable() {
    // The walk ends at the first id without a row, so it relies on blueprint ids running from 1
    // without a gap.
    for (int id = 1; const PaperRow* row = PaperDataLib::getDataByPaperId(id); ++id) {
        if (row->pieceId <= 0) continue;
        const Count* c = findIn(st().pieces, row->pieceId);
        // Owning exactly the needed number is enough: 20 of 20 lights the badge, 19 does not.
        if (c && c->count >= row->pieceCount) return true;
    }
    return false;
}

void addPieceChargeCountData(const google::protobuf::RepeatedPtrField<PaperChargeCountData>& list) {
    auto& bought = st().bought;
    bought.clear();
    for (const PaperChargeCountData& c : list) bought.push_back({c.id(), c.count()});
}

void addPieceChargeCountreferData(int id, int count) {
    for (Count& c : st().replied)
        if (c.id == id) {
            c.count = count;
            return;
        }
    st().replied.push_back({id, count});
}

std::optional<int> getPieceChargeCountreferDataPriceByID(int id) {
    const Count* c = findIn(st().replied, id);
    // No entry is told apart from a count of 0, so that currentPricePercent() can fall back to the
    // bought counts.
    if (!c) return std::nullopt;
    return PaperChargeCountDataLib::getPriceDataByCount(c->count);
}

void clearPieceChargeCountreferData() { st().replied.clear(); }

int getPaperPirceById(int id) {
    const Count* c = findIn(st().bought, id);
    return PaperChargeCountDataLib::getPriceDataByCount(c ? c->count : 0);
}

int currentPricePercent(int id) { return getPieceChargeCountreferDataPriceByID(id).value_or(getPaperPirceById(id)); }

const std::vector<Record>& getPaperList() { return st().papers; }

// The pointer leads into the stored list and is dangling once processData() or load() replaces it.
const Record* getPaperById(int id) {
    for (const Record& r : st().papers)
        if (r.serverData.id() == id) return &r;
    return nullptr;
}

std::optional<int> getPiecePaperListById(int pieceId) {
    const Count* c = findIn(st().pieces, pieceId);
    if (!c) return std::nullopt;
    return c->count;
}

}  // namespace PaperOptData
