/*
 * Checks the event manager both at compile time and at run time. Static assertions pin which
 * payloads and listeners an event accepts, so a mismatch stops the build. The run-time tests
 * register small listeners that write their names to one shared list, dispatch an event and
 * compare the list with the expected order of calls. They cover duplicate, failing and owner-bound
 * listeners, and changes made to the listeners while a dispatch is running.
 */
#include "frame/EventDefines.h"
#include "frame/EventManager.h"
#include "support/FrameEnv.h"

#include <any>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace {

// The listeners below are plain functions and capture nothing, so they record their calls in this
// static list. It outlives a single test and has to be emptied before the next one.
std::vector<std::string>& calls() {
    static std::vector<std::string> c;
    return c;
}

// Carries no payload, so its listeners take no argument; kCounted below carries an int, which its
// listeners take by const reference. That is why some listeners exist in two forms.
constexpr auto kName = EventDefines::EVENT_REFRESH_ITEM;
constexpr Event<int> kCounted{"TEST_COUNTED"};

void first(const int& n) { calls().push_back("first:" + std::to_string(n)); }
void firstOf() { calls().push_back("first"); }
void second() { calls().push_back("second"); }
void secondOf(const int&) { calls().push_back("second"); }
void third() { calls().push_back("third"); }
void thrower() {
    calls().push_back("thrower");
    throw std::runtime_error("listener failed");
}
// A plain function is identified by its address, so it can take itself off the list while it is
// being called.
void removesItself() {
    calls().push_back("removesItself");
    EventManager::removeEventListener(kName, &removesItself);
}
// Runs on each dispatch and so asks for `third` again each time; the repeated registration adds no
// second entry.
void addsThird() {
    calls().push_back("addsThird");
    EventManager::addEventListener(kName, &third);
}

// Whether a dispatch or a listener of a given type compiles for an event.
template <class E, class... V>
concept Dispatchable = requires(const E& e, V... v) { EventManager::dispatchGameEvent(e, v...); };
// A call that does not fit makes the concept false instead of breaking the build, which lets the
// assertions below state refusals as well.
template <class E, class F>
concept Listenable = requires(const E& e, F f) { EventManager::addEventListener(e, f); };
// The form for closures, which are registered together with an owner's address.
template <class E, class F>
concept ListenableByOwner = requires(const E& e, F f, const void* owner) { EventManager::addEventListener(e, owner, f); };

using Quiz = std::remove_cvref_t<decltype(EventDefines::EVENT_QUESTION_FALG)>;
using Activity = std::remove_cvref_t<decltype(EventDefines::EVENT_ACTIVITY_DATA_FLAG)>;
using Refresh = std::remove_cvref_t<decltype(EventDefines::EVENT_REFRESH_ITEM)>;

// The payload's type is the event's: a value or a listener of another type does not compile.
static_assert(Dispatchable<Quiz, long long>);
static_assert(!Dispatchable<Quiz>);
static_assert(!Dispatchable<Quiz, std::string>);
static_assert(Listenable<Quiz, void (*)(const long long&)>);
// The parameter has to match the payload type exactly; an int listener is refused for a long long
// payload although the value would convert.
static_assert(!Listenable<Quiz, void (*)(const int&)>);
static_assert(!Listenable<Quiz, void (*)()>);
static_assert(Dispatchable<Activity, const DseActivityData*>);
static_assert(Dispatchable<Activity, DseActivityData*>);  // a pointer gains its const, read as the listener reads it
static_assert(!Dispatchable<Activity, const DseActivity*>);
// The payload points to const data, and this listener would gain write access to it.
static_assert(!Listenable<Activity, void (*)(DseActivityData* const&)>);
static_assert(Dispatchable<Refresh>);
static_assert(!Dispatchable<Refresh, int>);
static_assert(!Listenable<Refresh, void (*)(const int&)>);
static_assert(ListenableByOwner<Refresh, std::function<void()>>);
static_assert(!ListenableByOwner<Quiz, std::function<void(const std::string&)>>);
inline constexpr auto kTakesAny = [](const std::any&) {};
// A long long converts to int silently, so a test of mere callability would accept this closure
// and large values would arrive changed. The closure's own parameter type has to be compared.
inline constexpr auto kTakesInt = [](const int&) {};
inline constexpr auto kTakesSeconds = [](const long long&) {};
static_assert(!ListenableByOwner<Quiz, decltype(kTakesAny)>);  // every payload converts to a std::any
static_assert(!ListenableByOwner<Quiz, decltype(kTakesInt)>);
static_assert(ListenableByOwner<Quiz, decltype(kTakesSeconds)>);

