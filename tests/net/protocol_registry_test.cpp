// The packet-type registry: what InitPkgMap registers, and the refusals of PkgMap.

#include "net/PacketIds.h"
#include "net/PkgMap.h"
#include "net/ProtocolMgr.h"

#include "auth.pb.h"
#include "common.pb.h"

#include "support/TestEnv.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <set>
#include <string>
#include <string_view>

namespace {

// Checks the numbering and order of the protocol's type list, then how the map built from it
// answers lookups and turns down bad registrations. Tests of the full list go through ProtocolMgr,
// whose one shared map exists from create() until load() drops it. Tests of refusals and handlers
// use a local PkgMap instead, so they start empty and leave the shared one alone. Log text is
// checked beside return values, because a refusal is reported in both.
class ProtocolRegistry : public testsupport::TestEnv {
protected:
    // The base environment comes up first. load() then drops any shared map, so a test can expect
    // GetPkgMap() to be null until it calls create().
    void SetUp() override {
        TestEnv::SetUp();
        ProtocolMgr::load();
    }
    void TearDown() override {
        // Runs before the base teardown, the reverse of SetUp, so the shared map is gone while the
        // environment still stands.
        ProtocolMgr::load();
        TestEnv::TearDown();
    }
};

// A strict less-than: names that differ only in case are not less than each other either way
// round. The casts matter because std::tolower is undefined for negative char values other than
// EOF.
bool lessIgnoringCase(std::string_view a, std::string_view b) {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) < std::tolower(static_cast<unsigned char>(y));
    });
}

TEST_F(ProtocolRegistry, RegistersEveryTypeInListOrderWithItsId) {
    EXPECT_EQ(ProtocolMgr::GetPkgMap(), nullptr);
    PkgMap& map = ProtocolMgr::create();
    EXPECT_EQ(ProtocolMgr::GetPkgMap(), &map);

    auto types = ProtocolMgr::types();
    ASSERT_EQ(types.size(), 462u);
    ASSERT_EQ(map.size(), 462u);
    EXPECT_EQ(platform::Log::count("Already register"), 0);
    EXPECT_EQ(platform::Log::count("cls is nil"), 0);

    std::set<std::uint16_t> ids;
    std::set<const google::protobuf::Message*> prototypes;
    for (std::size_t i = 0; i < types.size(); ++i) {
        const ProtocolMgr::PkgType& t = types[i];
        SCOPED_TRACE(t.name);
        // The first 217 entries are client types and the other 245 server types, each range
        // counted from its own base. Index 216 gets 256 + 216 = 472, index 217 starts again at
        // 512, and the last index, 461, gets 512 + 244 = 756.
        const bool client = i < 217;
        EXPECT_EQ(std::string_view(t.name).substr(0, 3), client ? "Dce" : "Dse");
        EXPECT_EQ(t.id, client ? 256 + i : 512 + (i - 217));
        EXPECT_EQ(map.ids()[i], t.id) << "registration order";
        EXPECT_TRUE(ids.insert(t.id).second) << "id used twice";

        google::protobuf::Message* proto = map.GetPkg(t.id);
        ASSERT_NE(proto, nullptr);
        EXPECT_EQ(proto->GetDescriptor()->full_name(), t.name);
        EXPECT_EQ(map.GetPkgByType(t.id), proto);
        // The way back from object to id has to agree with the lookup by id.
        EXPECT_EQ(map.GetPkgType(*proto), t.id);
        // A set of addresses: two ids sharing one prototype object would fail here even if the
        // names matched.
        EXPECT_TRUE(prototypes.insert(proto).second);
    }
    EXPECT_LE(*ids.rbegin(), 0xFFFF);

    // Each list opens with a block in alphabetical order ignoring case.
    auto sortedBlock = [&](std::size_t from, std::size_t n) {
        // Compares neighbours only, so it starts one past the block's first entry. A repeated name
        // also counts as out of order. The result is the first misplaced name, or an empty string
        // for a sorted block, which makes a failure name the culprit.
        for (std::size_t i = from + 1; i < from + n; ++i)
            if (!lessIgnoringCase(types[i - 1].name, types[i].name)) return std::string(types[i].name);
        return std::string();
    };
    EXPECT_EQ(sortedBlock(0, 157), "");
    EXPECT_EQ(std::string(types[156].name), "DceUserData");
    EXPECT_EQ(sortedBlock(217, 179), "");
    // The last entry of the 179-name block, index 395; later server types are not held to
    // alphabetical order.
    EXPECT_EQ(std::string(types[217 + 178].name), "DseUserData");
    // The guard's leave request closes the client list, after the last batch.
    EXPECT_EQ(std::string(types[215].name), "DceUpgradeCaptain");
    EXPECT_EQ(std::string(types[216].name), "DceLeaveGuard");
}

TEST_F(ProtocolRegistry, IdsFixedByTheServerNumbering) {
    // Literal numbers on purpose: inserting a type in mid-list shifts every later id of its range,
    // which the computed check over the whole list would not notice.
    EXPECT_EQ(ID_DseAccBind, 512);
    EXPECT_EQ(ID_DseAuthState, 526);
    EXPECT_EQ(ID_DseDeleteFriend, 564);
    EXPECT_EQ(ID_DseDelParts, 565);
    EXPECT_EQ(ID_DseFuncSwich, 575);
    EXPECT_EQ(ID_DseGuildDemise, 593);
    EXPECT_EQ(ID_DceAccBind, 256);
    EXPECT_EQ(ID_DceUpgradeCaptain, 256 + 215);
    EXPECT_EQ(ID_DceLeaveGuard, 256 + 216);
    EXPECT_EQ(ID_DseCaptainFirstFlag, 512 + 244);

    PkgMap& map = ProtocolMgr::create();
    EXPECT_EQ(map.GetPkg(ID_DseAuthState)->GetDescriptor()->full_name(), "DseAuthState");
    EXPECT_EQ(map.GetPkg(ID_DceHeartbeat)->GetDescriptor()->full_name(), "DceHeartbeat");
    EXPECT_EQ(map.GetPkg(ID_DceLeaveGuard)->GetDescriptor()->full_name(), "DceLeaveGuard");
    EXPECT_EQ(map.GetPkg(ID_DseHeartbeat)->GetDescriptor()->full_name(), "DseHeartbeat");
}

