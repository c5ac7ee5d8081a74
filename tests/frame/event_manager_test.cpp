#include "frame/EventDefines.h"
#include "frame/EventManager.h"
#include "support/FrameEnv.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace {

std::vector<std::string>& calls() {
    static std::vector<std::string> c;
    return c;
}

constexpr std::string_view kName = EventDefines::EVENT_REFRESH_ITEM;

void first(const std::any& arg) {
    calls().push_back("first:" + (arg.has_value() ? std::to_string(std::any_cast<int>(arg)) : std::string("-")));
}
void second(const std::any&) { calls().push_back("second"); }
void third(const std::any&) { calls().push_back("third"); }
void thrower(const std::any&) {
    calls().push_back("thrower");
    throw std::runtime_error("listener failed");
}
void removesItself(const std::any&) {
    calls().push_back("removesItself");
    EventManager::removeEventListener(kName, &removesItself);
}
void addsThird(const std::any&) {
    calls().push_back("addsThird");
    EventManager::addEventListener(kName, &third);
}

class EventManagerTest : public testsupport::FrameEnv {
protected:
    void SetUp() override {
        FrameEnv::SetUp();
        calls().clear();
    }
};

TEST_F(EventManagerTest, CallsEachListenerOnceInRegistrationOrderWithTheArgument) {
    EventManager::addEventListener(kName, &first);
    EventManager::addEventListener(kName, &second);
    EventManager::addEventListener(kName, &first);
    EventManager::dispatchGameEvent(kName, 7);
    EventManager::dispatchGameEvent(EventDefines::BASE_ENTER);  // no list: nothing
    EXPECT_EQ(calls(), (std::vector<std::string>{"first:7", "second"}));
}

TEST_F(EventManagerTest, AFailingListenerIsLoggedOnceWithTheEventsNameAndTheOthersStillRun) {
    int owner = 0;
    EventManager::addEventListener(kName, &thrower);
    EventManager::addEventListener(kName, &owner, [](const std::any&) {
        calls().push_back("throwsNoException");
        throw 3;
    });
    EventManager::addEventListener(kName, &second);
    platform::Log::clear();
    EventManager::dispatchGameEvent(kName);
    EXPECT_EQ(calls(), (std::vector<std::string>{"thrower", "throwsNoException", "second"}));
    EXPECT_EQ(platform::Log::captured(),
              (std::vector<std::string>{"EventManager: a listener of EVENT_REFRESH_ITEM failed: listener failed",
                                        "EventManager: a listener of EVENT_REFRESH_ITEM failed"}));
}

TEST_F(EventManagerTest, RemoveEventListenerListRemovesOnlyTheEarliestAndTheListStays) {
    EventManager::addEventListener(kName, &first);
    EventManager::addEventListener(kName, &second);
    EventManager::removeEventListenerList(kName);
    EventManager::dispatchGameEvent(kName);
    EXPECT_EQ(calls(), (std::vector<std::string>{"second"}));

    EventManager::removeEventListener(kName, &third);  // not registered: nothing
    EventManager::removeEventListener(kName, &second);
    EventManager::removeEventListenerList("never-registered");
    EXPECT_TRUE(EventManager::hasEventListener(kName));
    EXPECT_FALSE(EventManager::hasEventListener("never-registered"));
}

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
    EventManager::addEventListener(kName, &ownerA, [&](const std::any&) { ++a; });
    EventManager::addEventListener(kName, &ownerA, [&](const std::any&) { a += 100; });  // same owner: ignored
    EventManager::addEventListener(kName, &ownerB, [&](const std::any& arg) { b += std::any_cast<int>(arg); });
    EventManager::addEventListener(kName, nullptr, [&](const std::any&) { a += 1000; });  // no owner: refused
    EventManager::dispatchGameEvent(kName, 5);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 5);

    EventManager::removeEventListener(kName, &ownerA);
    EventManager::dispatchGameEvent(kName, 5);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 10);
}

TEST_F(EventManagerTest, NestedDispatchRunsInsideTheListener) {
    int owner = 0;
    EventManager::addEventListener(kName, &owner, [](const std::any&) {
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
    EXPECT_FALSE(EventManager::hasEventListener(kName));

    EventManager::load();
    EventManager::addEventListener(kName, &second);
    EventManager::dispatchGameEvent(kName);
    EXPECT_EQ(calls(), (std::vector<std::string>{"second"}));
}

TEST_F(EventManagerTest, DestoryInsideADispatchLetsThatDispatchFinishSafely) {
    int owner = 0;
    EventManager::addEventListener(kName, &owner, [](const std::any&) { EventManager::destory(); });
    EventManager::addEventListener(kName, &second);
    EventManager::dispatchGameEvent(kName);
    EXPECT_EQ(calls(), (std::vector<std::string>{"second"}));
}

}  // namespace
