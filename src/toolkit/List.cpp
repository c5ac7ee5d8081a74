#include "toolkit/List.h"

#include "engine/Action.h"
#include "engine/ClippingNode.h"
#include "engine/Director.h"
#include "platform/Log.h"
#include "platform/Platform.h"
#include "toolkit/ItemPool.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kAndroidDragStep = 5;  // on Android a move step must exceed this to count as a drag
constexpr float kGlideClamp = 30;
constexpr double kGlideInterval = 0.01;
constexpr double kGlideDecay = 0.95;
constexpr double kSnapSeconds = 0.5;
constexpr double kEnterSeconds = 0.6;

// The lists made, for ofContainer; those that went are dropped as the next one is made.
std::vector<std::weak_ptr<List>>& madeLists() {
    static std::vector<std::weak_ptr<List>> lists;
    return lists;
}

}  // namespace

const List* List::ofContainer(const engine::Node* container) {
    if (!container) return nullptr;
    // The latest first: a screen that built a new list in the node shows that one.
    const auto& made = madeLists();
    for (auto it = made.rbegin(); it != made.rend(); ++it)
        if (auto list = it->lock(); list && !list->destroyed_ && list->containerNode() == container) return list.get();
    return nullptr;
}

std::shared_ptr<List> List::create(const Options& options) {
    std::shared_ptr<List> list(new List());
    if (!list->construct(options, true)) return nullptr;
    return list;
}

List::List() = default;
List::~List() { stopGlide(); }

bool List::construct(const Options& o, bool isBase) {
    auto fail = [](const char* why) {
        platform::Log::write(why);
        return false;
    };
    if (!o.container) return fail("MUST HAVE a container");
    if (!o.container->parent()) return fail("container's parent is nil");
    if (!o.create_item_func) return fail("MUST HAVE a function to create item");
    if (!o.get_data) return fail("MUST HAVE a function to get data by index");
    if (!o.get_data_count) return fail("MUST HAVE a function to get data's count");

    engine::Node* container = o.container;
    engine::Node* parent = container->parent();
    container_ = container->shared_from_this();
    parent_ = parent->shared_from_this();
    updateBoundingBox_();

    direction_ = o.direction == DIRECTION_V ? DIRECTION_V : DIRECTION_H;
    inertial = o.inertial;
    noSwallow = o.noSwallow.value_or(true);
    cowCount = std::max(1, o.cowCount);
    gap_ = o.gap;
    create_item_func_ = o.create_item_func;
    item_pool_on_ = o.item_pool_on;
    if (item_pool_on_) itemPool_ = std::make_unique<ItemPool>(create_item_func_);
    get_data_ = o.get_data;
    get_data_count_ = o.get_data_count;

    const engine::Size region = parent->boundingBox().size;
    parent_width_ = region.width;
    parent_height_ = region.height;
    parent_half_width_ = region.width / 2;
    parent_half_height_ = region.height / 2;

    // The probe measures the item size; it never joins the container or the pool.
    engine::Size probeSize;
    if (auto probe = makeItem()) {
        if (auto v = probe->view()) probeSize = v->cascadeBoundingBox().size;
        setItemWidth(o.item_width.value_or(probeSize.width));
        setItemHeight(o.item_height.value_or(probeSize.height));
        probe->destory();
    } else {
        setItemWidth(o.item_width.value_or(0));
        setItemHeight(o.item_height.value_or(0));
    }
    const float W = parent_width_, H = parent_height_, iw = item_width_, ih = item_height_, g = gap_;
    if (direction_ == DIRECTION_H) {
        item_head = iw / 2;
        item_tail = W - iw / 2;
    } else {
        item_head = -ih / 2;
        item_tail = -H + ih / 2;
    }

    int page = 1;
    if (o.max_display) {
        page = *o.max_display;
    } else {
        const float pitch = direction_ == DIRECTION_H ? iw + g : ih + g;
        const float extent = direction_ == DIRECTION_H ? W : H;
        page = pitch > 0 ? static_cast<int>(std::ceil(extent / pitch)) : 1;
    }
    page = std::max(0, page);
    const int count = dataCount();
    pages_num = page > 0 ? ceilDiv(count, page) : 0;
    max_items_in_one_page_ = page;
    max_display_ = std::min(page, count);

    on_tap_ = o.onTap;
    bottom_event_ = o.bottomEvent;
    if (direction_ == DIRECTION_H) {
        show_min = iw / 2;
        show_max = W - iw / 2 - g;
        hide_min = -(iw / 2 + g) * 2;
        hide_max = W + iw + g;
    } else {
        show_min = -ih / 2;
        show_max = -H + ih / 2 + g;
        hide_min = (ih / 2 + g) * 2;
        hide_max = -(H + ih + g);
    }
    play_after_create = !o.donot_play;
    offset = 0;
    diff = 0;

    if (isBase) container->setPosition(direction_ == DIRECTION_H ? engine::Vec2{-W / 2, 0} : engine::Vec2{0, H / 2});

    items_.clear();
    head_ = 1;
    tail_ = max_display_;
    initItems(1, max_display_);
    if (fills_region_) fillRest();
    if (play_after_create) playEnter();
    setEnabled(true);

    auto& made = madeLists();
    made.erase(std::remove_if(made.begin(), made.end(), [](const std::weak_ptr<List>& l) { return l.expired(); }),
               made.end());
    made.push_back(weak_from_this());

    // The list ends with its container: a screen that closes takes no list callback with it.
    std::weak_ptr<List> weak = weak_from_this();
    container->setOnRemoved([weak](engine::Node&) {
        if (auto self = weak.lock()) self->destory();
    });
    return true;
}

