/*
 * Swipes a ListNano of five pages through the touch dispatcher and checks which page is shown,
 * where it rests and what the callbacks recorded. make() builds the pager and swipe() plays one
 * whole drag; both then wait half a second so that the checks see the pager at rest. Page counts
 * its constructions in the shared Counters, which is how a test tells a cached page from a new
 * one.
 */
#include "toolkit/ListNano.h"

#include "list_support.h"
#include "support/TestEnv.h"

using namespace listtest;

namespace {

class Page : public ListPage {
public:
    explicit Page(std::shared_ptr<Counters> c) : m_counters(std::move(c)) {
        m_view = engine::Node::create();
        m_view->setContentSize({400, 300});
        m_view->setAnchorPoint({0.5f, 0.5f});
        ++m_counters->made;
    }
    engine::Node::Ptr view() override { return m_view; }
    using ListPage::setData;
    // The using line above keeps the base class's other setData overloads visible, which this
    // override would otherwise hide.
    void setData(const std::any&, int index, int count) override {
        m_index = index;
        m_count = count;
        ++m_counters->binds;
    }
    int m_index = 0, m_count = 0;

private:
    engine::Node::Ptr m_view;
    std::shared_ptr<Counters> m_counters;
};

// A horizontal pager of five pages 400 wide, in a region at the screen's centre (480, 320).
class PagerTest : public testsupport::TestEnv {
protected:
    void make(int start = 1) {
        region = std::make_unique<Region>(400.f, 300.f);
        ListNano::Options o;
        // Assigns only the List part of the options and overwrites all of it, so direction and the
        // callbacks have to be set afterwards.
        static_cast<List::Options&>(o) = options(*region, data, counters, 400, 300);
        o.direction = List::DIRECTION_H;
        o.create_item_func = [c = counters] { return std::make_shared<Page>(c); };
        o.defaultIndex = start;
        o.onActive = [this](ListItem&, const std::any&, int index, int) { active.push_back(index); };
        // allowTurn is read at each turn, so a test can change it after make().
        o.onPageChange = [this](int, int) { return allowTurn; };
        o.onTap = [this](ListItem&, int index, float, float) { taps.push_back(index); };
        pager = ListNano::create(o);
        ASSERT_TRUE(pager);
        seconds(0.5);
    }
    // A drag by dx whose last move step is lastStep in the same direction.
    void swipe(float dx, float lastStep) {
        auto& t = engine::Director::instance().touchDispatcher();
        t.began({480, 320});
        // Stops lastStep short of the end: for dx -240 and lastStep 10 the moves go to 250 and
        // then 240, a final step of 10 to the left.
        t.moved({480 + dx - (dx < 0 ? -lastStep : lastStep), 320});
        t.moved({480 + dx, 320});
        t.ended({480 + dx, 320});
        seconds(0.5);
    }
    void TearDown() override {
        pager.reset();
        region.reset();
        TestEnv::TearDown();
    }

