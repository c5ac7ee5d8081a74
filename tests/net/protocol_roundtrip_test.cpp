// Every registered type survives encoding and decoding, and decoding into a prototype replaces
// whatever the previous message of its type left in it.

#include "net/ProtocolMgr.h"

#include "support/TestEnv.h"

#include "common.pb.h"

#include <google/protobuf/descriptor.h>
#include <google/protobuf/reflection.h>
#include <google/protobuf/util/message_differencer.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using google::protobuf::Descriptor;
using google::protobuf::FieldDescriptor;
using google::protobuf::Message;
using google::protobuf::Reflection;

// Sets one field to a value derived from seed; nested records are filled to a bounded depth.
void setField(Message& msg, const FieldDescriptor& f, int seed, int depth);

void fill(Message& msg, int seed, int depth, bool requiredOnly = false) {
    const Descriptor* d = msg.GetDescriptor();
    for (int i = 0; i < d->field_count(); ++i) {
        const FieldDescriptor& f = *d->field(i);
        if (requiredOnly && !f.is_required()) continue;
        setField(msg, f, seed + i, depth);
    }
}

void setField(Message& msg, const FieldDescriptor& f, int seed, int depth) {
    const Reflection* r = msg.GetReflection();
    const int count = f.is_repeated() ? 2 : 1;
    for (int k = 0; k < count; ++k) {
        const int v = seed * 7 + k + 1;
        switch (f.cpp_type()) {
        case FieldDescriptor::CPPTYPE_INT32:
            f.is_repeated() ? r->AddInt32(&msg, &f, -v) : r->SetInt32(&msg, &f, -v);
            break;
        case FieldDescriptor::CPPTYPE_INT64:
            f.is_repeated() ? r->AddInt64(&msg, &f, v * 1000000007LL) : r->SetInt64(&msg, &f, v * 1000000007LL);
            break;
        case FieldDescriptor::CPPTYPE_UINT32:
            f.is_repeated() ? r->AddUInt32(&msg, &f, v) : r->SetUInt32(&msg, &f, v);
            break;
        case FieldDescriptor::CPPTYPE_UINT64:
            f.is_repeated() ? r->AddUInt64(&msg, &f, v) : r->SetUInt64(&msg, &f, v);
            break;
        case FieldDescriptor::CPPTYPE_DOUBLE:
            f.is_repeated() ? r->AddDouble(&msg, &f, v + 0.5) : r->SetDouble(&msg, &f, v + 0.5);
            break;
        case FieldDescriptor::CPPTYPE_FLOAT:
            f.is_repeated() ? r->AddFloat(&msg, &f, v + 0.5f) : r->SetFloat(&msg, &f, v + 0.5f);
            break;
        case FieldDescriptor::CPPTYPE_BOOL:
            // The opposite of a declared default, so that the value is really carried.
            f.is_repeated() ? r->AddBool(&msg, &f, k == 0) : r->SetBool(&msg, &f, !f.default_value_bool());
            break;
        case FieldDescriptor::CPPTYPE_STRING: {
            std::string s = f.name() + "-" + std::to_string(v) + " \xe6\xb5\xb7";
            f.is_repeated() ? r->AddString(&msg, &f, s) : r->SetString(&msg, &f, s);
            break;
        }
        case FieldDescriptor::CPPTYPE_ENUM:
            break;
        case FieldDescriptor::CPPTYPE_MESSAGE: {
            // Deep records get only their required fields, which they cannot be sent without.
            Message* sub = f.is_repeated() ? r->AddMessage(&msg, &f) : r->MutableMessage(&msg, &f);
            fill(*sub, seed + 31, depth + 1, depth >= 2);
            break;
        }
        }
    }
}

class ProtocolRoundTrip : public testsupport::TestEnv {
protected:
    void SetUp() override {
        TestEnv::SetUp();
        ProtocolMgr::load();
    }
    void TearDown() override {
        ProtocolMgr::load();
        TestEnv::TearDown();
    }
};

TEST_F(ProtocolRoundTrip, EveryRegisteredTypeEncodesAndDecodesIntoItsPrototype) {
    PkgMap& map = ProtocolMgr::create();
    for (const ProtocolMgr::PkgType& t : ProtocolMgr::types()) {
        SCOPED_TRACE(t.name);
        Message* proto = map.GetPkg(t.id);
        ASSERT_NE(proto, nullptr);

        std::unique_ptr<Message> full(proto->New());
        fill(*full, 1, 0);
        ASSERT_TRUE(full->IsInitialized()) << full->InitializationErrorString();
        std::string bytes;
        ASSERT_TRUE(full->SerializeToString(&bytes));

        ASSERT_TRUE(proto->ParseFromString(bytes));
        EXPECT_TRUE(google::protobuf::util::MessageDifferencer::Equals(*proto, *full));

        // A later, sparser message of the same type leaves nothing of the earlier one behind.
        std::unique_ptr<Message> sparse(proto->New());
        fill(*sparse, 5, 0, true);
        if (sparse->GetDescriptor()->field_count() > 0)
            setField(*sparse, *sparse->GetDescriptor()->field(0), 9, 2);
        std::string sparseBytes;
        ASSERT_TRUE(sparse->SerializeToString(&sparseBytes));
        ASSERT_TRUE(proto->ParseFromString(sparseBytes));
        EXPECT_TRUE(google::protobuf::util::MessageDifferencer::Equals(*proto, *sparse));
        proto->Clear();
    }
}

// The records many messages share declare no default: an absent field reads as its type's zero.
TEST(SharedRecords, NoFieldDeclaresADefault) {
    for (const Descriptor* d : {ShipData::descriptor(), TrainData::descriptor(), SkillData::descriptor(),
                                PropData::descriptor(), DropData::descriptor(), DropList::descriptor(),
                                TacticInfo::descriptor(), BattleShip::descriptor()})
        for (int i = 0; i < d->field_count(); ++i)
            EXPECT_FALSE(d->field(i)->has_default_value()) << d->field(i)->full_name();
}

}  // namespace
