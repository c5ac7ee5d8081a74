/*
 * Drives the bridge between the client and its mobile shell without a shell, by scripting the
 * answers. A call is checked against its signature where it has one, recorded, and answered by a
 * responder, then by the script file, then by desktop defaults. Traffic the other way is queued by
 * name or by callback handle and runs when a frame is polled, on the polling thread. Responders,
 * callbacks and recorded calls are global, so the fixture resets them around each test. The script
 * outlives a reset and has to be cleared separately.
 */
#include "platform/FramePoll.h"
#include "platform/HostBridge.h"
#include "platform/Platform.h"
#include "support/TestEnv.h"

#include <fstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace platform;
namespace HB = platform::HostBridge;

const std::string kMain = "com/tolvane/games/velmora/Velmora";
const std::string kHtc = "com/tolvane/games/velmora/HTCHelper";

class HostBridgeTest : public testsupport::TestEnv {
protected:
    // Resetting on both sides keeps counts such as calls().size() and queued() independent of
    // whichever test ran before.
    void SetUp() override {
        TestEnv::SetUp();
        HB::reset();
    }
    void TearDown() override {
        HB::reset();
        TestEnv::TearDown();
    }
};

TEST_F(HostBridgeTest, AScriptedResponderAnswersAndTheCallIsRecorded) {
    HB::setResponder(kMain, "getDeviceName", [](const BridgeCall& c) {
        EXPECT_EQ(c.kind, BridgeCall::Kind::AndroidStatic);
        return BridgeResult{true, BridgeValue("Pixel 7")};
    });
    HB::setResponder("IOSPayUtil", "getBuild", [](const BridgeCall&) { return BridgeResult{true, 3}; });

    BridgeResult name = HB::callStaticMethod(kMain, "getDeviceName", {}, "()Ljava/lang/String;");
    EXPECT_TRUE(name.ok);
    EXPECT_EQ(name.value.text(), "Pixel 7");
    EXPECT_EQ(HB::callClassMethod("IOSPayUtil", "getBuild").value.integer(), 3);

    // No responder is set for these two calls, yet they are recorded as well. With the two
    // answered ones that makes four, and indexes 2 and 3 are these, in call order.
    HB::callClassMethod("IOSPayUtil", "jumpToCommentArea", {{"ios7url", "u7"}, {"ios6url", "u6"}});
    HB::callStaticMethod(kMain, "turnToPage", {"http://x/page"}, "(Ljava/lang/String;)V");
    ASSERT_EQ(HB::calls().size(), 4u);
    const BridgeCall& ios = HB::calls()[2];
    EXPECT_EQ(ios.kind, BridgeCall::Kind::IosClass);
    EXPECT_EQ(ios.method, "jumpToCommentArea");
    EXPECT_EQ(ios.dict.at("ios7url").text(), "u7");
    const BridgeCall& android = HB::calls()[3];
    EXPECT_EQ(android.signature, "(Ljava/lang/String;)V");
    EXPECT_EQ(android.args, std::vector<BridgeValue>{BridgeValue("http://x/page")});

    HB::clearCalls();
    EXPECT_TRUE(HB::calls().empty());
}

TEST_F(HostBridgeTest, UnscriptedCallsGetTheDesktopDefaultsAndALogLine) {
    BridgeResult id = HB::callStaticMethod(kMain, "getUUID", {}, "()Ljava/lang/String;");
    EXPECT_TRUE(id.ok);
    EXPECT_EQ(id.value.text(), Platform::deviceId());
    EXPECT_EQ(HB::callClassMethod("OpenUDIDIOS", "getDeviceName").value.text(), Platform::deviceName());
    // A class method carries no signature to give its return type, so the default for this name
    // has to be a number by itself.
    EXPECT_EQ(HB::callClassMethod("IOSPayUtil", "getBuild").value, BridgeValue(0));
    EXPECT_TRUE(logged("HostBridge: unscripted call " + kMain + ".getUUID"));

    // Anything else succeeds with the empty value of its return type.
    EXPECT_EQ(HB::callStaticMethod(kHtc, "getToken", {}, "()Ljava/lang/String;").value, BridgeValue(""));
    // A "V" return gives a value that is none, which differs from the empty string a String return
    // gives.
    BridgeResult v = HB::callStaticMethod(kMain, "removeWebView", {}, "()V");
    EXPECT_TRUE(v.ok);
    EXPECT_TRUE(v.value.isNone());
    EXPECT_TRUE(HB::callClassMethod("FMUIWebViewBridge", "backClicked").value.isNone());
}

