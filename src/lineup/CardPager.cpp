#include "lineup/CardPager.h"

#include "engine/Action.h"
#include "engine/Touch.h"
#include "frame/ContentSlider.h"
#include "toolkit/BasePanel.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

namespace CardPager {

namespace {

// One touch on the pager: it follows the finger up and down; a step of more than the slider's
// slop makes the touch a drag.
struct Drag {
    bool down = false;
    bool moved = false;
    engine::Vec2 last;
    float aligned = 0;  // the pager's y at the card the touch began on: a multiple of the page

    void begin(const engine::Node& pager, const engine::Touch& touch) {
        moved = false;
        last = touch.location;
        aligned = PAGE * std::ceil(pager.position().y / PAGE - 0.001f);
    }
    void follow(engine::Node& pager, const engine::Touch& touch) {
        const float dx = touch.location.x - last.x, dy = touch.location.y - last.y;
        if (std::fabs(dx) > utils::SLIDER_TAP_SLOP || std::fabs(dy) > utils::SLIDER_TAP_SLOP) moved = true;
        pager.setPosition(pager.position().x, pager.position().y + dy);
        last = touch.location;
    }
    // The pager's y kept between its first card and its last.
    static float keptY(const engine::Node& pager, std::size_t cards) {
        return std::clamp(pager.position().y, 0.f, PAGE * static_cast<float>(std::max<std::size_t>(cards, 1) - 1));
    }
    // From y back to the card the touch began on in 0.1 s; the position it comes to rest at.
    engine::Vec2 easeBack(engine::Node& pager, float y) const {
        const engine::Vec2 rest{pager.position().x, aligned};
        pager.setPosition(rest.x, y);
        pager.runAction(engine::MoveTo::create(0.1, rest));
        return rest;
    }
};

}  // namespace

void clear(engine::Node& pager) {
    pager.stopAllActions();
    pager.removeAllChildren();
    pager.setContentSize(CARD_SIZE);
    pager.setAnchorPoint({0.5f, 0.5f});
}

engine::Node* addCard(engine::Node& pager, const char* layout, std::size_t index) {
    auto card = toolkit::loadLayout(layout);
    card->setPosition(CARD_SIZE.width / 2, CARD_SIZE.height / 2 - PAGE * static_cast<float>(index));
    pager.addChild(card);
    return card.get();
}

void start(engine::Node& pager, Hooks hooks) {
    pager.setPosition(0, 0);
    pager.setTouchEnabled(true);
    pager.setTouchHandler([h = std::move(hooks), d = std::make_shared<Drag>()](engine::Node& self, const engine::Touch& t) {
        if (!h.live()) return false;
        switch (t.phase) {
            case engine::TouchPhase::Began:
                if (d->down || h.paging()) return false;
                d->down = true;
                d->begin(self, t);
                if (h.held) h.held();
                return true;
            case engine::TouchPhase::Moved:
                d->follow(self, t);
                return true;
            case engine::TouchPhase::Ended: {
                d->down = false;
                if (h.released) h.released();
                if (!d->moved && h.stillTouchSnaps) {
                    self.setPosition(self.position().x, d->aligned);
                    // A cancelled touch (the engine took it away) taps no card.
                    if (!t.cancelled) h.tap(d->last.x, d->last.y);
                    return true;
                }
                if (!d->moved && !t.cancelled) h.tap(d->last.x, d->last.y);
                if (!h.live()) return true;  // the tap closed the screen
                const float y = Drag::keptY(self, h.cards());
                const float distance = d->aligned - y;
                if (std::fabs(distance) > TURN_DISTANCE && h.turn(distance > 0 ? -1 : 1, d->aligned, {self.position().x, y}))
                    return true;
                h.rested(d->easeBack(self, y));
                return true;
            }
        }
        return true;
    });
}

}  // namespace CardPager
