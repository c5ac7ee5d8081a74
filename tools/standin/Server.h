#pragma once
// The stand-in game server: listens on 127.0.0.1 only, accepts the client's connections, reads
// the gateway header, the auth line and the client's frames, and answers them through the reply
// table. Single-threaded: poll() does one bounded round of accepting, reading and replying.
//
// Credentials are generated at construction (a throwaway uid and secret), or those a stand-in of
// an earlier run handed out (useCredentials); the auth line must carry them to pass. Every frame
// is logged by message name, in both directions.

#include "Scenario.h"
#include "net/PkgMap.h"

#include <google/protobuf/message.h>

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class ShipData;
class TacticInfo;

class DseUserData;
class DceBattleStart;
class DseBattleStart;

class DseBattleStartBySweep;

namespace standin {

class Server;
class Connection;

// The player's record and bag as the player replies keep them, for the answers of other features
// that cost or give something (gold, diamonds, paper, items). The player replies fill it when they
// are registered; until then every member is empty.
struct PlayerAccount {
    std::function<google::protobuf::Message*()> record;  // the live DseUserData
    std::function<int(int itemId)> held;
    std::function<void(int itemId, int delta)> give;      // a negative delta takes
    std::function<void(Connection&)> sendRecord;
    std::function<void(Connection&)> sendBag;
};

// The owned ships and blueprints as the ship replies keep them, for ship growth's answers (building
// a ship takes a blueprint copy and adds a ship). The ship replies fill it when they are
// registered; until then every member is empty.
// What ship growth changes of an owned ship: its row, level, trained bonuses, last roll, the rows
// of its three skills' current levels and their proficiencies.
struct ShipGrowthFields {
    int shipid = 0, level = 1;
    int train[4] = {0, 0, 0, 0};  // hp, attack, fire defence, explosive defence
    int last[4] = {0, 0, 0, 0};
    int skills[3] = {0, 0, 0};
    int prof[3] = {0, 0, 0};
};
struct ShipAccount {
    std::function<std::map<int, int>&()> papers;  // blueprint id: copies held
    // Runs the change on the ship's fields and sends its update; false for an unknown ship.
    std::function<bool(Connection&, const std::string& id, const std::function<void(ShipGrowthFields&)>& change)> edit;
    std::function<bool(const std::string& name)> nameTaken;
    std::function<std::string(int shipid, const std::string& name)> addShip;  // the new ship's id
    std::function<void(Connection&)> sendShips;
    // The fleet's eight slots ("0" empty) and the flagship's id; the fleet list and a ship's
    // record as the ship list sends it (false for an unknown ship).
    std::function<std::vector<std::string>&()> fleet;
    std::function<std::string&()> captain;
    std::function<void(Connection&)> sendFleet;
    // The line-up as the server keeps it: one ship per position, in the saved order ("0" for an
    // empty one), and the flagship's id.
    std::function<void(TacticInfo& out)> tactic;
    std::function<bool(const std::string& id, ShipData& out)> shipData;
    // Gives the ship its new name and sends its update; false for an unknown ship.
    std::function<bool(Connection&, const std::string& id, const std::string& name)> rename;
};

// The player's guild as the guild replies keep it, for the shop's guild goods, the guild channel
// and the rankings: its level (0 outside a guild), its name ("" outside one) and the player's
// guild points. The guild replies fill it when they are registered; until then every member is
// empty.
struct GuildAccount {
    std::function<int()> level;
    std::function<std::string()> name;
    std::function<bool(long long price)> pay;  // false when the points fall short
};

// One client connection.
class Connection {
public:
    Server& server() { return *m_server; }
    bool authed() const { return m_authed; }
    // Sends a server frame of the message (its type from its name).
    void send(const google::protobuf::Message& message);
    void close();

private:
    friend class Server;

    Server* m_server = nullptr;
    int m_fd = -1;
    std::string m_in;
    std::string m_out;
    bool m_gateway = false;
    bool m_auth = false;
    bool m_authed = false;
    bool m_closing = false;
};

class Server {
public:
    using Reply = std::function<void(Connection&, google::protobuf::Message& request)>;

    explicit Server(Scenario scenario);
    ~Server();
    Server(const Server&) = delete;
    Server& operator=(const Server&) = delete;

    // Binds 127.0.0.1:port (0: a free port) and listens; false with a log line on failure.
    bool listen(int port);
    int port() const { return m_port; }

    const std::string& uid() const { return m_uid; }
    const std::string& secret() const { return m_secret; }
    // Accepts these in place of the generated ones (neither may be empty).
    void useCredentials(const std::string& uid, const std::string& secret);
    const Scenario& scenario() const { return m_scenario; }

