// The stand-in's answers to the medal chain and the decorations: the owned list with the current
// search scene, the six search modes with their costs, absorbing, putting a decoration into a
// slot, the chain state and lighting the next medal; each checked as a game server would and
// answered with the result codes the client shows. The state comes from the scenario's "medals"
// section:
//   "medals": {"decorations": [{"id": "d1", "soulid": 30601, "point": 500, "ship": "501"}],
//              "scene": 0, "chain": {"junior": 12, "senior": 4, "lit": 1}}
// Searches find the kinds of "medalData.txt" in turn (a fixed order, so runs repeat); the fleet's
// ships are those of the scenario's "ships" section. Gold, diamonds and search tokens are the
// player record's and the bag's (Server::account()).

#include "ReplyKit.h"
#include "Server.h"

#include "frame/Config.h"
#include "frame/LibraryManager.h"
#include "net/PacketIds.h"

#include "common.pb.h"
#include "medals.pb.h"
#include "player.pb.h"

#include <algorithm>
#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace standin {

namespace {

constexpr int kCapacity = 300;
// Item id of the search token, counted with held() and spent with take().
constexpr int kTokenItem = 1173;
constexpr int kChainLevel = 35;
// Indexed by slot position 0 to 5: position 2 opens at player level 50, position 5 at 80.
constexpr int kSlotLevels[6] = {40, 40, 50, 60, 70, 80};

struct Kind {
    // equipfor -1 marks a kind that no ship can wear, and medalType 9 holds it at level 1 for
    // nearly every kind (see capOf). exp is both what a fresh decoration starts with and what a
    // quality 1 find is worth in the fifty modes.
    int id = 0, equipfor = 0, quality = 0, medalType = 0, exp = 0;
};
struct MedalRowData {
    // costType 1 takes the stars from the junior count, any other value from the senior count.
    int costType = 0, costStars = 0, costGold = 0;
};
struct Tables {
    std::vector<Kind> kinds;                // file order
    std::map<int, std::array<int, 4>> exp;  // level: steps of qualities 2 to 5
    std::map<int, int> cost;                // scene row 1 to 5: gold
    std::map<int, MedalRowData> chain;
};

Tables readTables() {
    using LibraryManager::intAt;
    Tables t;
    const std::string folder(Config::CONFIG_PATH);
    for (const auto& f : LibraryManager::parse(folder, "medalData.txt").rows)
        t.kinds.push_back({intAt(f, 1), intAt(f, 3), intAt(f, 4), intAt(f, 5), intAt(f, 8)});
    for (const auto& f : LibraryManager::parse(folder, "medalexpData.txt").rows)
        t.exp[intAt(f, 1)] = {intAt(f, 2), intAt(f, 3), intAt(f, 4), intAt(f, 5)};
    for (const auto& f : LibraryManager::parse(folder, "medalsalvageData.txt").rows) t.cost[intAt(f, 1)] = intAt(f, 2);
    for (const auto& f : LibraryManager::parse(folder, "decoration.txt").rows)
        t.chain[intAt(f, 1)] = {intAt(f, 6), intAt(f, 7), intAt(f, 8)};
    return t;
}

struct Soul {
    std::string id, ship;
    int soulid = 0, point = 0;
};
// Who wears what is kept twice, in Soul::ship and in slots, and a change to one has to be made to
// the other. Absorbing trusts Soul::ship alone to tell whether a decoration is worn.
struct State {
    std::vector<Soul> souls;
    int scene = 0;
    int nextId = 1;
    size_t nextKind = 0;
    // A free slot is either an empty string, as a new array starts, or "0", as a decoration that
    // moves away leaves it. Tests for a free slot have to accept both.
    std::map<std::string, std::array<std::string, 6>> slots;  // ship: the six slots
    std::vector<std::string> fleet;                           // slot order
    int junior = 0, senior = 0, lit = 0;
};

State makeState(const Scenario& sc) {
    State s;
    s.fleet = idsOf(sectionOr(sc, "ships"), "fleet");
    const nlohmann::json* section = sectionOf(sc, "medals");
    if (!section) return s;
    const nlohmann::json& j = *section;
    if (auto list = j.find("decorations"); list != j.end() && list->is_array())
        for (const auto& e : *list) {
            if (!e.is_object()) continue;
            Soul soul{textOf(e, "id"), textOf(e, "ship"), intOf(e, "soulid"), intOf(e, "point")};
            if (soul.id.empty()) soul.id = "d" + std::to_string(s.nextId++);
            if (!soul.ship.empty()) {
                // The section names a ship but no position, so worn decorations fill the slots in
                // list order: the first two listed for ship 501 take positions 0 and 1.
                auto& slots = s.slots[soul.ship];
                for (auto& slot : slots)
                    if (slot.empty() || slot == "0") {
                        slot = soul.id;
                        break;
                    }
            }
            s.souls.push_back(std::move(soul));
        }
    // Scenes run from 0 to 4 and the cost table's rows from 1 to 5, so the clamp keeps a
    // scenario's value on a scene that the searches can price and step from.
    s.scene = std::clamp(intOf(j, "scene"), 0, 4);
    if (auto chain = j.find("chain"); chain != j.end() && chain->is_object()) {
        s.junior = intOf(*chain, "junior");
        s.senior = intOf(*chain, "senior");
        s.lit = intOf(*chain, "lit");
    }
    return s;
}

struct Store : LazyState<State, makeState>, LazyTables<Tables, readTables> {};

// Without a give callback, or with a count of 0, nothing is taken. The count of 0 comes up when a
// mode 6 search is paid wholly in diamonds.
void take(Server& server, int item, int count) {
    if (const auto& g = server.account().give; g && count > 0) g(item, -count);
}

// Null for an id the table lacks; callers use that to refuse the request or, in keep(), to start
// the decoration with no experience.
const Kind* kindOf(const Tables& t, int id) {
    for (const Kind& k : t.kinds)
        if (k.id == id) return &k;
    return nullptr;
}

// Each row's step is the experience needed to get from the level before it to that row's level.
// With steps 0, 100 and 200 for levels 1 to 3, 150 experience leaves 150, then 50, then falls
// below zero at level 3, so the answer is 2. Experience beyond the last row stays at the last
// level. Quality 1 has no steps and stays at level 1; above that, quality must be 2 to 5, as it
// picks the column.
int levelOf(const Tables& t, long long exp, int quality) {
    if (quality <= 1) return 1;
    long long left = exp;
    int level = 1;
    for (const auto& [lv, steps] : t.exp) {
        left -= steps[static_cast<size_t>(quality - 2)];
        if (left < 0) return std::max(1, lv - 1);
        level = lv;
    }
    return level;
}

// Highest level a decoration may reach: 20 at player level 40 and 5 more for every full ten
// levels, so level 57 gives 20 + 5 * 1 = 25. The four listed ids are tested before medalType 9, so
// from player level 100 they get 50 whatever their type.
int capOf(const Kind& k, int playerLevel) {
    if (playerLevel < 40) return 0;
    if (playerLevel >= 100 && (k.id == 30601 || k.id == 40601 || k.id == 50601 || k.id == 50701)) return 50;
    if (k.medalType == 9) return 1;
    return 20 + 5 * ((playerLevel - 40) / 10);
}

// The pointer leads into the souls vector, so adding or erasing a decoration can invalidate it.
// Use it before the list changes, or look the decoration up again.
Soul* findSoul(State& s, const std::string& id) {
    for (Soul& soul : s.souls)
        if (soul.id == id) return &soul;
    return nullptr;
}

void sendList(Connection& c, Store& store) {
    State& s = store.of(c.server());
    auto& m = c.server().make<DseSoulList>(ID_DseSoulList);
    for (const Soul& soul : s.souls) {
        SoulData* d = m.mutable_soul()->add_list();
        d->set_id(soul.id);
        d->set_soulid(soul.soulid);
        d->set_point(soul.point);
        // The field is left unset for a decoration nobody wears, instead of being sent as an empty
        // id.
        if (!soul.ship.empty()) d->set_equipedshipid(soul.ship);
    }
    m.set_soulscene(s.scene);
    c.send(m);
}

void sendChain(Connection& c, Store& store) {
    State& s = store.of(c.server());
    auto& m = c.server().make<DseMedalData>(ID_DseMedalData);
    m.set_juniorstar(s.junior);
    m.set_seniorstar(s.senior);
    m.set_medal(s.lit);
    c.send(m);
}

// One find: the next kind in turn; kinds of quality 1 turn into experience for the fifty modes.
const Kind* nextKind(Store& store) {
    // This reads the state already held in the store, so a handler has to call of() before it
    // searches.
    const Tables& t = store.table();
    State& s = *store.state;
    if (t.kinds.empty()) return nullptr;
    // The counter only grows and the remainder wraps it: with 3 kinds, a count of 4 gives index 1.
    // The check for an empty table has to come first, as a remainder by zero is undefined.
    const Kind* k = &t.kinds[s.nextKind % t.kinds.size()];
    ++s.nextKind;
    return k;
}

// A new decoration carries its kind's experience.
void keep(State& s, const Tables& t, int kind) {
    const Kind* k = kindOf(t, kind);
    s.souls.push_back({"d" + std::to_string(s.nextId++), "", kind, k ? k->exp : 0});
}

}  // namespace

