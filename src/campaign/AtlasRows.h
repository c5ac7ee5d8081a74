#pragma once
// The rows of the blueprint and ship tables as the atlas screens read them.

#include <optional>
#include <string>
#include <vector>

struct AtlasPaperRow {
    int id = 0;
    std::string name;  // display text
    int quality = 0;   // 1 to 6
    int order = 0;
    int shipType = 0;  // 1 to 8
    int shipId = 0;
    int buffType = 0;
    int buffValue = 0;
};

struct AtlasShipRow {
    int id = 0;
    int modelId = 0;
    int country = 0;
    std::string desc;      // display text
    std::string modelUrl;  // the model row's picture
};

namespace AtlasRows {

// Every blueprint row, in the table's key order.
std::vector<AtlasPaperRow> paperList();
std::optional<AtlasPaperRow> paperRow(int paperId);
// The ship row with its model's picture; nothing without a ship row.
std::optional<AtlasShipRow> shipRow(int shipId);

}  // namespace AtlasRows