bool List::containerEmptied() const {
    auto c = container_.lock();
    if (!c) return true;
    for (const auto& item : items_) {
        if (!item) continue;
        auto v = item->view();
        return !v || v->parent() != c.get();
    }
    return false;
}

int List::dataCount() const { return get_data_count_ ? std::max(0, get_data_count_()) : 0; }

std::any List::dataAt(int index) const {
    if (!get_data_) return {};
    auto r = get_data_(index, index);
    return r.empty() ? std::any{} : r.front();
}

std::shared_ptr<ListItem> List::makeItem() {
    if (item_pool_on_ && itemPool_) return itemPool_->poll();
    return create_item_func_ ? create_item_func_() : nullptr;
}

float List::axisOf(const engine::Node& view) const {
    return direction_ == DIRECTION_H ? view.position().x : view.position().y;
}

void List::setAxis(engine::Node& view, float a) const {
    if (direction_ == DIRECTION_H)
        view.setPositionX(a);
    else
        view.setPositionY(a);
}

void List::stopGlide() {
    if (inertial_scheduler && engine::Director::alive())
        engine::Director::instance().scheduler().unschedule(inertial_scheduler);
    inertial_scheduler = 0;
}

void List::updateBoundingBox_() {
    auto parent = parent_.lock();
    if (!parent) return;
    engine::Rect region{{0, 0}, parent->contentSize()};
    if (auto* clip = dynamic_cast<engine::ClippingNode*>(parent.get())) region = clip->clippingRegion();
    boundingBox_ = {parent->convertToWorldSpace(region.origin), region.size};
}

// --- configuration -------------------------------------------------------------------------------

void List::setEnabled(bool on) {
    auto c = container_.lock();
    if (!c) return;
    if (on) {
        std::weak_ptr<List> weak = weak_from_this();
        c->setTouchHandler([weak](engine::Node&, const engine::Touch& t) {
            auto self = weak.lock();
            if (!self || self->destroyed_) return false;
            // A touch that a widget of a row took is the list's only as a drag: the tap is the
            // widget's.
            return self->onTouch(t.phase, t.location.x, t.location.y, t.cancelled || t.forDrag);
        });
        // A claimed touch still reaches the widgets under the list when the list does not swallow.
        c->setTouchSwallowEnabled(!noSwallow);
    }
    c->setTouchEnabled(on);
    showDragAxis();
}

