/*
 * Opens the game's alert through GlobalSystem and NetServices, taps its buttons and checks what
 * follows: the texts shown, the action run, the page opened, or a restart or exit requested. The
 * helpers look widgets up by name in the open alert and give null for what is not shown, so a test
 * can tell a missing button from a present one. Only one alert is open at a time, so a test must
 * close one before it can expect the next.
 */
#include "engine/Label.h"
#include "frame/Config_LocaleText.h"
#include "toolkit/GlobalSystem.h"
#include "frame/MainScene.h"
#include "toolkit/Velmora.h"
#include "net/NetServices.h"
#include "platform/HostBridge.h"
#include "platform/Platform.h"
#include "support/AppEnv.h"
#include "toolkit/BasePanel.h"
#include "toolkit/SceneSystem.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

namespace {

using Config_LocaleText::lang;

class AlertTest : public testsupport::AppEnv {
protected:
    void SetUp() override {
        AppEnv::SetUp();
        // The alert hangs on the main scene's "win" layer, so the game has to be entered first.
        enterGame();
    }
    // A shown button group of the alert ("btn_ok", "btn_cancel"), or null.
    static engine::Node* group(const char* name) {
        engine::Node* g = alert() ? toolkit::findWidget(alert(), name) : nullptr;
        // A group that exists but is hidden counts as absent, which is how the tests for a lone
        // button see that the other one is gone.
        return g && g->isVisibleInTree() ? g : nullptr;
    }
    // The button the player taps inside a shown group.
    static engine::Node* button(const char* name) {
        engine::Node* g = group(name);
        // Any name other than ALERT_OK is looked up as the cancel group's button.
        const bool ok = std::string(name) == GlobalSystem::ALERT_OK;
        return g ? toolkit::findWidget(g, ok ? GlobalSystem::ALERT_OK_BUTTON : GlobalSystem::ALERT_CANCEL_BUTTON) : nullptr;
    }
    static std::string textOf(engine::Node* node, const char* label) {
        auto* l = node ? toolkit::findWidget<engine::Label>(node, label) : nullptr;
        // A missing node or label gives a text no alert shows, so a comparison fails with a
        // readable message instead of a null access.
        return l ? l->string() : "<none>";
    }
};

TEST_F(AlertTest, ButtonClosesTheAlertAndThenRunsItsAction) {
    // Starts as true, so only an action that ran after the alert had closed can turn it false.
    bool openWhenRun = true;
    int ran = 0;
    GlobalSystem::alertNormal("Buy it?", [&] {
        ++ran;
        openWhenRun = GlobalSystem::alertOpen();
    });
    ASSERT_NE(alert(), nullptr);
    EXPECT_EQ(alert()->parent(), MainScene::layer("win"));
    EXPECT_EQ(textOf(alert(), GlobalSystem::ALERT_TEXT), "Buy it?");
    EXPECT_EQ(textOf(alert(), GlobalSystem::ALERT_TITLE), lang("alert_title"));
    EXPECT_EQ(textOf(group(GlobalSystem::ALERT_OK), GlobalSystem::ALERT_BUTTON_TEXT), "OK");
    EXPECT_EQ(textOf(group(GlobalSystem::ALERT_CANCEL), GlobalSystem::ALERT_BUTTON_TEXT), "Cancel");

    tap(button(GlobalSystem::ALERT_OK));
    EXPECT_EQ(ran, 1);
    EXPECT_FALSE(openWhenRun);
    EXPECT_EQ(alert(), nullptr);

    GlobalSystem::alertNormal("Again?", [&] { ++ran; });
    tap(button(GlobalSystem::ALERT_CANCEL));
    // Still 1: cancel closes the alert without running the action given for OK.
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(alert(), nullptr);
}

TEST_F(AlertTest, ALoneButtonIsCentred) {
    GlobalSystem::alertOK("Done");
    ASSERT_NE(button(GlobalSystem::ALERT_OK), nullptr);
    EXPECT_EQ(button(GlobalSystem::ALERT_CANCEL), nullptr);
    // With both buttons shown they stand apart; a lone one moves to x 0 of its parent.
    EXPECT_FLOAT_EQ(group(GlobalSystem::ALERT_OK)->position().x, 0);
    tap(button(GlobalSystem::ALERT_OK));  // no action given
    EXPECT_EQ(alert(), nullptr);

    GlobalSystem::alertCancel("Notice");
    EXPECT_EQ(button(GlobalSystem::ALERT_OK), nullptr);
    ASSERT_NE(button(GlobalSystem::ALERT_CANCEL), nullptr);
    EXPECT_FLOAT_EQ(group(GlobalSystem::ALERT_CANCEL)->position().x, 0);
}

TEST_F(AlertTest, OneAtATimeAndATouchOutsideKeepsItOpen) {
    GlobalSystem::alertOK("first");
    engine::Node* first = alert();
    GlobalSystem::alertNormal("second");
    // The second request is dropped, not queued: the same node stays open and the panel stack does
    // not grow.
    EXPECT_EQ(alert(), first);
    EXPECT_EQ(BasePanel::Panel_Stack().size(), 1u);

    auto& touch = engine::Director::instance().touchDispatcher();
    touch.began({5, 5});  // a corner of the screen, far from the buttons
    touch.ended({5, 5});
    EXPECT_EQ(alert(), first);

    tap(button(GlobalSystem::ALERT_OK));
    GlobalSystem::alertCancel("third");
    // Had "second" been kept waiting, it would show up here in place of "third".
    EXPECT_EQ(textOf(alert(), GlobalSystem::ALERT_TEXT), "third");
}

TEST_F(AlertTest, RestartAlertReleasesTheLockEvenWhenAnotherAlertIsOpen) {
    int hidden = 0;
    // Counts the calls that hide the loading picture, in place of the installed function.
    NetServices::services().loadingHide = [&] { ++hidden; };
    GlobalSystem::alertOK("busy");
    engine::Node* first = alert();
    SceneSystem::setAllTouchEnable(false);  // a request under way holds the touches

    // The open alert keeps the restart alert from showing, but the touch lock and the loading
    // picture must still go, or the player could not tap the alert that is open.
    GlobalSystem::alertRestart();
    EXPECT_FALSE(SceneSystem::isLock());
    EXPECT_EQ(hidden, 1);
    EXPECT_EQ(alert(), first);

    // Closes "busy", so that the next call can show the restart alert itself.
    tap(button(GlobalSystem::ALERT_OK));
    GlobalSystem::alertRestart();
    EXPECT_EQ(textOf(alert(), GlobalSystem::ALERT_TEXT), lang("alert_conectFail"));
    EXPECT_EQ(textOf(group(GlobalSystem::ALERT_OK), GlobalSystem::ALERT_BUTTON_TEXT), lang("alert_restart"));
    EXPECT_EQ(textOf(group(GlobalSystem::ALERT_CANCEL), GlobalSystem::ALERT_BUTTON_TEXT), lang("alert_content"));
    tap(button(GlobalSystem::ALERT_OK));
    EXPECT_TRUE(Velmora::restartPending());
}

// The connection calls up through NetServices, and these two calls must end in the same alerts
// that GlobalSystem shows. The empty action leaves OK to do no more than close.
TEST_F(AlertTest, ConnectionAlertsAreWhatTheGameConnectionCalls) {
    NetServices::alertOK("refused", {});
    EXPECT_EQ(textOf(alert(), GlobalSystem::ALERT_TEXT), "refused");
    tap(button(GlobalSystem::ALERT_OK));
    NetServices::alertRestart();
    EXPECT_EQ(textOf(alert(), GlobalSystem::ALERT_TEXT), lang("alert_conectFail"));
}

TEST_F(AlertTest, DownloadButtonOpensThePageOnlyOnPhones) {
    GlobalSystem::setDownInstallURL("https://example.invalid/client");
    struct Case {
        const char* target;
        size_t calls;
    };
    for (const Case& c : {Case{"linux", 0}, Case{"android", 1}, Case{"ios", 1}}) {
        SCOPED_TRACE(c.target);
        platform::Platform::setTarget(c.target);
        // Each case counts from zero, so calls made for the target before do not add up.
        platform::HostBridge::clearCalls();
        GlobalSystem::alertDownLoad();
        EXPECT_EQ(textOf(alert(), GlobalSystem::ALERT_TEXT), lang("alert_newVersion"));
        tap(button(GlobalSystem::ALERT_OK));
        // The alert closes on every target, also on the desktop, where the tap opens nothing.
        EXPECT_EQ(alert(), nullptr);
        const auto& calls = platform::HostBridge::calls();
        // An ASSERT, since the checks below read calls[0] and would run past the end of an empty
        // list.
        ASSERT_EQ(calls.size(), c.calls);
        if (c.calls == 0) continue;
        if (std::string(c.target) == "android") {
            EXPECT_EQ(calls[0].method, "turnToPage");
            // The Java signature of a method that takes one String and returns nothing, so the
            // address is the only argument.
            EXPECT_EQ(calls[0].signature, "(Ljava/lang/String;)V");
            EXPECT_EQ(calls[0].args.at(0).text(), "https://example.invalid/client");
        } else {
            EXPECT_EQ(calls[0].className, "IOSPayUtil");
            EXPECT_EQ(calls[0].method, "jumpToCommentArea");
            // The iOS call passes named values instead of a list, with the same address under both
            // keys.
            EXPECT_EQ(calls[0].dict.at("ios7url").text(), "https://example.invalid/client");
            EXPECT_EQ(calls[0].dict.at("ios6url").text(), "https://example.invalid/client");
        }
    }
    // Opening the page, or tapping OK on the desktop, does not quit the client.
    EXPECT_FALSE(Velmora::exitRequested());
}

TEST_F(AlertTest, UpdateAlertShowsTheSizeAndQuitExits) {
    GlobalSystem::alertUpdate("12.5 MB");
    // Only the size is looked for, because the alert sets it within a longer text.
    EXPECT_THAT(textOf(alert(), GlobalSystem::ALERT_TEXT), testing::HasSubstr("12.5 MB"));
    platform::HostBridge::clearCalls();
    tap(button(GlobalSystem::ALERT_OK));  // the Android call even on the desktop
    ASSERT_EQ(platform::HostBridge::calls().size(), 1u);
    EXPECT_EQ(platform::HostBridge::calls()[0].method, "turnToPage");

    // The tap on OK has closed the update alert, so this one can open; its cancel button quits the
    // client rather than just closing.
    GlobalSystem::alertDownLoad();
    tap(button(GlobalSystem::ALERT_CANCEL));
    EXPECT_TRUE(Velmora::exitRequested());
}

}  // namespace
