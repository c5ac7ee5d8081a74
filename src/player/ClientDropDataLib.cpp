/*
 * Holds the reward pool rows in a table keyed by row index and picks out pools by scanning it. The
 * pool id is not a key, so each pool lookup walks the numbered rows from 1 and filters them. The
 * list of the latest getTanBaoDataById call is kept beside the table, and load() empties both
 * before registering the file.
 */
#include "player/ClientDropDataLib.h"

#include "engine/Random.h"
#include "frame/Convert.h"
#include "frame/DataTable.h"

using LibraryManager::intAt;
using LibraryManager::textAt;

ClientDropRow::ClientDropRow(const LibraryManager::Fields& f, const std::string&)
    : index(intAt(f, 1)), id(intAt(f, 2)), type(intAt(f, 3)), item(intAt(f, 4)), count(intAt(f, 5)),
      remarks(textAt(f, 6)) {
    // The key is the row's index, not its pool id, since many rows share a pool.
    key = index;
}

namespace {

DataTable<ClientDropRow>& table() {
    static DataTable<ClientDropRow> t;
    return t;
}

std::vector<ClientDropRow>& lastList() {
    static std::vector<ClientDropRow> l;
    return l;
}

}  // namespace

namespace ClientDropDataLib {

void load() {
    table().clear();
    lastList().clear();
    LibraryManager::registerTable("ClientDropData.txt", processData);
}

void processData(const std::string& folder, const std::string& fileName) { table().processData(folder, fileName); }

// A direct lookup, so it also finds a row behind a gap that walk() would not reach.
const ClientDropRow* getDataById(int index) { return table().find(index); }

}  // namespace ClientDropDataLib

namespace {

// Every lookup walks the rows by index 1, 2, 3 ... and stops at the first missing index, so a
// row behind a gap in the numbering is never listed.
template <class Fn>
void walk(Fn&& fn) {
    for (int index = 1;; ++index) {
        const ClientDropRow* row = table().find(index);
        if (!row) return;
        fn(*row);
    }
}

}  // namespace

namespace ClientDropDataLib {

std::vector<ClientDropRow> getDataListByid(int poolId) {
    std::vector<ClientDropRow> rows;
    walk([&](const ClientDropRow& row) {
        if (row.id == poolId) rows.push_back(row);
    });
    return rows;
}

std::vector<ClientDropRow> getTanBaoDataById(int poolId) {
    // The kept list is replaced, also by an empty one for an unknown pool, and the caller gets its
    // own copy. A reference from getTanBaoList() therefore shows the new pool after this call.
    lastList() = getDataListByid(poolId);
    return lastList();
}

std::vector<ClientDropRow> getTanBaoDataById(std::string_view poolId) {
    return getTanBaoDataById(Convert::intOr(poolId));
}

const std::vector<ClientDropRow>& getTanBaoList() { return lastList(); }

const ClientDropRow* getDataBy() {
    std::vector<const ClientDropRow*> pool;
    walk([&](const ClientDropRow& row) {
        if (row.id == POOL_PLUNDER_BOX) pool.push_back(&row);
    });
    if (pool.empty()) return nullptr;
    // The upper bound is the last position: 5 rows draw from 0 to 4. The result points into the
    // table, so it must not be kept across load().
    return pool[size_t(engine::Random::range(0, int(pool.size()) - 1))];
}

}  // namespace ClientDropDataLib
