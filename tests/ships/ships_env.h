#pragma once
// Fixture of the ship screens: every module of the client afresh through the module list, the
// installed tables, layouts and locale texts, a running scene, and the client connected to the
// in-process peer, which plays the game server: it sends the ship and fleet lists and the replies,
// and reads what the client sent. The player's own state (level, gold, VIP) is set on its model.

#include "channels/ViplDataLib.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Touch.h"
#include "engine/Widgets.h"
#include "frame/Config_LocaleText.h"
#include "frame/IODefines.h"
#include "frame/LayoutLoader.h"
#include "frame/LibraryManager.h"
#include "game/Includes.h"
#include "net/NetServices.h"
#include "platform/FileSystem.h"
#include "player/PlayerOptData.h"
#include "player/WarehouseOptData.h"
#include "ships/BuffSystem.h"
#include "ships/ShipDataLib.h"
#include "ships/ShipOptData.h"
#include "ships/ShipSystem.h"
#include "support/GamePeer.h"
#include "support/ScreenEnv.h"
#include "support/TapCheck.h"
#include "support/TextCheck.h"
#include "toolkit/BasePanel.h"
#include "toolkit/List.h"
#include "toolkit/SceneSystem.h"
#include "tutorial/TutorialManager.h"

#include "common.pb.h"
#include "lineup.pb.h"
#include "player.pb.h"
#include "ships.pb.h"
#include "shipgrowth.pb.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace shipstest {

// Ships of the sample tables.
inline constexpr int ARDEN = 10100;     // B light cruiser, stages 10100..10105
inline constexpr int VALIANT = 20500;   // S battleship, stages 20500..20505, SS 20506..20507
inline constexpr int KESTREL = 40700;   // C destroyer, the tutorial's ship
inline constexpr int TEMPEST = 30400;   // A carrier whose attack is explosive

inline void loadAll() {
    const IODefines::Values io = IODefines::values();
    const NetServices::Services services = NetServices::services();
    includes();
    TutorialManager::state().model = false;  // a player past the tutorial
    PlayerOptData::setGuidestep(TutorialManager::TutorialSteps);
    IODefines::values() = io;
    NetServices::services() = services;
}

class ShipsEnv : public testsupport::NetEnv {
protected:
    void SetUp() override {
        NetEnv::SetUp();
        platform::FileSystem::setSearchPaths({std::string(VELMORA_RES_DIR) + "/"});
        loadAll();
        Config_LocaleText::init();
        LibraryManager::init();
        BuffSystem::init();
        testsupport::runMainScene();
        online();
    }
    void TearDown() override {
        ViplDataLib::load();
        SceneSystem::clearScene();
        BasePanel::CloseAllPanel();
        BasePanel::flushClosed();
        loadAll();
        platform::FileSystem::load();
        NetEnv::TearDown();
    }

