// The screen walk's finger on a list (support/ListEnds.h): a list a touch reaches is found and
// dragged to its last row and back to its first; one with every row in view does not move; one
// under a screen that swallows its touches is not offered.

#include "support/ListEnds.h"
#include "support/TestEnv.h"
#include "toolkit/list_support.h"

#include "engine/Sprite.h"

#include <gtest/gtest.h>

namespace {

// A row that draws: a plate of its size.
class PlateItem : public ListItem {
public:
    PlateItem() {
        m_view = engine::LayerColor::create({40, 60, 90, 255}, 400, 60);
        m_view->setAnchorPoint({0.5f, 0.5f});
    }
    engine::Node::Ptr view() override { return m_view; }
    void setData(const std::any&, int index) override { m_index = index; }
    int getIndex() const override { return m_index; }

private:
    engine::Node::Ptr m_view;
    int m_index = 0;
};

class ListEndsTest : public testsupport::TestEnv {
protected:
    std::shared_ptr<List> makeList(listtest::Region& region, int rows) {
        m_data = std::make_unique<listtest::Data>(rows);
        List::Options o = listtest::options(region, *m_data, std::make_shared<listtest::Counters>(), 400, 60);
        o.create_item_func = [] { return std::make_shared<PlateItem>(); };
        auto list = List::create(o);
        frames(2);
        return list;
    }
    std::function<void()> frame() {
        return [this] { frames(1); };
    }
    std::unique_ptr<listtest::Data> m_data;
};

TEST_F(ListEndsTest, AListLongerThanItsRegionIsDraggedToItsLastRowAndBack) {
    listtest::Region region(400, 300);
    auto list = makeList(region, 30);
    const auto found = testsupport::reachableScrollers();
    ASSERT_EQ(found.size(), 1u);
    const testsupport::DragEnd end = testsupport::dragToEnd(found[0], true, frame());
    EXPECT_EQ(end.fault, "");
    EXPECT_GT(end.drags, 1);
    EXPECT_EQ(list->getTailIndex(), 30) << "the last row";
    const testsupport::DragEnd back = testsupport::dragToEnd(found[0], false, frame());
    EXPECT_EQ(back.fault, "");
    EXPECT_GT(back.drags, 1);
    EXPECT_EQ(list->getHeadIndex(), 1) << "the first row";
}

TEST_F(ListEndsTest, AListWhollyInViewDoesNotMove) {
    listtest::Region region(400, 300);
    auto list = makeList(region, 3);
    const auto found = testsupport::reachableScrollers();
    ASSERT_EQ(found.size(), 1u);
    const testsupport::DragEnd end = testsupport::dragToEnd(found[0], true, frame());
    EXPECT_EQ(end.fault, "");
    EXPECT_EQ(end.drags, 0);
}

TEST_F(ListEndsTest, AListUnderAScreenThatSwallowsItsTouchesIsNotOffered) {
    listtest::Region region(400, 300);
    auto list = makeList(region, 30);
    auto cover = engine::LayerColor::create({0, 0, 0, 150}, 960, 640);
    cover->setTouchHandler([](engine::Node&, const engine::Touch&) { return true; });
    cover->setTouchEnabled(true);
    region.scene->addChild(cover);
    EXPECT_TRUE(testsupport::reachableScrollers().empty());
}

}  // namespace