TEST_F(HostBridgeTest, ArgumentsThatDoNotFitTheSignatureAreRefused) {
    // A callback crosses the bridge as an integer handle, so it fits an "I" parameter. In the
    // third case below, "a", 1, 2, "b", cb matches String, I, I, String, I.
    BridgeCallback cb = HB::makeCallback([](const BridgeArgs&) {});
    struct Case { std::vector<BridgeValue> args; std::string sig; bool ok; };
    const std::vector<Case> cases = {
        {{cb}, "(I)V", true},
        {{"json", cb}, "(Ljava/lang/String;I)V", true},
        {{"a", 1, 2, "b", cb}, "(Ljava/lang/String;IILjava/lang/String;I)V", true},
        {{}, "(I)V", false},                          // too few
        {{"a", "b"}, "(Ljava/lang/String;)V", false},  // too many
        {{1}, "(Ljava/lang/String;)V", false},         // a number for a text
        {{"a"}, "(I)V", false},                        // a text for a handle
        {{}, "Ljava/lang/String;", false},             // malformed
        {{}, "()", false},
        {{}, "(Ljava/lang/Object;)V", false},          // unsupported type
    };
    for (const Case& c : cases) {
        // Cleared for each case, so the signature found in the log can only come from the call
        // just made.
        Log::clear();
        BridgeResult r = HB::callStaticMethod(kHtc, "Login", c.args, c.sig);
        EXPECT_EQ(r.ok, c.ok) << c.sig;
        if (!c.ok) {
            EXPECT_TRUE(logged(c.sig)) << c.sig;
        }
    }
    // An empty class or an empty method name is refused for either kind of call, even when the
    // signature is well formed.
    EXPECT_FALSE(HB::callStaticMethod("", "x", {}, "()V").ok);
    EXPECT_FALSE(HB::callClassMethod("SDK91Helper", "").ok);
}

TEST_F(HostBridgeTest, NamedCallbacksArriveAtTheNextFrame) {
    std::vector<std::string> got;
    // The lambdas append to got without a lock. That holds because delivery only queues, and the
    // functions run in pollFrame() on this thread.
    HB::registerCallback("__asyncDownloadProgress", [&](const BridgeArgs& a) {
        got.push_back(a.values.at(0).text() + "/" + std::to_string(a.values.at(1).integer()));
    });
    HB::registerCallback("LoginRequestForASCallBack", [&](const BridgeArgs& a) {
        got.push_back(a.named.at("uid").text() + ":" + std::to_string(a.named.at("status").integer()));
    });

    std::thread shell([] {  // the shell calls from a thread of its own
        HB::deliverCallback("__asyncDownloadProgress", BridgeArgs({"512", 1024}));
        HB::deliverCallback("LoginRequestForASCallBack", BridgeArgs(BridgeDict{{"status", 0}, {"uid", "u1"}, {"token", "t"}}));
        HB::deliverCallback("noSuchFunction", {});
    });
    // Joining first makes the count below exact: all three deliveries are queued and none has run.
    shell.join();
    EXPECT_TRUE(got.empty());
    // The unknown name is counted too, because names are looked up when the queue is delivered,
    // not when an entry is added.
    EXPECT_EQ(HB::queued(), 3u);

    pollFrame();
    EXPECT_EQ(got, (std::vector<std::string>{"512/1024", "u1:0"}));
    EXPECT_TRUE(logged("noSuchFunction"));
    EXPECT_EQ(HB::queued(), 0u);
}

