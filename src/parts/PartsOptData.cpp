/*
 * Holds the player's parts, a viewed player's parts and the part pieces in one static State shared
 * by the functions here. The processData functions replace a whole list, while UpdatePart and
 * RemovePart touch one record found by its server id. Readers get shared pointers, or references
 * and pointers into this state; a group pointer must not be kept across the next rebuild. The
 * parts load() leaves the pieces alone, which have their own.
 */
#include "parts/PartsOptData.h"

#include "frame/CanUseFlags.h"
#include "frame/ViewedPlayer.h"
#include "parts/PartTables.h"

#include <algorithm>
#include <tuple>

namespace {

struct State {
    std::vector<PartsOptData::Ptr> own;
    std::vector<PartsOptData::Ptr> other;
    std::vector<PartPieceGroup> pieces;
};
State& st() {
    static State s;
    return s;
}

bool viewingOther() { return ViewedPlayer::isOther(); }

constexpr int kAlwaysListedPart = 6;
constexpr int kAlwaysListedPiece = 100601;

// 0 stands in for a part without a table row, which puts its group after those of positive
// quality.
int qualityOf(int partId) {
    const PartRow* r = PartDataLib::getPartById(partId);
    return r ? r->quality : 0;
}

}  // namespace

PartsOptData::Ptr PartsOptData::preview(int partId) {
    PartsData d;
    d.set_partsid(partId);
    d.set_upgradelevel(1);
    d.set_remouldlevel(0);
    return std::make_shared<PartsOptData>(PartDataLib::getPartById(partId), d);
}

void PartsOptData::load() {
    st().own.clear();
    st().other.clear();
}

bool PartsOptData::sortsBefore(const PartsOptData& a, const PartsOptData& b) {
    // Quality 5 gives -5 and comes before quality 4; within one quality the lower type comes
    // first, then the higher id. Copies of one part are told apart by remould level, then upgrade
    // level: remould 2, upgrade 1 precedes remould 1, upgrade 9.
    const auto key = [](const PartsOptData& p) {
        const int q = p.baseData ? p.baseData->quality : 0;
        const int t = p.baseData ? p.baseData->type : 0;
        const int id = p.baseData ? p.baseData->id : 0;
        // Descending keys are negated so one tuple order serves.
        return std::make_tuple(-q, t, -id, -p.serverData.remouldlevel(), -p.serverData.upgradelevel());
    };
    return key(a) < key(b);
}

void PartsOptData::processData(const google::protobuf::RepeatedPtrField<PartsData>& parts) {
    State& s = st();
    // Read before the list is cleared. Going from 10 parts to 12 raises the flag; going from 0 to
    // 12, or swapping 10 for 10 others, does not.
    const size_t before = s.own.size();
    if (before != 0 && before < static_cast<size_t>(parts.size())) CanUseSystem::setPartUseFlag(true);
    s.own.clear();
    // These are new records: a screen still holding an old pointer no longer sees later updates.
    for (const PartsData& p : parts) s.own.push_back(std::make_shared<PartsOptData>(PartDataLib::getPartById(p.partsid()), p));
    std::stable_sort(s.own.begin(), s.own.end(), [](const Ptr& a, const Ptr& b) { return sortsBefore(*a, *b); });
}

const std::vector<PartsOptData::Ptr>& PartsOptData::getPartsList() { return viewingOther() ? st().other : st().own; }

PartsOptData::Ptr PartsOptData::GetPartsById(const std::string& serverId) {
    for (const auto& p : st().own)
        if (p->serverData.id() == serverId) return p;
    return nullptr;
}

void PartsOptData::RemovePart(const std::string& serverId) {
    auto& own = st().own;
    auto it = std::find_if(own.begin(), own.end(), [&](const Ptr& p) { return p->serverData.id() == serverId; });
    if (it != own.end()) own.erase(it);
}

void PartsOptData::UpdatePart(const PartsData& part) {
    // An unknown id is ignored. The list is not sorted again, so the part keeps its place until
    // the next processData.
    Ptr p = GetPartsById(part.id());
    if (!p) return;
    p->serverData.set_partsid(part.partsid());
    p->serverData.set_point(part.point());
    p->serverData.set_remouldlevel(part.remouldlevel());
    p->serverData.set_upgradelevel(part.upgradelevel());
}

void PartsOptData::clearnOtherPlayerPartsList() { st().other.clear(); }

// Adds to the list without emptying it; unless clearnOtherPlayerPartsList runs first, parts of an
// earlier player stay in it.
void PartsOptData::addOtherPlayerPartsList(int index, const DseScoutSoldier& reply) {
    if (index < 0 || index >= reply.ship_size()) return;
    const auto& list = reply.ship(index).parts().list();
    // A ship whose list is shorter than its four slots has nothing in the missing ones.
    for (int i = 0; i < 4 && i < list.size(); ++i) {
        const PartsData& p = list.Get(i);
        if (!isPartId(p.id())) continue;
        st().other.push_back(std::make_shared<PartsOptData>(PartDataLib::getPartById(p.partsid()), p));
    }
}

namespace PartspiecesOptData {

void load() { st().pieces.clear(); }

void processData(const google::protobuf::RepeatedPtrField<PartPieceData>& pieces) {
    auto& groups = st().pieces;
    groups.clear();
    for (const PartPieceData& piece : pieces) {
        const PartspiecesRow* row = PartspiecesDataLib::getDataByid(piece.id());
        // Pieces without a table row are gathered in group 0 rather than dropped.
        const int partId = row ? row->part_id : 0;
        auto it = std::find_if(groups.begin(), groups.end(), [&](const PartPieceGroup& g) { return g.part_id == partId; });
        if (it != groups.end()) it->pieces.push_back(piece);
        else groups.push_back({partId, {piece}});
    }
    if (std::none_of(groups.begin(), groups.end(), [](const PartPieceGroup& g) { return g.part_id == kAlwaysListedPart; })) {
        // The fixed part gets an entry with count 0 when the player holds none of its pieces. This
        // happens before the sort, so the group takes its ordinary place.
        PartPieceData none;
        none.set_id(kAlwaysListedPiece);
        none.set_count(0);
        groups.push_back({kAlwaysListedPart, {none}});
    }
    std::stable_sort(groups.begin(), groups.end(), [](const PartPieceGroup& a, const PartPieceGroup& b) {
        return std::make_tuple(-qualityOf(a.part_id), -a.part_id) < std::make_tuple(-qualityOf(b.part_id), -b.part_id);
    });
}

const std::vector<PartPieceGroup>& GetPartspiecesData() { return st().pieces; }

std::vector<PartPieceGroup> GetPartspiecesDataByType(int partType) {
    std::vector<PartPieceGroup> out;
    for (const auto& g : st().pieces) {
        const PartRow* r = PartDataLib::getPartById(g.part_id);
        if (r && r->type == partType) out.push_back(g);
    }
    return out;
}

const PartPieceGroup* GetPartspiecesDataByPartId(int partId) {
    for (const auto& g : st().pieces)
        if (g.part_id == partId) return &g;
    return nullptr;
}

std::optional<PartPieceData> getDataByPartIdAndPieceId(int partId, int pieceId) {
    const PartPieceGroup* g = GetPartspiecesDataByPartId(partId);
    if (!g) return std::nullopt;
    // The loop runs to the end, so if an id occurs twice the later entry is returned.
    std::optional<PartPieceData> found;
    for (const auto& p : g->pieces)
        if (p.id() == pieceId) found = p;
    return found;
}

}  // namespace PartspiecesOptData
