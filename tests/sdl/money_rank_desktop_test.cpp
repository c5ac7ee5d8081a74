// The big-spender ranking as a player reaches it on the desktop: the whole client in a real window
// (software renderer on a private X server) against the in-process stand-in of the sample
// scenario, whose ranking event runs. A click on the harbour's ranking icon asks for the ranking,
// whose reply opens the screen; the saved frame shows it over the harbour.

#include "HarbourDesktopEnv.h"

#include "engine/Widgets.h"
#include "harbour/BaseUI.h"
#include "timedevents/MoneyRankPanel.h"
#include "toolkit/List.h"
#include "toolkit/SceneSystem.h"

namespace {

class MoneyRankDesktopTest : public sdltest::HarbourDesktopEnv {
protected:
    MoneyRankDesktopTest() : HarbourDesktopEnv("velmora-moneyrank") {}
};

TEST_F(MoneyRankDesktopTest, ThePlayerOpensTheBigSpenderRankingFromTheHarbour) {
    ASSERT_NO_FATAL_FAILURE(enterHarbour());
    const sdltest::Picture harbour = shot("1-harbour.png");
    BaseUI* ui = SceneSystem::currentUIAs<BaseUI>();
    engine::Node* icon = ui->widget("topLeft", "btn_money_rank/btn");
    ASSERT_NE(icon, nullptr);
    if (!icon->isVisibleInTree()) {
        click(ui->widget("topLeft", "btn_limt_active/btn"));
        play(15);
    }
    ASSERT_TRUE(icon->isVisibleInTree()) << "the ranking's icon";
    click(icon);
    ASSERT_TRUE(playUntil([] { return MoneyRankPanel::instance() != nullptr; })) << "the ranking screen";
    play(40);
    MoneyRankPanel* screen = MoneyRankPanel::instance();
    const sdltest::Picture ranking = shot("2-money-rank.png");
    EXPECT_GT(changed(ranking, harbour, screen->layout()->cascadeBoundingBox(), 24), 60) << "the screen covers the harbour";
    ASSERT_NE(screen->list()->getItemAt(1), nullptr) << "the first ranked player";
    click(screen->getChild("close"));
    ASSERT_TRUE(playUntil([] { return MoneyRankPanel::instance() == nullptr; }));
}

}  // namespace
