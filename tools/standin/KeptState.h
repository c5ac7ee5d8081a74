#pragma once
// What the stand-in keeps of the player in its data folder from one run to the next, so that a
// stand-in stopped and started again serves the player as play left him: the scenario sections
// that the reply families keep (Server::keep: the player record, the bag, the ships, the
// campaign) and, for a scenario with a clock of its own, the server's time, which goes on from
// where it stood rather than back to the scenario's start. A clock that runs runs on while the
// stand-in is stopped, as a game server's wall clock does: started again, it stands the machine's
// seconds since the state was written past the kept time, so it never falls behind where a
// stopped or killed stand-in left it. One file per scenario, readable by its owner only; a state
// kept for another text of the scenario is not served (the edit wins).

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
    std::int64_t savedAt = 0;  // the machine's wall clock when written; 0 from an older stand-in
    nlohmann::json sections = nlohmann::json::object();
};

// The file of a scenario's kept state in a data folder (ending in '/').
std::string keptStatePath(const std::string& dataFolder, const std::string& scenarioPath);
// Nothing when the file is missing or is not a kept state.
std::optional<KeptState> readKeptState(const std::string& path);
// Writes the state, stamped with the machine's wall clock of now (its savedAt is not read).
bool writeKeptState(const std::string& path, const KeptState& kept);
// Serves the kept sections in place of the scenario's (a section named "a.b" in place of the
// member "b" of the scenario's section "a") and starts its clock at the kept time, and for a clock
// that runs the wall seconds since the state was written later; false, with the scenario left as
// it was, when the state was kept from another text (digest).
bool applyKeptState(Scenario& scenario, const KeptState& kept, const std::string& digest);

}  // namespace standin
