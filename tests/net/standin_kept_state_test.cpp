// The stand-in program stopped and started again keeps what was played: a player who won two
// stage fights (level 30 to 31, gold gained) is that player after the restart, on a clock that
// went on from where it stood; --fresh serves the scenario's player again. The program is driven
// over the wire as the client drives it: gateway header, auth line, frames.

#include "KeptState.h"
#include "LoginService.h"
#include "Scenario.h"
#include "platform/Clock.h"
#include "platform/Log.h"
#include "net/PacketIds.h"
#include "net/Wire.h"
#include "support/ChildProcess.h"

#include "arena.pb.h"
#include "auth.pb.h"
#include "battle.pb.h"
#include "common.pb.h"
#include "guild.pb.h"
#include "harbour.pb.h"
#include "luckydraws.pb.h"
#include "parts.pb.h"
#include "player.pb.h"
#include "social.pb.h"
#include "welfare.pb.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <thread>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

constexpr const char* kScenario = VELMORA_RES_DIR "/../tests/game/level30.json";
constexpr const char* kNewcomer = VELMORA_RES_DIR "/../tools/standin/scenarios/newcomer.json";

std::string readAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// One connection to the stand-in: what it last said of the player and of its clock.
class Player {
public:
    // Connects with the credentials of the settings file the stand-in wrote.
    explicit Player(const fs::path& settings) {
        const nlohmann::json s = nlohmann::json::parse(readAll(settings), nullptr, false);
        if (!s.is_object()) return;
        m_fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        a.sin_port = htons(static_cast<std::uint16_t>(s.value("port", 0)));
        if (::connect(m_fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) return;
        write(Wire::gatewayHeader("127.0.0.1", s.value("port", 0)));
        write(Wire::authLine(s.value("uid", ""), s.value("secret", "")).value_or(""));
        m_connected = true;
    }
    ~Player() {
        if (m_fd >= 0) ::close(m_fd);
    }
    bool connected() const { return m_connected; }

    void send(std::uint16_t type, const google::protobuf::Message& m) {
        write(Wire::clientFrame(type, m.SerializeAsString()).value_or(""));
    }
    // Reads frames until the condition holds or five seconds pass.
    bool readUntil(const std::function<bool()>& cond) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!cond() && std::chrono::steady_clock::now() < end) read();
        return cond();
    }

    // Sends the request and reads until the next answer of the type comes; that answer.
    template <class Answer>
    Answer ask(std::uint16_t type, const google::protobuf::Message& request, std::uint16_t answerType) {
        const std::size_t before = m_bodies[answerType].size();
        send(type, request);
        Answer answer;
        EXPECT_TRUE(readUntil([&] { return m_bodies[answerType].size() > before; })) << answer.GetTypeName();
        if (m_bodies[answerType].size() > before) answer.ParseFromString(m_bodies[answerType].back());
        return answer;
    }

    // The frames of a type read so far, and the last one.
    std::size_t count(std::uint16_t type) { return m_bodies[type].size(); }
    template <class M>
    M last(std::uint16_t type) {
        M m;
        if (!m_bodies[type].empty()) m.ParseFromString(m_bodies[type].back());
        return m;
    }

    DseUserData record;
    int records = 0;
    std::int64_t clock = 0;  // the auth answer's server time

private:
    void write(const std::string& bytes) {
        for (std::size_t done = 0; done < bytes.size();) {
            const ssize_t n = ::send(m_fd, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
            if (n <= 0) return;
            done += static_cast<std::size_t>(n);
        }
    }
    void read() {
        pollfd p{m_fd, POLLIN, 0};
        if (::poll(&p, 1, 50) <= 0) return;
        char buf[65536];
        const ssize_t n = ::recv(m_fd, buf, sizeof buf, 0);
        if (n <= 0) return;
        m_in.append(buf, static_cast<std::size_t>(n));
        while (m_in.size() >= Wire::kHeaderSize) {
            const Wire::ServerHeader h = Wire::readServerHeader(m_in.data());
            if (m_in.size() < 4u + h.length) break;
            const std::string body = m_in.substr(Wire::kHeaderSize, h.length - 4u);
            m_in.erase(0, 4u + h.length);
            m_bodies[h.type].push_back(body);
            if (h.type == ID_DseUserData && record.ParseFromString(body)) ++records;
            DseAuthState auth;
            if (h.type == ID_DseAuthState && auth.ParseFromString(body)) clock = auth.time();
        }
    }

    int m_fd = -1;
    bool m_connected = false;
    std::string m_in;
    std::map<std::uint16_t, std::vector<std::string>> m_bodies;  // every frame read, by type
};

class StandinKeptStateTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_dir = fs::temp_directory_path() / ("velmora-kept-" + std::to_string(::getpid()));
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
    }
    void TearDown() override {
        testsupport::stopChild(m_pid);
        std::error_code ec;
        fs::remove_all(m_dir, ec);
    }
    // The program on the level-30 scenario with its data folder here (or `data`), its settings
    // beside it; nothing on the web unless a port is given.
    static pid_t spawn(const fs::path& dir, bool fresh, const char* scenario, int webPort = 0, fs::path data = {}) {
        if (data.empty()) data = dir;
        std::vector<std::string> args{VELMORA_STANDIN_EXE, "--port", "0", "--web-port", std::to_string(webPort),
                                      "--scenario", scenario, "--settings", (dir / "direct.json").string(),
                                      "--data", data.string() + "/"};
        if (fresh) args.emplace_back("--fresh");
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        pid_t pid = -1;
        return posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) == 0 ? pid : -1;
    }
    // Starts the program; true once it listens (its settings file is there).
    bool start(bool fresh = false, const char* scenario = kScenario, int webPort = 0, const fs::path& data = {}) {
        const fs::path settings = m_dir / "direct.json";
        m_pid = spawn(m_dir, fresh, scenario, webPort, data);
        if (m_pid < 0) return false;
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!fs::exists(settings) && std::chrono::steady_clock::now() < end)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return fs::exists(settings);
    }
    void stop() { testsupport::stopChild(m_pid); }  // the settings file goes with it
    // A fresh connection's player record.
    DseUserData recordNow(std::int64_t* clock = nullptr) {
        Player p(m_dir / "direct.json");
        EXPECT_TRUE(p.connected());
        p.send(ID_DceUserData, DceUserData());
        EXPECT_TRUE(p.readUntil([&p] { return p.records > 0; })) << "the player record";
        if (clock) *clock = p.clock;
        return p.record;
    }

    fs::path m_dir;
    pid_t m_pid = -1;
};

