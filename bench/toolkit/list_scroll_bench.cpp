// A vertical scrolling list of 1,000 / 10,000 / 100,000 records, each row with a text of its own,
// scrolled by one screen per frame (one line per drag step, so that recycling keeps up), turning
// back at either end. The time per frame should not grow with the record count (goal: 100,000
// records within 1.2 times of 1,000), and the live item nodes stay at the lines in view plus the
// pool. The three lists are scrolled in turns within one run, so the ratio is taken side by side.

#include "engine/ClippingNode.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "platform/Clock.h"
#include "toolkit/List.h"

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <chrono>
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
        const int n = std::any_cast<int>(record);
        m_label->setString(fmt::format("Captain {} of the {} squadron, {} wins", n, n % 97 + 1, n * 7 % 1000));
    }
    int getIndex() const override { return m_index; }

private:
    engine::Node::Ptr m_view;
    std::shared_ptr<engine::Label> m_label;
    int m_index = 0;
};

// One list in its clipped region of the scene, and the drag that scrolls it.
struct ScrollingList {
    ScrollingList(engine::Scene& scene, int count) : count(count), records(static_cast<size_t>(count)) {
        clip = engine::ClippingNode::create({-kRegionW / 2, -kRegionH / 2, kRegionW, kRegionH});
        clip->setContentSize({kRegionW, kRegionH});
        clip->setAnchorPoint({0, 0});
        clip->setPosition(480, 320);
        auto container = engine::Node::create();
        container->setContentSize({kRegionW, kRegionH});
        clip->addChild(container);
        scene.addChild(clip);
        this->container = container.get();
        for (int i = 0; i < count; ++i) records[static_cast<size_t>(i)] = i + 1;
        List::Options o;
        o.container = container.get();
        o.direction = List::DIRECTION_V;
        o.noSwallow = true;
        o.donot_play = true;
        o.item_pool_on = true;
        o.max_display = 5;
        o.create_item_func = [this] { return std::make_shared<Cell>(made); };
        o.get_data = [this](int from, int to) {
            std::vector<std::any> out;
            for (int i = std::max(1, from); i <= to && i <= static_cast<int>(records.size()); ++i)
                out.emplace_back(records[static_cast<size_t>(i - 1)]);
            return out;
        };
        o.get_data_count = [this] { return static_cast<int>(records.size()); };
        list = List::create(o);
        list->onTouch(engine::TouchPhase::Began, 480, y);
    }

    // One screen further, turning back at either end.
    void scrollOneScreen() {
        const int stepsPerScreen = static_cast<int>(kRegionH / kRowH);
        for (int i = 0; i < stepsPerScreen; ++i) {
            if (dir > 0 && list->getTailIndex() >= count) dir = -1;
            if (dir < 0 && list->getHeadIndex() <= 1) dir = 1;
            y += dir * kRowH;
            list->onTouch(engine::TouchPhase::Moved, 480, y);
        }
    }

    int count;
    std::vector<int> records;
    std::shared_ptr<engine::ClippingNode> clip;
    engine::Node* container = nullptr;
    std::shared_ptr<List> list;
    int made = 0;
    float y = 320, dir = 1;
    size_t maxLive = 0;
};

struct Stage {
    platform::TestClock clock;
    std::shared_ptr<engine::Scene> scene;
    Stage() {
        platform::setClock(&clock);
        engine::Director::instance().reset();
        scene = engine::Scene::create();
        engine::Director::instance().runWithScene(scene);
    }
    ~Stage() {
        engine::Director::instance().reset();
        platform::setClock(nullptr);
    }
    void frame() {
        auto& d = engine::Director::instance();
        clock.advance(d.animationInterval());
        d.drawFrame(d.animationInterval());
    }
};

void BM_ListScrollOneScreenPerFrame(benchmark::State& state) {
    Stage stage;
    ScrollingList l(*stage.scene, static_cast<int>(state.range(0)));
    for (auto _ : state) {
        l.scrollOneScreen();
        stage.frame();
        l.maxLive = std::max(l.maxLive, l.container->childrenCount());
    }
    state.counters["live_nodes_max"] = static_cast<double>(l.maxLive);
    state.counters["items_made"] = static_cast<double>(l.made);
    state.counters["lines_in_view"] = kRegionH / kRowH;
    l.list.reset();
}
BENCHMARK(BM_ListScrollOneScreenPerFrame)->Arg(1000)->Arg(10000)->Arg(100000);

// The three lists in one scene, one shown and scrolled per frame in turn; each frame's time goes
// to the list it scrolled.
void BM_ListScrollSideBySide(benchmark::State& state) {
    Stage stage;
    std::vector<std::unique_ptr<ScrollingList>> lists;
    for (int count : {1000, 10000, 100000}) lists.push_back(std::make_unique<ScrollingList>(*stage.scene, count));
    double spent[3] = {0, 0, 0};
    long frames[3] = {0, 0, 0};
    size_t turn = 0;
    for (auto _ : state) {
        const size_t i = turn++ % lists.size();
        for (size_t k = 0; k < lists.size(); ++k) lists[k]->clip->setVisible(k == i);
        const auto t0 = std::chrono::steady_clock::now();
        lists[i]->scrollOneScreen();
        stage.frame();
        spent[i] += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        ++frames[i];
    }
    const char* names[3] = {"us_1000", "us_10000", "us_100000"};
    double per[3] = {0, 0, 0};
    for (size_t i = 0; i < 3; ++i) {
        per[i] = frames[i] > 0 ? spent[i] * 1e6 / static_cast<double>(frames[i]) : 0;
        state.counters[names[i]] = per[i];
    }
    state.counters["ratio_100000"] = per[0] > 0 ? per[2] / per[0] : 0;
    state.counters["goal_ratio"] = 1.2;
    for (auto& l : lists) l->list.reset();
}
BENCHMARK(BM_ListScrollSideBySide)->Iterations(60000);

}  // namespace

BENCHMARK_MAIN();
