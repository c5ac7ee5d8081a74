#pragma once
// A list region like a layout's `list` widget (a clipping node of w x h whose region is centred on
// its position, holding a group of that size), items of plain nodes, and records 1..count.

#include "engine/ClippingNode.h"
#include "engine/Director.h"
#include "toolkit/List.h"

#include <memory>
#include <vector>

namespace listtest {

struct Counters {
    int made = 0;
    int binds = 0;
};

class BoxItem : public ListItem {
public:
    BoxItem(float w, float h, std::shared_ptr<Counters> c) : m_counters(std::move(c)) {
        m_view = engine::Node::create();
        m_view->setContentSize({w, h});
        m_view->setAnchorPoint({0.5f, 0.5f});
        ++m_counters->made;
    }
    engine::Node::Ptr view() override { return m_view; }
    void setData(const std::any& record, int index) override {
        m_record = std::any_cast<int>(record);
        m_index = index;
        ++m_counters->binds;
    }
    int getIndex() const override { return m_index; }
    int record() const { return m_record; }

private:
    engine::Node::Ptr m_view;
    std::shared_ptr<Counters> m_counters;
    int m_record = 0, m_index = 0;
};

// The screen: a region at the centre of the 960 x 640 design area.
struct Region {
    std::shared_ptr<engine::Scene> scene;
    std::shared_ptr<engine::ClippingNode> clip;
    engine::Node::Ptr container;

    Region(float w, float h, engine::Vec2 at = {480, 320}) {
        scene = engine::Scene::create();
        engine::Director::instance().runWithScene(scene);
        clip = engine::ClippingNode::create({-w / 2, -h / 2, w, h});
        clip->setContentSize({w, h});
        clip->setAnchorPoint({0, 0});
        clip->setPosition(at);
        container = engine::ClipContent::create();  // as a layout's list region holds its rows
        container->setContentSize({w, h});
        clip->addChild(container);
        scene->addChild(clip);
    }
};

// Records 1..n held by the caller; the list asks for ranges of them.
struct Data {
    std::shared_ptr<std::vector<int>> records = std::make_shared<std::vector<int>>();
    explicit Data(int n) { resize(n); }
    void resize(int n) {
        records->resize(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i) (*records)[static_cast<size_t>(i)] = i + 1;
    }
    List::GetDataFunc getter() const {
        return [r = records](int from, int to) {
            std::vector<std::any> out;
            for (int i = std::max(1, from); i <= to && i <= static_cast<int>(r->size()); ++i)
                out.emplace_back((*r)[static_cast<size_t>(i - 1)]);
            return out;
        };
    }
    List::GetDataCountFunc counter() const {
        return [r = records] { return static_cast<int>(r->size()); };
    }
};

inline List::Options options(Region& region, const Data& data, std::shared_ptr<Counters> counters, float iw,
                             float ih) {
    List::Options o;
    o.container = region.container.get();
    o.direction = List::DIRECTION_V;
    o.noSwallow = true;
    o.donot_play = true;
    o.create_item_func = [counters, iw, ih] { return std::make_shared<BoxItem>(iw, ih, counters); };
    o.get_data = data.getter();
    o.get_data_count = data.counter();
    return o;
}

}  // namespace listtest