class EventManagerTest : public testsupport::FrameEnv {
protected:
    void SetUp() override {
        FrameEnv::SetUp();
        // Drops what the previous test recorded in the static list.
        calls().clear();
    }
};

// `first` is registered twice but keeps its one place ahead of `secondOf`, so the dispatch of 7
// records "first:7" once.
TEST_F(EventManagerTest, CallsEachListenerOnceInRegistrationOrderWithTheArgument) {
    EventManager::addEventListener(kCounted, &first);
    EventManager::addEventListener(kCounted, &secondOf);
    EventManager::addEventListener(kCounted, &first);
    EventManager::dispatchGameEvent(kCounted, 7);
    EventManager::dispatchGameEvent(EventDefines::BASE_ENTER);  // no list: nothing
    EXPECT_EQ(calls(), (std::vector<std::string>{"first:7", "second"}));
}

TEST_F(EventManagerTest, AFailingListenerIsLoggedOnceWithTheEventsNameAndTheOthersStillRun) {
    int owner = 0;
    EventManager::addEventListener(kName, &thrower);
    // The int matters only for its address, which names the owner. The closure throws something
    // that is no std::exception, so its log line ends without a reason.
    EventManager::addEventListener(kName, &owner, [] {
        calls().push_back("throwsNoException");
        throw 3;
    });
    EventManager::addEventListener(kName, &second);
    // The whole log is compared below, so messages from before the dispatch must go.
    platform::Log::clear();
    EventManager::dispatchGameEvent(kName);
    EXPECT_EQ(calls(), (std::vector<std::string>{"thrower", "throwsNoException", "second"}));
    EXPECT_EQ(platform::Log::captured(),
              (std::vector<std::string>{"EventManager: a listener of EVENT_REFRESH_ITEM failed: listener failed",
                                        "EventManager: a listener of EVENT_REFRESH_ITEM failed"}));
}

TEST_F(EventManagerTest, RemoveEventListenerListRemovesOnlyTheEarliestAndTheListStays) {
    EventManager::addEventListener(kName, &firstOf);
    EventManager::addEventListener(kName, &second);
    EventManager::removeEventListenerList(kName);
    EventManager::dispatchGameEvent(kName);
    EXPECT_EQ(calls(), (std::vector<std::string>{"second"}));

    EventManager::removeEventListener(kName, &third);  // not registered: nothing
    EventManager::removeEventListener(kName, &second);
    EventManager::removeEventListenerList(kCounted);
    // The list is empty by now but still exists, and that is what counts here. kCounted never had
    // a listener, and removing from it creates no list.
    EXPECT_TRUE(EventManager::hasEventListener(kName));
    EXPECT_FALSE(EventManager::hasEventListener(kCounted));
}

// The removal moves `second` from place 1 to place 0 while the dispatch goes on to place 1, where
// `third` now stands. The next dispatch starts with `second` at place 0 and misses nobody.
TEST_F(EventManagerTest, ASelfRemovalDuringDispatchSkipsTheNextListenerOnce) {
    EventManager::addEventListener(kName, &removesItself);
    EventManager::addEventListener(kName, &second);
    EventManager::addEventListener(kName, &third);
    EventManager::dispatchGameEvent(kName);
    EXPECT_EQ(calls(), (std::vector<std::string>{"removesItself", "third"}));
    calls().clear();
    EventManager::dispatchGameEvent(kName);
    EXPECT_EQ(calls(), (std::vector<std::string>{"second", "third"}));
}

