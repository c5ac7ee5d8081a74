// A lock taken for a request's reply, against the transport and an in-process peer: what lifts it
// is the reply, or a connection made after the one the request goes out on.

#include "support/GamePeer.h"

#include "net/Transport.h"
#include "toolkit/ReplyLock.h"

#include <vector>

namespace {

class ReplyLockTest : public testsupport::NetEnv {
protected:
    std::vector<bool> shown;  // what the lock told its control, in order: false locked, true unlocked
    toolkit::ReplyLock lock;

    void SetUp() override {
        NetEnv::SetUp();
        lock.bind([this](bool unlocked) { shown.push_back(unlocked); });
    }
    // The peer drops the connection; the client's retry makes the next one.
    void reconnect() {
        peer().closeConnection();
        steps(1);
        ASSERT_TRUE(peer().accept());
        steps(2);
        ASSERT_EQ(Transport::GetState(), Transport::STATE_CONNECTED);
    }
};

TEST_F(ReplyLockTest, TheReplyOrALaterConnectionLiftsIt) {
    online();
    lock.take();
    steps(5);
    EXPECT_TRUE(lock.held());
    lock.lift();
    EXPECT_FALSE(lock.held());
    EXPECT_EQ(shown, (std::vector<bool>{false, true}));

    // Its reply lost with the connection: lifted once the next one is made, not before.
    lock.take();
    peer().closeConnection();
    steps(1);
    ASSERT_EQ(Transport::GetState(), Transport::STATE_CONNECTING);
    EXPECT_TRUE(lock.held()) << "no connection made yet";
    ASSERT_TRUE(peer().accept());
    steps(2);
    ASSERT_EQ(Transport::GetState(), Transport::STATE_CONNECTED);
    EXPECT_FALSE(lock.held());
    EXPECT_EQ(shown, (std::vector<bool>{false, true, false, true}));
    steps(5);
    EXPECT_EQ(shown.size(), 4u) << "lifted once";
}

// Taken while no connection stands, the request waits in the queue for the next one, and its reply
// comes on that one: that connection does not lift it, the one after does.
TEST_F(ReplyLockTest, ALockTakenWhileClosedWaitsForTheConnectionThatCarriesItsRequest) {
    online();
    Transport::Close(true);
    lock.take();
    Transport::Connect();
    steps(1);
    ASSERT_TRUE(peer().accept());
    steps(3);
    ASSERT_EQ(Transport::GetState(), Transport::STATE_CONNECTED);
    EXPECT_TRUE(lock.held()) << "the reply may still come on this connection";
    ASSERT_NO_FATAL_FAILURE(reconnect());
    steps(2);
    EXPECT_FALSE(lock.held());
}

// A lock that goes with its screen stops watching: the connections after it touch nothing.
TEST_F(ReplyLockTest, ALockGoneWithItsScreenIsNoLongerCalled) {
    online();
    int calls = 0;
    {
        toolkit::ReplyLock gone;
        gone.bind([&calls](bool) { ++calls; });
        gone.take();
    }
    ASSERT_NO_FATAL_FAILURE(reconnect());
    steps(3);
    EXPECT_EQ(calls, 1);
}

}  // namespace
