// The wish tree and the treasure read well, also with a claimed row and used-up rows: the node-tree
// check finds no label off its plate, covered, overlapping another, and no caption beyond its
// button.

#include "christmas_env.h"

#include "support/NodeCheck.h"
#include "timedevents/ChristmasTreasurePanel.h"
#include "timedevents/ChristmasTreePanel.h"

namespace {

using namespace christmastest;

class ChristmasScreensCheckTest : public ChristmasEnv {
protected:
    void SetUp() override {
        change = [](nlohmann::json& j) {
            j["christmas"]["tree"]["exchanged"] = {true, false, false, false};
            j["christmas"]["treasure"]["surplus"] = {-1, 0, 1};
        };
        ChristmasEnv::SetUp();
    }
    void check(const char* what) {
        play(5);
        EXPECT_EQ(testsupport::screenFaults(nullptr, {}), "") << "on " << what;
    }
};

TEST_F(ChristmasScreensCheckTest, TheWishTreeAndTheTreasure) {
    ASSERT_NO_FATAL_FAILURE(tapActivity("btn_christmasTree"));
    ASSERT_TRUE(playUntil([] { return ChristmasTreePanel::instance() != nullptr && !covered(); }));
    playSeconds(1.5);
    check("the wish tree");
    ChristmasTreePanel::onCloseBtnClicked();
    play(3);
    ASSERT_NO_FATAL_FAILURE(tapActivity("btn_christmasTreature"));
    ASSERT_TRUE(playUntil([] { return ChristmasTreasurePanel::instance() != nullptr && !covered(); }));
    playSeconds(1.5);
    check("the treasure");
}

}  // namespace
