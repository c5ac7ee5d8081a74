// The player card and the military rank screen at a live server's size, reached as the player
// reaches them from the harbour, at the window's default size (1136x640) and on the 960x640
// screen: gold of 19 digits, diamonds, tech points and oil of 10, and the rank strip's cards.

#include "profile/profile_env.h"

#include "harbour/label_boxes.h"

#include "engine/ClippingNode.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "profile/MilitaryPanel.h"
#include "profile/PersonInfPanel.h"
#include "support/NodeCheck.h"
#include "support/TapCheck.h"
#include "toolkit/List.h"

#include <optional>
#include <string>

namespace {

using engine::Rect;
using labelboxes::boxOf;
using labelboxes::textOf;
using labelboxes::within;
using profiletest::ProfileTest;

class LiveSizeScreensTest : public ProfileTest, public ::testing::WithParamInterface<float> {
protected:
    void adjust() override {
        player()["gold"] = "9223372036854775807";
        player()["cash"] = 2147483647;
        player()["techpoints"] = 2147483647;
        player()["oil"] = 2147483647;
        player()["militaryranktype"] = 11;
    }
    void beforeLaunch() override {
        ProfileTest::beforeLaunch();
        engine::Director::instance().setFrameSize({GetParam(), 640});
    }
    static Rect screen() { return {{0, 0}, engine::Director::instance().visibleSize()}; }
};

// Every amount reads whole on one line within its box; none runs over the row or column beside it.
TEST_P(LiveSizeScreensTest, ThePlayerCardShowsEachAmountWholeInItsBox) {
    ASSERT_NO_FATAL_FAILURE(enterHarbour());
    engine::Node* holder = hud("topLeft", "headImg");
    tap(holder ? holder->getChildByName("portrait") : nullptr);
    ASSERT_TRUE(playUntil([] { return PersonInfPanel::instance() != nullptr; })) << "the player card";
    play(10);
    EXPECT_EQ(testsupport::screenFaults(PersonInfPanel::instance()->layout()), "");
    engine::Node* card = PersonInfPanel::instance()->layout();
    struct Amount {
        const char* group;
        const char* label;
        const char* reads;
    };
    const Amount amounts[] = {
        {"right_up", "txt_coin", "9223372036854775807"},
        {"right_up", "txt_diamond", "2147483647"},
        {"right_up", "txt_science", "2147483647"},
        {"right_down", "txt_oil", "2147483647/120"},
    };
    for (const Amount& a : amounts) {
        SCOPED_TRACE(a.label);
        auto* l = toolkit::findWidget<engine::Label>(toolkit::findWidget(card, a.group), a.label);
        ASSERT_NE(l, nullptr);
        EXPECT_EQ(l->string(), a.reads);
        EXPECT_EQ(l->lines().size(), 1u);
        EXPECT_TRUE(within(textOf(l), boxOf(l)));
        EXPECT_TRUE(within(textOf(l), screen()));
    }
}

// The strip shows as many whole cards as the window holds, every text of the screen on it, and
// the close button where the player can press it.
TEST_P(LiveSizeScreensTest, TheMilitaryScreenStandsWithinTheWindow) {
    ASSERT_NO_FATAL_FAILURE(enterHarbour());
    tap(hud("topLeft", "btn_junxian/btn_vip"));
    ASSERT_TRUE(playUntil([] { return MilitaryPanel::instance() != nullptr; })) << "the rank screen";
    play(10);
    EXPECT_EQ(testsupport::screenFaults(), "");
    const std::optional<Rect> close = testsupport::drawnBox(panelWidget("top"));
    ASSERT_TRUE(close.has_value()) << "the close button is drawn";
    EXPECT_TRUE(within(*close, screen()));

    auto* strip = dynamic_cast<engine::ClippingNode*>(MilitaryPanel::instance()->list()->getItemAt(1)->view()->parent()->parent());
    ASSERT_NE(strip, nullptr);
    const Rect region = strip->worldClippingRegion();
    EXPECT_TRUE(within(region, screen()));
    const int cards = GetParam() >= 1136 ? 4 : 3;
    EXPECT_FLOAT_EQ(region.size.width, cards * MilitaryPanel::CARD_WIDTH);

    tap(panelWidget("top"));
    EXPECT_EQ(MilitaryPanel::instance(), nullptr) << "the close button closes it";
}

INSTANTIATE_TEST_SUITE_P(WindowWidths, LiveSizeScreensTest, ::testing::Values(1136.f, 960.f),
                         [](const auto& info) { return std::to_string(static_cast<int>(info.param)); });

}  // namespace
