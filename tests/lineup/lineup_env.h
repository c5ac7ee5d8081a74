#pragma once
// Fixture of the fleet line-up: the part screens' fixture (every module afresh through the module
// list, the installed tables, layouts and locale texts, the client connected to the in-process
// peer) with the fleet, tactic, formation and scout replies the peer plays, and the player's
// gestures on the line-up's strip, pager and formation view.

#include "parts/parts_env.h"

#include "frame/MainScene.h"
#include "lineup/FormationOptData.h"
#include "lineup/FormationPanel.h"
#include "lineup/FormationPopups.h"
#include "lineup/MarinePanel.h"
#include "lineup/MarineSystem.h"
#include "ships/ShipChangePanel.h"

#include "captains.pb.h"
#include "lineup.pb.h"

#include <string>
#include <utility>
#include <vector>

namespace lineuptest {

using shipstest::KESTREL;
using shipstest::TEMPEST;
using shipstest::VALIANT;
using namespace partstest;

// One fleet position: its ship ("0" empty), its four part slots and its captain.
struct Slot {
    std::string ship;
    std::vector<std::string> parts = {};
    int captain = 0;
};

class LineupEnv : public PartsEnv {
protected:
    // The fleet list as the server sends it: the positions in order, then the flagship.
    void sendSlots(const std::vector<Slot>& slots, const std::string& flagship = "") {
        DseSoldierList m;
        for (const Slot& s : slots) {
            SoldierData* d = m.add_soldierlist();
            d->set_shipid(s.ship);
            for (const auto& p : s.parts) d->add_partslist(p);
            d->set_captainid(s.captain);
        }
        m.set_captionid(flagship);
        serverSends(m);
    }
    // The saved line-up: eight battle positions ("0" empty).
    void sendTactic(const std::vector<std::string>& ids, const std::string& flagship = "") {
        DseGetTactic m;
        TacticInfo* t = m.mutable_tactic();
        for (const std::string& id : ids) {
            BattleShip* b = t->add_shiplist();
            b->set_id(id);
            // The server's records carry the ship's row, as the owned list has it.
            for (const auto& owned : ShipOptData::getShipList())
                if (owned->serverData.id() == id) b->set_shipid(owned->serverData.shipid());
        }
        t->set_captionid(flagship);
        serverSends(m);
    }
    void sendFormations(const std::vector<std::pair<int, int>>& owned, int selected, int star = 0) {
        DseShipFormationInfo m;
        for (const auto& [id, level] : owned) {
            FormationUnit* u = m.add_data();
            u->set_id(id);
            u->set_level(level);
        }
        m.set_selectformation(selected);
        m.set_starlevel(star);
        serverSends(m);
    }
    // The line-up as the harbour's fleet button opens it: the eleven lists asked for, the screen
    // opening on the fleet list.
    void openLineup(int level, const std::vector<ShipData>& ships, const std::vector<Slot>& slots,
                    const std::string& flagship = "") {
        givenPlayer(level);
        MarineSystem::SetMarineSystem_Open(true);
        sentNames();
        sendShips(ships);
        sendSlots(slots, flagship);
        ASSERT_NE(MarinePanel::instance(), nullptr);
    }
    static MarinePanel& panel() { return *MarinePanel::instance(); }
    static engine::Node* root() { return MarinePanel::instance()->layout(); }
    static engine::Node* partSlot(const char* group) { return find(find(root(), "up"), group); }

    // A drag on a node: down at its centre, then moved in steps, then up.
    static void drag(engine::Node* on, float dx, float dy) {
        ASSERT_NE(on, nullptr);
        dragFrom(testsupport::boxCentre(on), dx, dy);
    }
    static void dragFrom(engine::Vec2 start, float dx, float dy) {
        auto& touch = engine::Director::instance().touchDispatcher();
        touch.began(start);
        const int steps = 10;
        for (int i = 1; i <= steps; ++i) touch.moved({start.x + dx * i / steps, start.y + dy * i / steps});
        touch.ended({start.x + dx, start.y + dy});
    }
    // The pager's touch point: the middle of the visible card window.
    static engine::Vec2 pagerPoint() { return testsupport::boxCentre(panel().cardOf(panel().currentSlot())); }

    // The number labels floated since the start, their texts and colours.
    static std::vector<std::pair<std::string, engine::Color3B>> floated() {
        std::vector<std::pair<std::string, engine::Color3B>> out;
        if (engine::Node* layer = MainScene::alertLayer())
            for (const auto& c : layer->children())
                if (auto* l = dynamic_cast<engine::Label*>(c.get()); l && l->name() == "num_popup")
                    out.emplace_back(l->string(), l->color());
        return out;
    }
    template <class M>
    M lastOf(const std::string& name) {
        return lastSent<M>(name);
    }
};

}  // namespace lineuptest