void List::setMoveEnabled(bool on) {
    moveEnabled = on;
    showDragAxis();
}

// The engine hands the list a drag begun on a widget of its rows, and takes the touch from that
// widget, only while the list scrolls.
void List::showDragAxis() {
    if (auto c = container_.lock())
        c->setDragAxis(!moveEnabled ? engine::DragAxis::None
                       : direction_ == DIRECTION_H ? engine::DragAxis::Horizontal
                                                   : engine::DragAxis::Vertical);
}

void List::setMaxDisplay(int n) {
    const int v = std::max(0, std::min(n, dataCount()));
    max_display_ = v;
    max_items_in_one_page_ = v;
    recomputePages();
}

void List::recomputePages() { pages_num = max_display_ > 0 ? ceilDiv(dataCount(), max_display_) : 0; }

void List::destory() {
    if (destroyed_) return;
    destroyed_ = true;
    stopGlide();
    if (itemPool_) {
        itemPool_->destory();
        itemPool_.reset();
    }
    if (auto c = container_.lock()) c->setTouchEnabled(false);
}

// --- building ------------------------------------------------------------------------------------

engine::Vec2 List::layoutPosition(int i) const {
    const int m = cowCount;
    const float iw = item_width_, ih = item_height_, g = gap_;
    const int line = (i - 1) / m + 1;
    const int across = (i - 1) % m + 1;
    if (direction_ == DIRECTION_H)
        return {iw / 2 + (iw + g) * static_cast<float>(line - 1) + offset, -(ih + g) * static_cast<float>(across - 1)};
    return {-parent_width_ / 2 + iw / 2 + (iw + g) * static_cast<float>(across - 1),
            -ih / 2 - (ih + g) * static_cast<float>(line - 1) + offset};
}

void List::initItems(int from, int to) {
    if (to < from || !get_data_) return;
    const int n = static_cast<int>(get_data_(from, to).size());
    for (int k = from; k < from + n; k += cowCount) setItem(k, false);
}

void List::intItemWithNumber(int from, std::optional<int> to) {
    tail_ = to.value_or(max_display_);
    initItems(from, tail_);
}

void List::setItem(int index, bool atHead) {
    auto container = container_.lock();
    const int count = dataCount();
    int p = 0;
    for (int k = index; k < index + cowCount; ++k) {
        if (k < 1) continue;
        std::shared_ptr<ListItem> item;
        if (k <= count) item = makeItem();
        if (item) {
            item->setData(dataAt(k), k);
            if (auto v = item->view()) {
                v->setPosition(layoutPosition(k));
                if (container) container->addChild(v);
            }
            if (atHead)
                items_.insert(items_.begin() + p++, std::move(item));
            else
                items_.push_back(std::move(item));
        } else if (atHead) {
            items_.insert(items_.begin(), nullptr);
        } else {
            items_.push_back(nullptr);
        }
        tail_ = head_ + static_cast<int>(items_.size()) - 1;
    }
}

void List::dropItem(const std::shared_ptr<ListItem>& item, bool toPool) {
    if (!item) return;
    auto v = item->view();
    if (toPool && itemPool_) {
        if (v) v->stopAllActions();
        item->move_to.reset();
        itemPool_->push(item);
    }
    if (v) v->removeFromParent(true);
}

void List::dropHead() {
    const auto n = std::min<size_t>(static_cast<size_t>(cowCount), items_.size());
    for (size_t i = 0; i < n; ++i) dropItem(items_[i], item_pool_on_);
    items_.erase(items_.begin(), items_.begin() + static_cast<std::ptrdiff_t>(n));
}

void List::dropTail() {
    const auto n = std::min<size_t>(static_cast<size_t>(cowCount), items_.size());
    for (size_t i = items_.size() - n; i < items_.size(); ++i) dropItem(items_[i], item_pool_on_);
    items_.resize(items_.size() - n);
}

// --- movement ------------------------------------------------------------------------------------

