#pragma once
// Fixture of the decoration and medal screens: the ship screens' fixture (every module through the
// module list, the installed tables, layouts and texts, a running scene, the client connected to
// the in-process peer) with the server's decoration and chain messages at hand.

#include "ships/ships_env.h"

#include "medals/DecorationDataSystem.h"
#include "medals/DecorationSystems.h"
#include "medals/MedalTables.h"
#include "toolkit/LoadingFrame.h"

#include "medals.pb.h"

#include <string>
#include <vector>

namespace medalstest {

// Kinds of the sample table.
inline constexpr int COPPER = 10101;   // quality 1, gunfire attack
inline constexpr int SCRAP = 10908;    // quality 1, experience decoration (type 9, feed only)
inline constexpr int GUNNER = 20201;   // quality 2, explosive attack 20
inline constexpr int BULWARK = 20301;  // quality 2, gunfire defence 15
inline constexpr int CLASP = 21101;    // quality 2, feed only, type 11
inline constexpr int WARD = 30401;     // quality 3, explosive defence 25
inline constexpr int LIFELINE = 30601; // quality 3, hull 200, capped at 50 from level 100
inline constexpr int SHARP = 30701;    // quality 3, critical damage 150 (hundredths, percent)
inline constexpr int SWIFT = 40501;    // quality 4, speed 5
inline constexpr int ADMIRAL = 50601;  // quality 5, final damage 30

struct Soul {
    std::string id;
    int kind = 0;
    int point = 0;
    std::string ship;
};

class MedalsEnv : public shipstest::ShipsEnv {
protected:
    void sendList(const std::vector<Soul>& souls, int scene = 0) {
        DseSoulList m;
        m.set_soulscene(scene);
        m.mutable_soul();
        for (const Soul& s : souls) {
            SoulData* d = m.mutable_soul()->add_list();
            d->set_id(s.id);
            d->set_soulid(s.kind);
            d->set_point(s.point);
            if (!s.ship.empty()) d->set_equipedshipid(s.ship);
        }
        serverSends(m);
    }
    void sendSoul(int type, int res, std::vector<int> found = {}, std::vector<int> second = {}, int point = 0,
                  int count = 0) {
        DseSoul m;
        m.set_type(type);
        m.set_res(res);
        for (int k : found) m.add_soullist(k);
        for (int k : second) m.add_soullist2(k);
        m.set_point(point);
        m.set_count(count);
        serverSends(m);
    }
    // n free decorations of a kind, ids "f1".."fn".
    static std::vector<Soul> many(int n, int kind = GUNNER) {
        std::vector<Soul> out;
        for (int i = 1; i <= n; ++i) out.push_back({"f" + std::to_string(i), kind, 0, ""});
        return out;
    }
    // Opens the search screen as the harbour's button does, on a list reply with these decorations.
    void openSearch(const std::vector<Soul>& souls, int scene = 0) {
        DecorationGenerateSystem::openPanel(false);
        sentNames();
        sendList(souls, scene);
    }
    static engine::Node* in(engine::Node* root, std::string_view name) { return find(root, name); }
    static engine::Node* top() { return BasePanel::topPanel() ? BasePanel::topPanel()->layout() : nullptr; }
    void press(engine::Node* root, std::string_view group, std::string_view button) { tap(root, group, button); }
    // Lets the button lock of the search popups run out.
    void waitLock() { steps(6); }
};

}  // namespace medalstest
