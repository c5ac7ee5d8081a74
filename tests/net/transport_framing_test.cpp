/*
 * Checks the byte layout of traffic in both directions and how the receive buffer is cut into
 * frames. Outgoing bytes are compared with the peer's raw capture; incoming frames are built with
 * Wire, sent split or joined, and followed to the handler calls, the recorded server times and the
 * bytes left in the buffer. The directions differ: client frames start with a two-byte length,
 * server frames with a four-byte one.
 */
#include "net/BasicWatcher.h"
#include "net/PacketIds.h"
#include "net/SocketSender.h"
#include "net/Transport.h"
#include "net/Wire.h"
#include "support/GamePeer.h"

#include "auth.pb.h"
#include "player.pb.h"
#include "social.pb.h"

#include <stdexcept>

namespace {

using testsupport::GamePeer;

class TransportFramingTest : public testsupport::NetEnv {};

// Takes integers so that zero bytes count like the rest; a plain string literal would end at the
// first one.
std::string bytes(std::initializer_list<int> b) {
    std::string s;
    for (int c : b) s.push_back(static_cast<char>(c));
    return s;
}

TEST_F(TransportFramingTest, HandshakeAndFramesAreLaidOutByteForByte) {
    connectClient();
    EXPECT_EQ(*peer().gateway(), "tgw_17_forward\r\nHost: 127.0.0.1:" + std::to_string(peer().port()) + "\r\n\r\n");
    // The prefix counts the whole text, "a," and the second comma included.
    EXPECT_EQ(*peer().authText(), "a,10001,peer-secret-1");
    EXPECT_EQ(peer().authLength(), 21);
    const std::size_t authAt = peer().gateway()->size();
    // Two bytes, high byte first: 2 for "a,", 6 for "10001," and 13 for the secret make 21.
    EXPECT_EQ(peer().raw().substr(authAt, 2), bytes({0x00, 21}));

    const std::size_t before = peer().raw().size();
    SocketSender::heartBeat();   // no field: the header alone
    SocketSender::GetEmailList(2);  // field 1 = 2: body 08 02
    steps(1);
    auto frames = peer().expectFrames(2);
    ASSERT_EQ(frames.size(), 2u);
    const int hb = ID_DceHeartbeat, ml = ID_DceMailList;
    // The length leaves out its own two bytes: two for the type and the four after it give 6, and
    // the two-byte mail body makes 8.
    EXPECT_EQ(peer().raw().substr(before),
              bytes({0x00, 0x06, hb >> 8, hb & 0xFF, 0, 0, 0, 1,  //
                     0x00, 0x08, ml >> 8, ml & 0xFF, 0, 0, 0, 1, 0x08, 0x02}));
}

TEST_F(TransportFramingTest, PartialHeadersAndBodiesWaitWholeAcrossSteps) {
    connectClient();
    DseHeartbeat hb;
    hb.set_time(1767225600);  // a five-byte varint: body of 6, length field 10
    const std::string frame = Wire::serverFrame(ID_DseHeartbeat, hb.SerializeAsString(), 7);
    ASSERT_EQ(frame.size(), 14u);
    ASSERT_EQ(Wire::getU32(frame.data()), 10u);

    // One byte short of the eight-byte server header (length 4, type 2, index 2), so nothing may
    // be parsed yet.
    peer().sendRaw(frame.substr(0, 7));
    steps(1);
    EXPECT_EQ(Transport::bufferedBytes(), 7u);
    EXPECT_FALSE(logged("receive header"));

    peer().sendRaw(frame.substr(7, 6));  // header and 5 of the 6 body bytes
    steps(2);
    // With 13 of 14 bytes buffered, the header is read again in both steps, hence two log lines;
    // the handler waits for the last byte.
    EXPECT_EQ(platform::Log::count("receive header: length: 10, type: DseHeartbeat, index: 7"), 2);
    EXPECT_TRUE(recorded().serverTimes.empty());

    peer().sendRaw(frame.substr(13));
    steps(1);
    EXPECT_EQ(recorded().serverTimes, std::vector<std::int64_t>{1767225600});
    EXPECT_EQ(Transport::bufferedBytes(), 0u);
}

TEST_F(TransportFramingTest, FramesArrivingTogetherAreDispatchedInOrderAndAThrowingHandlerStopsNothing) {
    std::vector<std::string> seen;
    BasicWatcher::setHandler(ID_DseNewDay, [&](google::protobuf::Message&) {
        seen.push_back("DseNewDay");
        throw std::runtime_error("boom");
    });
    BasicWatcher::setHandler(ID_DseSellProp, [&](google::protobuf::Message& m) {
        seen.push_back("DseSellProp " + std::to_string(dynamic_cast<DseSellProp&>(m).res()));
    });
    connectClient();

    DseNewDay newDay;
    newDay.set_time(5);
    DseSellProp sell;
    sell.set_res(3);
    DseHeartbeat third;
    third.set_time(99);
    const std::string thirdFrame = Wire::serverFrame(ID_DseHeartbeat, third.SerializeAsString());
    // Two complete frames and three bytes of another in one write: both handlers must run in this
    // step although the first throws, and the three bytes must stay buffered.
    peer().sendRaw(Wire::serverFrame(ID_DseNewDay, newDay.SerializeAsString()) +
                   Wire::serverFrame(ID_DseSellProp, sell.SerializeAsString()) + thirdFrame.substr(0, 3));
    steps(1);
    EXPECT_EQ(seen, (std::vector<std::string>{"DseNewDay", "DseSellProp 3"}));
    EXPECT_TRUE(logged("Handler Error: pcall error: boom"));
    EXPECT_EQ(Transport::bufferedBytes(), 3u);
    EXPECT_EQ(Transport::GetState(), Transport::STATE_CONNECTED);

    peer().sendRaw(thirdFrame.substr(3));
    steps(1);
    EXPECT_EQ(recorded().serverTimes, std::vector<std::int64_t>{99});
}

TEST_F(TransportFramingTest, AFrameOfAnUnknownTypeIsSkippedByItsLength) {
    connectClient();
    DseHeartbeat hb;
    hb.set_time(42);
    // If the three body bytes of type 9 stayed in the buffer, the heartbeat behind them would be
    // read from the wrong offset and 42 would not appear.
    peer().sendRaw(Wire::serverFrame(9, "\x01\x02\x03") + Wire::serverFrame(ID_DseHeartbeat, hb.SerializeAsString()));
    steps(1);
    EXPECT_TRUE(logged("Can not get package for 9"));
    EXPECT_EQ(recorded().serverTimes, std::vector<std::int64_t>{42});
}

TEST_F(TransportFramingTest, ALengthNoFrameCanHaveIsAProtocolErrorThatReconnects) {
    // A length covers at least the type and index, 4 bytes, so 3 is impossible; the other value,
    // 16777217, is one more than 16 MiB.
    for (std::uint32_t length : {3u, (16u << 20) + 1}) {
        SCOPED_TRACE(length);
        // Gives each length a fresh environment. The calls stay balanced because gtest has already
        // run SetUp() once and runs TearDown() after the body.
        TearDown();
        SetUp();
        connectClient();
        std::string bad;
        Wire::putU32(bad, length);
        Wire::putU16(bad, ID_DseHeartbeat);
        Wire::putU16(bad, 0);
        // Just the eight header bytes are sent, so the refusal has to come from the length,
        // without waiting for a body.
        peer().sendRaw(bad);
        steps(1);
        EXPECT_TRUE(logged("receive: bad frame length " + std::to_string(length)));
        // Closed with its retry step: a new attempt is under way, the old bytes are gone.
        EXPECT_EQ(Transport::GetState(), Transport::STATE_CONNECTING);
        EXPECT_EQ(Transport::retryCount(), 1);
        EXPECT_EQ(Transport::bufferedBytes(), 0u);
    }
}

TEST_F(TransportFramingTest, SendRefusesWhatCannotBeFramed) {
    startConnection();
    DceHeartbeat stray;  // not the registry's prototype
    EXPECT_FALSE(Transport::Send(stray));
    // A required field not set: the runtime's refusal goes back to the caller.
    auto* auth = Transport::GetPkgAs<DseAuthState>(ID_DseAuthState);
    ASSERT_NE(auth, nullptr);
    auth->Clear();
    EXPECT_FALSE(Transport::Send(*auth));
    // The test runs no step after starting the connection, so a frame queued by mistake would
    // still be counted here.
    EXPECT_EQ(Transport::queuedFrames(), 0u);
}

}  // namespace