TEST_F(ProtocolRegistry, RefusesASecondPrototypeOrAMissingOne) {
    PkgMap map;
    auto first = std::make_unique<DseHeartbeat>();
    // Taken before the move, which leaves the unique_ptr null; the later checks compare against
    // this address.
    const google::protobuf::Message* firstPtr = first.get();
    EXPECT_TRUE(map.AddPkg(ID_DseHeartbeat, std::move(first)));

    EXPECT_FALSE(map.AddPkg(ID_DseHeartbeat, std::make_unique<DseHeartbeat>()));
    EXPECT_TRUE(platform::Log::contains("Already register Pakcage Type for " + std::to_string(ID_DseHeartbeat)));
    // The refused call must not swap the prototype, or pointers already handed out would no longer
    // match the map.
    EXPECT_EQ(map.GetPkg(ID_DseHeartbeat), firstPtr);
    EXPECT_EQ(map.size(), 1u);

    // A null prototype is refused without taking up the id: the lookup stays null and the size
    // stays 1.
    EXPECT_FALSE(map.AddPkg(ID_DseAuthState, nullptr));
    EXPECT_TRUE(platform::Log::contains("cls is nil for type: " + std::to_string(ID_DseAuthState)));
    EXPECT_EQ(map.GetPkg(ID_DseAuthState), nullptr);
    EXPECT_EQ(map.size(), 1u);

    // Only the registered object has an id; another instance of the same class has none.
    DseHeartbeat outside;
    EXPECT_EQ(map.GetPkgType(outside), std::nullopt);
    EXPECT_EQ(map.GetPkgType(*firstPtr), ID_DseHeartbeat);
    EXPECT_EQ(map.GetPkg(1), nullptr);
}

TEST_F(ProtocolRegistry, KeepsTheFirstHandler) {
    PkgMap map;
    int firstCalls = 0, secondCalls = 0;
    EXPECT_EQ(map.GetPkgHandler(ID_DseHeartbeat), nullptr);
    // No prototype was added to this map, so a handler can be set for an id that has none.
    EXPECT_TRUE(map.SetPkgHandler(ID_DseHeartbeat, [&](google::protobuf::Message&) { ++firstCalls; }));
    EXPECT_FALSE(map.SetPkgHandler(ID_DseHeartbeat, [&](google::protobuf::Message&) { ++secondCalls; }));
    EXPECT_TRUE(platform::Log::contains("Already register Handler for Package " + std::to_string(ID_DseHeartbeat)));

    DseHeartbeat msg;
    const PkgHandler* handler = map.GetPkgHandler(ID_DseHeartbeat);
    ASSERT_NE(handler, nullptr);
    (*handler)(msg);
    EXPECT_EQ(firstCalls, 1);
    EXPECT_EQ(secondCalls, 0);
}

// A handler may register handlers for higher ids while it runs (the registry grows under it); the
// running one, small enough to live inside its function object, reads its captures after that.
TEST_F(ProtocolRegistry, AHandlerRegisteringOthersWhileItRunsKeepsItsCaptures) {
    PkgMap map;
    struct Seen {
        // The id right after the running one, one from the server range, and the largest a
        // uint16_t can hold.
        const std::uint16_t later[3] = {2, ID_DseHeartbeat, 65535};
        bool done = false;
    } seen;
    ASSERT_TRUE(map.SetPkgHandler(1, [&map, &seen](google::protobuf::Message&) {
        for (std::uint16_t id : seen.later) map.SetPkgHandler(id, [](google::protobuf::Message&) {});
        // Goes through the captured reference after the registrations, so it relies on the running
        // function object still being intact.
        seen.done = true;
    }));
    DseHeartbeat msg;
    (*map.GetPkgHandler(1))(msg);
    EXPECT_TRUE(seen.done);
    for (std::uint16_t id : seen.later) EXPECT_NE(map.GetPkgHandler(id), nullptr);
    // Id 3 lies between registered ids; growing past it must not give it a handler.
    EXPECT_EQ(map.GetPkgHandler(3), nullptr);
}

TEST_F(ProtocolRegistry, RestartBuildsAFreshRegistry) {
    PkgMap* first = &ProtocolMgr::create();
    // Left on the first map so that anything carried over into the second would show.
    first->SetPkgHandler(ID_DseHeartbeat, [](google::protobuf::Message&) {});
    // From here on the pointer to the first map must not be used.
    ProtocolMgr::load();
    EXPECT_EQ(ProtocolMgr::GetPkgMap(), nullptr);

    PkgMap& second = ProtocolMgr::create();
    EXPECT_EQ(second.size(), 462u);
    EXPECT_EQ(second.GetPkgHandler(ID_DseHeartbeat), nullptr);
    // The second create() registers the whole list again, and a leftover entry would have been
    // logged as a duplicate.
    EXPECT_EQ(platform::Log::count("Already register"), 0);
}

}  // namespace
