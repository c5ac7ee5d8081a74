/*
 * Holds the entries in one static vector, joining each server unit to its table row.
 */
#include "welfare/SevendayOptData.h"

#include "welfare/WelfareTables.h"

namespace SevendayOptData {
namespace {

std::vector<Entry>& entries() {
    static std::vector<Entry> e;
    return e;
}

}  // namespace

void load() { entries().clear(); }

void processData(const google::protobuf::RepeatedPtrField<SevenDaysExchangeUnit>& list) {
    std::vector<Entry> next;
    // The size before each push, plus 1, numbers the entries: 1, 2, 3 and so on.
    for (const SevenDaysExchangeUnit& unit : list)
        next.push_back({SevendaysexchangeDataLib::getListById(unit.id()), unit, static_cast<int>(next.size()) + 1});
    entries() = std::move(next);
}

const std::vector<Entry>& GetSevendayData() { return entries(); }

}  // namespace SevendayOptData
