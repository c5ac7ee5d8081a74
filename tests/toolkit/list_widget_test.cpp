/*
 * Drives components::List through touches and refreshes, then checks where the first row stands,
 * which rows are shown and which indices were tapped. Each call of make() builds region, data and
 * list anew, and the tap handler writes into taps. Some tests hand touch phases straight to the
 * list, while the cancel test goes through the director's dispatcher.
 */
#include "toolkit/ListWidget.h"

#include "list_support.h"
#include "platform/Platform.h"
#include "support/TestEnv.h"

using namespace listtest;

namespace {

// The earlier list widget: a vertical region of 400 x 400, rows of 100.
class ListWidgetTest : public testsupport::TestEnv {
protected:
    void make(int count) {
        region = std::make_unique<Region>(400.f, 400.f);
        data = std::make_unique<Data>(count);
        auto o = options(*region, *data, counters, 400, 100);
        // withTap is read only here, so a test must set it before make().
        if (withTap) o.onTap = [this](ListItem&, int index, float, float) { taps.push_back(index); };
        list = components::List::create(o);
        ASSERT_TRUE(list);
    }
    void TearDown() override {
        list.reset();
        region.reset();
        platform::Platform::reset();
        TestEnv::TearDown();
    }
    float firstY() { return list->getDisplayItems().front().item->view()->position().y; }

    std::shared_ptr<Counters> counters = std::make_shared<Counters>();
    std::unique_ptr<Region> region;
    std::unique_ptr<Data> data;
    std::shared_ptr<components::List> list;
    std::vector<int> taps;
    bool withTap = true;
};

TEST_F(ListWidgetTest, OnAndroidALastStepOfTwoIsATapWhereverTheDragEnds) {
    struct Case {
        float last;
        bool tapSet;
        bool tap, glide;
    } cases[] = {{3, true, false, true}, {2, true, true, false}, {2, false, false, false}};
    for (const auto& c : cases) {
        withTap = c.tapSet;
        taps.clear();
        make(20);
        // Set after the list is built and put back at the end of the pass, so the next pass builds
        // its list under linux.
        platform::Platform::setTarget("android");
        list->onTouch(engine::TouchPhase::Began, 480, 400);
        list->onTouch(engine::TouchPhase::Moved, 480, 430);
        // Only the last step decides: 430 to 433 glides, 430 to 432 taps, though both drags cover
        // more than 30 in all.
        list->onTouch(engine::TouchPhase::Moved, 480, 430 + c.last);
        const float y = firstY();
        list->onTouch(engine::TouchPhase::Ended, 480, 430 + c.last);
        EXPECT_EQ(!taps.empty(), c.tap) << c.last;
        EXPECT_EQ(list->isGliding(), c.glide) << c.last;
        frames(1);
        if (!c.tapSet) {
            EXPECT_EQ(firstY(), y);  // no settle either
        }
        platform::Platform::setTarget("linux");
    }
}

TEST_F(ListWidgetTest, ACancelledTouchTapsNoRow) {
    make(20);
    auto& t = engine::Director::instance().touchDispatcher();
    t.began({480, 360});
    t.cancelled({480, 360});
    EXPECT_TRUE(taps.empty());
    // The same point with a proper end gives one tap, so the empty result above is not a missed
    // row.
    t.began({480, 360});
    t.ended({480, 360});
    EXPECT_EQ(taps.size(), 1u);
}

TEST_F(ListWidgetTest, RefreshInPlaceKeepsRowsPastTheShrunkEnd) {
    make(4);
    data->resize(2);
    list->updateCurrentItems();
    auto shown = list->getDisplayItems();
    ASSERT_EQ(shown.size(), 4u);
    EXPECT_EQ(static_cast<BoxItem*>(shown[3].item)->record(), 4);
}

TEST_F(ListWidgetTest, AOnePageListSpringsBackElasticallyOverOnePointFiveSeconds) {
    make(3);
    // Three rows of 100 fit the region of 400, yet sixty steps of 1 still pull them off their rest
    // at -50.
    for (int i = 1; i <= 60; ++i) list->onTouch(engine::TouchPhase::Moved, 480, 400.f + static_cast<float>(i));
    list->onMoveEnd();
    seconds(0.5);
    EXPECT_NE(firstY(), -50.f);  // still wobbling
    // 0.5 and 1.1 seconds make 1.6, just past the spring's 1.5.
    seconds(1.1);
    EXPECT_FLOAT_EQ(firstY(), -50.f);
}

TEST_F(ListWidgetTest, EmptyListMovesNothingAndTapsNothing) {
    make(0);
    list->onTouch(engine::TouchPhase::Began, 480, 400);
    list->onTouch(engine::TouchPhase::Moved, 480, 450);
    list->onTouch(engine::TouchPhase::Ended, 480, 450);
    frames(30);
    EXPECT_TRUE(taps.empty());
    EXPECT_TRUE(list->getDisplayItems().empty());
}

}  // namespace