bool List::shiftItems(float delta) {
    for (auto& item : items_) {
        if (!item) continue;
        auto v = item->view();
        if (!v) return false;
        if (item->move_to) {
            v->stopAllActions();
            setAxis(*v, *item->move_to + delta);
            item->move_to.reset();
        } else {
            setAxis(*v, axisOf(*v) + delta);
        }
    }
    return true;
}

void List::moveItem(float delta) {
    if (!shiftItems(delta)) return;
    if (items_.empty() || !items_.front() || !items_.front()->view()) return;
    const float s = sgn();
    const int count = dataCount();
    const float a = axisOf(*items_.front()->view());

    if (static_cast<int>(items_.size()) > max_display_ && s * a < s * hide_min) {
        dropHead();
        head_ += cowCount;
        tail_ = head_ + static_cast<int>(items_.size()) - 1;
    }
    if (head_ > 1 && s * a > s * show_min) {
        head_ -= cowCount;
        setItem(head_, true);
    }
    float last = a;
    if (!items_.empty() && items_.back() && items_.back()->view()) {
        last = axisOf(*items_.back()->view());
        if (tail_ < count && s * last < s * show_max) setItem(tail_ + 1, false);
    }
    if (static_cast<int>(items_.size()) > max_display_ && s * last > s * hide_max) {
        dropTail();
        tail_ = head_ + static_cast<int>(items_.size()) - 1;
    }
}

void List::easeItem(const std::shared_ptr<ListItem>& item, float target, double seconds, bool elastic) {
    auto v = item->view();
    if (!v) return;
    item->move_to = target;
    v->stopAllActions();
    engine::Vec2 to = v->position();
    (direction_ == DIRECTION_H ? to.x : to.y) = target;
    std::weak_ptr<ListItem> weak = item;
    auto move = engine::MoveTo::create(seconds, to);
    engine::FiniteActionPtr eased = elastic ? engine::FiniteActionPtr(engine::EaseElasticOut::create(move))
                                            : engine::FiniteActionPtr(engine::EaseBackOut::create(move));
    v->runAction(engine::Sequence::create(eased,
                                          engine::CallFunc::create([weak] {
                                              if (auto i = weak.lock()) i->move_to.reset();
                                          })));
}

// One page of rows each shorter than the region along the axis: the list always comes to rest at an
// end. (Measured along the scroll axis: a horizontal row of cards taller than its region is still a
// row that fits its page.)
bool List::restsAtAnEnd() const {
    const float item = direction_ == DIRECTION_H ? item_width_ : item_height_;
    const float region = direction_ == DIRECTION_H ? parent_width_ : parent_height_;
    return pages_num == 1 && item < region;
}

// The snap to the start rests data index 1 at the start, also when the lines before the first slot's
// were dropped by a drag past the end: the slots go to their own lines' rests and the lines before
// them are built (fillRest), not the first slot's line moved to the start.
bool List::moveUp(bool always) {
    if (items_.empty()) return false;
    const auto& first = items_.front();
    if (!first || !first->view()) {
        platform::Log::write("list nil");
        return false;
    }
    const float a = axisOf(*first->view());
    const float step = direction_ == DIRECTION_H ? item_width_ + gap_ : -(item_height_ + gap_);
    const int before = (head_ - 1) / cowCount;  // whole lines before the first slot's
    const float rest = item_head + step * static_cast<float>(before);
    if (!(always || sgn() * a > sgn() * rest || restsAtAnEnd())) return false;
    offset = 0;
    for (size_t s = 1; s <= items_.size(); ++s)
        if (items_[s - 1])
            easeItem(items_[s - 1],
                     item_head + step * static_cast<float>(before + ceilDiv(static_cast<int>(s), cowCount) - 1), kSnapSeconds);
    fillRest();
    return true;
}

