#include "list_support.h"

#include "platform/Log.h"
#include "platform/Platform.h"
#include "support/TestEnv.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>

using namespace listtest;

namespace {

// A vertical region of 400 x 400 with rows of 100: four rows in view.
class ListTest : public testsupport::TestEnv {
protected:
    void SetUp() override {
        TestEnv::SetUp();
        platform::Platform::setTarget("linux");
    }
    void TearDown() override {
        list.reset();
        region.reset();
        platform::Platform::reset();
        TestEnv::TearDown();
    }

    std::shared_ptr<List> make(int count, float h = 400, const std::function<void(List::Options&)>& tweak = {}) {
        region = std::make_unique<Region>(400.f, h);
        data = std::make_unique<Data>(count);
        auto o = options(*region, *data, counters, 400, 100);
        o.onTap = [this](ListItem&, int index, float, float) { taps.push_back(index); };
        if (tweak) tweak(o);
        list = List::create(o);
        return list;
    }

    engine::TouchDispatcher& touch() { return engine::Director::instance().touchDispatcher(); }
    // A drag from (480, y0) in steps of `step` points (positive: upwards), `n` steps.
    void drag(float y0, float step, int n, bool release = true) {
        touch().began({480, y0});
        float y = y0;
        for (int i = 0; i < n; ++i) touch().moved({480, y += step});
        if (release) touch().ended({480, y});
    }

    // Slots are contiguous from head_, each item bound to its own index and placed by it.
    void expectConsistent() {
        auto shown = list->getDisplayItems();
        ASSERT_FALSE(shown.empty());
        EXPECT_EQ(list->getTailIndex(), list->getHeadIndex() + static_cast<int>(shown.size()) - 1);
        float prevY = 1e9f;
        for (auto& d : shown) {
            if (!d.item) continue;
            auto* box = static_cast<BoxItem*>(d.item);
            EXPECT_EQ(box->getIndex(), d.index);
            EXPECT_EQ(box->record(), d.index);
            float y = box->view()->position().y;
            EXPECT_NEAR(prevY == 1e9f ? y : prevY - y, prevY == 1e9f ? y : 100.f, 0.01f);
            prevY = y;
        }
    }

    float firstY() { return list->getDisplayItems().front().item->view()->position().y; }
    float lastY() {
        auto shown = list->getDisplayItems();
        return shown.back().item->view()->position().y;
    }