TEST_F(StandinKeptStateTest, ARestartedStandInKeepsWhatWasPlayedAndFreshStartsAnew) {
    ASSERT_TRUE(start());
    DseUserData played;
    std::int64_t before = 0;
    {
        Player p(m_dir / "direct.json");
        ASSERT_TRUE(p.connected());
        DceBattleStart fight;
        fight.set_type(1);
        fight.set_targetid("100101");
        for (int i = 0; i < 2; ++i) p.send(ID_DceBattleStart, fight);
        ASSERT_TRUE(p.readUntil([&p] { return p.record.level() == 31; })) << "two won fights raise the level";
        played = p.record;
        before = p.clock;
    }
    EXPECT_GT(std::stoll(played.gold()), 480000) << "the fights paid gold";
    stop();
    const fs::path kept = m_dir / "standin-state.level30.json";
    ASSERT_TRUE(fs::exists(kept));
    struct stat st {};
    ASSERT_EQ(::stat(kept.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);

    ASSERT_TRUE(start());
    std::int64_t after = 0;
    const DseUserData again = recordNow(&after);
    EXPECT_EQ(again.level(), 31);
    EXPECT_EQ(again.gold(), played.gold());
    EXPECT_EQ(again.exp(), played.exp());
    EXPECT_EQ(again.oil(), played.oil());
    EXPECT_GE(after, before) << "the server's clock goes on, not back to the scenario's start";
    stop();

    ASSERT_TRUE(start(true));
    const DseUserData fresh = recordNow();
    EXPECT_EQ(fresh.level(), 30);
    EXPECT_EQ(fresh.gold(), "480000");
}

// A scenario that gives neither a registration time nor a day count (the newcomer's): the player
// registers as the server first serves him, so his first day is day 1, and a restart keeps the day
// he registered on.
TEST_F(StandinKeptStateTest, ANewcomerRegistersOnHisFirstDay) {
    ASSERT_TRUE(start(false, kNewcomer));
    std::int64_t clock = 0;
    const DseUserData first = recordNow(&clock);
    EXPECT_EQ(first.regdaycount(), 1);
    EXPECT_GT(first.regtime(), 0);
    EXPECT_LE(first.regtime(), clock);
    stop();

    ASSERT_TRUE(start(false, kNewcomer));
    const DseUserData again = recordNow();
    EXPECT_EQ(again.regtime(), first.regtime());
    EXPECT_EQ(again.regdaycount(), 1);
}

// What the replies keep besides the record and the bag outlives a restart: a once-only claim made
// (the first-charge gift, the opening gift of the day, a mail's attachment, an award) is refused,
// and the counts of the day (stamina drawn and given, the wheel spun, the card turned, the guild
// donation), the sciences raised, the guild joined, the arena score spent and the part composed
// from plunder pieces stand as play left them, with nothing paid twice.
TEST_F(StandinKeptStateTest, ARestartedStandInRefusesWhatWasClaimedAndKeepsTheDaysCounts) {
    const auto claim = [](int id) {
        DceActivity m;
        m.set_id(id);
        return m;
    };
    DceGetMailProp mail;
    mail.set_id("p1");
    DceGetAward award;
    award.set_id("a1");
    DceDrawElectric draw;
    draw.set_uid("20001");
    DceSendElectric stamina;
    stamina.set_uid("20002");
    DceLuckyWheelActivity spin;
    spin.set_type(1);
    DceUpgradeScience science;
    science.set_id(1);
    DceCreateGuild found;
    found.set_name("Salt Wake");
    found.set_medal(3);
    DceGuildDonate donation;
    donation.set_type(1);
    DceArenaExchange exchange;
    exchange.set_id(2);
    exchange.set_count(1);
    DceComposeParts compose;
    compose.set_id(103);  // the scenario's player holds its three pieces

    ASSERT_TRUE(start());
    DseUserData played;
    {
        Player p(m_dir / "direct.json");
        ASSERT_TRUE(p.connected());
        EXPECT_EQ(p.ask<DseActivity>(ID_DceActivity, claim(7), ID_DseActivity).res(), 0) << "the first-charge gift";
        EXPECT_EQ(p.ask<DseActivity>(ID_DceActivity, claim(6), ID_DseActivity).res(), 0) << "the opening gift of day 6";
        EXPECT_EQ(p.ask<DseGetMailProp>(ID_DceGetMailProp, mail, ID_DseGetMailProp).res(), 0);
        EXPECT_EQ(p.ask<DseGetAward>(ID_DceGetAward, award, ID_DseGetAward).res(), 0);
        EXPECT_EQ(p.ask<DseDrawElectric>(ID_DceDrawElectric, draw, ID_DseDrawElectric).drawnum(), 3);
        EXPECT_EQ(p.ask<DseSendElectric>(ID_DceSendElectric, stamina, ID_DseSendElectric).result(), 0);
        EXPECT_EQ(p.ask<DseLuckyWheelActivity>(ID_DceLuckyWheelActivity, spin, ID_DseLuckyWheelActivity).res(), 0);
        EXPECT_TRUE(p.ask<DseLoginPokerAction>(ID_DceLoginPokerAction, DceLoginPokerAction(), ID_DseLoginPokerAction).sucess());
        EXPECT_EQ(p.ask<DseUpgradeScience>(ID_DceUpgradeScience, science, ID_DseUpgradeScience).res(), 0);
        EXPECT_EQ(p.ask<DseCreateGuild>(ID_DceCreateGuild, found, ID_DseCreateGuild).res(), 0);
        EXPECT_EQ(p.ask<DseGuildDonate>(ID_DceGuildDonate, donation, ID_DseGuildDonate).res(), 0);
        const std::size_t bags = p.count(ID_DsePropList);
        EXPECT_EQ(p.ask<DseArenaExchange>(ID_DceArenaExchange, exchange, ID_DseArenaExchange).res(), 0);
        ASSERT_TRUE(p.readUntil([&] { return p.count(ID_DsePropList) > bags; })) << "the bag with the goods";
        const DsePropList bag = p.last<DsePropList>(ID_DsePropList);
        EXPECT_TRUE(std::any_of(bag.proplist().begin(), bag.proplist().end(),
                                [](const PropData& d) { return d.id() == 1301 && d.count() == 3; }))
            << "the first-charge gift's two steel plates and the one bought";
        EXPECT_EQ(p.ask<DseComposeParts>(ID_DceComposeParts, compose, ID_DseComposeParts).res(), 0);
        p.send(ID_DceUserData, DceUserData());
        const int records = p.records;
        ASSERT_TRUE(p.readUntil([&] { return p.records > records; }));
        played = p.record;
    }
    stop();

    ASSERT_TRUE(start());
    Player p(m_dir / "direct.json");
    ASSERT_TRUE(p.connected());
    EXPECT_EQ(p.ask<DseActivity>(ID_DceActivity, claim(7), ID_DseActivity).res(), 2) << "taken already";
    EXPECT_EQ(p.ask<DseActivity>(ID_DceActivity, claim(6), ID_DseActivity).res(), 2) << "today's taken already";
    EXPECT_EQ(p.ask<DseGetMailProp>(ID_DceGetMailProp, mail, ID_DseGetMailProp).res(), 1) << "claimed already";
    EXPECT_EQ(p.ask<DseGetAward>(ID_DceGetAward, award, ID_DseGetAward).res(), 1) << "accepted already";
    EXPECT_EQ(p.ask<DseRecElectricList>(ID_DceRecElectricList, DceRecElectricList(), ID_DseRecElectricList).drawnum(), 3);
    EXPECT_EQ(p.ask<DseSendElectric>(ID_DceSendElectric, stamina, ID_DseSendElectric).result(), 1) << "given today";
    EXPECT_EQ(p.ask<DseLuckyWheelActivity>(ID_DceLuckyWheelActivity, spin, ID_DseLuckyWheelActivity).res(), 2)
        << "spun today";
    EXPECT_FALSE(p.ask<DseLoginPokerAction>(ID_DceLoginPokerAction, DceLoginPokerAction(), ID_DseLoginPokerAction).sucess())
        << "today's card is turned";
    const DseScienceList sciences = p.ask<DseScienceList>(ID_DceScienceList, DceScienceList(), ID_DseScienceList);
    ASSERT_GE(sciences.levels_size(), 1);
    EXPECT_EQ(sciences.levels(0), 1);
    const DseGuildData guild = p.ask<DseGuildData>(ID_DceGuildData, DceGuildData(), ID_DseGuildData);
    EXPECT_EQ(guild.name(), "Salt Wake") << "the guild he founded";
    EXPECT_EQ(p.ask<DseCreateGuild>(ID_DceCreateGuild, found, ID_DseCreateGuild).res(), 3) << "in a guild already";
    EXPECT_EQ(p.ask<DseGuildDonate>(ID_DceGuildDonate, donation, ID_DseGuildDonate).res(), 5) << "donated today";
    EXPECT_EQ(p.ask<DseArenaExchange>(ID_DceArenaExchange, exchange, ID_DseArenaExchange).res(), 1) << "the score is spent";
    const DsePartsList parts = p.ask<DsePartsList>(ID_DcePartsList, DcePartsList(), ID_DsePartsList);
    ASSERT_EQ(parts.parts().list_size(), 1) << "the part composed";
    EXPECT_EQ(parts.parts().list(0).partsid(), 103);
    EXPECT_EQ(p.ask<DseComposeParts>(ID_DceComposeParts, compose, ID_DseComposeParts).res(), 2) << "its pieces are spent";
    p.send(ID_DceUserData, DceUserData());
    ASSERT_TRUE(p.readUntil([&p] { return p.records > 0; }));
    EXPECT_EQ(p.record.gold(), played.gold()) << "nothing paid twice";
    EXPECT_EQ(p.record.cash(), played.cash());
}

// However the stand-in stops, its clock is the time that passed: killed, after serving a while
// with nothing new to keep, it starts again no earlier than its clock stood.
TEST_F(StandinKeptStateTest, AKilledStandInStartsAgainNoEarlierThanItsClockStood) {
    ASSERT_TRUE(start());
    recordNow();  // what the first answers leave is kept, with the clock of then
    std::this_thread::sleep_for(std::chrono::seconds(3));
    std::int64_t stood = 0;
    recordNow(&stood);
    ::kill(m_pid, SIGKILL);
    int status = 0;
    ::waitpid(m_pid, &status, 0);
    m_pid = -1;
    fs::remove(m_dir / "direct.json");  // left behind by the killed one
    ASSERT_TRUE(start());
    std::int64_t again = 0;
    recordNow(&again);
    EXPECT_GE(again, stood);
}

// A kept clock that runs counts the hour the stand-in was stopped; one that stands still stays.
TEST(StandinKeptClock, AClockThatRunsGoesOnWhileTheStandInIsStopped) {
    platform::TestClock clock;
    platform::setClock(&clock);
    const fs::path file = fs::temp_directory_path() / ("velmora-kept-clock-" + std::to_string(::getpid()) + ".json");
    standin::KeptState kept;
    kept.scenario = "level30.json";
    kept.digest = "text";
    kept.time = 1765800500;
    ASSERT_TRUE(standin::writeKeptState(file.string(), kept));
    clock.advance(3600);
    const std::optional<standin::KeptState> read = standin::readKeptState(file.string());
    ASSERT_TRUE(read.has_value());
    for (const bool runs : {true, false}) {
        std::optional<standin::Scenario> scenario = standin::parseScenario(
            nlohmann::json{{"auth", {{"time", 1765800000}, {"clockRuns", runs}}}}.dump());
        ASSERT_TRUE(scenario.has_value());
        ASSERT_TRUE(standin::applyKeptState(*scenario, *read, "text"));
        EXPECT_EQ(scenario->time, runs ? 1765800500 + 3600 : 1765800500) << runs;
    }
    platform::setClock(nullptr);
    fs::remove(file);
}

// A kept member whose section the scenario holds as something else than an object replaces it, and
// says so; a section the scenario lacks is made without a word.
TEST(StandinKeptClock, AKeptMemberOfASectionThatIsNoObjectSaysWhatItReplaces) {
    standin::KeptState kept;
    kept.digest = "text";
    kept.sections = {{"luckydraws.slot", {{"spins", 3}}}, {"harbour.dock", {{"level", 2}}}};
    std::optional<standin::Scenario> scenario =
        standin::parseScenario(nlohmann::json{{"luckydraws", nlohmann::json::array({1, 2})}}.dump());
    ASSERT_TRUE(scenario.has_value());
    platform::Log::clear();
    ASSERT_TRUE(standin::applyKeptState(*scenario, kept, "text"));
    EXPECT_EQ(scenario->raw["luckydraws"], (nlohmann::json{{"slot", {{"spins", 3}}}}));
    EXPECT_EQ(scenario->raw["harbour"], (nlohmann::json{{"dock", {{"level", 2}}}}));
    EXPECT_TRUE(platform::Log::contains("standin: kept section luckydraws.slot replaces luckydraws, which is not an object (array)"));
    EXPECT_FALSE(platform::Log::contains("harbour"));
}

// The limited war is a new player's: the level-30 player, on his thirtieth day, has won the stage
// of goal 1, but his war ended with his seventh day, and its claim pays nothing.
TEST_F(StandinKeptStateTest, AClaimOfTheLimitedWarAfterItEndedIsRefused) {
    ASSERT_TRUE(start());
    Player p(m_dir / "direct.json");
    ASSERT_TRUE(p.connected());
    p.send(ID_DceUserData, DceUserData());
    ASSERT_TRUE(p.readUntil([&p] { return p.records > 0; }));
    ASSERT_GT(p.record.regdaycount(), 7);
    const DseUserData before = p.record;
    DceGetDayLimitFight goal;
    goal.set_id(1);
    EXPECT_EQ(p.ask<DseGetDayLimitFight>(ID_DceGetDayLimitFight, goal, ID_DseGetDayLimitFight).res(), 3);
    p.send(ID_DceUserData, DceUserData());
    const int records = p.records;
    ASSERT_TRUE(p.readUntil([&] { return p.records > records; }));
    EXPECT_EQ(p.record.gold(), before.gold());
    EXPECT_EQ(p.record.cash(), before.cash());
}

// A port on 127.0.0.1 held open, as another program's.
class HeldPort {
public:
    HeldPort() {
        m_fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof a;
        if (::bind(m_fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 && ::listen(m_fd, 1) == 0 &&
            ::getsockname(m_fd, reinterpret_cast<sockaddr*>(&a), &len) == 0)
            m_port = ntohs(a.sin_port);
    }
    ~HeldPort() { ::close(m_fd); }
    int port() const { return m_port; }

private:
    int m_fd = -1;
    int m_port = 0;
};

// A second stand-in on the same data folder that cannot have its web port ends before it writes
// anything: the running one's kept port and its client's settings stay as they were.
TEST_F(StandinKeptStateTest, ASecondStandInWhoseWebPortIsTakenLeavesTheRunningOnesFilesAlone) {
    ASSERT_TRUE(start());
    const fs::path kept = m_dir / "standin-credentials.json", settings = m_dir / "direct.json";
    const std::string keptBefore = readAll(kept), settingsBefore = readAll(settings);
    ASSERT_FALSE(keptBefore.empty());

    HeldPort taken;
    ASSERT_GT(taken.port(), 0);
    pid_t second = spawn(m_dir, false, kScenario, taken.port());
    ASSERT_GT(second, 0);
    int status = 0;
    for (int i = 0; i < 1000 && ::waitpid(second, &status, WNOHANG) == 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    const bool ended = ::waitpid(second, &status, WNOHANG) != 0;
    if (!ended) testsupport::stopChild(second);
    ASSERT_TRUE(ended) << "the second stand-in went on without its web port";
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1);

    EXPECT_EQ(readAll(kept), keptBefore);
    EXPECT_EQ(readAll(settings), settingsBefore);
    EXPECT_EQ(recordNow().level(), 30) << "the running stand-in still serves its client";
}

// The stand-in's data folder is its owner's alone, and so is every file it keeps there: the
// credentials it hands out and the accounts with their passwords, also an accounts file an older
// stand-in left readable by others, once the web service saves it again.
TEST_F(StandinKeptStateTest, WhatTheStandInKeepsIsItsOwnersAlone) {
    const fs::path data = m_dir / "data";
    const fs::path accounts = data / "standin-accounts.json";
    int port = 0;
    {
        HeldPort free;  // a port free a moment ago
        port = free.port();
    }
    ASSERT_TRUE(start(false, kScenario, port, data));
    auto mode = [](const fs::path& p) { return fs::status(p).permissions() & fs::perms::mask; };
    constexpr fs::perms kFile = fs::perms::owner_read | fs::perms::owner_write;
    EXPECT_EQ(mode(data), fs::perms::owner_all);
    EXPECT_EQ(mode(data / "standin-credentials.json"), kFile);
    EXPECT_EQ(mode(m_dir / "direct.json"), kFile);
    // Copied from the scenario's accounts once the web service is up.
    for (int i = 0; i < 500 && !fs::exists(accounts); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_TRUE(fs::exists(accounts));
    EXPECT_EQ(mode(accounts), kFile);
    stop();

    fs::permissions(accounts, fs::perms::group_read | fs::perms::others_read, fs::perm_options::add);
    standin::LoginService web;
    ASSERT_TRUE(web.loadFile(accounts.string()));
    standin::WebAccount a;
    a.openid = "oid-kept";
    a.account = "kept";
    web.addAccount(a, "secret-password");
    ASSERT_TRUE(web.findByName("kept"));
    EXPECT_NE(readAll(accounts).find("oid-kept"), std::string::npos);
    EXPECT_EQ(mode(accounts), kFile);
}

}  // namespace
