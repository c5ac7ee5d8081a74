/*
 * Opens real alerts on a test screen and checks what they show, which taps close them and what
 * remains afterwards. One alert can be up at a time, reached through AlertFrame::instance(), so
 * each alert is closed by a button or closePanel before the next is expected to open. Callbacks
 * capture locals of the test body by reference, and the tests read those locals right after the
 * tap.
 */
#include "support/NodeCheck.h"
#include "support/ScreenEnv.h"

#include "frame/Config.h"
#include "toolkit/AlertFrame.h"

#include <gtest/gtest.h>

namespace {

using AlertFrameTest = testsupport::ScreenEnv;

TEST_F(AlertFrameTest, ButtonsByTheLabelsGiven) {
    struct Case {
        std::string ok, cancel;
        bool okShown, cancelShown;
        float okX, cancelX;
    };
    // An empty label hides its button. A button shown alone stands at x 0; with both, OK moves to
    // 129.45 and Cancel to -130. The zero given for a hidden button is never compared.
    const Case cases[] = {{"OK", "", true, false, 0, 0}, {"", "Cancel", false, true, 0, 0},
                          {"OK", "Cancel", true, true, 129.45f, -130}};
    for (const Case& c : cases) {
        ASSERT_NE(AlertFrame::open("text", c.ok, c.cancel), nullptr);
        EXPECT_EQ(text("txt_title"), lang("alert_title"));
        EXPECT_EQ(text("txt_desc"), "text");
        EXPECT_EQ(shown(widget("btn_ok")), c.okShown);
        EXPECT_EQ(shown(widget("btn_cancel")), c.cancelShown);
        if (c.okShown) {
            EXPECT_FLOAT_EQ(widget("btn_ok")->position().x, c.okX);
            EXPECT_EQ(text("btn_ok", "txt_name"), c.ok);
        }
        if (c.cancelShown) {
            EXPECT_FLOAT_EQ(widget("btn_cancel")->position().x, c.cancelX);
        }
        // No frame runs before the next pass opens its alert, so closing must clear the instance
        // at once; otherwise open returns null and the assertion above ends the test.
        AlertFrame::instance()->closePanel();
    }
}

TEST_F(AlertFrameTest, OkRunsItsCallbackAfterTheAlertIsGone) {
    // Starts as true, so a callback that never runs fails the check just as one that runs while
    // the alert is still up.
    bool openDuringCallback = true;
    int cancels = 0;
    AlertFrame::open("text", "OK", "Cancel", [&] { openDuringCallback = AlertFrame::instance() != nullptr; }, [&] { ++cancels; });
    // A tap away from both buttons must leave the alert open.
    tapAt(corner());
    EXPECT_NE(AlertFrame::instance(), nullptr);
    tap("btn_ok", "btn_red");
    EXPECT_EQ(AlertFrame::instance(), nullptr);
    EXPECT_FALSE(openDuringCallback);
    EXPECT_EQ(cancels, 0);
    EXPECT_EQ(topPanel(), nullptr);

    // No callbacks are passed here: the button must close the alert without one.
    AlertFrame::open("again", "", "Cancel");
    tap("btn_cancel", "btn_blue");
    EXPECT_EQ(AlertFrame::instance(), nullptr);
    frames(1);
}

TEST_F(AlertFrameTest, OneAtATime) {
    int oks = 0;
    AlertFrame::open("first", "OK", "", [&] { ++oks; });
    // Adds 10 rather than 1, so a refused alert whose callback replaced or joined the first would
    // leave 10 or 11 instead of 1.
    EXPECT_EQ(AlertFrame::open("second", "OK", "", [&] { oks += 10; }), nullptr);
    EXPECT_EQ(text("txt_desc"), "first");
    tap("btn_ok", "btn_red");
    EXPECT_EQ(oks, 1);
    frames(1);
}

TEST_F(AlertFrameTest, LevelThreeKeepsThePanelBelowVisible) {
    struct Below : BasePanel {
        Below() : BasePanel("panel_get_good_from") {}
    };
    auto* below = new Below();
    AlertFrame::open("over", "OK", "", {}, {}, "", Config::PANELTYPE_LVL_3);
    EXPECT_TRUE(shown(below->layout()));
    AlertFrame::instance()->closePanel();
    // With the level left at its default the panel below is hidden, and it shows again once the
    // alert is gone.
    AlertFrame::open("over", "OK");
    EXPECT_FALSE(shown(below->layout()));
    tap("btn_ok", "btn_red");
    EXPECT_TRUE(shown(below->layout()));
    below->closePanel();
    frames(1);
}

TEST_F(AlertFrameTest, TheEditBoxShowsWhatWasEntered) {
    AlertFrame::Options o;
    o.text = "name";
    o.okText = "OK";
    o.editPlaceholder = "type here";
    o.editMaxLength = 8;
    AlertFrame::open(o);
    // Until something is entered the result is an empty optional, not an empty string.
    EXPECT_FALSE(AlertFrame::getEditContent());
    auto* box = AlertFrame::instance()->editBox();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isSensitive());
    // Over the text: the box is as wide as the description and stands at its middle.
    auto* desc = dynamic_cast<engine::Label*>(widget("txt_desc"));
    ASSERT_NE(desc, nullptr);
    const engine::Rect descBox = desc->boundingBox();
    // The label's position is its left edge, so half its width is added to reach the middle.
    EXPECT_FLOAT_EQ(box->position().x, desc->position().x + descBox.size.width / 2);
    EXPECT_FLOAT_EQ(box->position().y, desc->position().y);
    EXPECT_FLOAT_EQ(centreOf(box).x, centreOf(desc).x);
    box->enterText("Aurora");
    EXPECT_EQ(text("txt_desc"), "Aurora");
    EXPECT_EQ(AlertFrame::getEditContent().value_or(""), "Aurora");
    // The label displays the entry while the box itself holds a single space.
    EXPECT_EQ(box->text(), " ");
    tap("btn_ok", "btn_red");
    // The entry outlives the alert, so it can still be read after OK has closed it.
    EXPECT_EQ(AlertFrame::getEditContent().value_or(""), "Aurora");
    frames(1);
}

