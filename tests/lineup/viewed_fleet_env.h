#pragma once
// Fixture of the views of another player's fleet: the whole client against the in-process
// stand-in on the sample scenario, whose viewed fleet has three ships in positions 1 to 3 (the
// flagship first) and five empty positions, with one more fleet: a ship, an empty position, then a
// ship the ship table does not know.

#include "support/ClientStandinEnv.h"

#include "engine/Label.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <string>
#include <string_view>

namespace viewedfleet {

inline constexpr const char* kViewed = "20000017";
inline constexpr const char* kGapped = "20000099";

class ViewedFleetEnv : public testsupport::ClientStandinEnv {
protected:
    // The player's own level; the sample's is 12.
    virtual int ownLevel() const { return 0; }
    std::string scenario() const override {
        std::ifstream in(kSampleScenario);
        nlohmann::json j = nlohmann::json::parse(in);
        if (ownLevel() > 0) j["player"]["level"] = ownLevel();
        j["lineup"]["others"][kGapped] = nlohmann::json::parse(R"({"level": 20, "captain": "",
            "ships": [{"id": "g1", "shipid": 40700, "level": 20, "name": "Gull",
                       "parts": [{"id": "q9", "partsid": 103, "upgradelevel": 1}]},
                      {"id": "0"},
                      {"id": "g3", "shipid": 99999, "level": 20, "name": "Unknown"}]})");
        return j.dump();
    }
    // The first node of that name under root, depth first.
    static engine::Node* find(engine::Node* root, std::string_view name) {
        if (!root || root->name() == name) return root;
        for (const auto& c : root->children())
            if (engine::Node* n = find(c.get(), name)) return n;
        return nullptr;
    }
    static bool shown(engine::Node* n) { return n && n->isVisibleInTree(); }
    static std::string text(engine::Node* n) {
        auto* l = dynamic_cast<engine::Label*>(n);
        return l ? l->string() : std::string();
    }
};

}  // namespace viewedfleet
