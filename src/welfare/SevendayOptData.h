#pragma once
// The seven-day exchange's rows as the server last sent them: one entry per day of the event, in
// the server's order, which is the day order.

#include "welfare.pb.h"

#include <vector>

struct SevendaysexchangeRow;

namespace SevendayOptData {

struct Entry {
    const SevendaysexchangeRow* baseData = nullptr;  // null when the table lacks the row
    SevenDaysExchangeUnit serverData;
    int index = 0;  // position in the server's list, from 1
};

void load();
// Replaces the entries by the list.
void processData(const google::protobuf::RepeatedPtrField<SevenDaysExchangeUnit>& list);
const std::vector<Entry>& GetSevendayData();

}  // namespace SevendayOptData
