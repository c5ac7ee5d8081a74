/*
 * Shows one page at a time and turns between cached pages with paired slide and fade actions. A
 * touch drags the page on show; on release, onTouch either hands a new index to goto_ or springs
 * the page back through rePositionItem. goto_ clamps the index, asks onPageChange, then runs
 * playExit on the old page before playEnter, which replaces currentDisplayItem. A ListPage counts
 * as active only once its entry slide has ended or rePositionItem has cut that slide short.
 */
#include "toolkit/ListNano.h"

#include "engine/Action.h"
#include "platform/Log.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kFollowSlop = 15;  // a drag up to this far leaves the page in place
constexpr float kFlickStep = 20;   // a last step beyond this turns the page

ListPage* asPage(ListItem* item) { return dynamic_cast<ListPage*>(item); }

}  // namespace

std::shared_ptr<ListNano> ListNano::create(const Options& options) {
    std::shared_ptr<ListNano> pager(new ListNano());
    // The copy keeps only the base list's options, so the pager's own callbacks are carried over
    // one by one below.
    List::Options base = options;
    base.max_display = 1;
    base.donot_play = true;
    pager->onActive = options.onActive;
    pager->containerEvtHandler = options.containerEventHandler;
    pager->onPageChange = options.onPageChange;
    pager->fills_region_ = false;  // one page at a time
    if (!pager->construct(base, false)) return nullptr;
    // Comes after construct because the slide needs the list's data functions and item size, and
    // because shared_from_this needs an owning shared_ptr.
    pager->playEnter(options.defaultIndex, 1);
    return pager;
}

// Binds on every call, cached or new, so a page shown again gets the current record. An index past
// the end falls back to the last page: 9 with 5 pages gives 5. With no data, or an index below 1,
// the result is null.
ListItem* ListNano::setItem(int index) {
    const int count = dataCount();
    const int k = std::min(index, count);
    if (k < 1) return nullptr;
    auto& page = pages_[k];
    if (!page) page = create_item_func_ ? create_item_func_() : nullptr;
    if (!page) {
        // The lookup above has already inserted an empty entry; removing it keeps null pages out
        // of the cache.
        pages_.erase(k);
        return nullptr;
    }
    if (auto* p = asPage(page.get()))
        p->setData(dataAt(k), k, count);
    else
        page->setData(dataAt(k), k);
    return page.get();
}

void ListNano::goto_(int index) {
    if (destroyed_) return;
    const int count = dataCount();
    // The inner max keeps the upper bound at 1 or more when there is no data, since clamp needs
    // ordered bounds. A swipe back from page 1 asks for 0, becomes 1, and so ends in the spring
    // back below.
    index = std::clamp(index, 1, std::max(1, count));
    if (index == currentDisplayIndex) {
        rePositionItem();
        return;
    }
    const int dir = index > currentDisplayIndex ? 1 : -1;
    if (onPageChange && !onPageChange(index, dir)) {
        rePositionItem();
        return;
    }
    // Must run before playEnter, which overwrites currentDisplayItem.
    if (currentDisplayItem) playExit(currentDisplayItem, dir);
    playEnter(index, dir);
}

void ListNano::activate(const std::shared_ptr<ListItem>& page, int index) {
    // Cleared before the callback, so that a later rePositionItem does not activate the same page
    // again.
    if (auto* p = asPage(page.get())) p->unActive = false;
    if (onActive) onActive(*page, dataAt(index), index, dataCount());
}

void ListNano::playEnter(int index, int dir) {
    ListItem* raw = setItem(index);
    if (!raw) return;
    // Repeats the clamping of setItem to find the key the page was cached under.
    const int k = std::min(index, dataCount());
    std::shared_ptr<ListItem> page = pages_[k];
    auto v = page->view();
    if (!v) return;
    // A cached page may still be sliding out. Stopping its actions also cancels the callback that
    // would take its view off the container.
    v->stopAllActions();
    v->setPosition(onAxis(length() * static_cast<float>(dir)));
    v->runAction(engine::FadeTo::create(0.3, 255));
    if (auto* p = asPage(raw)) p->unActive = true;
    // The action is held by the page's view, so strong references here would keep the page alive
    // through itself, and the pager with it.
    std::weak_ptr<ListNano> weak = std::static_pointer_cast<ListNano>(shared_from_this());
    std::weak_ptr<ListItem> weakPage = page;
    v->runAction(engine::Sequence::create(engine::EaseSineOut::create(engine::MoveTo::create(0.35, {0, 0})),
                                          engine::CallFunc::create([weak, weakPage, k] {
                                              auto self = weak.lock();
                                              auto pg = weakPage.lock();
                                              if (self && pg && !self->destroyed_) self->activate(pg, k);
                                          })));
    // A page caught while leaving still has its parent and must not be added twice.
    if (!v->parent())
        if (auto c = container_.lock()) c->addChild(v);
    // Set as the slide starts, not when it ends, so a swipe made meanwhile counts from the new
    // page.
    currentDisplayItem = page;
    currentDisplayIndex = k;
}

