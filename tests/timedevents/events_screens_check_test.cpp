// The Valentine screen, its reward preview, the red envelopes and their popup read well: the
// node-tree check finds no label off its plate, covered, overlapping another, and no caption
// beyond its button.

#include "valentine_redbag_env.h"

#include "support/NodeCheck.h"
#include "timedevents/ActivityRedBagPanel.h"
#include "timedevents/ActivityValentinesDayXQPanel.h"
#include "timedevents/ActivtyValentinesDayPanel.h"

namespace {

using namespace eventtest;

class EventScreensCheckTest : public EventsEnv {
protected:
    // The rules links' underlines lie under their texts on purpose.
    void check(const char* what) {
        play(5);
        std::vector<engine::Node*> over;
        engine::Node* scene = engine::Director::instance().runningScene();
        collect(scene, "rules_line", over);
        EXPECT_EQ(testsupport::screenFaults(nullptr, over), "") << "on " << what;
    }
    static void collect(engine::Node* root, std::string_view name, std::vector<engine::Node*>& out) {
        if (!root) return;
        if (root->name() == name) out.push_back(root);
        for (const auto& c : root->children()) collect(c.get(), name, out);
    }
};

TEST_F(EventScreensCheckTest, ValentineScreens) {
    ASSERT_NO_FATAL_FAILURE(tapActivity("btn_qingrenjie"));
    ASSERT_TRUE(playUntil([] { return ActivtyValentinesDayPanel::instance() != nullptr && !LoadingFrame::overlay(); }));
    check("the Valentine screen");
    tapNode(in(ActivtyValentinesDayPanel::instance()->getChild("btn_two"), "btn"));
    ASSERT_TRUE(playUntil([] { return sent("DceValentineGiveGift") == 1 && !LoadingFrame::overlay(); }));
    check("five rewards");
    ActivityValentinesDayXQPanel::open();
    check("the reward preview");
}

TEST_F(EventScreensCheckTest, RedEnvelopeScreens) {
    ASSERT_NO_FATAL_FAILURE(tapActivity("btn_hong_bao"));
    ASSERT_TRUE(playUntil([] { return ActivityRedBagPanel::instance() != nullptr && !LoadingFrame::overlay(); }));
    check("the envelopes");
    ActivityRedBagShowPanel::open(50, 3000);
    check("the popup");
}

}  // namespace