// Likewise the snap to the end rests the data's last line at the end, the lines after the last slot's
// standing beyond it until fillRest builds them.
bool List::moveDown() {
    const size_t n = items_.size();
    ListItem* last = nullptr;
    for (size_t t = 1; t <= std::min<size_t>(n, static_cast<size_t>(cowCount)) && !last; ++t)
        if (items_[n - t] && items_[n - t]->view()) last = items_[n - t].get();
    if (!last) return false;
    const float a = axisOf(*last->view());
    const float step = direction_ == DIRECTION_H ? -(item_width_ + gap_) : item_height_ + gap_;
    const int after = std::max(0, ceilDiv(dataCount(), cowCount) - ceilDiv(tail_, cowCount));  // lines after the last slot's
    const float rest = item_tail + step * static_cast<float>(after);
    if (!(sgn() * a < sgn() * rest || restsAtAnEnd())) return false;
    offset += rest - a;
    for (size_t t = 1; t <= n; ++t)
        if (items_[n - t])
            easeItem(items_[n - t],
                     item_tail + step * static_cast<float>(after + ceilDiv(static_cast<int>(t), cowCount) - 1), kSnapSeconds);
    fillRest();
    if (bottom_event_) {
        auto keep = shared_from_this();
        bottom_event_();
    }
    return true;
}

// The lines a list shows at rest where none stand yet. A page (max_display) shorter than the
// region builds only part of it when the list is made or reset; a drag past one end drops lines at
// the other (they scroll out there), and the snap back moves the rows without a scroll step, so it
// builds none; a refresh whose rows end short of the region leaves room for lines of the data.
// Without these the list would rest with an empty strip, rows behind it, until the next drag. The
// new lines stand a line's pitch from their neighbours and ease with them when they are easing (a
// snap's targets are set first).
void List::fillRest() {
    if (destroyed_ || items_.empty()) return;
    const float s = sgn();
    const float pitch = (direction_ == DIRECTION_H ? item_width_ : item_height_) + gap_;
    if (pitch <= 0) return;
    // Where the end line stands now and where it comes to rest, when it is an item with a view.
    struct End {
        float now, rest;
        bool easing;
    };
    auto endOf = [this](const std::shared_ptr<ListItem>& item) -> std::optional<End> {
        auto v = item ? item->view() : nullptr;
        if (!v) return std::nullopt;
        const float now = axisOf(*v);
        return End{now, item->move_to.value_or(now), item->move_to.has_value()};
    };
    // Before the first line lies -s × pitch along the axis, after the last +s × pitch.
    while (head_ > 1) {
        const auto first = endOf(items_.front());
        if (!first || !(s * first->rest > s * show_min)) break;
        addRestLine(true, first->now - s * pitch, first->easing ? std::optional<float>(first->rest - s * pitch) : std::nullopt);
    }
    while (tail_ < dataCount()) {
        const auto last = endOf(items_.back());
        if (!last || !(s * last->rest < s * show_max)) break;
        addRestLine(false, last->now + s * pitch, last->easing ? std::optional<float>(last->rest + s * pitch) : std::nullopt);
    }
}

void List::addRestLine(bool atHead, float now, std::optional<float> target) {
    const size_t before = items_.size();
    if (atHead) {
        head_ -= cowCount;
        setItem(head_, true);
    } else {
        setItem(tail_ + 1, false);
    }
    const size_t made = items_.size() - before;
    for (size_t i = 0; i < made; ++i) {
        const auto& item = items_[atHead ? i : before + i];
        if (!item || !item->view()) continue;
        setAxis(*item->view(), now);
        if (target) easeItem(item, *target, kSnapSeconds);
    }
}

bool List::onMoveEnd(bool force) {
    const int count = dataCount();
    // Whole lines with the gaps between them: rows that fit only without their gaps (twelve of 20
    // with gaps of 5 in 244), or only as a fraction of their last line (eight cells of 140 three
    // across in 397), would be taken for a short list, which never rests at its end, and the foot of
    // its last line would never be seen.
    const int lines = ceilDiv(count, cowCount);
    const float gaps = gap_ * static_cast<float>(std::max(0, lines - 1));
    const bool shorter = direction_ == DIRECTION_H ? parent_width_ > static_cast<float>(lines) * item_width_ + gaps
                                                   : parent_height_ > static_cast<float>(lines) * item_height_ + gaps;
    // Content shorter than its region belongs at its start, wherever it was dragged.
    if (shorter) return moveUp(true);
    if (pages_num <= 1) {
        if (direction_ == DIRECTION_H) return diff <= 0 ? moveDown() : moveUp();
        return diff <= 0 ? moveUp() : moveDown();
    }
    if (head_ <= 1) return moveUp();
    if (tail_ + cowCount >= count && (force || static_cast<int>(items_.size()) >= max_items_in_one_page_))
        return moveDown();
    return false;
}

