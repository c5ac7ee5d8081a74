/*
 * Exercises reminders keyed by a (kind, id) pair and kept in the key-value store, so each test
 * opens a store in its own fixture first. Single calls and batched change sets are both checked
 * through the pending list, and the store's commit counter shows how many writes they cost. Time
 * comes from the fixture's clock, which the tests move by hand to make one-shot reminders expire.
 */
#include "support/TestEnv.h"

#include "platform/KeyValueStore.h"
#include "platform/Notifications.h"

#include <cstdlib>
#include <filesystem>

namespace {

namespace fs = std::filesystem;
namespace nt = platform::Notifications;
namespace kv = platform::KeyValueStore;

class NotificationsTest : public testsupport::TestEnv {
protected:
    void SetUp() override {
        TestEnv::SetUp();
        dir = writableDir();
        kv::load();
        ASSERT_TRUE(kv::open(dir));
    }
    void TearDown() override {
        kv::load();
        TestEnv::TearDown();
    }
    // Reduces the pending list to (kind, id) in the order it is returned, so comparisons check
    // order as well as membership.
    static std::vector<std::pair<int, int>> pairs() {
        std::vector<std::pair<int, int>> out;
        for (const nt::Notice& n : nt::pending()) out.emplace_back(n.kind, n.id);
        return out;
    }

    std::string dir;
};

using Pairs = std::vector<std::pair<int, int>>;

TEST_F(NotificationsTest, ScheduleReplacesThePairCancelRemovesItAndBothOutlastAReopen) {
    ASSERT_TRUE(nt::schedule(0, "daily noon", 1, 1, 12, 0));
    ASSERT_TRUE(nt::schedule(0, "daily six", 1, 5, 18, 0));
    ASSERT_TRUE(nt::schedule(600, "camp battle", 3, 20, 0, 0));
    ASSERT_TRUE(nt::schedule(0, "noon again", 1, 1, 12, 30));  // same pair: replaces
    nt::cancel(1, 5);
    nt::cancel(2, 2);  // nothing pending: nothing happens

    // Reloading and reopening the same folder makes the checks below read what was stored, not
    // what the calls above left in memory.
    kv::load();
    ASSERT_TRUE(kv::open(dir));

    // Replacing a pair moves it to the end: 1/1 was scheduled first, but its replacement comes
    // after 3/20.
    const auto all = nt::pending();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].kind, 3);
    EXPECT_EQ(all[0].id, 20);
    EXPECT_EQ(all[0].delaySeconds, 600);
    EXPECT_EQ(all[0].scheduledAt, clock().wallSeconds());
    EXPECT_EQ(all[1].text, "noon again");
    EXPECT_EQ(all[1].hour, 12);
    EXPECT_EQ(all[1].minute, 30);
}

TEST_F(NotificationsTest, AOneShotReminderIsGoneOnceItsTimeHasComeWhileDailyOnesStay) {
    nt::schedule(0, "daily", 2, 2, 12, 28);
    nt::schedule(5, "soon", 3, 25, 0, 0);
    clock().advance(4);
    EXPECT_EQ(pairs(), (Pairs{{2, 2}, {3, 25}}));
    // Four seconds in, the 5-second reminder is still pending; at exactly five it is gone, so the
    // limit itself counts as due.
    clock().advance(1);
    EXPECT_EQ(pairs(), (Pairs{{2, 2}}));
    clock().advance(7 * 86400);
    EXPECT_EQ(pairs(), (Pairs{{2, 2}}));
}

// Each store write is a synced commit: cancels and schedules made together cost one.
TEST_F(NotificationsTest, AChangeSetIsAppliedInOrderInOneCommit) {
    nt::ChangeSet().schedule(0, "noon", 1, 1, 12, 0).schedule(0, "six", 1, 5, 18, 0).schedule(0, "half", 2, 2, 12, 28).commit();
    const auto before = kv::commitCount();
    EXPECT_TRUE(nt::ChangeSet()
                    .cancel(1, 1)
                    .cancel(1, 5)
                    .cancel(2, 2)
                    .schedule(0, "noon again", 1, 1, 12, 0)
                    .schedule(600, "once", 3, 25, 0, 0)
                    .cancel(3, 25)  // in their order: the one just made goes again
                    .schedule(0, "half again", 2, 2, 12, 28)
                    .commit());
    EXPECT_EQ(kv::commitCount() - before, 1u);
    // The set first empties the list, then adds 1/1, adds and cancels 3/25, and adds 2/2, which
    // leaves these two in that order.
    EXPECT_EQ(pairs(), (Pairs{{1, 1}, {2, 2}}));
    EXPECT_EQ(nt::pending()[0].text, "noon again");

    // A refused schedule leaves the others standing; nothing to change writes nothing.
    EXPECT_FALSE(nt::ChangeSet().schedule(0, "bad", 1, 7, 25, 0).schedule(0, "six", 1, 5, 18, 0).commit());
    // Hour 25 makes commit return false, yet 1/5 from the same set is stored, so false does not
    // mean that nothing changed.
    EXPECT_EQ(pairs(), (Pairs{{1, 1}, {2, 2}, {1, 5}}));
    const auto settled = kv::commitCount();
    EXPECT_TRUE(nt::ChangeSet().cancel(3, 20).cancel(3, 21).commit());
    nt::cancel(3, 22);
    EXPECT_EQ(kv::commitCount(), settled);
}

TEST_F(NotificationsTest, OutOfRangeInputIsRefusedWithALogLine) {
    // Each row is delay, hour, minute and breaks one limit: 24 and 60 are the first values past
    // the end, -1 the first below zero.
    const int bad[][3] = {{-1, 0, 0}, {0, 24, 0}, {0, -1, 0}, {0, 12, 60}, {0, 12, -1}};
    for (const auto& b : bad) EXPECT_FALSE(nt::schedule(b[0], "x", 1, 1, b[1], b[2]));
    EXPECT_TRUE(pairs().empty());
    EXPECT_TRUE(logged("Notifications: reminder 1/1 refused"));
}

TEST_F(NotificationsTest, UnreadableStoredRemindersAreDroppedAndSchedulingGoesOn) {
    kv::setString("LocalNotifications", "[{\"kind\":1,");
    EXPECT_TRUE(pairs().empty());
    EXPECT_TRUE(logged("stored reminders unreadable"));
    // The byte 0xff never occurs in valid UTF-8; such a text must not make storing the list fail.
    EXPECT_TRUE(nt::schedule(0, "text with \xff broken UTF-8", 1, 1, 12, 0));
    EXPECT_EQ(pairs(), (Pairs{{1, 1}}));
}

}  // namespace
