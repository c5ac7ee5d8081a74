#pragma once
// Tests that reach their screens from a card of the challenge hub tap it where it is drawn.

#include "game/client_env.h"

#include "arena/ActiveGamePanel.h"
#include "toolkit/BasePanel.h"

namespace clienttest {

class HubClientTest : public clienttest::ClientTest {
protected:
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
