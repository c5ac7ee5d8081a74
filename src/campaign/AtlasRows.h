#pragma once
// The rows of the blueprint and ship tables that the atlas screens read. Those tables belong to
// the ship features; until they are loaded the atlas reads them through AtlasRows::sources().

#include <functional>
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

struct Sources {
    std::function<std::vector<AtlasPaperRow>()> paperList;  // every blueprint row
    std::function<std::optional<AtlasPaperRow>(int paperId)> paperRow;
    std::function<std::optional<AtlasShipRow>(int shipId)> shipRow;
};
Sources& sources();
// Empty sources (load time, restart, tests).
void load();

}  // namespace AtlasRows
