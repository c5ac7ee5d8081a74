#pragma once
// The scrolling list: a strip of equally sized items, vertical or horizontal, one or several
// across, inside the clipped region of a layout's `list` widget. Only the lines in view and at
// most one line beyond each end exist: lines scrolling out are dropped (or pooled), lines coming
// in are made and bound to their records by data index (from 1). It follows the finger, glides
// after release, springs back to its ends and reports taps.
//
// Slots: slot s stands for data index head_ + s - 1 and holds an item or a placeholder (null,
// only completing the last line after the data's end). Lines of cowCount slots are made and
// dropped whole.
//
// Lifetime: create() gives a shared list; the screen keeps it while open. The list ends (glide
// stopped, pool freed, touch off) when destory() runs, when the container leaves the tree, or
// when the list object goes; no callback of it runs after that.

#include "engine/Node.h"
#include "engine/Scheduler.h"
#include "engine/Touch.h"

#include <any>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class ItemPool;

// The entries from to to (1-based, both included) of rows, as a list's get_data hands them out.
template <class T>
std::vector<std::any> listPage(const std::vector<T>& rows, int from, int to) {
    std::vector<std::any> out;
    for (int i = from < 1 ? 1 : from; i <= to && i <= static_cast<int>(rows.size()); ++i)
        out.emplace_back(rows[static_cast<std::size_t>(i - 1)]);
    return out;
}

// An item of a list. Screens usually hold a layout tree and fill its widgets in setData.
class ListItem {
public:
    virtual ~ListItem() = default;
    // The item's display node; the same node every time.
    virtual engine::Node::Ptr view() = 0;
    // Binds the item to a record and its data index; called whenever its slot changes index.
    virtual void setData(const std::any& record, int index) = 0;
    // Called on the probe item made at construction.
    virtual void destory() {}
    // Called by updateCurrentItemsData only.
    virtual void update(const std::any& /*record*/) {}
    // The index last bound (isOnBottom).
    virtual int getIndex() const { return 0; }

    // Written by the list: the scroll-axis coordinate the item is easing to during a snap.
    std::optional<float> move_to;
};

class List : public std::enable_shared_from_this<List> {
public:
    static constexpr int DIRECTION_H = 1;
    static constexpr int DIRECTION_V = 2;

    using CreateItemFunc = std::function<std::shared_ptr<ListItem>()>;
    // The records for indexes from..to inclusive, in order, without gaps, fewer when the data
    // ends first (none past the end). A single record is asked as (i, i).
    using GetDataFunc = std::function<std::vector<std::any>(int from, int to)>;
    using GetDataCountFunc = std::function<int()>;
    using OnTapFunc = std::function<void(ListItem& item, int index, float x, float y)>;
    using BottomEventFunc = std::function<void()>;

    struct Options {
        engine::Node* container = nullptr;  // required: the group inside a clipping node
        int direction = DIRECTION_H;
        bool inertial = true;
        std::optional<bool> noSwallow;      // answer to a touch begin inside the region
        int cowCount = 1;
        float gap = 0;
        CreateItemFunc create_item_func;    // required
        bool item_pool_on = false;
        GetDataFunc get_data;               // required
        GetDataCountFunc get_data_count;    // required
        std::optional<float> item_width, item_height;  // default: the probe item's view size
        std::optional<int> max_display;     // page size; default: what fits in the region
        OnTapFunc onTap;
        BottomEventFunc bottomEvent;
        bool donot_play = false;
    };

    // The list, or null (with the missing requirement logged) when an option it needs is absent.
    static std::shared_ptr<List> create(const Options& options);
    virtual ~List();
    List(const List&) = delete;
    List& operator=(const List&) = delete;

