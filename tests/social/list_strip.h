#pragma once
// For lists with more rows than their window shows (the award centre's rows of 135 in 350, the
// guild log's rows of 25 in 244): where the window and the built rows lie, and the player's drag
// that begins at the window's foot.

#include "engine/Director.h"
#include "engine/Touch.h"
#include "toolkit/List.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace socialtest {

// The window of a list on screen and the lowest edge of what its built rows hold.
struct Window {
    engine::Rect region;
    float rowsBottom = 0;
};

inline Window windowOf(List* list) {
    Window w;
    list->updateBoundingBox_();
    w.region = list->boundingBox_;
    w.rowsBottom = w.region.maxY();
    for (const auto& d : list->getDisplayItems()) {
        if (!d.item) continue;
        w.rowsBottom = std::min(w.rowsBottom, d.item->view()->cascadeBoundingBox().minY());
    }
    return w;
}

// The entry's row is built and its slot (the list's item height about the row's centre, where
// the list places it) lies wholly inside the window.
inline ::testing::AssertionResult rowInView(List* list, int index) {
    const engine::Rect region = windowOf(list).region;
    for (const auto& d : list->getDisplayItems()) {
        if (!d.item || d.index != index) continue;
        const engine::Node& view = *d.item->view();
        const float y = view.parent()->convertToWorldSpace(view.position()).y;
        const float half = list->item_half_height_;
        if (y - half >= region.minY() - 0.5f && y + half <= region.maxY() + 0.5f) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "row " << index << " stands at " << y - half << ".." << y + half
                                             << " of " << region.minY() << ".." << region.maxY();
    }
    return ::testing::AssertionFailure() << "row " << index << " is not built";
}

// A finger put down 12 points above the window's lower edge, on the row the list shows there, and
// moved up by `rise` in steps of a frame each (`play` runs frames with the server answering); then
// the list glides and settles.
inline void dragUpFromTheFoot(List* list, float rise, const std::function<void(int)>& play) {
    const Window w = windowOf(list);
    const engine::Vec2 from{w.region.midX(), w.region.minY() + 12};
    ASSERT_GE(from.y, w.rowsBottom) << "a row stands under the finger: the rows reach the window's foot";
    auto& touch = engine::Director::instance().touchDispatcher();
    touch.began(from);
    for (int i = 1; i <= 10; ++i) {
        touch.moved({from.x, from.y + rise * static_cast<float>(i) / 10});
        play(1);
    }
    touch.ended({from.x, from.y + rise});
    play(90);
}

}  // namespace socialtest
