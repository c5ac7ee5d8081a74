// The shared records as the client reads them off the wire: absent lists read as empty, absent
// records as all-default, and the layouts that several features rely on.

#include "net/ProtocolMgr.h"

#include "common.pb.h"
#include "player.pb.h"

#include <google/protobuf/descriptor.h>

#include <gtest/gtest.h>

#include <string>

namespace {

using google::protobuf::DescriptorPool;
using google::protobuf::FieldDescriptor;

// A varint of at most two bytes, enough for the tags and values below.
std::string varint(unsigned v) {
    // Seven bits a byte, lowest first, with the top bit set while more follow. The tag of a bytes
    // field 17 is 17 * 8 + 2 = 138, which gives 8A 01.
    std::string s;
    while (v >= 0x80) {
        s.push_back(static_cast<char>((v & 0x7F) | 0x80));
        v >>= 7;
    }
    s.push_back(static_cast<char>(v));
    return s;
}
// Wire type 0 leaves the low three tag bits clear. Field 2 with 1203 becomes 10 B3 09.
std::string intField(unsigned number, unsigned value) { return varint(number << 3) + varint(value); }
std::string bytesField(unsigned number, const std::string& value) {
    // Wire type 2 is a length and then the raw bytes, so the same helper builds strings and nested
    // messages. Field 2 holding a record whose field 1 is "0" becomes 12 03 0A 01 30.
    return varint((number << 3) | 2) + varint(static_cast<unsigned>(value.size())) + value;
}

TEST(ProtocolRecords, ShipWithoutTrainingOrSkillsReadsAsZeroCounters) {
    // Field 17 appears twice because each entry of a repeated string field is written with its own
    // tag; the entries keep their wire order.
    const std::string wire = bytesField(1, "S-17") + intField(2, 1203) + bytesField(17, "P-1") +
                             bytesField(17, "P-2") + intField(20, 35);
    ShipData ship;
    ASSERT_TRUE(ship.ParseFromString(wire));
    EXPECT_EQ(ship.id(), "S-17");
    EXPECT_EQ(ship.shipid(), 1203);
    EXPECT_EQ(ship.level(), 35);
    ASSERT_EQ(ship.partslist_size(), 2);
    EXPECT_EQ(ship.partslist(1), "P-2");
    EXPECT_EQ(ship.name(), "");

    EXPECT_FALSE(ship.has_traindata());
    // Reading an absent record is allowed: the getter returns the default instance, whose numbers
    // are all 0, so callers need no has_ check first.
    EXPECT_EQ(ship.traindata().hp() + ship.traindata().lasthp() + ship.traindata().usepropcount(), 0);
    EXPECT_EQ(ship.skilldata().skillprof() + ship.skilldata().circleskillusepropcnt(), 0);
}

TEST(ProtocolRecords, AbsentListsAndRecordsReadAsEmpty) {
    DseUseProp used;
    // Only the two numbers are on the wire. The nested droplist record is absent, and the list
    // inside it still reads as size 0.
    ASSERT_TRUE(used.ParseFromString(intField(1, 1131) + intField(2, 0)));
    EXPECT_EQ(used.droplist().droplist_size(), 0);

    DseRankList rank;
    ASSERT_TRUE(rank.ParseFromString(intField(2, 5)));
    EXPECT_EQ(rank.type(), 5);
    EXPECT_EQ(rank.data().list_size(), 0);
    EXPECT_EQ(rank.rank(), 0);

    // A present but empty reward list is still a list with no entries.
    DropList drops;
    ASSERT_TRUE(drops.ParseFromString(""));
    EXPECT_EQ(drops.droplist_size(), 0);

    TacticInfo fleet;
    // Each ship entry carries just its id, so hp falls back to 0. An entry with id "0" still takes
    // its place in the list and keeps the index of the next one.
    ASSERT_TRUE(fleet.ParseFromString(bytesField(2, bytesField(1, "0")) + bytesField(2, bytesField(1, "S-2"))));
    ASSERT_EQ(fleet.shiplist_size(), 2);
    EXPECT_EQ(fleet.shiplist(0).id(), "0");
    EXPECT_EQ(fleet.shiplist(0).hp(), 0);
    EXPECT_EQ(fleet.shiplist(1).id(), "S-2");
}

TEST(ProtocolRecords, BattleShipCarriesFiftyOneFieldsWithHitPointsSpeedAndBuffs) {
    const auto* d = BattleShip::descriptor();
    ASSERT_EQ(d->field_count(), 51);
    // Together with the count of 51 this proves that the numbers run from 1 to 51 without a gap,
    // and that no field lies outside that range.
    for (int n = 1; n <= 51; ++n) EXPECT_NE(d->FindFieldByNumber(n), nullptr) << n;
    for (const char* name : {"hp", "speed"}) {
        const FieldDescriptor* f = d->FindFieldByName(name);
        ASSERT_NE(f, nullptr) << name;
        EXPECT_EQ(f->cpp_type(), FieldDescriptor::CPPTYPE_INT32) << name;
    }
    // Looks for the buffs by type, not by field name or number. message_type() is null for fields
    // that are not messages, which never equals the ShipBuff descriptor, and descriptors are
    // unique within a pool, so comparing pointers is enough.
    bool buffs = false;
    for (int i = 0; i < d->field_count(); ++i)
        buffs = buffs || d->field(i)->message_type() == ShipBuff::descriptor();
    EXPECT_TRUE(buffs);
}

TEST(ProtocolRecords, MessagesOutsideTheProtocolAreDefinedWithoutAPacketType) {
    for (const char* name : {"DceUseSpyItem", "DseScoutTactic", "DseLuckyGoddess", "LuckyGoddessRecord"}) {
        SCOPED_TRACE(name);
        // The generated pool knows the message types linked into the program, so a hit shows that
        // the message is defined. The loop below then shows that no packet type carries its name,
        // comparing text and not pointers.
        EXPECT_NE(DescriptorPool::generated_pool()->FindMessageTypeByName(name), nullptr);
        for (const ProtocolMgr::PkgType& t : ProtocolMgr::types()) EXPECT_STRNE(t.name, name);
    }
}

}  // namespace
