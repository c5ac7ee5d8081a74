/*
 * Turns scenario text into a Scenario: the whole object is kept in raw for the feature sections,
 * and the known auth fields are laid over the struct's defaults. loadScenario only reads the file
 * and leaves the checking to parseScenario.
 */
#include "Scenario.h"

#include <fstream>
#include <sstream>

namespace standin {

std::optional<Scenario> parseScenario(const std::string& text, std::string* error) {
    // With exceptions off, bad JSON comes back as a discarded value, tested on the next line.
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        if (error) *error = "not a JSON object";
        return std::nullopt;
    }
    Scenario s;
    s.raw = j;
    // value() gives the default for an absent key but throws for one of the wrong type, such as a
    // text "zone".
    try {
        if (auto it = j.find("auth"); it != j.end() && it->is_object()) {
            s.pass = it->value("pass", s.pass);
            s.refuseType = it->value("type", s.refuseType);
            s.leftMin = it->value("leftMin", s.leftMin);
            s.zone = it->value("zone", s.zone);
            s.time = it->value("time", s.time);
            s.clockRuns = it->value("clockRuns", s.clockRuns);
        }
        if (auto it = j.find("player"); it != j.end()) {
            if (!it->is_object()) {
                if (error) *error = "\"player\" is not an object";
                return std::nullopt;
            }
            s.player = *it;
        }
    } catch (const nlohmann::json::exception& e) {
        if (error) *error = e.what();
        return std::nullopt;
    }
    return s;
}

std::optional<Scenario> loadScenario(const std::string& path, std::string* error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        if (error) *error = "cannot read " + path;
        return std::nullopt;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    return parseScenario(ss.str(), error);
}

}  // namespace standin