void registerMedalReplies(Server& server) {
    // Every handler below captures this pointer, so they all work on the same state: what a search
    // finds can be worn or absorbed by a later request.
    auto store = std::make_shared<Store>();

    server.on<DceSoulList>(ID_DceSoulList, [store](Connection& c, const auto&) { sendList(c, *store); });
    server.on<DceMedalData>(ID_DceMedalData, [store](Connection& c, const auto&) { sendChain(c, *store); });

    // Codes: 0 found; -2 not enough gold (the fifty searches keep what they found before); -1 the
    // store is full, the tokens and diamonds are short or the mode is unknown.
    server.on<DceSoul>(ID_DceSoul, [store](Connection& c, const auto& req) {
        const int type = req.type();
        State& s = store->of(c.server());
        const Tables& t = store->table();
        DseUserData* record = recordOf(c.server());
        auto& reply = c.server().make<DseSoul>(ID_DseSoul);
        reply.set_type(type);
        // A scene without a row in the cost table searches for free.
        const auto costOf = [&](int scene) {
            auto it = t.cost.find(scene + 1);
            return it == t.cost.end() ? 0LL : static_cast<long long>(it->second);
        };
        int res = 0;
        bool bag = false;
        // Pays wholly in tokens if enough are held, otherwise wholly in diamonds, never in a mix:
        // with 9 tokens, the ten search costs 500 diamonds and the tokens stay. bag records that
        // tokens went, for sendAccount.
        const auto pay = [&](int tokens, int diamonds) {
            if (held(c.server(), kTokenItem) >= tokens) {
                take(c.server(), kTokenItem, tokens);
                bag = true;
                return true;
            }
            if (record && record->cash() >= diamonds) {
                record->set_cash(record->cash() - diamonds);
                return true;
            }
            return false;
        };
        const auto search = [&](int n, double factor, bool fifty) {
            std::array<int, 5> counts{};
            int made = 0, point = 0;
            for (int i = 0; i < n; ++i) {
                // The price is worked out anew for each find, because the scene moves on after
                // each one. The fraction is dropped: 1005 gold at factor 0.9 is 904. Modes already
                // paid in tokens or diamonds pass factor 0.
                const long long cost = static_cast<long long>(static_cast<double>(costOf(s.scene)) * factor);
                if (goldOf(record) < cost) {
                    res = -2;
                    break;
                }
                // Filling the store midway ends the run without an error: with 295 held, a gold
                // search for ten keeps 5 and still answers 0.
                if (static_cast<int>(s.souls.size()) >= kCapacity) break;
                addGold(record, -cost);
                ++made;
                const Kind* k = nextKind(*store);
                if (!k) break;
                if (k->quality >= 1 && k->quality <= 5) ++counts[static_cast<size_t>(k->quality - 1)];
                if (fifty && k->quality == 1) {
                    point += k->exp;
                } else {
                    keep(s, t, k->id);
                    reply.add_soullist(k->id);
                }
                // A find moves the scene on by one, or by two from quality 3 up, and wraps after
                // 4: scene 3 goes to 4 after a quality 2 find and to 0 after a quality 3 one.
                s.scene = (s.scene + 1 + (k->quality >= 3 ? 1 : 0)) % 5;
            }
            if (fifty) {
                for (int q : counts) reply.add_soullist2(q);
                reply.set_point(point);
                if (point > 0) keep(s, t, 10908);
                reply.set_count(made);
            }
            return made;
        };
        // Tested before any mode runs, so a store that is already full costs the player nothing.
        if (static_cast<int>(s.souls.size()) >= kCapacity) res = -1;
        else switch (type) {
        case 1:
            if (goldOf(record) < costOf(s.scene)) res = -2;
            else search(1, 1, false);
            break;
        case 2:
            if (goldOf(record) < costOf(s.scene)) res = -2;
            else if (search(10, 1, false) == 10) res = 0;
            break;
        case 5: search(50, 0.9, true); break;
        case 3:
            // The scene test has to stay on the left: pay() takes the tokens or diamonds as it
            // answers, and must not run when the scene refuses the search.
            if (s.scene > 2 || !pay(1, 50)) res = -1;
            else search(1, 0, false);
            break;
        case 4:
            if (s.scene > 2 || !pay(10, 500)) res = -1;
            else {
                search(10, 0, false);
                // Two extra finds on top of the ten, which leave the scene where it is. Here
                // soullist2 carries their kind ids, while in the fifty modes it carries how many
                // finds there were of each quality.
                for (int i = 0; i < 2; ++i)
                    if (const Kind* k = nextKind(*store)) {
                        keep(s, t, k->id);
                        reply.add_soullist2(k->id);
                    }
            }
            break;
        case 6: {
            // Fifty searches for the price of 45. Unlike pay(), this mixes the two: 30 tokens
            // leave 15 to cover, which is 750 diamonds.
            const int tokens = std::min(45, held(c.server(), kTokenItem));
            const int diamonds = (45 - tokens) * 50;
            if (s.scene > 2 || !record || record->cash() < diamonds) res = -1;
            else {
                take(c.server(), kTokenItem, tokens);
                bag = tokens > 0;
                record->set_cash(record->cash() - diamonds);
                search(50, 0, true);
            }
            break;
        }
        default: res = -1;
        }
        if (res == -1 || (res == -2 && type != 5 && type != 6)) {
            reply.clear_soullist();
            reply.clear_soullist2();
        }
        reply.set_res(res);
        // The player's new balances first, so the client can tell what the search cost.
        sendAccount(c, bag);
        c.send(reply);
        // Sent after a refusal as well, so the client gets the current list and scene with either
        // outcome.
        sendList(c, *store);
    });

    // Codes: 0 absorbed; 1 no such decoration or a worn, unknown or repeated one fed; 2 the target
    // is at its cap; 4 the feed would take it past the cap.
    server.on<DceSoulEat>(ID_DceSoulEat, [store](Connection& c, const auto& req) {
        State& s = store->of(c.server());
        const Tables& t = store->table();
        DseUserData* record = recordOf(c.server());
        auto& reply = c.server().make<DseSoulEat>(ID_DseSoulEat);
        reply.set_id(req.id());
        for (const auto& id : req.soullist()) reply.add_soullist(id);
        Soul* target = findSoul(s, req.id());
        const Kind* kind = target ? kindOf(t, target->soulid) : nullptr;
        int res = 0;
        long long gained = 0;
        std::vector<std::string> fed;
        if (!kind || req.soullist_size() == 0) res = 1;
        for (const auto& id : req.soullist()) {
            const Soul* f = findSoul(s, id);
            // A worn decoration can't be fed, which keeps the erase below from leaving its id
            // behind in a ship's slot.
            if (res || !f || !f->ship.empty() || id == req.id() ||
                std::find(fed.begin(), fed.end(), id) != fed.end()) {
                res = res ? res : 1;
                break;
            }
            fed.push_back(id);
            gained += f->point;
        }
        if (!res) {
            // At player level 57 the cap is 25: a target at 25 is refused with 2, and one at 24
            // may be fed up to 25 but gets 4 if the feed would make it 26. Below player level 40,
            // or without a record, the cap is 0 and every valid feed ends in 2.
            const int cap = capOf(*kind, record ? record->level() : 0);
            const int now = levelOf(t, target->point, kind->quality);
            if (now >= cap) res = 2;
            else if (levelOf(t, target->point + gained, kind->quality) > cap) res = 4;
        }
        if (!res) {
            // The points go in before the erase, which shifts the vector's elements and would
            // leave target pointing at the wrong one.
            target->point += static_cast<int>(gained);
            s.souls.erase(std::remove_if(s.souls.begin(), s.souls.end(),
                                         [&](const Soul& x) { return std::find(fed.begin(), fed.end(), x.id) != fed.end(); }),
                          s.souls.end());
            sendList(c, *store);
        }
        reply.set_res(res);
        c.send(reply);
    });

    // Codes: 0 fitted; 5 the slot is not open at the player's level; 1 no such decoration, a
    // decoration that cannot be worn, or no ship at that position.
    server.on<DceEquipSoul>(ID_DceEquipSoul, [store](Connection& c, const auto& req) {
        State& s = store->of(c.server());
        const Tables& t = store->table();
        DseUserData* record = recordOf(c.server());
        auto& reply = c.server().make<DseEquipSoul>(ID_DseEquipSoul);
        reply.set_soulid(req.soulid());
        reply.set_pos(req.pos());
        Soul* soul = findSoul(s, req.soulid());
        const Kind* kind = soul ? kindOf(t, soul->soulid) : nullptr;
        const int pos = req.soldierpos();
        const std::string ship =
            pos >= 0 && pos < static_cast<int>(s.fleet.size()) ? s.fleet[static_cast<size_t>(pos)] : std::string("0");
        int res = 0;
        // The position is checked first because the next test uses it as an index into
        // kSlotLevels.
        if (req.pos() < 0 || req.pos() > 5) res = 1;
        else if (!record || record->level() < kSlotLevels[req.pos()]) res = 5;
        else if (!soul || !kind || kind->equipfor == -1 || ship.empty() || ship == "0") res = 1;
        if (!res) {
            auto& slots = s.slots[ship];
            std::string& slot = slots[static_cast<size_t>(req.pos())];
            reply.set_oldsoulid(slot.empty() ? "0" : slot);
            // The decoration pushed out is free again and can be absorbed. If it is the one being
            // fitted, its ship is set again below.
            if (Soul* old = findSoul(s, slot)) old->ship.clear();
            // The old place has to be freed before the new slot is written. On a move from
            // position 0 to 3 of the same ship, the loop runs over the same six slots and would
            // otherwise wipe the new entry too.
            if (!soul->ship.empty())
                for (auto& other : s.slots[soul->ship])
                    if (other == soul->id) other = "0";
            soul->ship = ship;
            slot = soul->id;
        }
        reply.set_res(res);
        c.send(reply);
    });

    // Codes: 0 lit; 1 below the chain's level or at its end; 2 not enough gold; 3 not enough stars.
    server.on<DceGetMedal>(ID_DceGetMedal, [store](Connection& c, const auto&) {
        State& s = store->of(c.server());
        const Tables& t = store->table();
        DseUserData* record = recordOf(c.server());
        auto& reply = c.server().make<DseGetMedal>(ID_DseGetMedal);
        // Medals light strictly in order, one per request: with lit at 1, only row 2 can be next,
        // and a missing row ends the chain.
        auto next = t.chain.find(s.lit + 1);
        int res = 0;
        if (!record || record->level() < kChainLevel || next == t.chain.end()) res = 1;
        else if ((next->second.costType == 1 ? s.junior : s.senior) < next->second.costStars) res = 3;
        else if (goldOf(record) < next->second.costGold) res = 2;
        reply.set_res(res);
        if (res == 0) {
            (next->second.costType == 1 ? s.junior : s.senior) -= next->second.costStars;
            // A result of 0 means the record and the row both exist, so the stars, the gold and
            // the lit count change together or not at all.
            addGold(record, -next->second.costGold);
            ++s.lit;
        }
        c.send(reply);
        if (res == 0) {
            sendAccount(c, false);
            sendChain(c, *store);
        }
    });
}

}  // namespace standin