    // --- configuration -----------------------------------------------------------------------
    void setEnabled(bool on);
    void setMoveEnabled(bool on);
    virtual void setMaxDisplay(int n);
    void setItemCreateFunc(CreateItemFunc f) { create_item_func_ = std::move(f); }
    void setGetDataFunc(GetDataFunc f) { get_data_ = std::move(f); }
    void setOnTapFunc(OnTapFunc f) { on_tap_ = std::move(f); }
    void setBottomEventFunc(BottomEventFunc f) { bottom_event_ = std::move(f); }
    void setGetDataCountFunc(GetDataCountFunc f) { get_data_count_ = std::move(f); }
    void setcowCount(int n) { cowCount = n > 0 ? n : 1; }
    void setItemWidth(float w) { item_width_ = w; item_half_width_ = w / 2; }
    void setItemHeight(float h) { item_height_ = h; item_half_height_ = h / 2; }
    float itemWidth() const { return item_width_; }
    float itemHeight() const { return item_height_; }

    // The list that lays its rows out in the node (its container) and has not ended, or null: a
    // check of the drawn screen reads what a list holds against the rows it shows.
    static const List* ofContainer(const engine::Node* container);
    // The records the data holds now.
    int rowCount() const { return dataCount(); }

    // --- contents ----------------------------------------------------------------------------
    virtual void destory();
    bool destroyed() const { return destroyed_; }
    virtual void initItems(int from, int to);
    void intItemWithNumber(int from, std::optional<int> to = std::nullopt);
    virtual void updateCurrentItems();
    void updateItemsByRange(int head, bool scroll);
    void updateCurrentItemsData();
    virtual void updateItemAt(int index);
    ListItem* getItemAt(int index) const;
    virtual void reset();
    int getHeadindex() const { return head_; }
    int getHeadIndex() const { return head_; }
    int getTailindex() const { return tail_; }
    int getTailIndex() const { return tail_; }
    void updateBoundingBox_();

    struct DisplayItem {
        ListItem* item;  // null for a placeholder
        int index;
    };
    std::vector<DisplayItem> getDisplayItems() const;
    void runFuncDisplayItems(const std::function<void(ListItem* item, int index)>& f) const;

    // --- movement ----------------------------------------------------------------------------
    // The touch handler; screens also drive it with made-up events. Returns the claim answer. A
    // cancelled end (the engine took the touch away, or a widget on a row keeps its tap) settles
    // the list as an end does and taps nothing.
    virtual bool onTouch(engine::TouchPhase event, float x, float y, bool cancelled = false);
    virtual void moveItem(float delta);
    virtual bool onMoveEnd(bool force = false);
    void inertialMove();
    bool isGliding() const { return inertial_scheduler != 0; }
    virtual void onTap(float x, float y);
    virtual void playEnter();
    void moveBy(int n = 1);
    float isOnBottom() const;
    std::optional<engine::Vec2> getItemWorldPointByIndex(int index, float dx = 0, float dy = 0) const;
    void rollListByindex(int index);
    void rollListByindexForHead(int index);
    // Moves the content at once, a line at most per step and with no glide after, so that the
    // line of `index` rests at the region's far edge, as the last line does at the list's end; a
    // line inside the first view leaves the list at its start.
    void scrollLineToFarEdge(int index);

    // --- state (read by screens; the geometry may be adjusted by a screen after construction) --
    int direction_ = DIRECTION_H;
    bool inertial = true;
    bool noSwallow = true;
    int cowCount = 1;
    float gap_ = 0;
    float parent_width_ = 0, parent_height_ = 0, parent_half_width_ = 0, parent_half_height_ = 0;
    float item_width_ = 0, item_height_ = 0, item_half_width_ = 0, item_half_height_ = 0;
    float item_head = 0, item_tail = 0;
    float show_min = 0, show_max = 0, hide_min = 0, hide_max = 0;
    engine::Rect boundingBox_;
    int max_items_in_one_page_ = 0;
    int max_display_ = 0;
    int pages_num = 0;
    int head_ = 1, tail_ = 0;
    float offset = 0;
    float diff = 0;
    float o_ = 0, start_ = 0;
    bool moved = false;
    engine::Scheduler::Handle inertial_scheduler = 0;
    bool moveEnabled = true;
    bool play_after_create = false;

protected:
    List();
    // The shared construction; `isBase` places the container (derived lists keep it where it is).
    bool construct(const Options& options, bool isBase);
    void stopGlide();
    // True when the container went, or was emptied under the list (the screen took it down).
    bool containerEmptied() const;
    int dataCount() const;
    std::any dataAt(int index) const;
    std::shared_ptr<ListItem> makeItem();
    float axisOf(const engine::Node& view) const;
    void setAxis(engine::Node& view, float a) const;
    engine::Node* containerNode() const { return container_.lock().get(); }
    static int ceilDiv(int a, int b) { return b > 0 ? (a + b - 1) / b : 0; }

