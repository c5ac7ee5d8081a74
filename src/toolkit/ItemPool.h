#pragma once
// A store of detached list items: items dropped by a list wait here, with a reference on their
// view so that it survives leaving the container, until the list takes one again.

#include "engine/Node.h"

#include <functional>
#include <memory>
#include <utility>
#include <vector>

class ListItem;

class ItemPool {
public:
    using CreateFunc = std::function<std::shared_ptr<ListItem>()>;

    // An empty pool, or one holding `count` items made in advance.
    explicit ItemPool(CreateFunc createFunc, int count = 0);

    // The most recently pushed item, or a new one when the pool is empty.
    std::shared_ptr<ListItem> poll();
    // Keeps the item and a reference on its view; a null item is refused ("item is nil").
    void push(std::shared_ptr<ListItem> item);
    // Drops every pooled item and view, and the create function.
    void destory();

    size_t size() const { return pool_.size(); }

private:
    CreateFunc itemCreateFunc_;
    std::vector<std::pair<std::shared_ptr<ListItem>, engine::Node::Ptr>> pool_;
};