TEST_F(HostBridgeTest, AHandedOverFunctionIsCalledBackThroughTheResponder) {
    // A scripted SDK login: the shell answers through the callback it was given.
    HB::setResponder(kHtc, "Login", [](const BridgeCall& c) {
        // Invoking a handle only queues it, so the client's function doesn't run while its own
        // Login call is still on the stack. The empty answers list after the call shows this.
        HB::invokeCallback(c.args.at(0).callback(), BridgeArgs({"sdk-token"}));
        return BridgeResult{true, {}};
    });
    std::vector<std::string> answers;
    BridgeCallback cb = HB::makeCallback([&](const BridgeArgs& a) {
        answers.push_back(a.text());
        // Work queued from inside a delivery waits for the frame after.
        HB::deliverCallback("later", {});
    });
    int later = 0;
    HB::registerCallback("later", [&](const BridgeArgs&) { ++later; });

    EXPECT_TRUE(HB::callStaticMethod(kHtc, "Login", {cb}, "(I)V").ok);
    EXPECT_TRUE(answers.empty());
    // The first poll runs the handle's function, which queues "later". Since that poll doesn't
    // pick up new work, later is still 0 after it and becomes 1 in the second.
    pollFrame();
    EXPECT_EQ(answers, std::vector<std::string>{"sdk-token"});
    EXPECT_EQ(later, 0);
    pollFrame();
    EXPECT_EQ(later, 1);

    // A released handle may still be invoked by a late shell. The call is logged at delivery and
    // the function stays uncalled.
    HB::releaseCallback(cb);
    HB::invokeCallback(cb, BridgeArgs({"again"}));
    pollFrame();
    EXPECT_EQ(answers.size(), 1u);
    EXPECT_TRUE(logged("no callback handle"));
}

TEST_F(HostBridgeTest, AThrowingCallbackIsContainedAndTheRestAreDelivered) {
    int after = 0;
    HB::registerCallback("bad", [](const BridgeArgs&) { throw std::runtime_error("boom"); });
    HB::registerCallback("good", [&](const BridgeArgs&) { ++after; });
    // The return type is spelled out because a body that only throws would be deduced as void and
    // not fit a responder.
    HB::setResponder(kMain, "crash", [](const BridgeCall&) -> BridgeResult { throw std::runtime_error("r"); });
    HB::deliverCallback("bad", {});
    HB::deliverCallback("good", {});
    pollFrame();
    EXPECT_EQ(after, 1);
    EXPECT_TRUE(logged("boom"));
    // An exception in a responder comes back to the caller as a result that is not ok instead of
    // unwinding through the client.
    EXPECT_FALSE(HB::callStaticMethod(kMain, "crash", {}, "()V").ok);

    HB::reset();
    HB::deliverCallback("good", {});
    pollFrame();
    EXPECT_EQ(after, 1);  // reset forgot every callback
}

