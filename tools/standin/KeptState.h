#pragma once
// What the stand-in keeps of the player in its data folder from one run to the next, so that a
// stand-in stopped and started again serves the player as play left him: the scenario sections
// that the reply families keep (Server::keep: the player record, the bag, the ships, the
// campaign) and, for a scenario with a clock of its own, the server's time, which goes on from
// where it stood rather than back to the scenario's start. One file per scenario, readable by its
// owner only; a state kept for another text of the scenario is not served (the edit wins).

#include "Scenario.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string>

namespace standin {

struct KeptState {
    std::string scenario;   // the scenario file, as an absolute path
    std::string digest;     // MD5 of the scenario's text it was played from
    std::int64_t time = 0;  // the server clock when kept; 0 for a scenario on the machine's clock
    nlohmann::json sections = nlohmann::json::object();
};

// The file of a scenario's kept state in a data folder (ending in '/').
std::string keptStatePath(const std::string& dataFolder, const std::string& scenarioPath);
// Nothing when the file is missing or is not a kept state.
std::optional<KeptState> readKeptState(const std::string& path);
bool writeKeptState(const std::string& path, const KeptState& kept);
// Serves the kept sections in place of the scenario's (a section named "a.b" in place of the
// member "b" of the scenario's section "a") and starts its clock at the kept time;
// false, with the scenario left as it was, when the state was kept from another text (digest).
bool applyKeptState(Scenario& scenario, const KeptState& kept, const std::string& digest);

}  // namespace standin