    // The reply to a client message type, which reads the request as its own type:
    // `on<DceX>(ID_DceX, [..](Connection& c, const auto& req) { … })`. One registration per type
    // (a later one replaces). A reply that adds to the one registered before it takes that one
    // with reply(type) and hands it the request (f then takes `DceX&`, not const).
    template <class Request, class F>
    void on(std::uint16_t requestType, F reply) {
        on(requestType, Reply([reply = std::move(reply)](Connection& c, google::protobuf::Message& m) {
            if (auto* request = dynamic_cast<Request*>(&m)) reply(c, *request);
        }));
    }
    // The same, untyped: for a reply as reply(type) gave it back, to put it in place again.
    void on(std::uint16_t requestType, Reply reply);
    // Answers the requests of a type that take(c, request) picks, and passes every other one on
    // to the reply registered before it (when there is one): several features answer one request
    // type, each its own kinds of it.
    template <class Request, class Take, class F>
    void onSome(std::uint16_t requestType, Take take, F answer) {
        on(requestType, Reply([earlier = reply(requestType), take = std::move(take), answer = std::move(answer)](
                                  Connection& c, google::protobuf::Message& m) {
            const auto* request = as<Request>(m);
            if (request && take(c, *request)) answer(c, *request);
            else if (earlier) earlier(c, m);
        }));
    }
    // The reply registered for a type, or an empty one: lets a feature add to another's answer.
    Reply reply(std::uint16_t requestType) const;
    // Follows what the replies send: called after a frame of that server type is queued, with
    // the message sent. One feature keeps its state in step with another's answers this way (the
    // player record after a fight the battle replies answered), whatever the registration order.
    using Watch = std::function<void(Connection&, const google::protobuf::Message& sent)>;
    void watch(std::uint16_t serverType, Watch w);
    // The prototype of a server type, cleared, to fill and send.
    google::protobuf::Message* message(std::uint16_t type);
    template <class M>
    M& make(std::uint16_t type) {
        return dynamic_cast<M&>(*message(type));
    }

    PlayerAccount& account() { return m_account; }
    ShipAccount& ships() { return m_ships; }
    GuildAccount& guild() { return m_guild; }

    // The server clock: the scenario's time, or the machine's.
    std::int64_t now() const;
    // Seconds the scenario's clock has run since the start (0 while it stays put).
    std::int64_t runningFor() const;
    // From now on the clock reads `at` and moves on with the device clock, each second changing
    // just before the client's one-second tick, whose phase (seconds past the whole monotonic
    // second) is given: the heartbeat's time then never moves the client's clock.
    void followClock(std::int64_t at, double tickPhase);

    // Runs `tick` every `seconds` of the machine's steady clock, from poll(); the first run comes
    // one period after the registration.
    using Tick = std::function<void(Server&)>;
    void every(double seconds, Tick tick);
    // Sends the message to every connection whose auth line passed.
    void sendToAll(const google::protobuf::Message& message);

    // Accepts, reads and answers what is ready, waiting at most timeoutMs for something.
    void poll(int timeoutMs);
    std::size_t connections() const { return m_conns.size(); }
    // Runs fn on every open connection: what the server pushes unasked (a credited recharge).
    void eachConnection(const std::function<void(Connection&)>& fn) {
        for (auto& c : m_conns)
            if (c) fn(*c);
    }

    // Writes the client's settings file (direct connection to this server); mode 0600.
    bool writeClientSettings(const std::string& path) const;

    // State that several reply groups share, by key, made by `make` on first use.
    template <class T, class Make>
    T& shared(const std::string& key, Make make) {
        auto& slot = m_shared[key];
        if (!slot) slot = std::make_shared<T>(make());
        return *static_cast<T*>(slot.get());
    }

    // What a reply family keeps of the player from one run to the next: its scenario section as
    // play has left it, in the section's own form, so that a stand-in started again on the kept
    // sections (KeptState.h) serves them as the scenario's. One keeper per section (a later one
    // replaces). The player replies keep the player record and the bag whole, so a family whose
    // answers only change those (gold, diamonds, items, the level) needs no keeper of its own.
    using Keeper = std::function<nlohmann::json()>;
    void keep(const std::string& section, Keeper keeper);
    // Every keeper's section as it stands now.
    nlohmann::json keptSections();
    // Called with the kept sections after a round of answers or ticks that changed one of them;
    // without it no keeper is asked. keepNow() calls it whatever changed, once one was kept.
    using KeptChange = std::function<void(const nlohmann::json& sections)>;
    void onKeptChange(KeptChange save);
    void keepNow();

private:
    friend class Connection;
    void keepChanges();
    void readFrom(Connection& c);
    void handle(Connection& c, std::uint16_t type, const char* body, std::size_t size);
    void authenticate(Connection& c, const std::string& text);
    void flush(Connection& c);
    void notify(Connection& c, std::uint16_t type, const google::protobuf::Message& sent);