    // --- the server's side ---------------------------------------------------------------------
    // An owned ship as the server reports it, its values at its level from its row.
    static ShipData ship(const std::string& id, int shipid, int level = 20, const std::string& name = "") {
        ShipData d;
        d.set_id(id);
        d.set_shipid(shipid);
        d.set_level(level);
        d.set_name(name.empty() ? "Ship " + id : name);
        if (const ShipRow* r = ShipDataLib::getShipDataById(shipid)) {
            d.set_maxhp(ShipDataLib::statAtLevel(r->hp, r->hpRate, level));
            d.set_attack(r->fire != -1 ? ShipDataLib::statAtLevel(r->fire, r->fireRate, level)
                                       : ShipDataLib::statAtLevel(r->explosion, r->explosionRate, level));
            d.set_firedefence(ShipDataLib::statAtLevel(r->fireDef, r->fireDefRate, level));
            d.set_explosiondefence(ShipDataLib::statAtLevel(r->explosionDef, r->explosionDefRate, level));
            d.set_speed(r->spd);
            d.set_skillid(r->normalSkill);
            d.set_activeskillid(r->activeSkill);
            d.set_circleskillid(r->leaderSkill > 0 ? r->leaderSkill : 0);
        }
        for (int i = 0; i < 4; ++i) d.add_partslist("0");
        return d;
    }
    void sendShips(const std::vector<ShipData>& ships) {
        DseShipList m;
        for (const ShipData& s : ships) *m.add_shiplist() = s;
        serverSends(m);
    }
    // Fleet positions 1..n in order ("0" or "" for an empty one).
    void sendFleet(const std::vector<std::string>& ids, const std::string& captain = "") {
        DseSoldierList m;
        for (const std::string& id : ids) {
            SoldierData* s = m.add_soldierlist();
            s->set_shipid(id);
        }
        m.set_captionid(captain);
        serverSends(m);
    }
    // The owned blueprints as the server lists them: blueprint id and copies.
    void sendPapers(std::initializer_list<std::pair<int, int>> papers) {
        DsePaperList m;
        for (const auto& [id, count] : papers) {
            PaperData* p = m.add_paperlist();
            p->set_id(id);
            p->set_count(count);
        }
        serverSends(m);
    }
    void sendUpdate(const ShipData& s) {
        DseUpdateShip m;
        *m.add_ships() = s;
        serverSends(m);
    }
    static void givenPlayer(int level, long long gold = 500000, int vip = 0, int senior = 0) {
        PlayerOptData::setLevel(level);
        PlayerOptData::setGold(gold);
        PlayerOptData::setViplevel(vip);
        PlayerOptData::setSeniorpaper(senior);
    }
    static void givenBag(std::initializer_list<std::pair<int, int>> items) {
        std::vector<PropData> props;
        for (const auto& [id, count] : items) {
            PropData p;
            p.set_id(id);
            p.set_count(count);
            props.push_back(p);
        }
        std::vector<const PropData*> list;
        for (const PropData& p : props) list.push_back(&p);
        WarehouseOptData::processData(list);
    }
    static ShipOptData::Ptr owned(const std::string& id) { return ShipOptData::getShipDataByServerId(id); }

    // --- the player's side ---------------------------------------------------------------------
    static void tapAt(engine::Vec2 p) {
        auto& touch = engine::Director::instance().touchDispatcher();
        touch.began(p);
        touch.ended(p);
    }
    // Where the player sees the widget: the centre of what is drawn for it.
    static void tap(engine::Node* node) { testsupport::tapDrawn(node); }
    // A button inside a named group of a root ("btn_red", "btn_red").
    static void tap(engine::Node* root, std::string_view group, std::string_view button) {
        engine::Node* g = root ? toolkit::findWidget(root, group) : nullptr;
        tap(g ? toolkit::findWidget(g, button) : nullptr);
    }
    static engine::Node* find(engine::Node* root, std::string_view name) {
        return root ? toolkit::findWidget(root, name) : nullptr;
    }
    static engine::Node* find(engine::Node* root, std::string_view group, std::string_view name) {
        return find(find(root, group), name);
    }
    static std::string text(engine::Node* node) {
        auto* l = dynamic_cast<engine::Label*>(node);
        return l ? l->string() : std::string();
    }
    // Everything a node shows as text: its own label, or the runs of the text block it holds.
    static std::string shownText(engine::Node* node) { return testsupport::shownText(node); }
    static bool shown(engine::Node* n) { return n && n->isVisibleInTree(); }
    static std::string topLayout() { return BasePanel::topPanel() ? BasePanel::topPanel()->layoutName() : ""; }
    static std::string lastToast() { return testsupport::newestToast(); }
    template <class... A>
    static std::string lang(std::string_view key, const A&... args) {
        return Config_LocaleText::lang(key, args...);
    }
    // The frames the client sent since the last look, by name.
    std::vector<std::string> sentNames() { return sent(); }
};

}  // namespace shipstest
