/*
 * Arms a time-out mode, shows the loading overlay and checks how it goes away: by expiry, with the
 * toast or alert of its mode, or by a hide. Counting needs MainSystem::init(); without it the
 * count stays at 0 unless a test calls LoadingFrame_Schedule() itself. The count belongs to
 * LoadingFrame and not to the armed mode, so it carries over when another mode is armed.
 */
#include "support/ScreenEnv.h"

#include "engine/Director.h"
#include "toolkit/Alerts.h"
#include "frame/MainSystem.h"
#include "frame/Toasts.h"
#include "toolkit/AlertFrame.h"
#include "toolkit/LoadingFrame.h"
#include "toolkit/SceneSystem.h"

#include <gtest/gtest.h>

namespace {

using LoadingFrameTest = testsupport::ScreenEnv;

// Modes by their time-outs, counted by the main loop's tick.
TEST_F(LoadingFrameTest, EachModeExpiresAtItsLimitWithItsMessage) {
    MainSystem::init();
    struct Case {
        int mode;  // 4 stands for true
        bool image;
        int limit;
        bool toast, alert;
    };
    const Case cases[] = {{1, true, 10, true, false}, {2, true, 3, false, false}, {3, false, 10, true, false},
                          {4, true, 10, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        // true and 1 arm different modes, one ending in an alert and the other in a toast, so this
        // call must pass a real bool and not an int.
        if (c.mode == 4) LoadingFrame_SetCallback_falg(true);
        else LoadingFrame_SetCallback_falg(c.mode);
        c.image ? LoadingFrame_Show() : LoadingFrame_NoImg_Show();
        ASSERT_NE(LoadingFrame::overlay(), nullptr);
        // Stops half a second short of the limit and then steps just past it: for a limit of 10
        // that is 9.5 s, then 10.1 s.
        seconds(c.limit - 1 + 0.5);
        EXPECT_NE(LoadingFrame::overlay(), nullptr);
        EXPECT_EQ(lastToast(), "");
        seconds(0.6);
        if (c.mode == 3) {
            EXPECT_EQ(LoadingFrame::overlay(), nullptr);  // at once
        }
        // The modes that show an image may take this long to remove the overlay after expiry.
        seconds(0.4);
        EXPECT_EQ(LoadingFrame::overlay(), nullptr);
        EXPECT_EQ(SceneSystem::loadingLayer()->childrenCount(), 0u);
        EXPECT_EQ(lastToast() == lang("loading_frame_error_1"), c.toast);
        EXPECT_EQ(GlobalSystem::alertOpen() || AlertFrame::instance() != nullptr, c.alert);
        EXPECT_EQ(LoadingFrame::mode(), LoadingFrame::Mode::None);
        // The next pass expects no toast before its limit, so this pass's toast must not linger.
        GlobalSystem::loadToasts();
    }
}

// Before the main loop runs (start-up, login) no mode counts down: the overlay stays until its
// hide.
TEST_F(LoadingFrameTest, BeforeTheMainLoopAnArmedModeNeverExpires) {
    for (int mode : {1, 2, 3}) {
        SCOPED_TRACE(mode);
        LoadingFrame_SetCallback_falg(mode);
        mode == 3 ? LoadingFrame_NoImg_Show() : LoadingFrame_Show();
        // Longer than the limit of each mode tried here, the largest being 10.
        seconds(15);
        EXPECT_NE(LoadingFrame::overlay(), nullptr);
        EXPECT_EQ(LoadingFrame::count(), 0);
        EXPECT_EQ(lastToast(), "");
        LoadingFrame_Hide();
        seconds(0.5);
        EXPECT_EQ(LoadingFrame::overlay(), nullptr);
    }
}

TEST_F(LoadingFrameTest, AReplyBeforeTheLimitCancelsTheTimeOut) {
    MainSystem::init();
    LoadingFrame_SetCallback_falg(1);
    LoadingFrame_Show();
    seconds(5);
    LoadingFrame_Hide();
    // 15 s in all, so a count that had survived the hide would have passed the limit of 10.
    seconds(10);
    EXPECT_EQ(lastToast(), "");
    EXPECT_EQ(LoadingFrame::count(), 0);
}

TEST_F(LoadingFrameTest, AShowDuringTheHideIsIgnored) {
    LoadingFrame_Show();
    LoadingFrame_Hide();
    // Three frames in, the hide is still running; the second show must neither keep the overlay
    // nor build another, hence at most one init in the log.
    frames(3);
    LoadingFrame_Show();
    seconds(0.3);
    EXPECT_EQ(LoadingFrame::overlay(), nullptr);
    EXPECT_FALSE(logged("LoadingFrame.init") && platform::Log::count("LoadingFrame.init") > 1);
}

TEST_F(LoadingFrameTest, ArmingKeepsTheCount) {
    LoadingFrame_SetCallback_falg(1);
    LoadingFrame_Show();
    for (int i = 0; i < 4; ++i) LoadingFrame_Schedule();
    LoadingFrame_SetCallback_falg(1);
    EXPECT_EQ(LoadingFrame::count(), 4);
    // 4 and 5 ticks make 9, one short of the limit of 10; the next tick expires the mode.
    for (int i = 0; i < 5; ++i) LoadingFrame_Schedule();
    EXPECT_NE(LoadingFrame::mode(), LoadingFrame::Mode::None);
    LoadingFrame_Schedule();
    EXPECT_EQ(LoadingFrame::mode(), LoadingFrame::Mode::None);

    // Five ticks under mode 1 carry over to mode 2, whose limit is already passed. It must still
    // expire on the next tick, which a test for equality with the limit would miss.
    for (int i = 0; i < 5; ++i) LoadingFrame_SetCallback_falg(1), LoadingFrame_Schedule();
    LoadingFrame_SetCallback_falg(2);
    LoadingFrame_Schedule();  // 6 >= 3
    EXPECT_EQ(LoadingFrame::mode(), LoadingFrame::Mode::None);
}

TEST_F(LoadingFrameTest, TheOverlaySwallowsTouchesAndTheMainLoopCountsOnce) {
    SceneSystem::setAllTouchEnable(false);
    MainSystem::init();
    LoadingFrame_SetCallback_falg(1);
    LoadingFrame_Show();
    seconds(5.5);
    // One tick a second gives 5 after 5.5 s; a second counter running alongside would give more.
    EXPECT_EQ(LoadingFrame::count(), 5);
    LoadingFrame_Hide();
    seconds(0.2);
    // The lock outlasts the call to hide: still held after 0.2 s, released by 0.4 s.
    EXPECT_TRUE(SceneSystem::isLock());
    seconds(0.2);
    EXPECT_FALSE(SceneSystem::isLock());
}

}  // namespace
