/*
 * Saves a played scenario's sections to a JSON file and lays them over the scenario again. The
 * digest ties a file to its scenario: applying stops when the two differ. Sections are merged into
 * a copy of the raw JSON, which is then parsed anew.
 */
#include "KeptState.h"

#include "KeptCredentials.h"
#include "platform/Clock.h"
#include "platform/Log.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

namespace standin {

std::string keptStatePath(const std::string& dataFolder, const std::string& scenarioPath) {
    // The scenario's name, in letters a file name always takes: "standin-state.level30.json".
    std::string stem;
    // The cast matters: isalnum is undefined for a negative char, which a non-ASCII name can hold.
    // "my level.json" gives "my_level".
    for (char c : std::filesystem::path(scenarioPath).stem().string())
        stem += (std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_') ? c : '_';
    return dataFolder + "standin-state." + (stem.empty() ? "scenario" : stem) + ".json";
}

std::optional<KeptState> readKeptState(const std::string& path) {
    const std::optional<std::string> text = readWhole(path);
    if (!text) return std::nullopt;
    const nlohmann::json j = nlohmann::json::parse(*text, nullptr, false);
    if (!j.is_object()) return std::nullopt;
    KeptState k;
    k.scenario = j.value("scenario", std::string());
    k.digest = j.value("digest", std::string());
    if (auto t = j.find("time"); t != j.end() && t->is_number_integer()) k.time = t->get<std::int64_t>();
    if (auto t = j.find("savedAt"); t != j.end() && t->is_number_integer()) k.savedAt = t->get<std::int64_t>();
    if (auto s = j.find("sections"); s != j.end() && s->is_object()) k.sections = *s;
    if (k.digest.empty()) return std::nullopt;
    return k;
}

// The save time is taken from the wall clock here; the savedAt in `kept` is ignored.
bool writeKeptState(const std::string& path, const KeptState& kept) {
    const nlohmann::json j = {{"scenario", kept.scenario},
                              {"digest", kept.digest},
                              {"time", kept.time},
                              {"savedAt", platform::clock().wallSeconds()},
                              {"sections", kept.sections}};
    return writeOwnerOnly(path, j.dump(1) + "\n");
}

bool applyKeptState(Scenario& scenario, const KeptState& kept, const std::string& digest) {
    if (kept.digest != digest) return false;
    // Work on a copy, so that a failed parse below leaves the caller's scenario as it was.
    nlohmann::json raw = scenario.raw;
    // "luckydraws.slot" is the member "slot" of the section "luckydraws": families that share a
    // section keep their own parts of it.
    for (const auto& [section, value] : kept.sections.items()) {
        nlohmann::json* at = &raw;
        std::string::size_type from = 0;
        // For "luckydraws.slot" the loop runs once, moving `at` to "luckydraws", and "slot" is
        // assigned after it. A name without a dot skips the loop and replaces its whole section.
        for (std::string::size_type dot; (dot = section.find('.', from)) != std::string::npos; from = dot + 1) {
            nlohmann::json& part = (*at)[section.substr(from, dot - from)];
            if (!part.is_object()) {
                // Only an edited file or a family that changed its shape gets here: say what goes.
                if (!part.is_null())
                    platform::Log::writef("standin: kept section {} replaces {}, which is not an object ({})", section,
                                          section.substr(0, dot), part.type_name());
                // A missing member was just created as null, so it becomes an object here without
                // a log line.
                part = nlohmann::json::object();
            }
            at = &part;
        }
        (*at)[section.substr(from)] = value;
    }
    if (scenario.time > 0 && kept.time > 0) {
        // The seconds the stand-in was stopped; none for a wall clock set back meanwhile.
        const std::int64_t stopped =
            scenario.clockRuns && kept.savedAt > 0 ? std::max<std::int64_t>(0, platform::clock().wallSeconds() - kept.savedAt) : 0;
        // Kept time 5000, saved at 1000 and applied at 1060 with a running clock, gives 5060. It
        // is used only when later than the scenario's own time.
        if (kept.time + stopped > scenario.time) raw["auth"]["time"] = kept.time + stopped;
    }
    // Parsing again brings the typed fields in line with the merged JSON.
    std::optional<Scenario> played = parseScenario(raw.dump());
    if (!played) return false;
    scenario = std::move(*played);
    return true;
}

}  // namespace standin
