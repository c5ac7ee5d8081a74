#pragma once
// Reward records. The wire names a reward as DropData {type, id, count}; tables name it as
// {type, item, count}. A DropOptData pairs a wire reward with the static row that describes it.
//
// The static row is a DropBase: what result screens read of any reward (name, icon, quality,
// part-piece mark), plus the source row itself. Gold, diamonds and technology points have no
// row: their DropBase is the bare type code (amount() true, code == the type).

#include <any>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class DropData;
struct ItemRow;
struct VirtualRow;

struct DropBase {
    int dropType = 0;  // the reward type looked up
    int id = 0;        // the id looked up
    int code = 0;      // the type code itself for gold, diamonds and technology points, else 0
    std::string name;
    std::string icon;
    int quality = 0;
    bool ispartpiece = false;
    const ItemRow* item = nullptr;        // type 1
    const VirtualRow* virtualRow = nullptr;  // type 8
    std::any row;                          // the row of another feature's table (parts, blueprints, ...)

    bool amount() const { return code != 0; }
};

// The wire record, copied.
struct DropServerData {
    int type = 0;
    int id = 0;
    int count = 0;
};

struct DropOptData {
    DropBase baseData;
    DropServerData serverData;

    // `new`: the reward with its looked-up row; an empty DropBase when the lookup gives nothing.
    explicit DropOptData(const DropData& drop);
    DropOptData(DropBase base, DropServerData server) : baseData(std::move(base)), serverData(server) {}

    // Rewards in input order, leaving out every one whose lookup gives nothing.
    static std::vector<DropOptData> processData(const std::vector<const DropData*>& drops);
    template <class Repeated>
    static std::vector<DropOptData> processData(const Repeated& drops) {
        std::vector<const DropData*> list;
        for (const auto& d : drops) list.push_back(&d);
        return processData(list);
    }
};

namespace GlobalSystem {

// The static row of a reward by type: item (1) and virtual-item (8) rows from this folder's
// tables; gold, diamonds, technology points (3, 4, 5) the bare code; blueprints (6) and blueprint
// pieces (7) from the blueprint tables (the PaperRow / PaperPieceRow in `row`); parts (2) and part
// pieces (10) from the part tables (their PartRow / PartspiecesRow in `row`; a piece in its part's
// quality, with ispartpiece); activity items (13) from the welfare centre's ActivityitemLib (the
// row in `row`); nothing for any other type. Logs
// "=======dropType:" type ",id:" id on every call and an error line for a missing row.
std::optional<DropBase> getDropDataByTypeAndId(int type, int id);

// The reward as a reward cell shows it. Gold, diamonds and research points have no row: they take
// their kind's picture ("jinbi", "zuanshi5", "science" with the resource format), its word
// ("panel_reward_txt_comment_1" to "_3") and quality 5; any other reward stays as it is.
DropBase shownAsCell(DropBase drop);

}  // namespace GlobalSystem
