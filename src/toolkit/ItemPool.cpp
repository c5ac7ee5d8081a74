/*
 * Hands out list items last in, first out, creating one through the stored function when none is
 * waiting.
 */
#include "toolkit/ItemPool.h"

#include "platform/Log.h"
#include "toolkit/List.h"

ItemPool::ItemPool(CreateFunc createFunc, int count) : itemCreateFunc_(std::move(createFunc)) {
    for (int i = 0; i < count && itemCreateFunc_; ++i) push(itemCreateFunc_());
}

std::shared_ptr<ListItem> ItemPool::poll() {
    if (!pool_.empty()) {
        auto item = std::move(pool_.back().first);
        pool_.pop_back();
        return item;
    }
    return itemCreateFunc_ ? itemCreateFunc_() : nullptr;
}

void ItemPool::push(std::shared_ptr<ListItem> item) {
    if (!item) {
        platform::Log::write("item is nil");
        return;
    }
    // Fetched before the move below, which leaves `item` empty.
    engine::Node::Ptr view = item->view();
    pool_.emplace_back(std::move(item), std::move(view));
}

// With the function gone, poll on the emptied pool returns null.
void ItemPool::destory() {
    pool_.clear();
    itemCreateFunc_ = nullptr;
}
