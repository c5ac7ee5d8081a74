#pragma once
// A broadcast as the banner's queue, the chat channels and the camp battles' report lists hold
// it; apart from the router so that a report list needs only the record.

#include "engine/Geometry.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

// One broadcast as the queue, the chat channels and the camp report lists share it. A plain
// record: every copy holds its own texts.
struct BroadcastEntry {
    int serverType = 0;  // the message's type: 1 plain, 2 template, 3 idle tip
    int type = 0;        // drawn as: 1 one text in plainColor, 2 pieces
    int id = 0;          // template id
    engine::Color3B plainColor{255, 0, 0};
    std::map<int, std::string> color;  // type 2: "RRGGBB" by parameter slot
    int priority = 0;                  // queue order, smaller first
    std::string text;                  // type 1
    std::vector<std::string> pieces;   // type 2
    std::vector<std::string> param;    // the message's raw parameters
    std::map<int, std::string> pkgParam;  // the formatted slots: slot n replaces the piece "n"
    int rank = 0;                      // entries in the queue when this one came
    // Raw server clock at arrival, like the server's stamp on a chat line, so that the chat shows
    // both in the device's zone; none for tips.
    std::optional<long long> time;
    std::optional<long long> serverTime;  // stamped by the camp report lists
};