// Sends the page opposite to the side the new one comes from. With a length of 600 and dir 1, the
// new page starts at 600 and this one goes to -720. The page stays in the cache; only its view
// leaves the container.
void ListNano::playExit(const std::shared_ptr<ListItem>& page, int dir) {
    auto v = page->view();
    if (!v) return;
    v->stopAllActions();
    v->runAction(engine::FadeTo::create(0.3, 0));
    if (auto* p = asPage(page.get())) p->unActive.reset();
    std::weak_ptr<ListItem> weakPage = page;
    std::weak_ptr<engine::Node> weakContainer = container_;
    v->runAction(engine::Sequence::create(
        engine::EaseSineOut::create(engine::MoveTo::create(0.3, onAxis(-length() * static_cast<float>(dir) * 1.2f))),
        engine::CallFunc::create([weakPage, weakContainer] {
            auto pg = weakPage.lock();
            if (!pg) return;
            if (auto* p = asPage(pg.get())) p->destroy();
            auto view = pg->view();
            auto c = weakContainer.lock();
            if (view && c && view->parent() == c.get()) view->removeFromParent(true);
        })));
}

void ListNano::rePositionItem() {
    if (!currentDisplayItem) return;
    auto v = currentDisplayItem->view();
    if (!v) return;
    v->stopAllActions();
    v->runAction(engine::FadeTo::create(0.2, 255));
    v->runAction(engine::EaseSineOut::create(engine::MoveTo::create(0.25, {0, 0})));
    auto* p = asPage(currentDisplayItem.get());
    // stopAllActions has dropped the callback that ends an entry slide, so a page still entering
    // is activated here instead.
    if (p && p->unActive.value_or(false)) activate(currentDisplayItem, currentDisplayIndex);
}

bool ListNano::onTouch(engine::TouchPhase event, float x, float y, bool cancelled) {
    if (destroyed_) return false;
    // With movement off the base class handles the touch, and containerEvtHandler is not asked.
    if (!moveEnabled) return List::onTouch(event, x, y, cancelled);
    // The callbacks below may release the last outside reference to the pager.
    auto keep = shared_from_this();
    if (containerEvtHandler && !containerEvtHandler(event, x, y)) {
        rePositionItem();
        return false;
    }
    auto c = container_.lock();
    if (!c) return false;
    const engine::Vec2 p = c->convertToNodeSpace({x, y});
    const float pa = direction_ == DIRECTION_H ? p.x : p.y;
    const float L = length();
    switch (event) {
        case engine::TouchPhase::Began:
            touchPoint = prevPoint = pa;
            // Reset so that a press without movement does not inherit the last step of the
            // previous gesture.
            durPoint = 0;
            return noSwallow;
        case engine::TouchPhase::Moved: {
            // Holds only the latest step, with the opposite sign to d: positive means the finger
            // moves towards lower coordinates, that is, to the next page.
            durPoint = prevPoint - pa;
            prevPoint = pa;
            const float d = pa - touchPoint;
            if (std::fabs(d) > kFollowSlop && currentDisplayItem)
                if (auto v = currentDisplayItem->view()) {
                    v->setPosition(onAxis(d));
                    // Opacity falls with distance: with a length of 600, a drag of 150 leaves
                    // 0.75, giving 191. The lower bound of 0 covers drags longer than the page.
                    const float left = L > 0 ? std::max(0.f, 1 - std::fabs(d) / L) : 0.f;
                    v->setOpacity(static_cast<uint8_t>(left * 255));
                }
            return noSwallow;
        }
        case engine::TouchPhase::Ended: {
            const float d = pa - touchPoint;
            // Distance is tested before flick speed. With a length of 600, a drag of -301 turns to
            // the next page; at -300 or less far, only a last step above kFlickStep turns it.
            if (std::fabs(d) > L / 2) {
                goto_(currentDisplayIndex + (d > 0 ? -1 : 1));
            } else if (std::fabs(durPoint) > kFlickStep) {
                goto_(currentDisplayIndex + (durPoint > 0 ? 1 : -1));
            } else {
                rePositionItem();
                if (on_tap_ && !cancelled) onTap(x, y);
            }
            prevPoint = pa;
            return noSwallow;
        }
    }
    return noSwallow;
}

// A tap goes to the page on show when the point lies on it.
void ListNano::onTap(float x, float y) {
    if (!on_tap_ || !currentDisplayItem) return;
    // Holds the page while the callback runs, since that may turn the page or destroy the pager.
    auto keep = currentDisplayItem;
    auto v = keep->view();
    if (!v || !v->cascadeBoundingBox().containsPoint({x, y})) return;
    on_tap_(*keep, currentDisplayIndex, x, y);
}

void ListNano::runFuncDisplayItem(const std::function<void(ListItem*, int)>& f) const {
    if (!f) {
        platform::Log::write("NEED a function");
        return;
    }
    // The page is null before the first one is shown and after destroy.
    f(currentDisplayItem.get(), currentDisplayIndex);
}

void ListNano::destory() {
    destroy();
    List::destory();
}

void ListNano::destroy() {
    // The page on show outlives this clearing through currentDisplayItem, so its two teardown
    // hooks can still run. Other cached pages are just released.
    pages_.clear();
    if (currentDisplayItem) {
        if (auto* p = asPage(currentDisplayItem.get())) p->destroy();
        currentDisplayItem->destory();
    }
    currentDisplayItem.reset();
}