    std::weak_ptr<engine::Node> container_;
    std::weak_ptr<engine::Node> parent_;
    CreateItemFunc create_item_func_;
    GetDataFunc get_data_;
    GetDataCountFunc get_data_count_;
    OnTapFunc on_tap_;
    BottomEventFunc bottom_event_;
    bool item_pool_on_ = false;
    std::unique_ptr<ItemPool> itemPool_;
    std::vector<std::shared_ptr<ListItem>> items_;
    bool destroyed_ = false;
    // Made and reset, the list builds the lines its region shows past the page, not the page alone.
    bool fills_region_ = true;

    engine::Vec2 layoutPosition(int index) const;
    void dropItem(const std::shared_ptr<ListItem>& item, bool toPool);
    // Eases the item's view to the scroll-axis target, recording it in move_to until it arrives.
    void easeItem(const std::shared_ptr<ListItem>& item, float target, double seconds, bool elastic = false);
    // Moves every item by delta, cutting a running snap short.
    bool shiftItems(float delta);
    // Past/inside the thresholds along the scroll axis (the vertical axis runs downwards).
    float sgn() const { return direction_ == DIRECTION_H ? 1.f : -1.f; }

private:
    void setItem(int index, bool atHead);
    void dropHead();
    void dropTail();
    // The snaps to the start (`always`: whatever the first line's place) and to the end; true when
    // one started.
    bool moveUp(bool always = false);
    bool moveDown();
    bool restsAtAnEnd() const;
    // Builds the lines the list shows once it comes to rest, where none stand (see List.cpp).
    void fillRest();
    // Builds the line before the first or after the last, its items standing at `now` along the
    // axis and, when given, easing with the snap to `target`.
    void addRestLine(bool atHead, float now, std::optional<float> target);
    void rebind(const std::vector<std::any>& records);
    void completeLine();
    void showDragAxis();
    void recomputePages();
    void scrollBy(float d);
};

// The size of the vector the source gives at each call (0 for none).
template <class Source>
List::GetDataCountFunc listEntryCount(Source source) {
    return [source] {
        const auto* rows = source();
        return rows ? static_cast<int>(rows->size()) : 0;
    };
}

// A list's data from the vector the source gives at each call (null for none): its count and its
// pages, read afresh, so a list refilled after the vector changed shows the new entries.
template <class Source>
void listEntries(List::Options& o, Source source) {
    o.get_data_count = listEntryCount(source);
    o.get_data = [source](int from, int to) {
        const auto* rows = source();
        return rows ? listPage(*rows, from, to) : std::vector<std::any>{};
    };
}

// The same, each entry handed out as a pointer to it in the vector.
template <class Source>
void listEntryPointers(List::Options& o, Source source) {
    o.get_data_count = listEntryCount(source);
    o.get_data = [source](int from, int to) {
        std::vector<std::any> out;
        const auto* rows = source();
        if (!rows) return out;
        for (int i = from < 1 ? 1 : from; i <= to && i <= static_cast<int>(rows->size()); ++i)
            out.emplace_back(&(*rows)[static_cast<std::size_t>(i - 1)]);
        return out;
    };
}

// A list's data of the numbers 1 to count(): each entry is its own index.
template <class Count>
void listNumbers(List::Options& o, Count count) {
    o.get_data_count = count;
    o.get_data = [count](int from, int to) {
        std::vector<std::any> out;
        for (int i = from < 1 ? 1 : from; i <= to && i <= count(); ++i) out.emplace_back(i);
        return out;
    };
}

// Takes a screen's list down as the screen closes or rebuilds it: the list ends, the screen's
// hold on it goes, and the node its cells were drawn in is emptied (when given).
template <class L>
void dropList(std::shared_ptr<L>& list, engine::Node* holder = nullptr) {
    if (list) list->destory();
    list.reset();
    if (holder) holder->removeAllChildren();
}