    std::shared_ptr<Counters> counters = std::make_shared<Counters>();
    std::unique_ptr<Region> region;
    std::unique_ptr<Data> data;
    std::shared_ptr<List> list;
    std::vector<int> taps;
};

TEST_F(ListTest, TenThousandRecordsKeepOnlyTheLinesInViewWhileScrolling) {
    make(10000);
    ASSERT_TRUE(list);
    EXPECT_EQ(region->container->childrenCount(), 4u);
    EXPECT_EQ(list->pages_num, 2500);

    // Drag up 3000 points, one point per step, without gliding (released with a zero last step).
    touch().began({480, 300});
    for (int i = 1; i <= 3000; ++i) {
        touch().moved({480, 300.f + static_cast<float>(i) * 0.1f});  // small steps keep up
        if (i % 500 == 0) {
            EXPECT_LE(region->container->childrenCount(), 6u);
        }
    }
    for (int i = 0; i < 2700; ++i) touch().moved({480, 600.f + static_cast<float>(i)});
    EXPECT_LE(region->container->childrenCount(), 6u);
    EXPECT_GE(region->container->childrenCount(), 4u);
    EXPECT_GT(list->getHeadIndex(), 25);
    expectConsistent();
    touch().ended({480, 3299});
    frames(200);
    EXPECT_FALSE(list->isGliding());
    expectConsistent();
    EXPECT_LE(region->container->childrenCount(), 6u);
}

TEST_F(ListTest, GlideIsClampedDecaysAndStops) {
    make(10000);
    drag(200, 5, 20, false);  // into the middle of the list
    touch().moved({480, 345});   // last step 45 points
    const float before = list->offset;
    touch().ended({480, 345});
    EXPECT_TRUE(list->isGliding());
    EXPECT_FLOAT_EQ(list->diff, 30.f);
    frames(1);
    EXPECT_NEAR(list->offset - before, 30.f, 0.01f);
    frames(1);
    EXPECT_NEAR(list->offset - before, 58.5f, 0.01f);
    frames(100);
    EXPECT_FALSE(list->isGliding());
    // 67 steps of 30 * 0.95^k.
    EXPECT_NEAR(list->offset - before, 30.f * (1 - std::pow(0.95f, 67.f)) / 0.05f, 0.1f);
    expectConsistent();
}

TEST_F(ListTest, SpringsBackToItsEnds) {
    // Three records in a region of four rows: any release springs to the start.
    make(3);
    drag(300, 10, 8);
    seconds(1);
    EXPECT_FLOAT_EQ(firstY(), -50.f);
    drag(300, -10, 8);
    seconds(1);
    EXPECT_FLOAT_EQ(firstY(), -50.f);
}

TEST_F(ListTest, OnePageListRestsAtTheEndTheLastStepPointsTo) {
    // Four records, page size 4, region holding three rows.
    auto page4 = [](List::Options& o) { o.max_display = 4; o.inertial = false; };
    make(4, 300, page4);
    drag(300, 10, 3);  // upwards: the end
    seconds(1);
    EXPECT_FLOAT_EQ(lastY(), list->item_tail);
    EXPECT_FLOAT_EQ(list->item_tail, -250.f);
    drag(300, -10, 2);  // downwards: the start
    seconds(1);
    EXPECT_FLOAT_EQ(firstY(), -50.f);
}

TEST_F(ListTest, ScrollingPastTheEndOfALongListSpringsBackToTheLastRecord) {
    make(30);
    bool bottom = false;
    list->setBottomEventFunc([&] { bottom = true; });
    drag(130, 1, 2600, false);  // one point per step: far past the end
    touch().moved({480, 2730});  // zero step keeps diff
    touch().ended({480, 2730});
    seconds(2);
    EXPECT_FALSE(list->isGliding());
    EXPECT_TRUE(bottom);
    EXPECT_EQ(list->getTailIndex(), 30);
    EXPECT_FLOAT_EQ(lastY(), -350.f);
    expectConsistent();
}

TEST_F(ListTest, PoolReusesDroppedItems) {
    make(10000, 400, [](List::Options& o) { o.item_pool_on = true; o.inertial = false; });
    const int madeAtStart = counters->made;  // the probe and four rows
    drag(130, 1, 5000);
    EXPECT_GT(list->getHeadIndex(), 40);
    EXPECT_LE(counters->made - madeAtStart, 3);
    expectConsistent();
    list->reset();
    EXPECT_EQ(list->getHeadIndex(), 1);
    EXPECT_LE(counters->made - madeAtStart, 3);
    expectConsistent();
}

TEST_F(ListTest, ClosingTheScreenEndsTheListAndItsGlide) {
    make(10000);
    drag(200, 20, 10);
    ASSERT_TRUE(list->isGliding());
    region->clip->removeFromParent();  // the screen's layout goes
    EXPECT_TRUE(list->destroyed());
    EXPECT_FALSE(list->isGliding());
    const int binds = counters->binds;
    const float offset = list->offset;
    frames(60);
    EXPECT_EQ(counters->binds, binds);
    EXPECT_EQ(list->offset, offset);

    // Emptying the container ends the list too.
    make(10000);
    drag(200, 20, 10);
    ASSERT_TRUE(list->isGliding());
    region->container->removeAllChildren();
    frames(2);
    EXPECT_TRUE(list->destroyed());
    EXPECT_FALSE(list->isGliding());

    // Dropping the list itself leaves the container's handler inert.
    make(10000);
    drag(200, 20, 10);
    ASSERT_TRUE(list->isGliding());
    list.reset();
    EXPECT_EQ(engine::Director::instance().scheduler().size(), 0u);
    drag(300, 10, 5);
    frames(30);
}

TEST_F(ListTest, SeveralAcrossCompletesTheLastLineWithPlaceholders) {
    make(7, 400, [](List::Options& o) { o.cowCount = 3; o.max_display = 9; });
    list->reset();
    auto shown = list->getDisplayItems();
    ASSERT_EQ(shown.size(), 9u);
    EXPECT_EQ(list->max_display_, 9);
    EXPECT_EQ(list->getTailIndex(), 9);
    EXPECT_TRUE(shown[6].item);
    EXPECT_FALSE(shown[7].item);
    EXPECT_FALSE(shown[8].item);
    EXPECT_EQ(region->container->childrenCount(), 7u);
}

TEST_F(ListTest, TapsReachTheItemUnderTheFingerInsideTheRegionOnly) {
    make(10);
    touch().began({480, 360});  // second row: y 520 - 150
    touch().ended({480, 360});
    EXPECT_EQ(taps, std::vector<int>{2});
    EXPECT_TRUE(platform::Log::contains("head = 1, i = 2"));

    // The fifth row hangs below the region: its part outside is not touchable.
    taps.clear();
    touch().began({480, 90});
    touch().ended({480, 90});
    EXPECT_TRUE(taps.empty());
    EXPECT_FALSE(list->onTouch(engine::TouchPhase::Began, 480, 90));

    // A drag is not a tap.
    drag(360, 3, 1);
    EXPECT_TRUE(taps.empty());
}

// A touch the engine cancels (a screen opened under the finger) taps no row, whether the list
// scrolls or only takes taps; the next tap does.
TEST_F(ListTest, ACancelledTouchTapsNoRow) {
    make(10);
    for (const bool moving : {true, false}) {
        SCOPED_TRACE(moving ? "scrolling" : "tap-only");
        list->setMoveEnabled(moving);
        taps.clear();
        touch().began({480, 360});
        touch().cancelled({480, 360});
        EXPECT_TRUE(taps.empty());
        touch().began({480, 360});
        touch().ended({480, 360});
        EXPECT_EQ(taps, std::vector<int>{2});
    }
}

// Two views of ten rows in a window of four. Pulled far past an end, the list drops the rows that
// scroll out at the other; springing back it builds again those its rest shows, so rows stand from
// the window's top edge to its bottom edge, also while they ease back together.
TEST_F(ListTest, AListOfFewViewsRestsWithRowsAcrossItsWindowAfterAPullPastEitherEnd) {
    make(10, 400, [](List::Options& o) { o.max_display = 2; o.inertial = false; });
    drag(130, 1, 900);  // 600 points to the end, 300 past it
    frames(3);
    expectConsistent();
    seconds(1);
    EXPECT_EQ(list->getTailIndex(), 10);
    EXPECT_FLOAT_EQ(lastY(), -350.f);
    EXPECT_GE(firstY() + 50, 0.f) << "an empty strip above the rows";
    expectConsistent();

    drag(500, -1, 900);  // back to the start and 300 past it
    frames(3);
    expectConsistent();
    seconds(1);
    EXPECT_EQ(list->getHeadIndex(), 1);
    EXPECT_FLOAT_EQ(firstY(), -50.f);
    EXPECT_LE(lastY() - 50, -400.f) << "an empty strip below the rows";
    expectConsistent();
}

// Data that grows while its rows end short of the window (two captains and room for four): the
// refresh in place builds the new rows where there is room for them.
TEST_F(ListTest, ARefreshInPlaceBuildsTheRowsOfGrownDataWhereThereIsRoom) {
    make(2);
    data->resize(3);
    list->updateCurrentItems();
    EXPECT_EQ(list->getTailIndex(), 3);
    EXPECT_FLOAT_EQ(lastY(), -250.f);
    expectConsistent();
}

TEST_F(ListTest, AndroidTellsTapsFromDragsByStepAndDistance) {
    struct Case {
        std::vector<float> steps;
        bool tap;
        bool glides;
    } cases[] = {
        {{2, 2}, true, false},        // small steps, ends 4 points away: a tap
        {{4, 4}, false, false},       // small steps, ends 8 points away: a settle
        {{10, 6}, false, true},       // last step above 5: a drag that glides
    };
    for (const auto& c : cases) {
        make(10000);
        platform::Platform::setTarget("android");
        taps.clear();
        drag(300, 50, 2, false);
        touch().ended({480, 400});
        frames(120);
        float y = 360;
        touch().began({480, y});
        for (float s : c.steps) touch().moved({480, y += s});
        touch().ended({480, y});
        EXPECT_EQ(!taps.empty(), c.tap) << c.steps.back();
        EXPECT_EQ(list->isGliding(), c.glides) << c.steps.back();
        platform::Platform::setTarget("linux");
    }
}

TEST_F(ListTest, RefreshInPlaceFollowsShrinkingData) {
    make(10, 400, [](List::Options& o) { o.inertial = false; });
    drag(130, 1, 800);  // to the end
    seconds(1);
    ASSERT_EQ(list->getTailIndex(), 10);
    data->resize(9);
    list->updateCurrentItems();
    EXPECT_EQ(list->getTailIndex(), 9);
    seconds(1);
    EXPECT_FLOAT_EQ(lastY(), list->item_tail);
    expectConsistent();

    data->resize(0);
    list->updateCurrentItems();
    EXPECT_TRUE(list->getDisplayItems().empty());
    EXPECT_EQ(list->pages_num, 0);
    EXPECT_EQ(region->container->childrenCount(), 0u);
}

TEST_F(ListTest, SingleItemAccessIsLimitedToTheShownCount) {
    make(10);
    ASSERT_EQ(list->max_display_, 4);
    EXPECT_NE(list->getItemAt(4), nullptr);
    EXPECT_EQ(list->getItemAt(5), nullptr);
    EXPECT_EQ(list->getItemAt(0), nullptr);
    (*data->records)[1] = 99;
    list->updateItemAt(2);
    EXPECT_EQ(static_cast<BoxItem*>(list->getItemAt(2))->record(), 99);
}

TEST_F(ListTest, RollToAnIndex) {
    make(10, 400, [](List::Options& o) { o.inertial = false; });
    list->rollListByindex(3);  // already in view: nothing moves
    seconds(1);
    EXPECT_EQ(list->getHeadIndex(), 1);
    EXPECT_FLOAT_EQ(firstY(), -50.f);

    list->rollListByindex(7);  // row 7 comes to the bottom edge
    EXPECT_FLOAT_EQ(list->offset, 300.f);
    auto shown = list->getDisplayItems();
    bool found = false;
    for (auto& d : shown) {
        if (d.index != 7) continue;
        found = true;
        EXPECT_FLOAT_EQ(d.item->view()->position().y, -350.f);
    }
    EXPECT_TRUE(found);
}

// A page (max_display) shorter than the region: made and reset, the list builds every line the
// region shows, each bound to its own record, so it never rests with an empty strip while rows lie
// behind it. A row past the page is redrawn as the others. The rows exist before the first touch: a
// drag begun on the bottom row scrolls, the last row can be reached, and below the region the list
// takes nothing.
TEST_F(ListTest, APageShorterThanItsRegionBuildsTheRowsTheRegionShows) {
    struct Case {
        const char* what;
        int direction, count, cowCount, page;
        float h, gap, iw;
        int tail;  // the last index built
    };
    // Vertical: rows of 100 across 400 (or 450: a fifth row half in view). Horizontal: two rows
    // of columns 95 wide with gaps of 5, four columns across 400.
    const Case cases[] = {
        {"two rows of a page in a region of four", List::DIRECTION_V, 10, 1, 2, 400, 0, 400, 4},
        {"a row half in view is built", List::DIRECTION_V, 10, 1, 2, 450, 0, 400, 5},
        {"fewer records than the region holds", List::DIRECTION_V, 3, 1, 2, 400, 0, 400, 3},
        {"columns of two rows", List::DIRECTION_H, 20, 2, 2, 400, 5, 95, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        make(c.count, c.h, [&c](List::Options& o) {
            o.direction = c.direction;
            o.cowCount = c.cowCount;
            o.gap = c.gap;
            o.max_display = c.page;
            o.inertial = false;
            o.item_width = c.iw;
            o.item_height = c.direction == List::DIRECTION_H ? 95.f : 100.f;
        });
        for (bool reset : {false, true}) {
            if (reset) list->reset();
            EXPECT_EQ(list->getHeadIndex(), 1);
            EXPECT_EQ(list->getTailIndex(), c.tail);
            EXPECT_EQ(region->container->childrenCount(), static_cast<size_t>(c.tail));
            for (const auto& d : list->getDisplayItems()) {
                ASSERT_NE(d.item, nullptr);
                EXPECT_EQ(static_cast<BoxItem*>(d.item)->record(), d.index);
                const engine::Vec2 at = d.item->view()->position();
                const int line = (d.index - 1) / c.cowCount;
                EXPECT_FLOAT_EQ(c.direction == List::DIRECTION_V ? at.y : at.x,
                                c.direction == List::DIRECTION_V ? -50.f - 100.f * static_cast<float>(line)
                                                                 : 47.5f + 100.f * static_cast<float>(line));
            }
        }
    }

    make(10, 400, [](List::Options& o) { o.max_display = 2; o.inertial = false; });
    // A row past the page is redrawn as any other.
    (*data->records)[3] = 99;
    list->updateItemAt(4);
    EXPECT_EQ(static_cast<BoxItem*>(list->getDisplayItems()[3].item)->record(), 99);
    (*data->records)[3] = 4;
    list->updateItemAt(4);
    drag(130, 10, 10);  // from the bottom row (120..220 on the screen)
    EXPECT_FLOAT_EQ(list->offset, 100.f);
    expectConsistent();
    drag(130, 10, 60);
    seconds(1);
    EXPECT_EQ(list->getTailIndex(), 10);
    EXPECT_FLOAT_EQ(lastY(), -350.f);
    expectConsistent();
    // Below the region the list takes nothing.
    const float offset = list->offset;
    drag(100, 10, 10);
    EXPECT_FLOAT_EQ(list->offset, offset);
}

// Twelve rows of 20 with gaps of 5 reach 295 down a window of 244: flung far past its end, the
// list springs back to rest its last row at the bottom edge, as any list longer than its window.
TEST_F(ListTest, RowsLongerThanTheWindowOnlyWithTheirGapsSpringBackFromTheEnd) {
    make(12, 244, [](List::Options& o) {
        o.gap = 5;
        o.max_display = 8;
        o.create_item_func = [] { return std::make_shared<BoxItem>(400, 20, std::make_shared<Counters>()); };
    });
    drag(300, 20, 10);
    seconds(3);
    EXPECT_FALSE(list->isGliding());
    EXPECT_EQ(list->getTailIndex(), 12);
    EXPECT_FLOAT_EQ(lastY(), -244.f + 10);
}

// Dragged far past an end and released, the list rests at the end its content belongs at, each
// line it shows bound to its own records, also when the drag dropped the lines at the other end:
// a grid whose last line fits only whole (eight cells of 140, three across, in 397), rows that
// all fit (three cells two across), and a row of cards taller than their region, shorter than it
// along the axis.
TEST_F(ListTest, DraggedFarPastAnEndTheListRestsAtTheEndItsContentBelongsAt) {
    struct Case {
        const char* what;
        int direction, count, cowCount;
        float w, h, iw, ih, gap;
        float pull;        // along the drag: positive rises or goes left
        int first, last;   // the indexes built at rest
        float firstAt;     // the first built line's centre along the axis
    };
    const Case cases[] = {
        {"grid pushed past its end", List::DIRECTION_V, 8, 3, 571, 397, 190, 140, 1, 1000, 1, 8, -397 + 70 + 2 * 141},
        {"grid pulled past its start", List::DIRECTION_V, 8, 3, 571, 397, 190, 140, 1, -1000, 1, 8, -70},
        {"rows that all fit, pushed up", List::DIRECTION_V, 3, 2, 899, 420, 447, 132, 5, 1000, 1, 3, -66},
        {"cards taller than the row, pushed left", List::DIRECTION_H, 4, 1, 920, 400, 225, 540, 5, 2000, 1, 4, 112.5},
        // The rules popup: one text taller than its window rests with its foot at the window's.
        {"one text taller than its window, pushed up", List::DIRECTION_V, 1, 1, 550, 247, 562, 300, 5, 1000, 1, 1, -97},
        {"one text taller than its window, pulled down", List::DIRECTION_V, 1, 1, 550, 247, 562, 300, 5, -1000, 1, 1, -150},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Region r(c.w, c.h);
        Data d(c.count);
        auto o = options(r, d, counters, c.iw, c.ih);
        o.direction = c.direction;
        o.cowCount = c.cowCount;
        o.gap = c.gap;
        o.max_display = 9;
        o.item_width = c.iw;
        o.item_height = c.ih;
        auto l = List::create(o);
        const bool h = c.direction == List::DIRECTION_H;
        touch().began({480, 320});
        for (int i = 1; i <= 100; ++i) touch().moved(h ? engine::Vec2{480 - c.pull * i / 100, 320} : engine::Vec2{480, 320 + c.pull * i / 100});
        touch().ended(h ? engine::Vec2{480 - c.pull, 320} : engine::Vec2{480, 320 + c.pull});
        seconds(3);
        ASSERT_FALSE(l->isGliding());
        EXPECT_EQ(l->getHeadIndex(), c.first);
        const float pitch = (h ? c.iw : c.ih) + c.gap;
        int last = 0;
        for (const auto& shown : l->getDisplayItems()) {
            if (!shown.item) continue;
            EXPECT_EQ(static_cast<BoxItem*>(shown.item)->record(), shown.index);
            const engine::Vec2 at = shown.item->view()->position();
            const float line = static_cast<float>((shown.index - c.first) / c.cowCount);
            EXPECT_NEAR(h ? at.x : at.y, c.firstAt + (h ? pitch : -pitch) * line, 0.01f) << "index " << shown.index;
            last = shown.index;
        }
        EXPECT_EQ(last, c.last);
    }
}

TEST_F(ListTest, ScrollLineToFarEdgeRestsThatLineThereBuildingEachLineOnce) {
    struct Case {
        const char* what;
        int direction, count, cowCount, index;
        float offset;  // of the content afterwards
    };
    // Vertical: rows of 100 in 400. Horizontal: two rows of columns 95 wide with gaps of 5.
    const Case cases[] = {
        {"row in the first view", List::DIRECTION_V, 10, 1, 3, 0},
        {"row 7 to the bottom edge", List::DIRECTION_V, 10, 1, 7, 300},
        {"the last row: the end rest", List::DIRECTION_V, 10, 1, 10, 600},
        {"past the data: the end rest", List::DIRECTION_V, 10, 1, 40, 600},
        {"column 7 to the right edge", List::DIRECTION_H, 20, 2, 13, -295},
        {"the last column", List::DIRECTION_H, 19, 2, 19, -595},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        make(c.count, 400, [&c](List::Options& o) {
            o.direction = c.direction;
            o.cowCount = c.cowCount;
            if (c.direction == List::DIRECTION_H) {
                o.gap = 5;
                o.max_display = 8;
                o.create_item_func = [] { return std::make_shared<BoxItem>(95, 100, std::make_shared<Counters>()); };
            }
        });
        list->scrollLineToFarEdge(c.index);
        EXPECT_FLOAT_EQ(list->offset, c.offset);
        EXPECT_FALSE(list->isGliding());
        const bool h = c.direction == List::DIRECTION_H;
        const engine::Rect window = region->clip->worldClippingRegion();
        std::vector<int> bound;
        for (const auto& d : list->getDisplayItems()) {
            if (!d.item) continue;
            EXPECT_EQ(d.item->getIndex(), d.index);
            bound.push_back(d.index);
            if (d.index != std::min(c.index, c.count)) continue;
            const engine::Rect box = d.item->view()->cascadeBoundingBox();
            if (c.offset == 0)
                EXPECT_GE(box.minY(), window.minY());
            else if (h)
                EXPECT_NEAR(box.maxX(), window.maxX(), 0.01);
            else
                EXPECT_NEAR(box.minY(), window.minY(), 0.01);
        }
        EXPECT_EQ(std::set<int>(bound.begin(), bound.end()).size(), bound.size());
        EXPECT_EQ(region->container->childrenCount(), bound.size());
        EXPECT_TRUE(std::find(bound.begin(), bound.end(), std::min(c.index, c.count)) != bound.end());
    }
}

TEST_F(ListTest, IsOnBottomMeasuresTheLastRecordsRest) {
    make(10, 400, [](List::Options& o) { o.inertial = false; });
    EXPECT_EQ(list->isOnBottom(), -1.f);
    drag(130, 1, 800);
    seconds(1);
    EXPECT_FLOAT_EQ(list->isOnBottom(), 0.f);
}

TEST_F(ListTest, MissingOptionsRefuseConstruction) {
    struct Case {
        void (*spoil)(List::Options&);
        const char* message;
    } cases[] = {
        {[](List::Options& o) { o.container = nullptr; }, "MUST HAVE a container"},
        {[](List::Options& o) { o.create_item_func = nullptr; }, "MUST HAVE a function to create item"},
        {[](List::Options& o) { o.get_data = nullptr; }, "MUST HAVE a function to get data by index"},
        {[](List::Options& o) { o.get_data_count = nullptr; }, "MUST HAVE a function to get data's count"},
    };
    for (const auto& c : cases) {
        platform::Log::clear();
        EXPECT_EQ(make(5, 400, c.spoil), nullptr);
        EXPECT_TRUE(platform::Log::contains(c.message)) << c.message;
    }
    Region r(100, 100);
    auto orphan = engine::Node::create();
    Data d(3);
    auto o = options(r, d, counters, 100, 50);
    o.container = orphan.get();
    EXPECT_EQ(List::create(o), nullptr);
    EXPECT_TRUE(platform::Log::contains("container's parent is nil"));
}

TEST_F(ListTest, EmptyListMovesNothingAndTapsNothing) {
    make(0);
    EXPECT_EQ(list->pages_num, 0);
    EXPECT_FALSE(list->onTouch(engine::TouchPhase::Began, 480, 300) && list->onMoveEnd(true));
    list->onTouch(engine::TouchPhase::Moved, 480, 350);
    list->onTouch(engine::TouchPhase::Ended, 480, 350);
    frames(30);
    EXPECT_TRUE(taps.empty());
    list->reset();
    EXPECT_TRUE(list->getDisplayItems().empty());
}

}  // namespace
