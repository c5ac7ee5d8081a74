#pragma once
// The client's memory of the captains the player owns and of the captain pieces held, as the
// server last listed them; nothing survives the run. Also the rules that read a captain's row
// with its level and rank: its values, promotion, skills, and the dismissal refund.

#include "captains/CaptainTables.h"

#include "common.pb.h"

#include <google/protobuf/repeated_field.h>

#include <memory>
#include <optional>
#include <vector>

class CaptainPieceData;

class JianZhangOptData {
public:
    using Ptr = std::shared_ptr<JianZhangOptData>;

    // The row is looked up once; null for an id the tables do not know.
    explicit JianZhangOptData(const CaptainData& server);

    const CaptainRow* baseData = nullptr;
    CaptainData serverData;

    int level() const { return serverData.upgradelevel(); }
    int rank() const { return serverData.promotelevel(); }

    // --- the model ---------------------------------------------------------------------------
    static void load();
    // Rebuilds the owned list in message order, then sorts it. A captain the tables do not know
    // is skipped (logged): nothing could show it.
    static void processData(const google::protobuf::RepeatedPtrField<CaptainData>& captains);
    static const std::vector<Ptr>& getDataList();
    static Ptr getDataById(int id);
    // The first owned record of the id takes the record; the list keeps its order. Nothing
    // happens for a captain not owned.
    static void UpdateCaptain(const CaptainData& captain);
    // Replaces the piece list and sets the captain badge of the harbour.
    static void addPieceData(const google::protobuf::RepeatedPtrField<CaptainPieceData>& pieces);
    static std::optional<int> getPieceListById(int pieceId);
    // Pieces held of a piece id, 0 without a record.
    static int pieces(int pieceId) { return getPieceListById(pieceId).value_or(0); }
    static bool sortList(const JianZhangOptData& a, const JianZhangOptData& b);
    // True when some owned captain has that piece id.
    static bool ownsPiece(int pieceId);
};

namespace CaptainRules {

// Hit points, fire attack, explosive attack, fire defence, explosive defence.
struct Values {
    double v[5] = {};
};
// basic[rank] + upgradeAdd[rank] x (level - 1) for each of the five; a missing entry counts 0.
Values valuesAt(const CaptainRow& row, int rank, int level);
// The printed form of a value: whole without a fraction, else its shortest form.
std::string valueText(double v);

// Pieces spent to promote from the rank; nothing at rank 4 or without an entry.
std::optional<long long> promoteSoulCost(const CaptainRow& row, int rank);
// An owned captain's rank is below 4 and its own pieces cover the next promotion.
bool promotable(const JianZhangOptData& c);
// First skill on a ship of the country, second on a ship type of the mask, each from its level.
bool firstSkillActive(const CaptainRow& row, int level, int shipCountry);
bool secondSkillActive(const CaptainRow& row, int level, int shipType);
// A captain not owned whose pieces cover its composition.
bool composable(const CaptainRow& row);

// The refund a dismissal of the captains would bring before the server decides it.
struct Refund {
    long long gold = 0, senior = 0, junior = 0;
};
Refund refund(const std::vector<JianZhangOptData::Ptr>& captains, int type);

}  // namespace CaptainRules