TEST_F(EventManagerTest, AListenerAddedDuringDispatchFirstRunsAtTheNextDispatch) {
    EventManager::addEventListener(kName, &addsThird);
    EventManager::dispatchGameEvent(kName);
    EXPECT_EQ(calls(), (std::vector<std::string>{"addsThird"}));
    calls().clear();
    EventManager::dispatchGameEvent(kName);
    EXPECT_EQ(calls(), (std::vector<std::string>{"addsThird", "third"}));
}

TEST_F(EventManagerTest, ClosuresAreIdentifiedByTheirOwner) {
    int ownerA = 0, ownerB = 0;
    int a = 0, b = 0;
    // The amounts differ so that the sum tells which closures ran: 1 for the first, 100 for the
    // repeated owner, 1000 for the one without an owner.
    EventManager::addEventListener(kCounted, &ownerA, [&](const int&) { ++a; });
    EventManager::addEventListener(kCounted, &ownerA, [&](const int&) { a += 100; });  // same owner: ignored
    EventManager::addEventListener(kCounted, &ownerB, [&](const int& n) { b += n; });
    EventManager::addEventListener(kCounted, nullptr, [&](const int&) { a += 1000; });  // no owner: refused
    EventManager::dispatchGameEvent(kCounted, 5);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 5);

    // The owner's address is enough to remove its closure. The other owner's stays and adds 5
    // again, which makes 10.
    EventManager::removeEventListener(kCounted, &ownerA);
    EventManager::dispatchGameEvent(kCounted, 5);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 10);
}

// A dispatch calls its listeners before it returns, so "second" lands between the two entries of
// the outer listener.
TEST_F(EventManagerTest, NestedDispatchRunsInsideTheListener) {
    int owner = 0;
    EventManager::addEventListener(kName, &owner, [] {
        calls().push_back("outer");
        EventManager::dispatchGameEvent(EventDefines::EVENT_MAIN_UI_FALG);
        calls().push_back("outer-end");
    });
    EventManager::addEventListener(EventDefines::EVENT_MAIN_UI_FALG, &second);
    EventManager::dispatchGameEvent(kName);
    EXPECT_EQ(calls(), (std::vector<std::string>{"outer", "second", "outer-end"}));
}

TEST_F(EventManagerTest, AfterDestoryDispatchOnlyLogsUntilLoadedAgain) {
    EventManager::addEventListener(kName, &second);
    EventManager::destory();
    EventManager::dispatchGameEvent(kName);
    EXPECT_TRUE(calls().empty());
    EXPECT_TRUE(logged("dispatchGameEvent after destory: EVENT_REFRESH_ITEM"));
    // destory() drops the lists themselves, not just the listeners in them, so `second` has to be
    // registered again after load().
    EXPECT_FALSE(EventManager::hasEventListener(kName));

    EventManager::load();
    EventManager::addEventListener(kName, &second);
    EventManager::dispatchGameEvent(kName);
    EXPECT_EQ(calls(), (std::vector<std::string>{"second"}));
}

// `second` must still be called although the listener before it has dropped every list, so a
// running dispatch may not depend on the lists staying in place.
TEST_F(EventManagerTest, DestoryInsideADispatchLetsThatDispatchFinishSafely) {
    int owner = 0;
    EventManager::addEventListener(kName, &owner, [] { EventManager::destory(); });
    EventManager::addEventListener(kName, &second);
    EventManager::dispatchGameEvent(kName);
    EXPECT_EQ(calls(), (std::vector<std::string>{"second"}));
}

}  // namespace