bool List::onTouch(engine::TouchPhase event, float x, float y, bool cancelled) {
    if (destroyed_) return false;
    auto keep = shared_from_this();
    if (containerEmptied()) {
        destory();
        return false;
    }
    const float a = direction_ == DIRECTION_H ? x : y;
    if (!moveEnabled) {
        if (event == engine::TouchPhase::Ended && !cancelled) onTap(x, y);
        return noSwallow;
    }
    updateBoundingBox_();
    switch (event) {
        case engine::TouchPhase::Began:
            diff = 0;
            o_ = start_ = a;
            if (!boundingBox_.containsPoint({x, y})) return false;
            moved = false;
            stopGlide();
            return noSwallow;
        case engine::TouchPhase::Moved:
            if (a - o_ != 0) {
                diff = a - o_;
                offset += diff;
                moveItem(diff);
            }
            o_ = a;
            if (diff != 0) moved = platform::Platform::isAndroid() ? std::fabs(diff) > kAndroidDragStep : true;
            return noSwallow;
        case engine::TouchPhase::Ended:
            if (moved) {
                if (inertial)
                    inertialMove();
                else
                    onMoveEnd();
            } else if (on_tap_ && !cancelled && std::fabs(start_ - o_) < engine::kDragDistance) {
                onMoveEnd();
                onTap(x, y);
            } else {
                onMoveEnd();
            }
            return noSwallow;
    }
    return noSwallow;
}

void List::inertialMove() {
    if (inertial_scheduler || destroyed_) return;
    diff = std::clamp(diff, -kGlideClamp, kGlideClamp);
    std::weak_ptr<List> weak = weak_from_this();
    inertial_scheduler = engine::Director::instance().scheduler().schedule(
        [weak](double) {
            auto self = weak.lock();
            if (!self) return;
            if (self->destroyed_ || self->containerEmptied()) {
                self->destory();
                return;
            }
            if (self->onMoveEnd(false) || std::fabs(self->diff) < 1) {
                self->stopGlide();
                return;
            }
            self->offset += self->diff;
            self->moveItem(self->diff);
            self->diff = static_cast<float>(self->diff * kGlideDecay);
        },
        kGlideInterval);
}

void List::onTap(float x, float y) {
    if (!on_tap_ || !boundingBox_.containsPoint({x, y})) return;
    auto keep = shared_from_this();
    for (size_t s = 1; s <= items_.size(); ++s) {
        auto item = items_[s - 1];
        if (!item) continue;
        auto v = item->view();
        if (!v || !v->cascadeBoundingBox().containsPoint({x, y})) continue;
        platform::Log::writef("head = {}, i = {}", head_, s);
        on_tap_(*item, head_ + static_cast<int>(s) - 1, x, y);
        return;
    }
}

void List::playEnter() {
    auto c = container_.lock();
    if (!c) return;
    c->stopAllActions();
    const float W = parent_width_, H = parent_height_;
    engine::Vec2 from = direction_ == DIRECTION_H ? engine::Vec2{W / 2, 0} : engine::Vec2{0, -H / 2};
    engine::Vec2 to = direction_ == DIRECTION_H ? engine::Vec2{-W / 2, 0} : engine::Vec2{0, H / 2};
    c->setPosition(from);
    c->runAction(engine::EaseBackOut::create(engine::MoveTo::create(kEnterSeconds, to)));
}

void List::moveBy(int n) {
    for (int i = 0; i < n; ++i) {
        const float step = direction_ == DIRECTION_H ? -(item_width_ + gap_) : -(item_height_ + gap_);
        offset += step;
        moveItem(step);
        onMoveEnd();
    }
}