// An alert quoting a name another player chose, of 60 lines or one line far wider than the box,
// and the same entered in its edit box: the text stays in its box, clear of the title and the
// buttons.
TEST_F(AlertFrameTest, ALongOrManyLineTextStaysInItsBox) {
    std::string lines = "Isolde Marr";
    for (int i = 2; i <= 60; ++i) lines += "\nline " + std::to_string(i);
    const std::string wide(400, 'W');
    for (const std::string& quoted : {lines, wide}) {
        SCOPED_TRACE(quoted.substr(0, 12));
        AlertFrame::open("Remove " + quoted + " from your friends?", "OK", "Cancel");
        EXPECT_EQ(testsupport::screenFaults(), "") << "the alert's text";
        AlertFrame::instance()->closePanel();
        frames(1);

        AlertFrame::Options o;
        o.text = "name";
        o.okText = "OK";
        o.editPlaceholder = "type here";
        // Large enough for both texts, 475 and 400 characters, so the length limit never cuts the
        // entry.
        o.editMaxLength = 1000;
        AlertFrame::open(o);
        AlertFrame::instance()->editBox()->enterText(quoted);
        ASSERT_TRUE(AlertFrame::getEditContent());
        EXPECT_EQ(*AlertFrame::getEditContent(), quoted);
        // Only the start is compared, since the label may show less than was entered; 11
        // characters cover exactly the name that opens the many-line text.
        EXPECT_EQ(text("txt_desc").substr(0, 11), quoted.substr(0, 11));
        // Edited again, the entry starts from what was entered, not from what the label shows.
        engine::EditBox* edit = AlertFrame::instance()->editBox();
        edit->beginEditing();
        EXPECT_EQ(edit->text(), quoted);
        // Ending an edit without changes must keep the whole entry, line breaks included.
        edit->endEditing();
        EXPECT_EQ(*AlertFrame::getEditContent(), quoted);
        // The edit box's clear tap area stands over the text by design.
        EXPECT_EQ(testsupport::screenFaults(nullptr, {AlertFrame::instance()->editBox()}), "") << "the entry";
        AlertFrame::instance()->closePanel();
        frames(1);
    }
}

}  // namespace
