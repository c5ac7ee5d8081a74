#pragma once
// The owned blueprints, the owned pieces and the two lists of exchange counts, as the server last
// listed them, and the shipyard badge the piece list lights. Nothing survives a restart.

#include "shipgrowth/PaperDataLib.h"

#include "shipgrowth.pb.h"

#include <google/protobuf/repeated_field.h>

#include <optional>
#include <vector>

namespace PaperOptData {

// An owned blueprint: its table row (null for an id the table lacks) and the server's record.
struct Record {
    const PaperRow* baseData = nullptr;
    PaperData serverData;
};

struct Count {
    int id = 0;
    int count = 0;
};

void load();

// DsePaperList: the owned list replaced whole and sorted (quality, then the ship type of the
// blueprint's ship row, then id, each higher first).
void processData(const google::protobuf::RepeatedPtrField<PaperData>& list);
// DsePaperPieceList: the piece list replaced whole; recomputes the shipyard badge.
void addPieceData(const google::protobuf::RepeatedPtrField<PaperPiece>& list);
// DsePaperChargeCount: the bought-count list replaced whole.
void addPieceChargeCountData(const google::protobuf::RepeatedPtrField<PaperChargeCountData>& list);
// DseChargePaper: the reply count of the blueprint set, or appended.
void addPieceChargeCountreferData(int id, int count);
std::optional<int> getPieceChargeCountreferDataPriceByID(int id);
void clearPieceChargeCountreferData();
// The percentage of the next exchange of the blueprint from the bought-count list (a first
// exchange without an entry).
int getPaperPirceById(int id);
// The percentage an exchange screen shows: the reply count list first, else the bought counts.
int currentPricePercent(int id);

const std::vector<Record>& getPaperList();
const Record* getPaperById(int id);
// The owned count of a piece, or nothing when the list has no entry for it.
std::optional<int> getPiecePaperListById(int pieceId);
// Whether some blueprint's pieces suffice to compose it (the badge rule).
bool anyComposable();

}  // namespace PaperOptData
