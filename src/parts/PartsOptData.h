#pragma once
// The client's memory of the player's ship parts and of the parts of another player whose fleet
// is being viewed, and of the part pieces the player holds. Everything comes from server messages
// and is rebuilt or changed only by them; nothing survives the run.
//
// Records are shared: a screen holding one sees the update that changes it in place.

#include "common.pb.h"
#include "lineup.pb.h"

#include <google/protobuf/repeated_field.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

struct PartRow;

class PartsOptData {
public:
    using Ptr = std::shared_ptr<PartsOptData>;

    PartsOptData(const PartRow* base, PartsData server) : baseData(base), serverData(std::move(server)) {}

    const PartRow* baseData = nullptr;  // null when the table has no row for partsid
    PartsData serverData;

    // A record for a part the player does not own (previews): the row, upgrade level 1, remould
    // level 0, no id.
    static Ptr preview(int partId);

    // --- the model ---------------------------------------------------------------------------
    static void load();
    // Rebuilds the own list in received order, then sorts it; a longer list than a non-empty
    // previous one raises the parts badge.
    static void processData(const google::protobuf::RepeatedPtrField<PartsData>& parts);
    // The own list, or the viewed player's while the line-up looks at another player.
    static const std::vector<Ptr>& getPartsList();
    // Own records only.
    static Ptr GetPartsById(const std::string& serverId);
    static Ptr GetPartByServerId(const std::string& serverId) { return GetPartsById(serverId); }
    static void RemovePart(const std::string& serverId);
    // Copies partsid, point, remouldlevel and upgradelevel into the record of the same id, in place.
    static void UpdatePart(const PartsData& part);
    static void clearnOtherPlayerPartsList();
    // Appends the set parts of ship `index` (from 0) of a viewed line-up, its first four slots.
    static void addOtherPlayerPartsList(int index, const DseScoutSoldier& reply);
    // Sort rule of the own list: a comes before b.
    static bool sortsBefore(const PartsOptData& a, const PartsOptData& b);

    // A part slot's id that stands for a part: neither "" nor "0".
    static bool isPartId(const std::string& id) { return !id.empty() && id != "0"; }
};

struct PartPieceGroup {
    int part_id = 0;
    std::vector<PartPieceData> pieces;
};

namespace PartspiecesOptData {
void load();
void processData(const google::protobuf::RepeatedPtrField<PartPieceData>& pieces);
const std::vector<PartPieceGroup>& GetPartspiecesData();
std::vector<PartPieceGroup> GetPartspiecesDataByType(int partType);
const PartPieceGroup* GetPartspiecesDataByPartId(int partId);
std::optional<PartPieceData> getDataByPartIdAndPieceId(int partId, int pieceId);
}  // namespace PartspiecesOptData