    std::shared_ptr<Counters> counters = std::make_shared<Counters>();
    Data data{5};
    std::unique_ptr<Region> region;
    std::shared_ptr<ListNano> pager;
    std::vector<int> active, taps;
    bool allowTurn = true;
};

TEST_F(PagerTest, ShowsTheDefaultPageAtRestAndActive) {
    make(2);
    EXPECT_EQ(pager->getDisplayIndex(), 2);
    EXPECT_EQ(pager->getDisplayItem()->view()->position(), engine::Vec2(0, 0));
    EXPECT_EQ(active, std::vector<int>{2});
    EXPECT_EQ(static_cast<Page*>(pager->getDisplayItem())->m_count, 5);
}

TEST_F(PagerTest, SwipesAndFlicksTurnPagesWithinTheEnds) {
    // A turn needs either a long drag or a quick last step. At 30 % of the width a step of 25
    // turns and one of 20 does not, so the flick limit lies between them.
    struct Case {
        int start;
        float dx, lastStep;
        int shown;
    } cases[] = {
        {2, -240, 10, 3},  // 60 % to the left: forward
        {2, 240, 10, 1},   // 60 % to the right: back
        {5, -240, 10, 5},  // past the last page: back to rest
        {2, -120, 25, 3},  // 30 % with a flick of 25
        {2, -120, 20, 2},  // 30 % with a last step of 20: back to rest
    };
    for (const auto& c : cases) {
        make(c.start);
        swipe(c.dx, c.lastStep);
        EXPECT_EQ(pager->getDisplayIndex(), c.shown) << c.start << " " << c.dx << " " << c.lastStep;
        // Turned or sprung back, the shown page must end centred and fully opaque.
        EXPECT_EQ(pager->getDisplayItem()->view()->position(), engine::Vec2(0, 0));
        EXPECT_EQ(pager->getDisplayItem()->view()->opacity(), 255);
    }
}

TEST_F(PagerTest, TheOldPageLeavesTheRegionButStaysCached) {
    make(2);
    swipe(-240, 10);
    ASSERT_EQ(pager->getDisplayIndex(), 3);
    // A plain pointer is enough, because the pager's cache goes on owning the page after its view
    // has left the region.
    auto* old = pager->pages().at(2).get();
    EXPECT_EQ(old->view()->parent(), nullptr);
    EXPECT_EQ(region->container->childrenCount(), 1u);
    // Taken after page 3 was built, so any rise from here on would mean that page 2 was built a
    // second time.
    const int made = counters->made;
    swipe(240, 10);  // back to page 2: the cached page, bound again
    EXPECT_EQ(pager->getDisplayIndex(), 2);
    EXPECT_EQ(pager->getDisplayItem(), old);
    EXPECT_EQ(old->view()->parent(), region->container.get());
    EXPECT_EQ(counters->made, made);
}

TEST_F(PagerTest, ARefusedTurnKeepsThePageAndDoesNotActivateItAgain) {
    make(2);
    allowTurn = false;
    swipe(-240, 10);
    EXPECT_EQ(pager->getDisplayIndex(), 2);
    EXPECT_EQ(pager->getDisplayItem()->view()->position(), engine::Vec2(0, 0));
    // The single entry comes from make(); springing back to the same page adds none.
    EXPECT_EQ(active, std::vector<int>{2});
}

TEST_F(PagerTest, ShortDragLeavesThePageAndCountsAsATap) {
    make(1);
    auto& t = engine::Director::instance().touchDispatcher();
    t.began({480, 320});
    // A move of 10 is too short to shift the page at all, and its end still counts as a tap on
    // page 1.
    t.moved({470, 320});
    EXPECT_EQ(pager->getDisplayItem()->view()->position(), engine::Vec2(0, 0));
    t.ended({470, 320});
    EXPECT_EQ(taps, std::vector<int>{1});
}

TEST_F(PagerTest, ACancelledShortDragIsNoTap) {
    make(1);
    auto& t = engine::Director::instance().touchDispatcher();
    t.began({480, 320});
    t.moved({470, 320});
    // The same drag as in the tap test, so only the cancel makes the difference.
    t.cancelled({470, 320});
    EXPECT_TRUE(taps.empty());
    EXPECT_EQ(pager->getDisplayIndex(), 1);
}

TEST_F(PagerTest, DestroyDropsThePagesAndTheContainerTakesItDown) {
    make(1);
    // Leaves page 1 cached outside the node tree, so removing the region's nodes alone would not
    // drop it.
    swipe(-240, 10);
    // Nothing calls the pager itself: taking the clip out of the tree brings it down, while the
    // fixture's pointer keeps the object alive for the checks.
    region->clip->removeFromParent();
    EXPECT_TRUE(pager->destroyed());
    EXPECT_TRUE(pager->pages().empty());
    EXPECT_EQ(pager->getDisplayItem(), nullptr);
}

}  // namespace
