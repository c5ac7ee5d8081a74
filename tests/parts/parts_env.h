#pragma once
// Fixture of the part screens: the ship screens' fixture (every module afresh through the module
// list, the installed tables, layouts and locale texts, the client connected to the in-process
// peer) with the part lists the peer sends and the fleet's part slots.

#include "ships/ships_env.h"

#include "parts/PartTables.h"
#include "parts/PartsOptData.h"
#include "parts/PartsDetailPanel.h"
#include "parts/PartsPanel.h"
#include "parts/PartsSystem.h"
#include "toolkit/List.h"

#include "parts.pb.h"

#include <string>
#include <utility>
#include <vector>

namespace partstest {

// Parts of the sample table.
inline constexpr int TIDEBREAKER = 6;  // quality 5 weapon, every ship type
inline constexpr int DECK_GUN = 101;   // quality 2 weapon, every ship type; remould 100/250/400
inline constexpr int TORPEDO = 102;    // quality 3 weapon, DD CL CA (mask 112)
inline constexpr int TURRET = 103;     // quality 4 weapon, BB CB (mask 3)
inline constexpr int SURFACE = 201;    // quality 2 radar, every ship type
inline constexpr int AIR_RADAR = 202;  // quality 4 radar, CV CVL (mask 12)
inline constexpr int BELT = 301;       // quality 3 armour, every ship type
inline constexpr int BOILER = 401;     // quality 1 engine, every ship type

class PartsEnv : public shipstest::ShipsEnv {
protected:
    static PartsData part(const std::string& id, int partsid, int up = 1, int rem = 0, int point = 0, int gold = 0) {
        PartsData p;
        p.set_id(id);
        p.set_partsid(partsid);
        p.set_upgradelevel(up);
        p.set_remouldlevel(rem);
        p.set_point(point);
        p.set_upgradegold(gold);
        return p;
    }
    void sendParts(const std::vector<PartsData>& parts) {
        DsePartsList m;
        for (const auto& p : parts) *m.mutable_parts()->add_list() = p;
        serverSends(m);
    }
    void sendPartUpdate(const PartsData& p) {
        DseUpdateParts m;
        *m.mutable_parts() = p;
        serverSends(m);
    }
    // Fleet positions in order: a ship and its four part slots ("0" empty; fewer entries than
    // four are sent as they are).
    void sendFleetParts(const std::vector<std::pair<std::string, std::vector<std::string>>>& slots) {
        DseSoldierList m;
        for (const auto& [ship, parts] : slots) {
            SoldierData* s = m.add_soldierlist();
            s->set_shipid(ship);
            for (const auto& p : parts) s->add_partslist(p);
        }
        serverSends(m);
    }
    // The parts screen as the HUD opens it: the flag and the three lists, then the parts reply.
    void openParts(const std::vector<PartsData>& parts) {
        PartsSystem::requestOpen();
        EXPECT_EQ(sentNames(), (std::vector<std::string>{"DceShipList", "DceSoldierList", "DcePartsList"}));
        sendParts(parts);
        ASSERT_NE(PartsPanel::instance(), nullptr);
    }
    static engine::Node* screen() { return PartsPanel::instance()->layout(); }
    static List* list() { return PartsPanel::instance()->list(); }
    // The cell of a data index, or null when it is not live.
    static engine::Node* cell(int index) {
        ListItem* item = list() ? list()->getItemAt(index) : nullptr;
        return item ? item->view().get() : nullptr;
    }
    // The server ids the screen's list shows, "" for the where-to-get cell.
    static std::vector<std::string> shownIds() {
        std::vector<std::string> out;
        for (const auto& e : PartsPanel::instance()->entries()) out.push_back(e.part ? e.part->serverData.id() : "");
        return out;
    }
    void tapTab(const char* tab) { tap(screen(), tab, "btn"); }
};

}  // namespace partstest
