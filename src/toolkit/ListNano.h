#pragma once
// A pager on the scrolling list: one page at a time, at rest at the centre of the list region,
// turned by a swipe or a flick, the old page sliding and fading out while the new one slides and
// fades in. Pages are made by the caller's create function and bound by page index; a page once
// made stays cached (and referenced) until the pager is destroyed.

#include "toolkit/List.h"

#include <map>

// A page of a pager. Plain list items serve as pages too (bound with setData(record, index)).
class ListPage : public ListItem {
public:
    void setData(const std::any& record, int index) override { setData(record, index, 0); }
    // Binds the page to its record, page index and the number of pages; each time it is shown.
    virtual void setData(const std::any& record, int index, int count) = 0;
    // The page has left the region, or the pager is destroyed while it is on show.
    virtual void destroy() {}

    // Written by the pager: true while entering, false once active, cleared when it leaves.
    std::optional<bool> unActive;
};

class ListNano : public List {
public:
    using OnActiveFunc = std::function<void(ListItem& page, const std::any& record, int index, int count)>;
    // Consulted first for every touch event; false cancels the event.
    using ContainerEventFunc = std::function<bool(engine::TouchPhase event, float x, float y)>;
    // Consulted before a page turn; false cancels the turn.
    using OnPageChangeFunc = std::function<bool(int index, int dir)>;

    struct Options : List::Options {
        OnActiveFunc onActive;
        ContainerEventFunc containerEventHandler;
        OnPageChangeFunc onPageChange;
        int defaultIndex = 1;
    };

    static std::shared_ptr<ListNano> create(const Options& options);

    ListItem* setItem(int index);
    void goto_(int index);
    void rePositionItem();
    bool onTouch(engine::TouchPhase event, float x, float y, bool cancelled = false) override;
    void onTap(float x, float y) override;
    ListItem* getDisplayItem() const { return currentDisplayItem.get(); }
    int getDisplayIndex() const { return currentDisplayIndex; }
    void runFuncDisplayItem(const std::function<void(ListItem* page, int index)>& f) const;
    void playEnter(int index, int dir);
    void playExit(const std::shared_ptr<ListItem>& page, int dir);
    void moveItem(float) override {}
    void initItems(int, int) override {}
    void playEnter() override {}
    void destory() override;
    void destroy();

    // The page cache: page by index, made when first shown.
    const std::map<int, std::shared_ptr<ListItem>>& pages() const { return pages_; }

    float touchPoint = 0, prevPoint = 0, durPoint = 0;
    std::shared_ptr<ListItem> currentDisplayItem;
    int currentDisplayIndex = 0;

private:
    ListNano() = default;
    float length() const { return direction_ == DIRECTION_H ? item_width_ : item_height_; }
    engine::Vec2 onAxis(float a) const { return direction_ == DIRECTION_H ? engine::Vec2{a, 0} : engine::Vec2{0, a}; }
    void activate(const std::shared_ptr<ListItem>& page, int index);

    std::map<int, std::shared_ptr<ListItem>> pages_;
    OnActiveFunc onActive;
    ContainerEventFunc containerEvtHandler;
    OnPageChangeFunc onPageChange;
};