// --- refreshing ----------------------------------------------------------------------------------

void List::rebind(const std::vector<std::any>& records) {
    auto container = container_.lock();
    const size_t bound = std::min(records.size(), items_.size());
    for (size_t s = 0; s < bound; ++s) {
        const int index = head_ + static_cast<int>(s);
        if (items_[s]) {
            items_[s]->setData(records[s], index);
            continue;
        }
        // The data grew into a placeholder: the slot gets its item at once.
        auto item = makeItem();
        if (!item) continue;
        item->setData(records[s], index);
        if (auto v = item->view()) {
            v->setPosition(layoutPosition(index));
            if (container) container->addChild(v);
        }
        items_[s] = std::move(item);
    }
    while (items_.size() > records.size()) {
        dropItem(items_.back(), false);
        items_.pop_back();
    }
}

void List::completeLine() {
    while (items_.size() % static_cast<size_t>(cowCount) != 0) items_.push_back(nullptr);
    tail_ = head_ + static_cast<int>(items_.size()) - 1;
}

void List::updateCurrentItems() {
    if (destroyed_) return;
    const int n = static_cast<int>(items_.size());
    rebind(n > 0 && get_data_ ? get_data_(head_, head_ + n - 1) : std::vector<std::any>{});
    recomputePages();
    if (items_.empty()) {
        reset();
        return;
    }
    completeLine();
    onMoveEnd(true);
    fillRest();
}

void List::updateItemsByRange(int head, bool scroll) {
    if (destroyed_) return;
    head = std::max(1, head);
    const int old = head_;
    head_ = head;
    tail_ = head + max_display_ - 1;
    // The re-bound items stay where they are; the offset follows their new indexes.
    offset += (item_height_ + gap_) * static_cast<float>(head - old);
    rebind(get_data_ && tail_ >= head_ ? get_data_(head_, tail_) : std::vector<std::any>{});
    recomputePages();
    if (items_.empty()) {
        reset();
        return;
    }
    completeLine();
    if (scroll) {
        onTouch(engine::TouchPhase::Began, 0, 0);
        const float d = (item_height_ + gap_) * static_cast<float>(max_display_) - parent_height_;
        for (int k = 1; static_cast<float>(k) <= d; ++k) onTouch(engine::TouchPhase::Moved, 0, static_cast<float>(k));
        onTouch(engine::TouchPhase::Ended, 0, 0);
    }
    onMoveEnd(true);
}

void List::updateCurrentItemsData() {
    if (!get_data_ || max_display_ <= 0) return;
    const auto records = get_data_(head_, head_ + max_display_ - 1);
    for (size_t j = 0; j < records.size() && j < items_.size(); ++j)
        if (items_[j]) items_[j]->update(records[j]);
}

// Any built row: the lines a region shows past the page (fillRest) are redrawn too, so a row in view
// never keeps a record the data no longer holds.
void List::updateItemAt(int index) {
    if (index < head_) return;
    const auto s = static_cast<size_t>(index - head_);
    if (s >= items_.size() || !items_[s] || !get_data_) return;
    const auto r = get_data_(index, index);
    if (r.empty()) return;
    items_[s]->setData(r.front(), index);
}

ListItem* List::getItemAt(int index) const {
    if (index < head_ || index >= head_ + max_display_) return nullptr;
    const auto s = static_cast<size_t>(index - head_);
    return s < items_.size() ? items_[s].get() : nullptr;
}

void List::reset() {
    if (destroyed_) return;
    if (item_pool_on_ && itemPool_)
        for (auto& item : items_) {
            if (!item) continue;
            if (auto v = item->view()) v->stopAllActions();
            item->move_to.reset();
            itemPool_->push(item);
        }
    stopGlide();
    if (auto c = container_.lock()) c->removeAllChildren(true);
    items_.clear();
    const int count = dataCount();
    int shown = std::min(max_items_in_one_page_, count);
    if (shown % cowCount != 0) shown += cowCount - shown % cowCount;
    max_display_ = shown;
    pages_num = shown > 0 ? ceilDiv(count, shown) : 0;
    head_ = 1;
    tail_ = shown;
    offset = 0;
    initItems(1, shown);
    if (fills_region_) fillRest();
    if (play_after_create) playEnter();
}

