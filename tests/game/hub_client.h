#pragma once
// Tests that reach their screens from a card of the challenge hub tap it where it is drawn.

#include "game/client_env.h"

#include "arena/ActiveGamePanel.h"
#include "guard/GuardOilFieldPanel.h"
#include "toolkit/BasePanel.h"

namespace clienttest {

class HubClientTest : public clienttest::ClientTest {
protected:
    // From the harbour's challenge button to the hub.
    void openHub() {
        tap(hud("bottomRight", "btn_ship/btn"));
        ASSERT_TRUE(playUntil([] { return ActiveGamePanel::instance() != nullptr; })) << "the hub";
        play(5);
    }
    // From the harbour through the hub's defence card to the oil field, settled.
    void openOilField() {
        ASSERT_NO_FATAL_FAILURE(openHub());
        ASSERT_NO_FATAL_FAILURE(tapHubCard(ActiveGamePanel::Card::Defence));
        ASSERT_TRUE(playUntil([] { return GuardOilFieldPanel::instance() != nullptr && !busy(); })) << "the oil field";
        play(20);
    }
    // A card of the hub's row, dragged into view first when it lies beyond the screen's right half.
    void tapHubCard(ActiveGamePanel::Card c) {
        ActiveGamePanel* hub = ActiveGamePanel::instance();
        ASSERT_NE(hub, nullptr);
        engine::Node* back = toolkit::findWidget(hub->cardNode(c), "liteBack");
        ASSERT_NE(back, nullptr);
        if (testsupport::boxCentre(back).x > 700) {
            const engine::Vec2 from = testsupport::boxCentre(toolkit::findWidget(hub->cardNode(hub->order().front()), "liteBack"));
            auto& touch = engine::Director::instance().touchDispatcher();
            touch.began(from);
            // Far enough that the card stands in the middle of the screen, where it is drawn.
            const float by = testsupport::boxCentre(back).x - engine::Director::instance().visibleSize().width / 2;
            for (int i = 1; i <= 20; ++i) touch.moved({from.x - by / 20 * static_cast<float>(i), from.y});
            touch.ended({from.x - by, from.y});
            play(30);
        }
        tap(back);
    }
};

}  // namespace clienttest
