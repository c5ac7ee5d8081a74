// A vertical scrolling list of 1,000 / 10,000 / 100,000 records, scrolled by one screen per frame
// (one line per drag step, so that recycling keeps up), turning back at either end. The time per
// frame should not grow with the record count, and the live item nodes stay at the lines in view
// plus the pool.

#include "engine/ClippingNode.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "platform/Clock.h"
#include "toolkit/List.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

constexpr float kRegionW = 600, kRegionH = 500, kRowH = 100;

// A cell as the screens build them: a group with a frame and a name label.
class Cell : public ListItem {
public:
    explicit Cell(int& made) {
        ++made;
        m_view = engine::Node::create();
        m_view->setContentSize({kRegionW, kRowH});
        m_view->setAnchorPoint({0.5f, 0.5f});
        m_view->addChild(engine::Sprite::create("#bench_cell.png"));
        m_label = engine::Label::create("", "", 20);
        m_view->addChild(m_label);
    }
    engine::Node::Ptr view() override { return m_view; }
    void setData(const std::any& record, int index) override {
        m_index = index;
        m_label->setString(std::to_string(std::any_cast<int>(record)));
    }
    int getIndex() const override { return m_index; }

private:
    engine::Node::Ptr m_view;
    std::shared_ptr<engine::Label> m_label;
    int m_index = 0;
};

void BM_ListScrollOneScreenPerFrame(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    platform::TestClock clock;
    platform::setClock(&clock);
    auto& director = engine::Director::instance();
    director.reset();
    auto scene = engine::Scene::create();
    director.runWithScene(scene);
    auto clip = engine::ClippingNode::create({-kRegionW / 2, -kRegionH / 2, kRegionW, kRegionH});
    clip->setContentSize({kRegionW, kRegionH});
    clip->setAnchorPoint({0, 0});
    clip->setPosition(480, 320);
    auto container = engine::Node::create();
    container->setContentSize({kRegionW, kRegionH});
    clip->addChild(container);
    scene->addChild(clip);

    int made = 0;
    std::vector<int> records(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) records[static_cast<size_t>(i)] = i + 1;
    List::Options o;
    o.container = container.get();
    o.direction = List::DIRECTION_V;
    o.noSwallow = true;
    o.donot_play = true;
    o.item_pool_on = true;
    o.max_display = 5;
    o.create_item_func = [&made] { return std::make_shared<Cell>(made); };
    o.get_data = [&records](int from, int to) {
        std::vector<std::any> out;
        for (int i = std::max(1, from); i <= to && i <= static_cast<int>(records.size()); ++i)
            out.emplace_back(records[static_cast<size_t>(i - 1)]);
        return out;
    };
    o.get_data_count = [&records] { return static_cast<int>(records.size()); };
    auto list = List::create(o);

    const int stepsPerScreen = static_cast<int>(kRegionH / kRowH);
    float y = 320, dir = 1;
    list->onTouch(engine::TouchPhase::Began, 480, y);
    size_t maxLive = 0;
    for (auto _ : state) {
        for (int i = 0; i < stepsPerScreen; ++i) {
            if (dir > 0 && list->getTailIndex() >= count) dir = -1;
            if (dir < 0 && list->getHeadIndex() <= 1) dir = 1;
            y += dir * kRowH;
            list->onTouch(engine::TouchPhase::Moved, 480, y);
        }
        clock.advance(director.animationInterval());
        director.drawFrame(director.animationInterval());
        maxLive = std::max(maxLive, container->childrenCount());
    }
    state.counters["live_nodes_max"] = static_cast<double>(maxLive);
    state.counters["items_made"] = static_cast<double>(made);
    state.counters["lines_in_view"] = kRegionH / kRowH;

    list.reset();
    director.reset();
    platform::setClock(nullptr);
}
BENCHMARK(BM_ListScrollOneScreenPerFrame)->Arg(1000)->Arg(10000)->Arg(100000);

}  // namespace

BENCHMARK_MAIN();
