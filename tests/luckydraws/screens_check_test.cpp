// Every screen of the slot machine, the lucky goddess and the lucky cat reads well: the node-tree
// check finds no label off its plate, covered, overlapping another, and no caption beyond its
// button.

#include "luckydraws_env.h"

#include "luckydraws/LaohujiDuihuanPanel.h"
#include "luckydraws/LaohujiPanel.h"
#include "luckydraws/LuckGirlPanel.h"
#include "luckydraws/LuckgirlRewardPanel.h"
#include "luckydraws/ZhaocaimaoPanel.h"
#include "support/NodeCheck.h"

namespace {

using namespace luckytest;

// Each test walks one feature through its screens in the order a player could reach them and runs
// the same check on each, so a popup has to be closed before the next screen is opened in its
// place.
class LuckyScreensCheckTest : public LuckyEnv {
protected:
    // The links' underlines lie under their texts on purpose, and the lucky cat's chains over its
    // high wheels until a prize breaks them.
    void check(const char* what) {
        // A few frames let a screen that was just opened or switched settle before its nodes are
        // measured.
        play(5);
        std::vector<engine::Node*> over;
        engine::Node* scene = engine::Director::instance().runningScene();
        // The exempt nodes are gathered afresh on every call, since the raw pointers are good only
        // while the screen that owns them lives.
        for (const char* n : {"txt_shuoming", "txt_downline", "downline", "chain_4", "chain_5"})
            collect(scene, n, over);
        // The faults come back as text, empty when there are none; a non-fatal expectation lets
        // the later screens still be checked.
        EXPECT_EQ(testsupport::screenFaults(nullptr, over), "") << "on " << what;
    }
    // Depth first, going on below a match, so repeated and nested nodes of the same name are all
    // taken; a null root adds nothing.
    static void collect(engine::Node* root, std::string_view name, std::vector<engine::Node*>& out) {
        if (!root) return;
        if (root->name() == name) out.push_back(root);
        for (const auto& c : root->children()) collect(c.get(), name, out);
    }
    void closeAll() {
        BasePanel::CloseAllPanel();
        BasePanel::flushClosed();
        play(3);
    }
};

TEST_F(LuckyScreensCheckTest, SlotMachineScreens) {
    ASSERT_NO_FATAL_FAILURE(tapActivity("btn_laohuji"));
    ASSERT_TRUE(playUntil([] { return LaohujiPanel::instance() != nullptr; }));
    check("the reels");
    tapNode(in(LaohujiPanel::instance()->getChild("btn_red"), "btn"));
    // Waits up to 240 frames, 8 seconds at 30 a second, for the popup to be there and the cover to
    // be gone.
    ASSERT_TRUE(playUntil([] { return LaohujiGetPanel::instance() != nullptr && !covered(); }, 30 * 8));
    check("the result popup");
    LaohujiGetPanel::instance()->closePanel();
    LaohujiDuihuanPanel::open();
    check("the reward screen");
    for (int tab : {2, 3}) {
        LaohujiDuihuanPanel::instance()->selectTab(tab);
        check(tab == 2 ? "the second pool" : "the rank tiers");
    }
    LaohujiDuihuanPanel::instance()->closePanel();
    LaohujiDescPanel::open();
    check("the rules");
}

TEST_F(LuckyScreensCheckTest, LuckyGoddessScreens) {
    ASSERT_NO_FATAL_FAILURE(tapActivity("btn_luck_girl"));
    ASSERT_TRUE(playUntil([] { return LuckGirlPanel::isOpen(); }));
    play(30);
    check("the wheel");
    LuckgirlDescPanel::open();
    check("the rules");
    LuckgirlDescPanel::instance()->closePanel();
    // The panel is not expected at once after this call, hence the wait before it is checked.
    LuckGirlSystem::DceGoddessRewardData();
    ASSERT_TRUE(playUntil([] { return LuckgirlRewardPanel::instance() != nullptr; }));
    check("the draw rewards");
    LuckgirlRewardPanel::instance()->closePanel();
    LuckgirlXiangqingPanel::open(16);
    check("the pool details");
}

TEST_F(LuckyScreensCheckTest, LuckyCatScreens) {
    ASSERT_NO_FATAL_FAILURE(tapActivity("btn_zhaocaimao"));
    ASSERT_TRUE(playUntil([] { return ZhaocaimaoPanel::instance() != nullptr; }));
    // 35 frames are just over the 1.1 seconds (33 frames) that the first refresh needs.
    play(35);
    check("the counter");
    ZhaocaimaoDescPanel::open();
    check("the rules");
    ZhaocaimaoDescPanel::instance()->closePanel();
    tapNode(in(in(ZhaocaimaoPanel::instance()->getChild("bottom"), "btn_red_2"), "btn_red"));
    // A prize of 250 takes about 7.5 seconds of spinning wheels to reach its popup, so the limit
    // is 12.
    ASSERT_TRUE(playUntil([] { return ZhaocaimaoGetGemPanel::instance() != nullptr; }, 30 * 12));
    check("the result popup");
}

}  // namespace