std::vector<List::DisplayItem> List::getDisplayItems() const {
    std::vector<DisplayItem> out;
    out.reserve(items_.size());
    for (size_t s = 0; s < items_.size(); ++s) out.push_back({items_[s].get(), head_ + static_cast<int>(s)});
    return out;
}

void List::runFuncDisplayItems(const std::function<void(ListItem*, int)>& f) const {
    if (!f) {
        platform::Log::write("NEED a function");
        return;
    }
    for (const auto& d : getDisplayItems()) f(d.item, d.index);
}

float List::isOnBottom() const {
    const ListItem* last = nullptr;
    for (auto it = items_.rbegin(); it != items_.rend() && !last; ++it) last = it->get();
    if (!last || last->getIndex() != dataCount()) return -1;
    auto v = const_cast<ListItem*>(last)->view();
    if (!v) return -1;
    const float d = -(v->position().y + parent_height_ - item_half_height_);
    return d < item_half_height_ ? d : -1;
}

std::optional<engine::Vec2> List::getItemWorldPointByIndex(int index, float dx, float dy) const {
    auto* item = getItemAt(index);
    if (!item) return std::nullopt;
    auto v = item->view();
    if (!v) return std::nullopt;
    return v->boundingBox().origin + engine::Vec2{dx, dy};
}

void List::scrollBy(float d) {
    const bool h = direction_ == DIRECTION_H;
    onTouch(engine::TouchPhase::Began, 0, 0);
    if (d <= 0) {
        onTouch(engine::TouchPhase::Moved, 0, 0);
    } else {
        for (int k = 1; static_cast<float>(k) <= d; ++k)
            onTouch(engine::TouchPhase::Moved, h ? -static_cast<float>(k) : 0, h ? 0 : static_cast<float>(k));
    }
    onTouch(engine::TouchPhase::Ended, h ? -d : 0, h ? 0 : d);
}

void List::rollListByindex(int index) {
    auto c = container_.lock();
    const bool h = direction_ == DIRECTION_H;
    const float pitch = (h ? item_width_ : item_height_) + gap_;
    const float length = c ? (h ? c->contentSize().width : c->contentSize().height) : 0;
    scrollBy(static_cast<float>(ceilDiv(std::max(0, index), cowCount)) * pitch - length);
}

void List::rollListByindexForHead(int index) {
    const float pitch = (direction_ == DIRECTION_H ? item_width_ : item_height_) + gap_;
    scrollBy(static_cast<float>(ceilDiv(std::max(0, index), cowCount)) * pitch);
}

void List::scrollLineToFarEdge(int index) {
    const int count = dataCount();
    if (destroyed_ || items_.empty() || count <= 0) return;
    const bool h = direction_ == DIRECTION_H;
    const float pitch = (h ? item_width_ : item_height_) + gap_;
    const float extent = h ? parent_width_ : parent_height_;
    const float line = static_cast<float>(ceilDiv(std::clamp(index, 1, count), cowCount));
    // From the start rest (offset 0) the line's far side lies line × pitch − gap along the axis;
    // the content moves toward negative x (horizontal) or positive y (vertical).
    const float travel = std::max(0.f, line * pitch - gap_ - extent);
    const float target = h ? -travel : travel;
    stopGlide();
    diff = 0;
    if (pitch <= 0) return;
    // Steps of at most a line, so that each step's recycling keeps up with it.
    const float way = target - offset;
    const float lineStep = std::copysign(pitch, way);
    const int steps = static_cast<int>(std::ceil(std::fabs(way) / pitch));
    for (int k = 1; k <= steps; ++k) {
        const float step = k < steps ? lineStep : way - lineStep * static_cast<float>(steps - 1);
        offset += step;
        moveItem(step);
    }
}