// The shell's script of the running client: by class name or class path, kept through a restart,
// second to a responder; a file without a script is refused and leaves none.
class HostScriptTest : public HostBridgeTest {
protected:
    void TearDown() override {
        // reset() keeps the script, so without this line the next test would get its answers from
        // this one's file.
        HB::setScriptFile("");
        HostBridgeTest::TearDown();
    }
    std::string file(const std::string& name, const std::string& text) {
        const std::string path = writableDir() + name;
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
};

TEST_F(HostScriptTest, TheScriptAnswersThroughARestartUnlessAResponderDoes) {
    // Four kinds of entry: call the handle passed in, return a value, deliver to a named callback
    // with arguments, and an empty object that accepts the call and does nothing. A key may use
    // the full class path or just its last part, as "HTCHelper" does for kHtc.
    ASSERT_TRUE(HB::setScriptFile(file("s.json", R"({"host": {
        "HTCHelper.Login": {"callback": "answer"},
        "com/tolvane/games/velmora/Velmora.getUUID": {"result": "scripted-id"},
        "AsHelper.Login": {"global": "LoginRequestForASCallBack", "args": {"status": 0, "uid": "a"}},
        "IOSPayUtil.jumpToCommentArea": {}}})")));
    // Everything registered so far is gone after this, so the answers below can come only from the
    // script.
    HB::reset();  // a restart of the client
    std::string got;
    BridgeCallback cb = HB::makeCallback([&got](const BridgeArgs& a) { got = a.text(0); });
    HB::callStaticMethod(kHtc, "Login", {cb}, "(I)V");
    BridgeDict named;
    HB::registerCallback("LoginRequestForASCallBack", [&named](const BridgeArgs& a) { named = a.named; });
    HB::callClassMethod("AsHelper", "Login");
    HB::callClassMethod("IOSPayUtil", "jumpToCommentArea", {{"ios7url", "u"}});
    EXPECT_EQ(HB::callStaticMethod(kMain, "getUUID", {}, "()Ljava/lang/String;").value.text(), "scripted-id");
    // Runs the queued answers directly, without going through pollFrame().
    HB::deliverQueued();
    EXPECT_EQ(got, "answer");
    EXPECT_EQ(named.at("status").integer(), 0);
    EXPECT_EQ(named.at("uid").text(), "a");
    // Covers the empty entry as well: jumpToCommentArea is listed in the script, so it doesn't
    // count as unscripted.
    EXPECT_FALSE(Log::contains("unscripted call"));

    HB::setResponder(kMain, "getUUID", [](const BridgeCall&) { return BridgeResult{true, BridgeValue("test-id")}; });
    EXPECT_EQ(HB::callStaticMethod(kMain, "getUUID", {}, "()Ljava/lang/String;").value.text(), "test-id");
}

TEST_F(HostScriptTest, AFileWithoutAScriptIsRefusedAndLeavesNone) {
    // A working script is loaded first. Each refusal below must therefore also drop what was
    // there, or Login would still be answered at the end.
    ASSERT_TRUE(HB::setScriptFile(file("s.json", R"({"host": {"HTCHelper.Login": {"callback": "x"}}})")));
    // Covers broken JSON, a top level that is not an object, a "host" that is not an object, and a
    // file that doesn't exist.
    for (const std::string& bad : {file("broken.json", "{"), file("list.json", "[1]"),
                                   file("odd.json", R"({"host": ["HTCHelper.Login"]})"),
                                   writableDir() + "missing.json"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(HB::setScriptFile(bad));
        EXPECT_TRUE(Log::contains("HostBridge: no host script in " + bad));
    }
    HB::callStaticMethod(kHtc, "Login", {HB::makeCallback([](const BridgeArgs&) {})}, "(I)V");
    EXPECT_TRUE(Log::contains("unscripted call " + kHtc + ".Login"));
}

// A scenario that scripts no shell (a player of the tests without "host") is taken: the client
// runs on the desktop's answers, and the script it had before is gone.
TEST_F(HostScriptTest, AScenarioWithoutHostScriptsNothingAndIsTaken) {
    ASSERT_TRUE(HB::setScriptFile(file("s.json", R"({"host": {"HTCHelper.Login": {"callback": "x"}}})")));
    const std::string scenario = file("level.json", R"({"auth": {"pass": true}, "player": {"level": 30}})");
    EXPECT_TRUE(HB::setScriptFile(scenario));
    EXPECT_FALSE(Log::contains("HostBridge: no host script in " + scenario));
    // With the earlier script replaced, Login falls through to the desktop default and logs its
    // line again.
    HB::callStaticMethod(kHtc, "Login", {HB::makeCallback([](const BridgeArgs&) {})}, "(I)V");
    EXPECT_TRUE(Log::contains("unscripted call " + kHtc + ".Login"));
}

}  // namespace
