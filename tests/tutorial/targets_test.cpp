// Where a step points: a HUD button kept in a holder of its own (with its caption or its "new"
// mark) is framed on the button as it is drawn, the frame 4 points wider on each side.

#include "game/client_env.h"

#include "support/TapCheck.h"
#include "tutorial/TutorialManager.h"
#include "tutorial/TutorialOverlay.h"
#include "tutorial/TutorialTargets.h"

namespace {

namespace tm = TutorialManager;

class TargetsTest : public clienttest::ClientTest {};

TEST_F(TargetsTest, AButtonHeldInAHolderIsFramedWhereItIsDrawn) {
    ASSERT_NO_FATAL_FAILURE(logIn());
    for (const char* holder : {"btn_marine", "btn_campaign"}) {
        SCOPED_TRACE(holder);
        engine::Node* group = named(holder, tm::hudContainer());
        ASSERT_NE(group, nullptr);
        engine::Node* button = toolkit::findWidget<engine::Button>(group, holder);
        ASSERT_NE(button, nullptr);
        play(1);  // a walk that measures what is drawn
        const auto drawn = testsupport::drawnBox(button);
        ASSERT_TRUE(drawn);
        const auto t = tm::hudWidget({"bottomRight", holder});
        ASSERT_TRUE(t);
        tm::createGuideOverlay(t->centre, t->width, t->height, t->pass, "onStep01");
        tm::attachOverlay(t->host);
        engine::Node* frame = tm::state().currentOverlay ? named("guide_frame", tm::state().currentOverlay.get()) : nullptr;
        ASSERT_NE(frame, nullptr);
        ASSERT_FALSE(frame->children().empty());
        const engine::Rect framed = frame->children().front()->cascadeBoundingBox();
        EXPECT_NEAR(framed.midX(), drawn->midX(), 1);
        EXPECT_NEAR(framed.midY(), drawn->midY(), 1);
        EXPECT_NEAR(framed.size.width, drawn->size.width + 8, 1);
        EXPECT_NEAR(framed.size.height, drawn->size.height + 8, 1);
        tm::RemovePanel();
    }
}

}  // namespace
