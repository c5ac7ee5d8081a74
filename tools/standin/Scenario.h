#pragma once
// A stand-in scenario: the sample player and how the server answers the auth line. Read from a
// JSON file:
//   {"auth": {"pass": true, "type": 0, "leftMin": 0, "zone": 8, "time": 0},
//    "player": { fields of DseUserData by name, e.g. "name", "level", "oil", "gold", "cash",
//                "viplevel", "camp" }}
// "time" 0 (or absent) means the stand-in's own clock. A fixed "time" stays put unless "clockRuns"
// is true: then it moves on with the device clock from the server's start, so that the events of
// the switch list open and close while the client plays. Later features add their own sections.

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string>

namespace standin {

struct Scenario {
    bool pass = true;
    int refuseType = 1;
    int leftMin = 0;
    int zone = 8;
    std::int64_t time = 0;
    bool clockRuns = false;
    nlohmann::json player = nlohmann::json::object();
    nlohmann::json raw = nlohmann::json::object();  // the whole file, for feature sections
};

// Nothing (with the reason in error) when the file cannot be read or is not a scenario.
std::optional<Scenario> loadScenario(const std::string& path, std::string* error = nullptr);
std::optional<Scenario> parseScenario(const std::string& text, std::string* error = nullptr);

}  // namespace standin
