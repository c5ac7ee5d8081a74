#pragma once
// Fixture of the captain screens: the ship screens' fixture (every module afresh through the module
// list, the installed tables, layouts and locale texts, a running scene, the client connected to
// the in-process peer) with the captain replies the peer plays: the captain list, pieces and data,
// and the fleet with its captains.

#include "ships/ships_env.h"

#include "captains/CaptainTables.h"
#include "captains/CaptainViews.h"
#include "captains/JianZhangOptData.h"
#include "captains/JianZhangSystem.h"
#include "captains/JianzhangPanel.h"
#include "frame/MainSystem.h"
#include "harbour/BuildingOptData.h"
#include "harbour/BuildingSystem.h"
#include "toolkit/LoadingFrame.h"

#include "captains.pb.h"

#include <map>
#include <tuple>

namespace captainstest {

// Captains of the sample tables.
inline constexpr int GRANT = 5013;  // quality 5, country 1, BB and CV, pieces 95013
inline constexpr int VEHL = 5021;   // quality 5, country 2
inline constexpr int MOREAU = 4008; // quality 4, country 5
inline constexpr int LENZ = 3002;   // quality 3, country 2
inline constexpr int MORI = 3005;   // quality 3, country 4
inline constexpr int PENN = 2001;   // quality 2, country 3
inline constexpr int COLE = 1001;   // quality 1, country 1
inline constexpr int pieceOf(int captain) { return 90000 + captain; }

// Recruit tokens.
inline constexpr int ORDINARY_TOKEN = 1267, MID_TOKEN = 1268, MID_FREE = 1269, SENIOR_TOKEN = 1270,
                     SENIOR_FREE = 1271, ACE_TOKEN = 1272;

class CaptainsEnv : public shipstest::ShipsEnv {
protected:
    using ShipsEnv::tap;
    // A tap on a widget of a root.
    static void tap(engine::Node* root, std::string_view name) { ShipsEnv::tap(find(root, name)); }
    struct Held {
        int id, level, rank;
    };
    void sendCaptains(const std::vector<Held>& captains) {
        DseCaptainList m;
        for (const Held& h : captains) {
            CaptainData* d = m.add_captainlist();
            d->set_id(h.id);
            d->set_upgradelevel(h.level);
            d->set_promotelevel(h.rank);
        }
        serverSends(m);
    }
    void sendPieces(const std::map<int, int>& pieces) {
        DseCaptainPieceList m;
        for (const auto& [id, n] : pieces) {
            CaptainPieceData* p = m.add_captainpiecelist();
            p->set_id(id);
            p->set_count(n);
        }
        serverSends(m);
    }
    void sendData(int junior = 5000, int senior = 200, int exchanges = 0, int juniorLast = 0, int seniorLast = 0) {
        DseCaptainData m;
        m.set_juniorcaptain(junior);
        m.set_seniorcaptain(senior);
        m.set_hasexchangetimes(exchanges);
        m.set_juniorlasttime(juniorLast);
        m.set_seniorlasttime(seniorLast);
        serverSends(m);
    }
    // Fleet slots in order: ship id and captain id (0 for none).
    void sendFleetWith(const std::vector<std::pair<std::string, int>>& slots) {
        DseSoldierList m;
        for (const auto& [ship, captain] : slots) {
            SoldierData* s = m.add_soldierlist();
            s->set_shipid(ship);
            s->set_captainid(captain);
        }
        serverSends(m);
    }
    void sendUpdateCaptain(int id, int level, int rank) {
        DseUpdateCaptain m;
        m.mutable_captain()->set_id(id);
        m.mutable_captain()->set_upgradelevel(level);
        m.mutable_captain()->set_promotelevel(rank);
        serverSends(m);
    }
    template <class M>
    void reply(int res) {
        M m;
        m.set_res(res);
        serverSends(m);
    }
    void sendRecruit(int res, const std::vector<int>& ids, const std::vector<bool>& owned) {
        DseRecruitCaptain m;
        m.set_res(res);
        for (int id : ids) m.add_captainid(id);
        for (bool b : owned) m.add_ishave(b);
        serverSends(m);
    }

    // The player at the command centre's level, the hall opened as the harbour opens it, with the
    // lists the server answers.
    void openHall(const std::vector<Held>& captains = {}, const std::map<int, int>& pieces = {}, int junior = 5000,
                  int senior = 200) {
        givenPlayer(55, 2000000);
        PlayerOptData::setCash(1000);
        BuildingSystem::onBuildingTap(BUILD_CENTER);
        sendShips({ship("501", shipstest::VALIANT + 5, 30, "Resolute"), ship("503", shipstest::KESTREL, 20, "Swift")});
        sendFleetWith({{"501", 0}, {"503", 0}});
        sendCaptains(captains);
        sendPieces(pieces);
        sendData(junior, senior);
        sentNames();
        ASSERT_NE(JianzhangPanel::instance(), nullptr);
    }
    static JianzhangPanel* hall() { return JianzhangPanel::instance(); }
    static engine::Node* hallNode(std::string_view group, std::string_view name) {
        return find(find(hall()->layout(), group), name);
    }
    // A second of the main loop: the server clock moves and the per-second rows run.
    static void tick() { MainSystem::tick(); }
    static engine::Node* top() { return BasePanel::topPanel() ? BasePanel::topPanel()->layout() : nullptr; }
    // A tap on the push button of a group of the top panel.
    static void press(std::string_view group, std::string_view button) { tap(top(), group, button); }
    // The row of the hall's list at the index, 1-based.
    static engine::Node* cell(int index) {
        ListItem* item = hall()->list() ? hall()->list()->getItemAt(index) : nullptr;
        return item ? item->view().get() : nullptr;
    }
};

}  // namespace captainstest
