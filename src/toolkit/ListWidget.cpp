/*
 * Runs a list with one item per line, adding and dropping single items as it scrolls. onTouch
 * turns finger steps into moveItem calls, which shift the items and keep head_, tail_ and items_
 * in step at both ends. On release the list glides, or settles through onMoveEnd, which springs it
 * back to its start or end. Slot s of items_, counted from 0, stands for data index head_ + s, and
 * taps and updates rely on that.
 */
#include "toolkit/ListWidget.h"

#include "platform/Platform.h"
#include "toolkit/ItemPool.h"

#include <algorithm>
#include <cmath>

namespace components {

namespace {
// On Android a step of up to this size does not count as a drag, so a slightly unsteady finger can
// still tap.
constexpr float kAndroidDragStep = 2;
constexpr double kSpringSeconds = 1.5;
}  // namespace

std::shared_ptr<List> List::create(const ::List::Options& options) {
    std::shared_ptr<List> list(new List());
    ::List::Options o = options;
    // Slots and data indexes are matched one to one here, which needs a single item per line
    // whatever the caller asked for.
    o.cowCount = 1;
    o.bottomEvent = nullptr;
    // Its lines are built one item at a time by its own rules; it builds its page alone.
    list->fills_region_ = false;
    if (!list->construct(o, true)) return nullptr;
    return list;
}

float List::restCoordinate(int index) const {
    const engine::Vec2 p = layoutPosition(index);
    return direction_ == DIRECTION_H ? p.x : p.y;
}

void List::initItems(int from, int to) {
    // An empty range builds nothing, and a source that runs out early gives fewer items.
    if (to < from || !get_data_) return;
    const auto records = get_data_(from, to);
    for (size_t i = 0; i < records.size(); ++i) setItem(nullptr, records[i], static_cast<int>(i) + 1, false);
}

// Makes an item when none is passed, binds it, places it by its index and puts it at one end of
// items_. The caller picks the end that keeps items_ in index order.
void List::setItem(std::shared_ptr<ListItem> item, const std::any& record, int index, bool atHead) {
    if (!item) item = makeItem();
    if (!item) return;
    item->setData(record, index);
    if (auto v = item->view()) {
        setAxis(*v, restCoordinate(index));
        if (auto c = container_.lock()) c->addChild(v);
    }
    if (atHead)
        items_.insert(items_.begin(), std::move(item));
    else
        items_.push_back(std::move(item));
}

// Adds and drops at most one item at each end per call. Multiplying by s lets one comparison serve
// both axes: with hide_min at -100 a horizontal item at -120 is out, and with hide_min at 100 so
// is a vertical one at 120, as -120 < -100 in both cases.
void List::moveItem(float delta) {
    if (!shiftItems(delta) || items_.empty()) return;
    const float s = sgn();
    const int count = dataCount();
    const auto axis = [this](const std::shared_ptr<ListItem>& i) { return axisOf(*i->view()); };
    const float first = axis(items_.front());
    // Items beyond the edge stay while no more than max_display_ exist, so scrolling does not
    // shrink the list below its page.
    if (static_cast<int>(items_.size()) > max_display_ && s * first < s * hide_min) {
        dropItem(items_.front(), item_pool_on_);
        items_.erase(items_.begin());
        ++head_;
    }
    if (head_ > 1 && s * first > s * show_min) {
        // The index moves first because setItem binds and places the new item by it.
        --head_;
        setItem(nullptr, dataAt(head_), head_, true);
    }
    // The drop above can leave the list empty when max_display_ is 0; the old coordinate then
    // stands in.
    const float last = items_.empty() ? first : axis(items_.back());
    if (tail_ < count && s * last < s * show_max) {
        ++tail_;
        setItem(nullptr, dataAt(tail_), tail_, false);
    }
    if (static_cast<int>(items_.size()) > max_display_ && s * last > s * hide_max) {
        dropItem(items_.back(), item_pool_on_);
        items_.pop_back();
        --tail_;
    }
}

// Returns true when a spring back was started. The list settles at its start when the first item
// was pulled inwards past its rest, or whenever there is a single page.
bool List::onMoveEnd(bool) {
    if (items_.empty() || !items_.front()->view() || !items_.back()->view()) return false;
    const int count = dataCount();
    const float s = sgn();
    const bool h = direction_ == DIRECTION_H;
    bool snapped = false;
    if (head_ == 1 || pages_num == 1) {
        const float a = axisOf(*items_.front()->view());
        // With items 100 wide the first one rests at 50, so at 80 it springs back. Vertical
        // coordinates fall downwards: with a height of 80 the rest is -40, and -70 springs back.
        const float rest = h ? item_half_width_ : -item_half_height_;
        if (s * a > s * rest || pages_num == 1) {
            offset = 0;
            const float step = h ? item_width_ + gap_ : -(item_height_ + gap_);
            for (size_t i = 0; i < items_.size(); ++i)
                easeItem(items_[i], item_head + step * static_cast<float>(i), kSpringSeconds, true);
            snapped = true;
        }
    }
    // A list too short to fill the page is not pulled to the far end.
    if (tail_ == count && static_cast<int>(items_.size()) >= max_items_in_one_page_) {
        const float a = axisOf(*items_.back()->view());
        if (s * a < s * item_tail) {
            // Adds the distance still to travel: with item_tail at 450 and the last item at 400,
            // offset grows by 50.
            offset += item_tail - a;
            const float step = h ? -(item_width_ + gap_) : item_height_ + gap_;
            // Targets are counted back from the last item: with 100 wide items and a gap of 10
            // they are 450, 340, 230.
            for (size_t t = 0; t < items_.size(); ++t)
                easeItem(items_[items_.size() - 1 - t], item_tail + step * static_cast<float>(t), kSpringSeconds, true);
            snapped = true;
        }
    }
    return snapped;
}

bool List::onTouch(engine::TouchPhase event, float x, float y, bool cancelled) {
    if (destroyed_) return false;
    // The tap callback may release the last outside reference to the list.
    auto keep = shared_from_this();
    if (!moveEnabled) {
        if (event == engine::TouchPhase::Ended && !cancelled) onTap(x, y);
        return noSwallow;
    }
    const float a = direction_ == DIRECTION_H ? x : y;
    switch (event) {
        case engine::TouchPhase::Began:
            o_ = a;
            moved = false;
            stopGlide();
            return noSwallow;
        case engine::TouchPhase::Moved:
            diff = a - o_;
            offset += diff;
            moveItem(diff);
            o_ = a;
            // Judges the latest step only. Off Android, any move event makes the gesture a drag.
            moved = platform::Platform::isAndroid() ? std::fabs(diff) > kAndroidDragStep : true;
            return noSwallow;
        case engine::TouchPhase::Ended:
            if (moved) {
                if (inertial)
                    inertialMove();
                else
                    onMoveEnd();
            } else if (on_tap_) {
                // The press stopped any glide, perhaps with the list past an end, so a tap settles
                // it too. This runs before the callback, which may change the list.
                onMoveEnd();
                if (!cancelled) onTap(x, y);
            }
            return noSwallow;
    }
    return noSwallow;
}

void List::onTap(float x, float y) {
    if (!on_tap_) return;
    auto keep = shared_from_this();
    for (size_t s = 0; s < items_.size(); ++s) {
        // A copy, so the item survives a callback that refills the list. Returning after the first
        // hit also means items_ is not walked again once the callback has run.
        auto item = items_[s];
        auto v = item ? item->view() : nullptr;
        if (!v || !v->cascadeBoundingBox().containsPoint({x, y})) continue;
        on_tap_(*item, head_ + static_cast<int>(s), x, y);
        return;
    }
}

// Rebinds the standing items without making or moving any: with head_ at 4 and 6 items it asks for
// records 4 to 9.
void List::updateCurrentItems() {
    if (destroyed_ || items_.empty() || !get_data_) return;
    const auto records = get_data_(head_, head_ + static_cast<int>(items_.size()) - 1);
    for (size_t i = 0; i < records.size() && i < items_.size(); ++i)
        items_[i]->setData(records[i], head_ + static_cast<int>(i));
}

// Does nothing for an index that has no item now, or when the source returns no record for it.
void List::updateItemAt(int index) {
    if (index < head_ || index >= head_ + max_display_) return;
    const auto s = static_cast<size_t>(index - head_);
    if (s >= items_.size() || !get_data_) return;
    const auto r = get_data_(index, index);
    if (!r.empty()) items_[s]->setData(r.front(), index);
}

void List::setMaxDisplay(int n) {
    const int count = dataCount();
    // Capped by the data, and never negative: 5 asked with 3 records gives 3 and one page, while 4
    // with 10 records gives 4 and three pages. Standing items are left as they are.
    max_display_ = std::max(0, std::min(n, count));
    pages_num = max_display_ > 0 ? ceilDiv(count, max_display_) : 0;
}

}  // namespace components