    Scenario m_scenario;
    double m_clockStart;  // monotonic seconds at the start, for a running scenario clock
    struct Follow {
        std::int64_t at;
        double since;
        double boundary;
    };
    std::optional<Follow> m_follow;
    PkgMap m_registry;
    std::map<std::uint16_t, Reply> m_replies;
    std::map<std::uint16_t, std::vector<Watch>> m_watches;
    PlayerAccount m_account;
    ShipAccount m_ships;
    GuildAccount m_guild;
    std::vector<std::unique_ptr<Connection>> m_conns;
    int m_listen = -1;
    int m_port = 0;
    std::string m_uid;
    std::string m_secret;
    std::map<std::string, std::shared_ptr<void>> m_shared;
    struct Timer {
        double period = 0;
        double due = 0;  // steady seconds
        Tick tick;
    };
    std::vector<Timer> m_timers;
    std::map<std::string, Keeper> m_keepers;
    KeptChange m_keptChange;
    nlohmann::json m_lastKept;  // null until the first keep
    bool m_served = false;      // an answer or a tick ran since the keepers were last asked
};

// The player record the reply groups share. A reply that changes gold, diamonds, oil or a daily
// counter changes it here and sends it after its own answer, as the game server does.
DseUserData& playerRecord(Server& server);
void sendPlayerRecord(Connection& c);
// Credits a reward as the game server does: gold, diamonds, science points, oil and senior papers
// (virtual goods 1 and 27) to the player record, items to the bag, blueprints to the ship papers;
// kinds the stand-in keeps no store of are left out. The caller sends the record (and the bag)
// after its answer.
void grantReward(Server& server, int type, int id, int count);
// The bonus, in thousandths, that the player's military rank gives on a base amount through its
// privileges of one kind ("3" the gold supply, "5" the oil supply): numtype 1 adds
// base x num / 1000, numtype 2 adds num (MilitaryRank.txt, MilitaryRights.txt).
long long rankBonusMilli(Server& server, const std::string& rightType, long long base);
// A stage sweep's gains (each battle's experience, gold and oil) on the record, and the record
// sent: before the sweep's answer, whose result window shows the sweeps left and the level-up
// that the record brings.
void sweepGains(Connection& c, const DseBattleStartBySweep& sweep);
// A won fight of another kind (the oil field, the pirates, a plunder raid): its experience, with
// the levels it reaches, and its gold on the record; the caller sends the record.
void battleGains(Server& server, const DseBattleStart& battle);
// The stores of the record that refill a step at a time up to their cap: oil (120, a step each
// 300 s) and the plunder and duel stamina (20, each 1200 s).
enum class Refilling { Oil, Electric };
// Takes from such a store, down to 0 at most. A full store has no refill running: taken from full,
// its next refill falls due one step from now, not at once.
void spendRefilling(Server& server, Refilling store, int amount);

// Every feature's replies, in one list (Replies.cpp).
void registerAllReplies(Server& server);
// The core: heartbeat and the player record.
void registerCoreReplies(Server& server);
void registerPlayerReplies(Server& server);
// The feature switches of the scenario, after the player record; registered after the player's.
void registerSwitchReplies(Server& server);
void registerBattleReplies(Server& server);
// Refuses a fight of the player's fleet while his line-up holds no ship (result 4): registered
// after every family that answers a fight, in front of them all.
void registerFleetCheck(Server& server);
void registerHarbourReplies(Server& server);
void registerLoginReplies(Server& server);
void registerCampaignReplies(Server& server);
// The stars the player holds on the normal or the special stages, as the campaign replies keep
// the stage records.
int campaignStars(Server& server, bool special);
// Chat lines, the chat history, the broadcasts of the scenario's timer, the black list and friend
// invitations from the chat.
void registerSocialReplies(Server& server);
// The owned ships and the fleet of the scenario's "ships" section; after the player replies.
void registerShipReplies(Server& server);
// The parts of the scenario's "parts" section; after the ship replies.
void registerPartReplies(Server& server);

// The parts fitted to each ship (ship server id: its four part slots by part type, "0" for an
// empty one), kept by the part replies; the fleet replies list them.
using FittedParts = std::map<std::string, std::vector<std::string>>;
FittedParts& fittedParts(Server& server);
// A new part of that row of the part table joins the player's parts, unfitted at upgrade level 1,
// and the client hears of it (DseAddParts); its server id.
std::string addPart(Connection& c, int partsid);
// What the parts fitted to a ship add to its figures, by attribute kind (1 to 24, the percent
// kinds in hundredths of a percent): filled by the part replies, empty before.
using PartBonus = std::function<std::map<int, double>(const std::string& ship)>;
PartBonus& partBonus(Server& server);
// The captains of the scenario's "captains" section and the captain of each fleet slot.
void registerCaptainReplies(Server& server);
void registerMedalReplies(Server& server);
// Blueprints, pieces, exchanges, research and building ships; after the ship replies.
void registerShipGrowthReplies(Server& server);
void registerChannelReplies(Server& server);
// Friends, letters, mail with attachments and battle reports, the award centre; after the chat's
// (its friend invitation gives way to the friend list's).
void registerMailReplies(Server& server);
// Slot machine, lucky goddess and lucky cat.
void registerSlotGoddessCatReplies(Server& server);
// Goods, purchase limits, scouting state, draws and ticket purchases; after the ship replies.
void registerShopReplies(Server& server);
// The line-up's flagship, quick equip, saved line-up, other players' fleets and the formations
// of the scenario's "lineup" section; after the ship, part and captain replies.
void registerLineupReplies(Server& server);
// The treasure hunt, chest points, card flip, lucky wheel and limited-time draws of the scenario's
// "luckydraws" section, with their rankings; after the player replies, and after the arena's,
// whose answer to every other ranking their own rankings pass over.
void registerTreasureWheelLimitReplies(Server& server);
// The arena's standing, ranking, challenges and exchange of the scenario's "arena" section, and
// the answer to a ranking no later family answers; after the battle replies, whose answer to a
// fight it wraps, and before every family with a ranking of its own.
void registerArenaReplies(Server& server);
// The player's place in the arena as the arena replies keep it.
int arenaRank(Server& server);
// Part pieces, plunder targets, raids and composing of the scenario's "plunder" section; after
// the arena replies, whose answer to a fight it wraps.
void registerPlunderReplies(Server& server);
// The oil field's run, resets, purchases and sweeps, and the day's pirate and transport-line
// fights of the scenario's "guard" section; after the plunder, campaign and player replies,
// whose answers to a fight, the stage list and the new day it wraps.
void registerGuardReplies(Server& server);
// The oil-field ranking of the day of the scenario's "guardRank" section; after every reply
// family that answers DceRankList, whose answer to the other rankings it wraps.
void registerGuardRankReplies(Server& server);
// The question round of the scenario's "question" section: the list, answers and ranking; after
// the core replies, whose heartbeat it may take over.
void registerQuestionReplies(Server& server);
// A fight the server lets happen, won, with these drops (type, id, count): its record then its
// rounds; or only the record, for a sweep's list.
void sendWonFight(Connection& c, const DceBattleStart& req, const std::vector<std::array<int, 3>>& drops);
DseBattleStart wonRecord(Connection& c, const DceBattleStart& req, const std::vector<std::array<int, 3>>& drops);
// A won fight from a record of wonRecord that the caller changed: the record then its rounds.
void sendWonFight(Connection& c, const DseBattleStart& record);
// The duel of the scenario's "duel" section: record, opponents, enemies, ranking, champions and
// the player's choices.
void registerDuelReplies(Server& server);
void registerCampBattleReplies(Server& server);
// The cross-server camp battle of the scenario's "globalcampbattle" section, run as the camp battle is.
void registerGlobalCampBattleReplies(Server& server);
// The guilds of the scenario's "guild" section: the list, applications, the own guild and its
// members, applicants, log, donations and ranks.
void registerGuildReplies(Server& server);
// The welfare record of the scenario's "welfare" section: the welfare data, its claims, the
// monthly sign-in and the mystery shop's refresh.
void registerWelfareReplies(Server& server);
// The seven-day exchange, the limited war, the next-day and the returning-player gifts.
void registerWelfareGiftReplies(Server& server);
// Renames of the role and of ships, and the campaign star rankings, of the scenario's "profile"
// section; after the player, ship and every other ranking's replies, whose answers it wraps.
void registerProfileReplies(Server& server);
// The big-spender ranking of the scenario's "moneyRank" section; after every other ranking reply.
void registerMoneyRankReplies(Server& server);
// The Christmas wish tree and treasure of the scenario's "christmas" section, open by the dates of
// their switches (18 and 19).
void registerChristmasReplies(Server& server);
// The Valentine gifts and the red envelopes of the scenario's "valentine" and "redbag" sections,
// open while their switches (30 and 25) run by the server clock.
void registerValentineRedBagReplies(Server& server);
// Recharge every day and the super exchange of the scenario's "rechargeEvery" and "superExchange"
// sections.
void registerTimedExchangeReplies(Server& server);
// The cross-server merit ranking of the scenario's "globalMerit" section.
void registerGlobalCampBattleRankReplies(Server& server);

}  // namespace standin
