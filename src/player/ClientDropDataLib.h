#pragma once
// The client-side reward pools, "ClientDropData.txt", keyed by index: what a draw or a gift can
// give, for display only (the server decides every reward). The plunder boxes draw their decoys
// from pool 10101; the lucky goddess's wheel shows pool 70005 and places an answer on it by 70005,
// then 70004. Lookups walk the rows by index from 1 and stop at the first missing index, so the
// file numbers its rows without gaps.

#include "frame/LibraryManager.h"

#include <string>
#include <string_view>
#include <vector>

struct ClientDropRow {
    ClientDropRow(const LibraryManager::Fields& fields, const std::string& table);
    int key = 0;
    int index = 0;
    int id = 0;     // pool
    int type = 0;   // reward type, as a drop's
    int item = 0;   // id within that type
    int count = 0;
    std::string remarks;
};

namespace ClientDropDataLib {

inline constexpr int POOL_PLUNDER_BOX = 10101;
inline constexpr int POOL_GODDESS_WHEEL = 70005;
inline constexpr int POOL_GODDESS_PLACE = 70004;

// Empty table and an empty last pool list.
void load();
void processData(const std::string& folder, const std::string& fileName);
const ClientDropRow* getDataById(int index);
// The rows of the pool in index order, a new list each call.
std::vector<ClientDropRow> getDataListByid(int poolId);
// The same, for a pool id that may come as text (an activity's parameter string); the list also
// becomes the last pool list.
std::vector<ClientDropRow> getTanBaoDataById(int poolId);
std::vector<ClientDropRow> getTanBaoDataById(std::string_view poolId);
// The list of the latest getTanBaoDataById; empty before the first.
const std::vector<ClientDropRow>& getTanBaoList();
// One row of the plunder-box pool, uniformly at random (engine::Random); null when the pool is empty.
const ClientDropRow* getDataBy();

}  // namespace ClientDropDataLib
